// Splits a fuzzer's input into the regional separators to use and the text to read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "number_text.h"

namespace orvik::fuzz {

// Real pairs and some awkward ones: one-, two- and three-byte separators, an empty group
// separator, a plain space as group separator.
inline const std::array<Separators, 9> kSeparatorPairs{{
    {".", ","},
    {",", "."},
    {".", "\u2019"},
    {".", "'"},
    {",", "\u202F"},
    {",", "\u00A0"},
    {"\u066B", "\u066C"},
    {".", ""},
    {",", " "},
}};

struct FuzzInput {
    const Separators& separators;
    std::string_view text;
};

// The first byte picks the separators; the rest is the text.
inline FuzzInput Split(const std::uint8_t* data, std::size_t size) {
    const std::size_t pick = size == 0 ? 0 : data[0] % kSeparatorPairs.size();
    // The fuzzer's bytes read as text: char may alias any object.
    const auto* chars = reinterpret_cast<const char*>(data);  // NOLINT(*-reinterpret-cast)
    return {kSeparatorPairs[pick],
            size == 0 ? std::string_view() : std::string_view(chars + 1, size - 1)};
}

// Stops the run with a message when a property does not hold.
[[noreturn]] void Fail(const char* property);
inline void Require(bool holds, const char* property) {
    if (!holds) {
        Fail(property);
    }
}

}  // namespace orvik::fuzz
