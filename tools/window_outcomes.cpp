// Test tool: the calculation as the window calls it (the field's text through QString,
// ComputeSwitchSetting with the separators the window takes from QLocale) over the texts
// of front_end_corpus, in each language asked for. The page's tests and the Windows tests
// compare the other front-ends with what it writes.
// Usage: window_outcomes OUTPUT.json TAG...       Qt's separators for each BCP 47 TAG
//        window_outcomes --system OUTPUT.json TAG the system's, which must be TAG's region
//        window_outcomes --resistances [--system] OUTPUT.json TAG...
//                                                 the texts read as resistances instead
//
// {"languages": [{"language": TAG, "decimal": ",", "group": "."}, ...],
//  "typed": {"window": [TEXT, ...], "page": [TEXT, ...]},   the texts also typed by hand
//  "cases": [[TEXT, LEADING, [RESULT per language]], ...]}
// LEADING is ReadLeadingNumber's double as 16 hexadecimal digits of its bits; RESULT is
// [0, resistance text, lower knobs (bit 0: SW1), the float's bits] for a setting, [1] for
// a temperature out of range, [2] for a text that is no number.
//
// With --resistances, the same frame for the resistance field:
// {"languages": [...as above...],
//  "typed": {"window": [...], "page": [...], "resistances": [TEXT, ...]},
//  "spans": [[LOWER, FIRST, LAST] or [LOWER], for LOWER 0 to 15],
//  "cases": [[TEXT, null, [RESULT per language]], ...]}
// over front_end_corpus's AllResistanceTexts(). LOWER is a setting's lower knobs (bit 0:
// SW1) and FIRST, LAST its span in whole °C, [LOWER] alone where it has none. RESULT is
// [0, temperature text, 1 if the switch can be set to it else 0] for a temperature, [1]
// for a resistance without one in -200…+850 °C, [2] for a text that is no number.
#include <QLocale>
#include <QString>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "device_check.h"
#include "form1.h"
#include "front_end_corpus.h"
#include "number_text.h"
#include "switch_setting.h"

namespace {

struct Language {
    std::string tag;
    orvik::Separators separators;
};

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

void WriteJsonStrings(std::ostream& out, const std::vector<std::string>& texts) {
    out << '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out << (i == 0 ? "" : ",");
        WriteJsonString(out, texts[i]);
    }
    out << ']';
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

void WriteResult(std::ostream& out, const orvik::ResistanceResult& result) {
    const auto* answer = std::get_if<orvik::ResistanceTemperature>(&result);
    if (answer == nullptr) {
        out << (std::get<orvik::ResistanceError>(result) == orvik::ResistanceError::OutOfRange
                    ? "[1]"
                    : "[2]");
        return;
    }
    out << "[0,";
    WriteJsonString(out, answer->temperatureText);
    out << ',' << (answer->inSwitchRange ? 1 : 0) << ']';
}

// The setting whose lower knobs are the bits of `lower`, bit 0 for SW1.
orvik::KnobPositions SettingOfBits(unsigned lower) {
    orvik::KnobPositions positions{};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions[i] =
            (lower >> i & 1U) != 0 ? orvik::KnobPosition::Lower : orvik::KnobPosition::Upper;
    }
    return positions;
}

// What the window does with the field's text on "o.k.".
orvik::SwitchResult AsTheWindowComputes(const std::string& text,
                                        const orvik::Separators& separators) {
    const QString field = QString::fromStdString(text);
    return orvik::ComputeSwitchSetting(field.toStdString(), separators);
}

// The field's text as the window reads it for a resistance.
orvik::ResistanceResult AsTheWindowReads(const std::string& text,
                                         const orvik::Separators& separators) {
    const QString field = QString::fromStdString(text);
    return orvik::TemperatureOfResistance(field.toStdString(), separators);
}

enum class Question : std::uint8_t { Setting, Resistance };

void Write(std::ostream& out, const std::vector<Language>& languages, Question question) {
    out << "{\"languages\":[";
    for (std::size_t i = 0; i < languages.size(); ++i) {
        out << (i == 0 ? "" : ",") << "{\"language\":";
        WriteJsonString(out, languages[i].tag);
        out << ",\"decimal\":";
        WriteJsonString(out, languages[i].separators.decimal());
        out << ",\"group\":";
        WriteJsonString(out, languages[i].separators.group());
        out << '}';
    }
    out << "],\n\"typed\":{\"window\":";
    WriteJsonStrings(out, orvik::corpus::TypedIntoTheWindow());
    out << ",\"page\":";
    WriteJsonStrings(out, orvik::corpus::TypedIntoThePage());
    if (question == Question::Resistance) {
        out << ",\"resistances\":";
        WriteJsonStrings(out, orvik::corpus::TypedResistances());
        out << "},\n\"spans\":[";
        constexpr unsigned kSettings = 1U << orvik::KnobPositions{}.size();
        for (unsigned lower = 0; lower < kSettings; ++lower) {
            out << (lower == 0 ? "[" : ",[") << lower;
            if (const auto span = orvik::SpanOfSetting(SettingOfBits(lower))) {
                out << ',' << span->first << ',' << span->last;
            }
            out << ']';
        }
        out << "],\n\"cases\":[\n";
        const std::vector<std::string> texts = orvik::corpus::AllResistanceTexts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            out << (i == 0 ? "[" : ",\n[");
            WriteJsonString(out, texts[i]);
            out << ",null,[";
            for (std::size_t j = 0; j < languages.size(); ++j) {
                out << (j == 0 ? "" : ",");
                WriteResult(out, AsTheWindowReads(texts[i], languages[j].separators));
            }
            out << "]]";
        }
        out << "]}\n";
        return;
    }
    out << "},\n\"cases\":[\n";
    const std::vector<std::string> texts = orvik::corpus::AllTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out << (i == 0 ? "[" : ",\n[");
        WriteJsonString(out, texts[i]);
        std::array<char, 24> leading{};
        std::snprintf(leading.data(), leading.size(), "\"%016llx\"",
                      static_cast<unsigned long long>(
                          std::bit_cast<std::uint64_t>(orvik::ReadLeadingNumber(texts[i]))));
        out << ',' << leading.data() << ",[";
        for (std::size_t j = 0; j < languages.size(); ++j) {
            out << (j == 0 ? "" : ",");
            WriteResult(out, AsTheWindowComputes(texts[i], languages[j].separators));
        }
        out << "]]";
    }
    out << "]}\n";
}

int Usage() {
    std::cerr << "usage: window_outcomes [--resistances] OUTPUT.json TAG...\n"
                 "       window_outcomes [--resistances] --system OUTPUT.json TAG\n";
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        std::vector<std::string_view> arguments(argv + 1, argv + argc);
        const bool resistances = !arguments.empty() && arguments.front() == "--resistances";
        if (resistances) {
            arguments.erase(arguments.begin());
        }
        const bool system = !arguments.empty() && arguments.front() == "--system";
        const std::size_t first = system ? 1 : 0;
        if (arguments.size() < first + 2 || (system && arguments.size() != 3)) {
            return Usage();
        }
        std::vector<Language> languages;
        for (std::size_t i = first + 1; i < arguments.size(); ++i) {
            const QString tag =
                QString::fromUtf8(arguments[i].data(), static_cast<qsizetype>(arguments[i].size()));
            const QLocale locale = system ? QLocale::system() : QLocale(tag);
            // A region the system did not switch to would compare another language's outcomes.
            if (locale.name() != QString(tag).replace(QLatin1Char('-'), QLatin1Char('_'))) {
                std::cerr << "window_outcomes: "
                          << (system ? "the system's region is " : "Qt knows ")
                          << locale.name().toStdString() << ", not " << arguments[i] << '\n';
                return 1;
            }
            languages.push_back({std::string(arguments[i]), orvik::ui::SeparatorsOf(locale)});
        }
        const std::string output(arguments[first]);
        std::ofstream out(output, std::ios::binary);
        Write(out, languages, resistances ? Question::Resistance : Question::Setting);
        out.close();
        if (!out) {
            std::cerr << "window_outcomes: cannot write " << output << '\n';
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window_outcomes: %s\n", error.what());
        return 1;
    }
}
