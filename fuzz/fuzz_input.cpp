/*
 * Reports a broken property on stderr, then aborts so libFuzzer keeps the input.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"

namespace orvik::fuzz {

void Fail(const char* property) {
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
}

}  // namespace orvik::fuzz
