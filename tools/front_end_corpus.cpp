#include "front_end_corpus.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string_view>

#include "number_text.h"
#include "pt100.h"

namespace orvik::corpus {

namespace {

using Parts = std::initializer_list<std::string_view>;

std::string Joined(Parts parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text += part;
    }
    return text;
}

// The whole temperatures around the range in the forms people type and paste.
void AddTemperatureForms(std::vector<std::string>& texts) {
    constexpr int kFirst = -260;
    constexpr int kLast = 520;
    for (int t = kFirst; t <= kLast; ++t) {
        const std::string whole = std::to_string(t);
        const auto magnitude = static_cast<unsigned>(t < 0 ? -t : t);
        const std::string digits = std::to_string(magnitude);
        const std::string sign = t < 0 ? "-" : "";
        std::array<char, 32> hex{};
        std::array<char, 32> octal{};
        std::snprintf(hex.data(), hex.size(), "%X", magnitude);
        std::snprintf(octal.data(), octal.size(), "%o", magnitude);
        for (const Parts parts : std::initializer_list<Parts>{
                 {whole},
                 {t < 0 ? "" : "+", whole},
                 {" ", whole, "\t"},
                 {whole, "\r\n"},
                 {whole, " "},
                 {whole, ".5"},
                 {whole, ",5"},
                 {whole, ".49"},
                 {whole, ",51"},
                 {whole, "E0"},
                 {whole, "0e-1"},
                 {whole, "d0"},
                 {sign, "0", digits},
                 {whole, "abc"},
                 {"&H", hex.data()},
                 {"&o", octal.data()},
             }) {
            texts.push_back(Joined(parts));
        }
    }
}

// The generator's raw output is the same everywhere; the standard distributions' is not,
// so they are not used.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : random_(seed) {}

    template <std::size_t N>
    std::string_view From(const std::array<std::string_view, N>& choices) {
        return choices[random_() % N];
    }
    unsigned Below(unsigned limit) { return static_cast<unsigned>(random_() % limit); }

private:
    std::mt19937 random_;
};

// Any order of the pieces the readings care about, and of some they must not take for
// anything: look-alike signs, other digits, words strtod would read.
void AddHostileTexts(Draw& draw, std::vector<std::string>& texts) {
    static constexpr std::array<std::string_view, 56> kPieces{
        "0",      "1",      "2",      "3",      "4",      "5",      "6",         "7",
        "8",      "9",      "0",      "1",      "4",      "7",      "-",         "+",
        ".",      ",",      "e",      "E",      "d",      "D",      "&",         "&H",
        "&h",     "&O",     "&o",     "H",      "o",      "F",      " ",         "\t",
        "\n",     "\r",     "\r\n",   "'",      "\u2019", "\u2018", "\u202F",    "\u00A0",
        "\u2009", "\u066B", "\u066C", "\u0661", "\u00E4", "x",      "inf",       "nan",
        "0x",     "p",      "000",    "1e-1",   " 000",   "'000",   "\u00A0000", "\u202F000"};
    constexpr int kCount = 10000;
    constexpr unsigned kMostPieces = 12;
    for (int i = 0; i < kCount; ++i) {
        std::string text;
        for (unsigned j = 0, pieces = 1 + draw.Below(kMostPieces); j < pieces; ++j) {
            text += draw.From(kPieces);
        }
        texts.push_back(std::move(text));
    }
}

// Numbers as people write them under some region's settings, and under another one's:
// grouped by every sign some system names or people type, in and out of place, with
// decimals, exponents and blanks or line ends around.
void AddGroupedNumbers(Draw& draw, std::vector<std::string>& texts) {
    static constexpr std::array<std::string_view, 7> kBefore{"", "", "", " ", "\t", "\r\n", "  "};
    static constexpr std::array<std::string_view, 5> kSigns{"", "", "", "-", "+"};
    static constexpr std::array<std::string_view, 10> kGroupSigns{
        " ", "\u00A0", "\u202F", "'", "\u2019", ".", ",", "\t", "\u2009", "  "};
    static constexpr std::array<std::string_view, 3> kDecimalSigns{".", ",", "\u066B"};
    static constexpr std::array<std::string_view, 10> kExponents{"",   "",    "",    "e-1", "E2",
                                                                 "d0", "e-3", "e+1", "e",   "D-2"};
    static constexpr std::array<std::string_view, 12> kAfter{
        "", "", "", " ", "\r\n", "\n", "\t", "\u00A0", "\u202F", "x", "'", " \u00A0"};
    constexpr int kCount = 10000;
    const auto digits = [&draw](unsigned count) {
        std::string text;
        for (unsigned i = 0; i < count; ++i) {
            text += static_cast<char>('0' + draw.Below(10));
        }
        return text;
    };
    for (int i = 0; i < kCount; ++i) {
        std::string text(draw.From(kBefore));
        text += draw.From(kSigns);
        text += digits(1 + draw.Below(3));
        // Mostly one sign throughout, as typed; now and then two of them mixed.
        const std::string_view group = draw.From(kGroupSigns);
        const unsigned groups = draw.Below(4);
        for (unsigned g = 0; g < groups; ++g) {
            text += draw.Below(8) == 0 ? draw.From(kGroupSigns) : group;
            text += digits(draw.Below(6) == 0 ? 1 + draw.Below(4) : 3);
        }
        if (draw.Below(3) == 0) {
            text += draw.From(kDecimalSigns);
            text += digits(draw.Below(4));
        }
        text += draw.From(kExponents);
        text += draw.From(kAfter);
        texts.push_back(std::move(text));
    }
}

// Long texts: many digits, far exponents, long fractions, long runs of blanks.
void AddLongTexts(std::vector<std::string>& texts) {
    for (const std::size_t length : {20U, 310U, 400U, 5000U, 40000U}) {
        const auto repeated = [length](std::string_view before, char c, std::string_view after) {
            std::string text(before);
            text.append(length, c);
            text += after;
            return text;
        };
        texts.push_back(repeated("", '9', ""));
        texts.push_back(repeated("1", '0', ""));
        texts.push_back(repeated("0.", '0', "1"));
        texts.push_back(repeated("100.", '4', ""));
        texts.push_back(repeated("100,", '5', ""));
        texts.push_back(repeated("0", '0', "478"));
        texts.push_back(repeated("-", '0', "5"));
        texts.push_back(repeated("-", ' ', "5"));
        texts.push_back(repeated("100", ' ', ""));
        texts.push_back(repeated("1", '\n', "00"));
    }
    texts.emplace_back(std::size_t{1} << 20, '1');
    for (const char* far : {"1e308", "1e309", "-1e309", "1e-400", "4.78e2", "4.781e2", "-2e2",
                            "-2.00001e2", "1e-2147483649", "1e2147483648"}) {
        texts.emplace_back(far);
    }
}

}  // namespace

const std::vector<std::string>& TypedIntoTheWindow() {
    static const std::vector<std::string> texts{
        "1 000e-1", "1\u00A0000e-1", "1\u202F000e-1", "1'000e-1", "1\u2019000e-1", "-1.000,5e-1",
        "21,5",     "21.5",          "100 ",          "abc",      "500",
    };
    return texts;
}

const std::vector<std::string>& TypedIntoThePage() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all = TypedIntoTheWindow();
        for (const char* text : {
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
                 "-201",
                 "479abc",
                 "12abc",
                 "",
                 " 100 ",
                 " 35 ",
                 "\n\r 100 \r\n",
                 "20,5",
                 "20.5",
                 "100.4",
                 "478,4",
                 "478,6",
                 "-200,5",
                 "1.000",
                 "1,000",
                 "1 000",
                 "1\u00A0000",
                 "1.000e-1",
                 "1.000.000.000.000",
                 "2.147.483.647,5",
                 "1,0e10",
                 "-1,000.5e-1",
                 "1 00e-1",
                 "1  000e-1",
                 "100\u00A0",
                 "&H64",
                 "&o144",
                 "&H1DE",
                 "&H1FF",
                 "1 2 0",
                 "2,5e2",
                 "2.5e2",
                 "4,78E2",
                 "-2D2",
                 "1e999",
                 "-1e999",
                 "+0",
             }) {
            all.emplace_back(text);
        }
        return all;
    }();
    return texts;
}

std::vector<std::string> AllTexts() {
    std::vector<std::string> texts = TypedIntoThePage();
    AddTemperatureForms(texts);
    Draw draw(20261220U);
    AddHostileTexts(draw, texts);
    AddGroupedNumbers(draw, texts);
    AddLongTexts(texts);
    return texts;
}

const std::vector<std::string>& TypedResistances() {
    static const std::vector<std::string> texts{
        "138,51", "138.51", "18,52", "18,51", "390,48", "390,49", "273,63", "100 Ohm",
    };
    return texts;
}

std::vector<std::string> AllResistanceTexts() {
    std::vector<std::string> texts = AllTexts();
    texts.insert(texts.end(), TypedResistances().begin(), TypedResistances().end());
    // The IEC table's resistances at -200, -100, -50, 0, 50, 100, 200, 400 … 850 °C, and the
    // hundredths of an ohm around 18.52 Ω and 390.48 Ω.
    std::vector<std::string> hundredths{"18.52",  "60.26",  "80.31",  "100.00", "119.40", "138.51",
                                        "175.86", "247.09", "280.98", "313.71", "345.28", "390.48"};
    for (const int around : {1852, 39048}) {
        for (int h = around - 4; h <= around + 4; ++h) {
            std::array<char, 16> printed{};
            std::snprintf(printed.data(), printed.size(), "%d.%02d", h / 100, h % 100);
            hundredths.emplace_back(printed.data());
        }
    }
    for (const std::string& text : hundredths) {
        texts.push_back(text);
        // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about replace() here.
        const std::size_t point = text.find('.');
        std::string withComma(text, 0, point);
        withComma += ',';
        withComma.append(text, point + 1);
        texts.push_back(std::move(withComma));
    }
    const Separators point{".", ""};
    const Separators comma{",", ""};
    for (std::int32_t t = -200; t <= 478; ++t) {
        texts.push_back(FormatResistance(PT100(t), point));
        texts.push_back(FormatResistance(PT100(t), comma));
    }
    for (int t = -200; t <= 850; ++t) {
        std::array<char, 32> printed{};
        std::snprintf(printed.data(), printed.size(), "%.17g", CallendarVanDusen(t));
        texts.emplace_back(printed.data());
    }
    return texts;
}

}  // namespace orvik::corpus
