// What the module's C interface (calc_abi.cpp, sheet_abi.cpp) shares: how a function is
// exported, texts from the page's buffers, and what a calculation returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "number_text.h"
#include "switch_setting.h"

#define ORVIK_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace orvik::abi {

// What orvik_compute and orvik_temperature_of_resistance return, and each row of a sheet
// holds: an answer (a setting, a temperature), or why there is none.
enum class Outcome : std::int32_t { Answer = 0, OutOfRange = 1, NotANumber = 2 };

inline Outcome OutcomeOf(InputError error) {
    return error == InputError::OutOfRange ? Outcome::OutOfRange : Outcome::NotANumber;
}

inline std::string_view View(const char* text, std::size_t length) {
    return length == 0 ? std::string_view() : std::string_view(text, length);
}

inline Separators SeparatorsOf(const char* decimal, std::size_t decimalLength, const char* group,
                               std::size_t groupLength) {
    return {std::string(View(decimal, decimalLength)), std::string(View(group, groupLength))};
}

}  // namespace orvik::abi
