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
    // A view into kSeparatorPairs, taken apart where it is returned and never assigned.
    const Separators& separators;  // NOLINT(cppcoreguidelines-avoid-const-or-ref-data-members)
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

// The fuzzer's bytes, read one at a time; zeros once they are used up.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    unsigned Next() { return pos_ < size_ ? data_[pos_++] : 0U; }
    unsigned Below(unsigned limit) { return Next() % limit; }
    template <typename T, std::size_t N>
    const T& From(const std::array<T, N>& choices) {
        return choices[Below(static_cast<unsigned>(N))];
    }
    std::uint64_t Wide(unsigned bytes) {
        std::uint64_t value = 0;
        for (unsigned i = 0; i < bytes; ++i) {
            value = value << 8U | Next();
        }
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The signs people type for a regional group sign, as the program promises to take them.
inline std::array<std::string_view, 3> TypedForGroup(std::string_view group) {
    if (group == " " || group == "\u00A0" || group == "\u202F") {
        return {" ", "\u00A0", "\u202F"};
    }
    if (group == "'" || group == "\u2019") {
        return {"'", "\u2019", group};
    }
    return {group, group, group};
}

// Stops the run with a message when a property does not hold.
[[noreturn]] void Fail(const char* property);
inline void Require(bool holds, const char* property) {
    if (!holds) {
        Fail(property);
    }
}

}  // namespace orvik::fuzz
