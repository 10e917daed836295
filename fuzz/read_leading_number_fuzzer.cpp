// ReadLeadingNumber: never NaN, and blanks, tabs and line feeds anywhere change nothing.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orvik::fuzz::Require;
    const std::string_view text = orvik::fuzz::Split(data, size).text;
    const double value = orvik::ReadLeadingNumber(text);
    Require(!std::isnan(value), "ReadLeadingNumber never gives NaN");

    // The same text with blanks put in at places the input's first byte chooses.
    const unsigned every = size == 0 ? 1U : 1U + data[0] % 7U;
    static constexpr char kBlanks[] = {' ', '\t', '\n'};
    std::string spaced;
    spaced.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i % every == 0) {
            spaced.push_back(kBlanks[i % 3]);
        }
        spaced.push_back(text[i]);
    }
    spaced.push_back('\n');
    const double spacedValue = orvik::ReadLeadingNumber(spaced);
    Require(spacedValue == value && std::signbit(spacedValue) == std::signbit(value),
            "blanks, tabs and line feeds do not change the leading number");
    return 0;
}
