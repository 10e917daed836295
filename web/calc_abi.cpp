// The calculation for the web page: a C interface over orvik::calc that JavaScript can
// call in the WebAssembly module. Texts cross as UTF-8 in buffers that the page takes from
// orvik_alloc; the last setting stays here until the next orvik_compute that gives one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "number_text.h"
#include "switch_setting.h"

#define ORVIK_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

// What orvik_compute returns.
enum class Outcome : std::int32_t { Setting = 0, OutOfRange = 1, NotANumber = 2 };

// The last setting, which the accessors below read.
orvik::SwitchSetting& Last() {
    static orvik::SwitchSetting last;
    return last;
}

std::string_view View(const char* text, std::size_t length) {
    return length == 0 ? std::string_view() : std::string_view(text, length);
}

}  // namespace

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

// The whole calculation for the temperature text under the browser's separators.
// Returns 0 for a setting (then read by the functions below), 1 for a temperature out of
// range, 2 for a text that is no number.
ORVIK_EXPORT("orvik_compute")
std::int32_t OrvikCompute(const char* text, std::size_t textLength, const char* decimal,
                          std::size_t decimalLength, const char* group, std::size_t groupLength) {
    const orvik::SwitchResult result = orvik::ComputeSwitchSetting(
        View(text, textLength), orvik::Separators(std::string(View(decimal, decimalLength)),
                                                  std::string(View(group, groupLength))));
    if (const auto* setting = std::get_if<orvik::SwitchSetting>(&result)) {
        Last() = *setting;
        return static_cast<std::int32_t>(Outcome::Setting);
    }
    return static_cast<std::int32_t>(
        std::get<orvik::InputError>(result) == orvik::InputError::OutOfRange ? Outcome::OutOfRange
                                                                             : Outcome::NotANumber);
}

ORVIK_EXPORT("orvik_resistance") float OrvikResistance() {
    return Last().resistance;
}

ORVIK_EXPORT("orvik_resistance_text") const char* OrvikResistanceText() {
    return Last().resistanceText.data();
}

ORVIK_EXPORT("orvik_resistance_text_length") std::size_t OrvikResistanceTextLength() {
    return Last().resistanceText.size();
}

// How many switches the calculation decides (SW1 onwards).
ORVIK_EXPORT("orvik_switch_count") std::size_t OrvikSwitchCount() {
    return orvik::SwitchValues.size();
}

// One bit per decided switch, SW1 in bit 0: set where the lower knob is the filled one.
ORVIK_EXPORT("orvik_lower_knobs") std::uint32_t OrvikLowerKnobs() {
    std::uint32_t lower = 0;
    for (std::size_t i = 0; i < Last().positions.size(); ++i) {
        if (Last().positions[i] == orvik::KnobPosition::Lower) {
            lower |= 1U << i;
        }
    }
    return lower;
}

// The number the range check reads from the start of the text.
ORVIK_EXPORT("orvik_read_leading_number")
double OrvikReadLeadingNumber(const char* text, std::size_t textLength) {
    return orvik::ReadLeadingNumber(View(text, textLength));
}
