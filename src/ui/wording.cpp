#include "wording.h"

#include <tuple>

#include "layout.h"

namespace orvik::ui {

namespace {

constexpr std::string_view kUpper = "oben";  // the row under the "ON" mark
constexpr std::string_view kLower = "unten";

// A temperature of the range with its sign, as the messages write it: "-200", "+478".
// (Built by appending: g++ 12 at -O3 warns falsely about operator+ with a literal first.)
std::string SignedDegrees(double temperature) {
    const auto whole = static_cast<long long>(temperature);
    std::string text = whole > 0 ? "+" : "";
    text += std::to_string(whole);
    return text;
}
static_assert(static_cast<long long>(kLowestTemperature) == kLowestTemperature &&
                  static_cast<long long>(kHighestTemperature) == kHighestTemperature,
              "the range ends are written as whole degrees");

// A legend label's text is the switch, two blanks, and what its row chooses.
constexpr std::string_view kLegendGap = "  ";
constexpr std::string_view LegendSwitch(std::string_view legend) {
    return legend.substr(0, legend.find(kLegendGap));
}
constexpr std::string_view LegendChoice(std::string_view legend) {
    return legend.substr(legend.find(kLegendGap) + kLegendGap.size());
}

// SW1–SW4, which the calculation sets, come before the switches the legend explains.
constexpr std::size_t kSetSwitches = std::tuple_size_v<KnobPositions>;
static_assert(kSetSwitches + kChoiceLegends.size() == kSwitchCount);

// Each legend names its switch at both rows, SW5 first.
constexpr bool LegendsNameTheirSwitches() {
    for (std::size_t i = 0; i < kChoiceLegends.size(); ++i) {
        const std::string_view upper = kChoiceLegends[i].upper;
        const std::string_view lower = kChoiceLegends[i].lower;
        const auto number = static_cast<char>('1' + kSetSwitches + i);
        if (upper.find(kLegendGap) == std::string_view::npos || LegendSwitch(upper).size() != 3 ||
            LegendSwitch(upper).substr(0, 2) != "SW" || LegendSwitch(upper)[2] != number ||
            LegendSwitch(lower) != LegendSwitch(upper) || LegendChoice(upper).empty() ||
            LegendChoice(lower).empty()) {
            return false;
        }
    }
    return true;
}
static_assert(LegendsNameTheirSwitches());

// `sentence` with `placeholder` replaced by `value`.
std::string Filled(std::string sentence, std::string_view placeholder, std::string_view value) {
    const std::size_t at = sentence.find(placeholder);
    return at == std::string::npos ? sentence : sentence.replace(at, placeholder.size(), value);
}

// Hundredths of an ohm as the German messages write them: "18,52".
std::string GermanHundredths(std::int32_t hundredths) {
    return HundredthsText(hundredths, ",");
}

}  // namespace

std::string Message(InputError error) {
    switch (error) {
        case InputError::NotANumber:
            return "Bitte die Schalt-Temperatur als Zahl eingeben";
        case InputError::OutOfRange:
            break;
    }
    std::string message = "Der Schaltbereich kann nur zwischen ";
    message += SignedDegrees(kLowestTemperature);
    message += "°C und ";
    message += SignedDegrees(kHighestTemperature);
    message += "°C liegen";
    return message;
}

std::string TooLongMessage() {
    std::string message = "Die Eingabe ist zu lang: höchstens ";
    message += std::to_string(kFieldCapacity);
    message += " Zeichen";
    return message;
}

std::string TemperatureRange() {
    std::string range = SignedDegrees(kLowestTemperature);
    range += " °C bis ";
    range += SignedDegrees(kHighestTemperature);
    range += " °C";
    return range;
}

std::string TemperatureFieldDescription() {
    std::string description = TemperatureRange();
    description += ", dann mit Tab weiter zu o.k.";
    return description;
}

std::string SwitchInWords(std::size_t index, KnobPosition position) {
    std::string words = "SW";
    words += std::to_string(index + 1);
    words += ' ';
    words += position == KnobPosition::Upper ? kUpper : kLower;
    return words;
}

std::string SwitchesInWords(const KnobPositions& positions) {
    std::string words;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) {
            words += kSwitchesJoiner;
        }
        words += SwitchInWords(i, positions[i]);
    }
    return words;
}

std::string ChoiceInWords(std::size_t choice) {
    const ChoiceLegend& legend = kChoiceLegends[choice];
    std::string words(LegendSwitch(legend.upper));
    words += " nach Wahl: ";
    words += kUpper;
    words += ' ';
    words += LegendChoice(legend.upper);
    words += ", ";
    words += kLower;
    words += ' ';
    words += LegendChoice(legend.lower);
    return words;
}

std::string SettingInWords(const KnobPositions& positions) {
    std::string words = SwitchesInWords(positions);
    words += '.';
    for (std::size_t i = 0; i < kChoiceLegends.size(); ++i) {
        words += ' ';
        words += ChoiceInWords(i);
        words += '.';
    }
    return words;
}

std::string ResultInWords(std::string_view resistance, const KnobPositions& positions) {
    return Filled(Filled(std::string(kResultSentence), "{resistance}", resistance), "{switches}",
                  SwitchesInWords(positions));
}

std::string FirstResultInWords(std::string_view heading, std::string_view resistance,
                               const KnobPositions& positions) {
    return Filled(Filled(Filled(std::string(kFirstResultSentence), "{resistance}", resistance),
                         "{heading}", heading),
                  "{switches}", SwitchesInWords(positions));
}

std::string NoSpanSentence() {
    std::string sentence = "Zu dieser Stellung von SW1 bis SW4 gehört keine Schalt-Temperatur von ";
    sentence += TemperatureRange();
    return sentence;
}

std::string SpanInWords(const std::optional<TemperatureSpan>& span) {
    if (!span) {
        return NoSpanSentence();
    }
    return Filled(Filled(std::string(kSpanSentence), "{first}", SignedDegrees(span->first)),
                  "{last}", SignedDegrees(span->last));
}

std::string ResistanceMessage(ResistanceError error) {
    switch (error) {
        case ResistanceError::NotANumber:
            return "Bitte den Widerstand in Ohm als Zahl eingeben";
        case ResistanceError::OutOfRange:
            break;
    }
    const ResistanceBounds bounds = ResistanceBoundsInHundredths();
    std::string message = "Bitte einen Widerstand von ";
    message += GermanHundredths(bounds.lowestHundredths);
    message += " Ohm bis ";
    message += GermanHundredths(bounds.highestHundredths);
    message += " Ohm eingeben";
    return message;
}

std::string TemperatureAnswer(std::string_view temperatureText) {
    return Filled(std::string(kTemperatureAnswer), "{temperature}", temperatureText);
}

std::string NotSettableNote() {
    std::string note = "Auf diese Temperatur lässt sich der Schalter nicht einstellen (höchstens ";
    note += SignedDegrees(kHighestTemperature);
    note += " °C)";
    return note;
}

std::string TemperatureInWords(const ResistanceTemperature& temperature) {
    std::string words = TemperatureAnswer(temperature.temperatureText);
    if (!temperature.inSwitchRange) {
        words += ". ";
        words += NotSettableNote();
        words += '.';
    }
    return words;
}

std::string ResistanceFieldDescription() {
    const ResistanceBounds bounds = ResistanceBoundsInHundredths();
    std::string description = GermanHundredths(bounds.lowestHundredths);
    description += " Ohm bis ";
    description += GermanHundredths(bounds.highestHundredths);
    description += " Ohm, dann Eingabetaste oder o.k.";
    return description;
}

std::string DeviceCheckButtonDescription() {
    return "Eigenes Fenster: die Schalt-Temperaturen einer vorgefundenen Stellung von SW1 bis "
           "SW4 und die Temperatur eines gemessenen Pt100-Widerstands";
}

}  // namespace orvik::ui
