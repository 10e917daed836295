// ReadWholeNumber: what it accepts, written plainly, reads back the same; and it reads back
// what FormatResistance writes for every whole number below ten million.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orvik::fuzz::Require;
    const auto [separators, text] = orvik::fuzz::Split(data, size);

    if (const auto value = orvik::ReadWholeNumber(text, separators)) {
        std::array<char, 16> plain{};
        const auto written = std::to_chars(plain.data(), plain.data() + plain.size(), *value);
        const auto again = orvik::ReadWholeNumber(
            std::string_view(plain.data(), static_cast<std::size_t>(written.ptr - plain.data())),
            separators);
        Require(again == value, "a whole number reads back from its plain digits");
    }

    // A whole number below ten million from the input's first bytes, through the display
    // text and back.
    std::uint32_t bits = 0;
    if (!text.empty()) {
        std::memcpy(&bits, text.data(), std::min(sizeof bits, text.size()));
    }
    const auto number = static_cast<std::int32_t>(bits % 19999999U) - 9999999;
    const std::string shown = orvik::FormatResistance(static_cast<float>(number), separators);
    Require(orvik::ReadWholeNumber(shown, separators) == number,
            "a displayed whole number below ten million reads back as itself");
    return 0;
}
