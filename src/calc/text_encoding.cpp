#include "text_encoding.h"

#include <cstddef>
#include <cstdint>

namespace orvik {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t character = kReplacement;  // kReplacement for an ill-formed part
    std::size_t length = 1;             // bytes taken, at least 1
    bool wellFormed = false;
};

// The well-formed byte ranges after each lead byte (Unicode's table of well-formed UTF-8
// byte sequences): the second byte's range depends on the lead, the others are 80..BF.
struct LeadForm {
    std::size_t length;
    unsigned char secondLowest;
    unsigned char secondHighest;
    char32_t leadBits;
};

constexpr bool LeadFormOf(unsigned char lead, LeadForm& form) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        form = {2, 0x80, 0xBF, lead & 0x1FU};
    } else if (lead == 0xE0) {
        form = {3, 0xA0, 0xBF, lead & 0x0FU};
    } else if (lead == 0xED) {
        form = {3, 0x80, 0x9F, lead & 0x0FU};  // not the surrogates
    } else if (lead >= 0xE1 && lead <= 0xEF) {
        form = {3, 0x80, 0xBF, lead & 0x0FU};
    } else if (lead == 0xF0) {
        form = {4, 0x90, 0xBF, lead & 0x07U};
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        form = {4, 0x80, 0xBF, lead & 0x07U};
    } else if (lead == 0xF4) {
        form = {4, 0x80, 0x8F, lead & 0x07U};  // not beyond U+10FFFF
    } else {
        return false;
    }
    return true;
}

Decoded DecodeAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    LeadForm form{};
    if (!LeadFormOf(lead, form)) {
        return {};
    }
    char32_t character = form.leadBits;
    for (std::size_t i = 1; i < form.length; ++i) {
        if (pos + i >= text.size()) {
            return {kReplacement, i, false};
        }
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        const unsigned char lowest = i == 1 ? form.secondLowest : 0x80;
        const unsigned char highest = i == 1 ? form.secondHighest : 0xBF;
        if (byte < lowest || byte > highest) {
            return {kReplacement, i, false};
        }
        character = (character << 6U) | (byte & 0x3FU);
    }
    return {character, form.length, true};
}

constexpr bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded decoded = DecodeAt(text, pos);
        if (!decoded.wellFormed) {
            return false;
        }
        pos += decoded.length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t character) {
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0U | (character >> 6U));
        out += static_cast<char>(0x80U | (character & 0x3FU));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0U | (character >> 12U));
        out += static_cast<char>(0x80U | ((character >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (character & 0x3FU));
    } else {
        out += static_cast<char>(0xF0U | (character >> 18U));
        out += static_cast<char>(0x80U | ((character >> 12U) & 0x3FU));
        out += static_cast<char>(0x80U | ((character >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (character & 0x3FU));
    }
}

std::string ValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded decoded = DecodeAt(text, pos);
        if (!decoded.wellFormed) {
            valid += kReplacementCharacter;
        } else {
            valid.append(text.substr(pos, decoded.length));
        }
        pos += decoded.length;
    }
    return valid;
}

std::string Utf8OfUtf16(std::u16string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            const char32_t high = unit - 0xD800U;
            const char32_t low = text[i + 1] - 0xDC00U;
            AppendUtf8(utf8, 0x10000U + ((high << 10U) | low));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(utf8, kReplacement);
        } else {
            AppendUtf8(utf8, unit);
        }
    }
    return utf8;
}

std::u16string Utf16OfUtf8(std::string_view text) {
    std::u16string utf16;
    utf16.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded decoded = DecodeAt(text, pos);
        if (decoded.character < 0x10000) {
            utf16 += static_cast<char16_t>(decoded.character);
        } else {
            const char32_t offset = decoded.character - 0x10000U;
            utf16 += static_cast<char16_t>(0xD800U + (offset >> 10U));
            utf16 += static_cast<char16_t>(0xDC00U + (offset & 0x3FFU));
        }
        pos += decoded.length;
    }
    return utf16;
}

}  // namespace orvik
