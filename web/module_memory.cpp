// What both of the page's modules (calc_abi.cpp's, sheet_abi.cpp's) need from their
// memory: the buffers the page fills through orvik_alloc and hands back to orvik_free, and
// an allocation that traps where it fails.
#include <cstddef>
#include <cstdlib>

#include "abi_text.h"

// The module's allocation and libc++'s end on a broken precondition, which trap at once, as
// the page sees any other fault of the module. libc++'s own versions first write a message
// with vfprintf (where memory runs out, or a length is beyond any string's): that would
// bring all of printf into the module (17 of its 65 KB) for a text no page shows.
void* operator new(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);  // NOLINT(cppcoreguidelines-no-malloc)
    if (memory == nullptr) {
        __builtin_trap();
    }
    return memory;
}
void operator delete(void* memory) noexcept {
    std::free(memory);  // NOLINT(cppcoreguidelines-no-malloc)
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);  // NOLINT(cppcoreguidelines-no-malloc)
}
// Named as libc++ declares it (in its versioned inline namespace), which it lets a program
// define instead of its own.
void std::__libcpp_verbose_abort(const char* /*format*/, ...) noexcept {
    __builtin_trap();
}

ORVIK_EXPORT("orvik_alloc") void* OrvikAlloc(std::size_t size) {
    // The page owns the buffer across the C interface and hands it back to orvik_free.
    return std::malloc(size == 0 ? 1 : size);  // NOLINT(cppcoreguidelines-no-malloc)
}

ORVIK_EXPORT("orvik_free") void OrvikFree(void* buffer) {
    std::free(buffer);  // NOLINT(cppcoreguidelines-no-malloc)
}
