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
            !LegendSwitch(upper).starts_with("SW") || LegendSwitch(upper)[2] != number ||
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

// One of SW1–SW4 by name, `index` from 0.
std::string SwitchName(std::size_t index) {
    std::string name = "SW";
    name += std::to_string(index + 1);
    return name;
}

// "orvik-calc: " and `line`, as each line on the error output begins.
std::string ProgramLine(std::string_view line) {
    std::string text = "orvik-calc: ";
    text += line;
    return text;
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

std::string PasteTooLongMessage() {
    std::string message = "Der eingefügte Text ist zu lang (höchstens ";
    message += std::to_string(kFieldCapacity);
    message += " Zeichen); das Feld behält seinen bisherigen Text";
    return message;
}

std::string TemperatureRange() {
    std::string range = SignedDegrees(kLowestTemperature);
    range += "°C bis ";
    range += SignedDegrees(kHighestTemperature);
    range += "°C";
    return range;
}

std::string TemperatureFieldDescription() {
    std::string description = TemperatureRange();
    description += ", dann mit Tab weiter zu o.k.";
    return description;
}

std::string_view PositionWord(KnobPosition position) {
    return position == KnobPosition::Upper ? kUpper : kLower;
}

std::string SwitchInWords(std::size_t index, KnobPosition position) {
    std::string words = SwitchName(index);
    words += ' ';
    words += PositionWord(position);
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

std::string DecimalSignMessage() {
    return "{message} (" + std::string(kDecimalSignLabel) + ": {sign})";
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
    note += "°C)";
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

std::string SettingAnswer(std::string_view resistance, const KnobPositions& positions) {
    return Filled(Filled(std::string(kSettingAnswer), "{resistance}", resistance), "{switches}",
                  SwitchesInWords(positions));
}

std::string RowCountLine(std::size_t rows) {
    return std::to_string(rows) + (rows == 1 ? " Messstelle" : " Messstellen");
}

std::string WithFile(std::string_view sentence, std::string_view file) {
    return Filled(std::string(sentence), "{file}", file);
}

std::string SheetMadeByLine(std::string_view version, std::string_view date) {
    return Filled(Filled("Erstellt mit orvik-config {version} am {date}", "{version}", version),
                  "{date}", date);
}

std::string PageOfPages(int page, int pages) {
    return "Seite " + std::to_string(page) + " von " + std::to_string(pages);
}

std::array<std::string, 8> TemperatureColumns() {
    return {"Messstelle",  "Temperatur",  "Widerstand in Ohm", SwitchName(0),
            SwitchName(1), SwitchName(2), SwitchName(3),       "Meldung"};
}

std::array<std::string, 4> ResistanceColumns() {
    return {"Widerstand in Ohm", "Temperatur in °C", "Hinweis", "Meldung"};
}

std::array<std::string, 7> SettingColumns() {
    return {"Stellung",    SwitchName(0), SwitchName(1), SwitchName(2),
            SwitchName(3), "von °C",      "bis °C"};
}

std::string CommandLineHelp() {
    std::string help =
        "Aufruf: orvik-calc [--json|--csv] TEMPERATUR...\n"
        "        orvik-calc [--json|--csv] --resistance OHM...\n"
        "        orvik-calc [--json|--csv] --setting SW...\n"
        "        orvik-calc [--json|--csv] --table [VON BIS]\n"
        "        orvik-calc [--json|--csv] --list < LISTE\n"
        "        orvik-calc --help\n"
        "\n"
        "Rechnet wie das Fenster von orvik-config für den Temperaturschalter Typ Orvik mit\n"
        "Pt100-Fühler, eine Zeile je Eingabe:\n"
        "  TEMPERATUR      die Stellung von SW1 bis SW4 und den Widerstand für den\n"
        "                  Feinabgleich zu jeder Schalt-Temperatur (";
    help += TemperatureRange();
    help +=
        ")\n"
        "  --resistance    die Temperatur zu jedem gemessenen Widerstand in Ohm\n"
        "  --setting       die Schalt-Temperaturen, für die eine Stellung gilt: SW sind vier\n"
        "                  Buchstaben o oder u (oben, unten) für SW1 SW2 SW3 SW4, z. B. uooo\n"
        "  --table         eine Zeile je ganzer Temperatur von VON bis BIS (ganze Zahlen,\n"
        "                  ohne Angabe -200 478), z. B. orvik-calc --csv --table > tabelle.csv\n"
        "  --list          eine Zeile je Messstelle der Liste auf der Standardeingabe: je\n"
        "                  Zeile Name und Temperatur, getrennt durch Tab (Tabellenzeile) oder\n"
        "                  das letzte \";\" (CSV, Anführungszeichen wie dort), oder nur die\n"
        "                  Temperatur; UTF-8, UTF-16 mit BOM oder Windows-1252; leere Zeilen\n"
        "                  zählen nicht. Die erste Zeile ist eine Kopfzeile und keine\n"
        "                  Messstelle, wenn ihre Temperatur keine Ziffer enthält\n"
        "                  (\"Messstelle;Temperatur\").\n"
        "  --json          ein JSON-Feld mit einem Objekt je Eingabe\n"
        "  --csv           eine Kopfzeile und eine Zeile je Eingabe, mit \";\" zwischen den\n"
        "                  Feldern, wo das Dezimalzeichen ein Komma ist, sonst mit \",\"\n"
        "  --              beendet die Optionen, z. B. orvik-calc -- -35\n"
        "  --help          diese Hilfe\n"
        "\n"
        "Zahlen werden mit dem Dezimal- und dem Tausendertrennzeichen der\n"
        "Regionaleinstellungen gelesen (LC_ALL, LC_NUMERIC, LANG), wie im Fenster.\n"
        "Exit-Status: 0, wenn jede Eingabe (Temperatur, Messstelle) eine Antwort bekam; 1,\n"
        "wenn eine oder mehr eine Meldung bekamen (alle sind beantwortet); 2 bei einem\n"
        "falschen Aufruf.\n";
    return help;
}

std::string UnknownOptionLine(std::string_view option) {
    std::string line = "unbekannte Option \u201E";
    line += option;
    line += "\u201C (Zahlen mit Minus nach --, z. B. orvik-calc -- -35; Hilfe: orvik-calc --help)";
    return ProgramLine(line);
}

std::string NotASettingLine(std::string_view setting) {
    std::string line = "\u201E";
    line += setting;
    line +=
        "\u201C ist keine Stellung: vier Buchstaben o oder u (oben, unten) für SW1 SW2 SW3 "
        "SW4, z. B. uooo";
    return ProgramLine(line);
}

std::string NoInputLine() {
    return ProgramLine("keine Eingabe (Hilfe: orvik-calc --help)");
}

std::string TwoFormsLine() {
    return ProgramLine("nur eine Ausgabeform: --json oder --csv");
}

std::string TwoQuestionsLine() {
    return ProgramLine(
        "nur eine Frage: Temperaturen, --resistance, --setting, --table oder --list");
}

std::string NotATableBoundLine(std::string_view bound, std::int32_t limit) {
    std::string line = "\u201E";
    line += bound;
    line += "\u201C ist keine ganze Zahl von -";
    line += std::to_string(limit);
    line += " bis ";
    line += std::to_string(limit);
    line += " (--table VON BIS, z. B. orvik-calc --table -50 150)";
    return ProgramLine(line);
}

std::string TableSpanLine() {
    return ProgramLine(
        "--table nimmt keine oder zwei ganze Zahlen VON BIS, VON nicht über BIS, z. B. "
        "orvik-calc --table -50 150");
}

std::string InputBesideListLine(std::string_view input) {
    std::string line = "--list liest die Messstellen von der Standardeingabe, nicht \u201E";
    line += input;
    line += "\u201C (z. B. orvik-calc --list < messstellen.csv)";
    return ProgramLine(line);
}

std::string OutputLostLine() {
    return ProgramLine("die Ausgabe konnte nicht geschrieben werden");
}

std::string MissingRegionLine(std::string_view region) {
    std::string line = "die Regionaleinstellung \u201E";
    line += region;
    line +=
        "\u201C ist auf diesem System nicht eingerichtet; Zahlen werden mit \u201E.\u201C gelesen";
    return ProgramLine(line);
}

std::string ListTooLargeMessage() {
    constexpr std::size_t kBytesPerMegabyte = std::size_t{1024} * 1024;
    static_assert(kLargestListBytes % kBytesPerMegabyte == 0, "written in whole megabytes");
    std::string message = "Die Liste ist zu groß: höchstens ";
    message += std::to_string(kLargestListBytes / kBytesPerMegabyte);
    message += " MB";
    return message;
}

std::string TableCaption() {
    std::string caption = "Alle Einstellungen von ";
    caption += TemperatureRange();
    return caption;
}

}  // namespace orvik::ui
