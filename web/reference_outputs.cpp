// Build tool: the native calculation's outputs for a generated set of temperature texts
// under the separators of the browser languages the web page is tested in. The page's
// tests compare its WebAssembly build with these, bit for bit.
// Usage: web_reference_outputs OUTPUT.json
//
// {"languages": [{"language": "de-DE", "decimal": ",", "group": "."}, ...],
//  "table": [TEXT, ...],                  the texts also typed into the page, per language
//  "cases": [[TEXT, LEADING, [RESULT per language]], ...]}
// LEADING is ReadLeadingNumber's double as 16 hexadecimal digits of its bits; RESULT is
// [0, resistance text, lower knobs (bit 0: SW1), the float's bits] for a setting, [1] for
// a temperature out of range, [2] for a text that is no number.
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "browser_calculation.h"
#include "number_text.h"
#include "switch_setting.h"

namespace {

struct Language {
    std::string_view tag;
    std::string_view decimal;
    std::string_view group;
};

// What Chromium's Intl.NumberFormat gives for each language (for Swiss German U+0027, where
// the desktop's regional settings name U+2019; the page reads both).
constexpr std::array kLanguages{
    Language{"de-DE", ",", "."},
    Language{"en-US", ".", ","},
    Language{"fr-FR", ",", "\u202F"},
    Language{"de-CH", ".", "'"},
};

// Texts typed into the page in every language: known results, the range's edges,
// readings that differ between the two readings, separators of every language.
const std::vector<std::string> kTableTexts{
    "-200",
    "-100",
    "-50",
    "0",
    "25",
    "100",
    "200",
    "300",
    "400",
    "478",
    "-200.5",
    "478.1",
    "500",
    "-201",
    "abc",
    "479abc",
    "12abc",
    "",
    " 100 ",
    "21,5",
    "20,5",
    "21.5",
    "20.5",
    "1.000",
    "1,000",
    "-1.000,5e-1",
    "-1,000.5e-1",
    "1'000e-1",
    "1\u2019000e-1",
    "1\u202F000e-1",
    "1\u00A0000e-1",
    "&H64",
    "&o144",
    "1 2 0",
    "2,5e2",
    "2.5e2",
    "4,78E2",
    "-2D2",
    "+0",
};

// The whole temperatures around the range in the forms people type and paste.
void AddTemperatureForms(std::vector<std::string>& texts) {
    constexpr int kFirst = -260;
    constexpr int kLast = 520;
    for (int t = kFirst; t <= kLast; ++t) {
        const std::string whole = std::to_string(t);
        const std::string magnitude = std::to_string(t < 0 ? -t : t);
        const std::string sign = t < 0 ? "-" : "";
        std::array<char, 32> hex{};
        std::array<char, 32> octal{};
        std::snprintf(hex.data(), hex.size(), "%X", static_cast<unsigned>(t < 0 ? -t : t));
        std::snprintf(octal.data(), octal.size(), "%o", static_cast<unsigned>(t < 0 ? -t : t));
        using Parts = std::initializer_list<std::string_view>;
        for (const Parts parts : std::initializer_list<Parts>{
                 {whole},
                 {t < 0 ? "" : "+", whole},
                 {" ", whole, "\t"},
                 {whole, "\r\n"},
                 {whole, ".5"},
                 {whole, ",5"},
                 {whole, ".49"},
                 {whole, ",51"},
                 {whole, "E0"},
                 {whole, "0e-1"},
                 {whole, "d0"},
                 {sign, "0", magnitude},
                 {whole, "abc"},
                 {"&H", hex.data()},
                 {"&o", octal.data()},
             }) {
            std::string text;
            for (const std::string_view part : parts) {
                text += part;
            }
            texts.push_back(std::move(text));
        }
    }
}

// Texts drawn from the characters the readings care about, of random length. The
// generator's raw output is standard; the distributions' are not, so they are not used.
void AddRandomTexts(std::vector<std::string>& texts) {
    static constexpr std::array<std::string_view, 30> kAlphabet{
        "0", "1", "2", "3", "4", "5", "6",      "7",      "8",      "9",
        "0", "1", "4", "7", "-", "+", ".",      ",",      "e",      "E",
        "d", "&", "H", "o", " ", "'", "\u2019", "\u202F", "\u00A0", "\u00E4"};
    constexpr int kCount = 20000;
    constexpr unsigned kLongest = 12;
    std::mt19937 random(20261220U);
    for (int i = 0; i < kCount; ++i) {
        std::string text;
        const auto length = 1 + random() % kLongest;
        for (unsigned j = 0; j < length; ++j) {
            text += kAlphabet[random() % kAlphabet.size()];
        }
        texts.push_back(std::move(text));
    }
}

// Long texts: many digits, far exponents, long fractions.
void AddLongTexts(std::vector<std::string>& texts) {
    for (const std::size_t digits : {20U, 310U, 400U, 5000U}) {
        const auto repeated = [digits](std::string_view before, char c, std::string_view after) {
            std::string text(before);
            text.append(digits, c);
            text += after;
            return text;
        };
        texts.push_back(repeated("", '9', ""));
        texts.push_back(repeated("1", '0', ""));
        texts.push_back(repeated("0.", '0', "1"));
        texts.push_back(repeated("100.", '4', ""));
        texts.push_back(repeated("100,", '5', ""));
        texts.push_back(repeated("0", '0', "478"));
        texts.push_back(repeated("-", ' ', "5"));
    }
    constexpr std::array kFarExponents{"1e308",         "1e309",       "-1e309", "1e-400",
                                       "4.78e2",        "4.781e2",     "-2e2",   "-2.00001e2",
                                       "1e-2147483649", "1e2147483648"};
    texts.insert(texts.end(), kFarExponents.begin(), kFarExponents.end());
}

void WriteJsonString(std::ostream& out, std::string_view text) {
    out << '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (byte < 0x20) {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\u%04x", byte);
            out << escaped.data();
        } else {
            out << c;
        }
    }
    out << '"';
}

void WriteResult(std::ostream& out, const orvik::SwitchResult& result) {
    const auto* setting = std::get_if<orvik::SwitchSetting>(&result);
    if (setting == nullptr) {
        out << (std::get<orvik::InputError>(result) == orvik::InputError::OutOfRange ? "[1]"
                                                                                     : "[2]");
        return;
    }
    unsigned lower = 0;
    for (std::size_t i = 0; i < setting->positions.size(); ++i) {
        if (setting->positions[i] == orvik::KnobPosition::Lower) {
            lower |= 1U << i;
        }
    }
    out << "[0,";
    WriteJsonString(out, setting->resistanceText);
    out << ',' << lower << ',' << std::bit_cast<std::uint32_t>(setting->resistance) << ']';
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: web_reference_outputs OUTPUT.json\n";
        return 2;
    }
    std::vector<std::string> texts = kTableTexts;
    AddTemperatureForms(texts);
    AddRandomTexts(texts);
    AddLongTexts(texts);

    std::ofstream out(argv[1], std::ios::binary);
    out << "{\"languages\":[";
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        out << (i == 0 ? "" : ",") << "{\"language\":";
        WriteJsonString(out, kLanguages[i].tag);
        out << ",\"decimal\":";
        WriteJsonString(out, kLanguages[i].decimal);
        out << ",\"group\":";
        WriteJsonString(out, kLanguages[i].group);
        out << '}';
    }
    out << "],\n\"table\":[";
    for (std::size_t i = 0; i < kTableTexts.size(); ++i) {
        out << (i == 0 ? "" : ",");
        WriteJsonString(out, kTableTexts[i]);
    }
    out << "],\n\"cases\":[\n";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out << (i == 0 ? "[" : ",\n[");
        WriteJsonString(out, texts[i]);
        std::array<char, 24> leading{};
        std::snprintf(leading.data(), leading.size(), "\"%016llx\"",
                      static_cast<unsigned long long>(
                          std::bit_cast<std::uint64_t>(orvik::ReadLeadingNumber(texts[i]))));
        out << ',' << leading.data() << ",[";
        for (std::size_t j = 0; j < kLanguages.size(); ++j) {
            out << (j == 0 ? "" : ",");
            WriteResult(out, orvik::web::ComputeForBrowser(texts[i], kLanguages[j].decimal,
                                                           kLanguages[j].group));
        }
        out << "]]";
    }
    out << "]}\n";
    out.close();
    if (!out) {
        std::cerr << "web_reference_outputs: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
