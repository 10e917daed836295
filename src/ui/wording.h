// The window's words beyond its captions: the messages, the temperature field's
// description and what screen readers are told of each result. Plain text in UTF-8 and
// without Qt, so that layout_json writes the same words into layout.json for the page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "device_check.h"
#include "switch_setting.h"

namespace orvik::ui {

// The message shown for an input the calculation refuses.
[[nodiscard]] std::string Message(InputError error);

// The message shown for a text longer than the temperature field holds (kFieldCapacity).
[[nodiscard]] std::string TooLongMessage();

// The range the field takes, spelt as the range message has always written it: "-200°C bis
// +478°C".
[[nodiscard]] std::string TemperatureRange();

// What the field says of itself to screen readers: its range, and that "o.k." is reached
// with Tab (Enter in the field presses nothing).
[[nodiscard]] std::string TemperatureFieldDescription();

// One of SW1–SW4 (`index` from 0) in words: "SW1 oben"; "oben" is the row under the "ON"
// mark.
[[nodiscard]] std::string SwitchInWords(std::size_t index, KnobPosition position);

// What stands between the switches in words.
inline constexpr std::string_view kSwitchesJoiner = ", ";

// SW1–SW4 in words: "SW1 unten, SW2 oben, SW3 oben, SW4 oben".
[[nodiscard]] std::string SwitchesInWords(const KnobPositions& positions);

// SW5 or SW6 (`choice` 0 or 1, as in kChoiceLegends) in words, from the legend the diagram
// draws beside them: "SW5 nach Wahl: oben Öffner, unten Schließer".
[[nodiscard]] std::string ChoiceInWords(std::size_t choice);

// The whole setting in words: SW1–SW4, then SW5 and SW6, each a sentence.
[[nodiscard]] std::string SettingInWords(const KnobPositions& positions);

// The result as screen readers are told it, with the resistance text and the switches in
// words filled in: "138,5055 Ohm. SW1 unten, SW2 oben, SW3 oben, SW4 oben."
inline constexpr std::string_view kResultSentence = "{resistance} Ohm. {switches}.";
[[nodiscard]] std::string ResultInWords(std::string_view resistance,
                                        const KnobPositions& positions);
// The first result of the window, with step 2's heading, which nothing else speaks (no
// control in step 2 takes the focus), before its switches: "138,5055 Ohm. 2. Schalter
// einstellen: SW1 unten, SW2 oben, SW3 oben, SW4 oben."
inline constexpr std::string_view kFirstResultSentence = "{resistance} Ohm. {heading}: {switches}.";
[[nodiscard]] std::string FirstResultInWords(std::string_view heading, std::string_view resistance,
                                             const KnobPositions& positions);

// The page's button beside the result that hands the answer on with the page's address
// (which carries the temperature): the phone's share sheet, else the clipboard.
inline constexpr std::string_view kShareCaption = "Teilen";
// What is handed on, with the placeholders "{temperature}" (the text typed) and "{result}"
// (kResultSentence filled in): "100 °C: 138,5055 Ohm. SW1 unten, SW2 oben, SW3 oben, SW4 oben."
inline constexpr std::string_view kShareSentence = "{temperature} °C: {result}";
// Said where there is no share sheet and the answer went to the clipboard, or could not.
inline constexpr std::string_view kCopiedNote =
    "Link und Ergebnis sind in die Zwischenablage kopiert";
inline constexpr std::string_view kNotCopiedNote = "Link und Ergebnis ließen sich nicht kopieren";

// The device found in a plant: the span of its setting of SW1–SW4, and the temperature of
// a measured resistance.

// The switching temperatures a setting serves, with the placeholders "{first}" and
// "{last}" for the span's ends, signed as TemperatureRange() writes them ("-31", "0",
// "+10"): "Schalt-Temperatur von +11 °C bis +55 °C".
inline constexpr std::string_view kSpanSentence = "Schalt-Temperatur von {first} °C bis {last} °C";

// What is said of a setting that no temperature of the range has (SW1–SW4 all "oben").
[[nodiscard]] std::string NoSpanSentence();

// kSpanSentence filled in for `span`, or NoSpanSentence() where there is none.
[[nodiscard]] std::string SpanInWords(const std::optional<TemperatureSpan>& span);

// The message shown for a resistance text that gives no temperature; the range's ends are
// ResistanceBoundsInHundredths(): "Bitte einen Widerstand von 18,52 Ohm bis 390,48 Ohm
// eingeben".
[[nodiscard]] std::string ResistanceMessage(ResistanceError error);

// The temperature of a resistance, with the placeholder "{temperature}" for its text
// (temperatureText): "100,00 °C".
inline constexpr std::string_view kTemperatureAnswer = "{temperature} °C";
[[nodiscard]] std::string TemperatureAnswer(std::string_view temperatureText);

// The note beside a temperature the switch cannot be set to (inSwitchRange false).
[[nodiscard]] std::string NotSettableNote();

// The temperature as screen readers are told it: the answer, and the note where the switch
// cannot be set to it, each a sentence: "500,01 °C. Auf diese Temperatur …".
[[nodiscard]] std::string TemperatureInWords(const ResistanceTemperature& temperature);

// What the resistance field of the window "Gerät prüfen" says of itself to screen readers:
// the resistances it takes (ResistanceBoundsInHundredths) and that Enter or "o.k." asks.
[[nodiscard]] std::string ResistanceFieldDescription();

// What "Gerät prüfen …" in step 1 says of itself to screen readers: what its window is for.
[[nodiscard]] std::string DeviceCheckButtonDescription();

// The page's choice of the decimal sign it reads and writes numbers with: the label beside
// its temperature field ("Dezimalzeichen") and the two signs' names.
inline constexpr std::string_view kDecimalSignLabel = "Dezimalzeichen";
inline constexpr std::string_view kDecimalComma = "Komma";
inline constexpr std::string_view kDecimalPoint = "Punkt";
// A message for a text that is no number with the sign read named, with the placeholders
// "{message}" and "{sign}" (kDecimalComma or kDecimalPoint): "… (Dezimalzeichen: Punkt)".
[[nodiscard]] std::string DecimalSignMessage();

// The page's own notes: the bar that tells of a new version having taken over, with its
// button; the line shown where the browser lacks what the page's script needs (which the
// script takes away as it starts) and the one shown where scripts are switched off.
inline constexpr std::string_view kNewVersionNote = "Eine neue Version der Seite ist geladen.";
inline constexpr std::string_view kReloadCaption = "Neu laden";
inline constexpr std::string_view kBrowserUnsupportedNote =
    "Dieser Browser kann hier nicht rechnen: die Seite braucht JavaScript mit WebAssembly. "
    "Bitte einen neueren Browser nehmen.";
inline constexpr std::string_view kScriptOffNote =
    "Diese Seite rechnet mit JavaScript: bitte JavaScript für sie erlauben.";
// The page's long words with the places where a line may break in them (a soft hyphen,
// U+00AD), for what the page shows: browsers without German hyphenation would break them
// anywhere under large text on a phone.
inline constexpr std::array<std::string_view, 12> kPageWordBreaks = {
    "Kon\u00ADfi\u00ADgu\u00ADra\u00ADtions\u00ADpro\u00ADgramm",
    "Dezi\u00ADmal\u00ADzei\u00ADchen",
    "Schalt\u00ADbe\u00ADreich",
    "Schalt\u00ADpunkt",
    "Wider\u00ADstands",
    "Zwi\u00ADschen\u00ADab\u00ADlage",
    "Fein\u00ADab\u00ADgleich",
    "Web\u00ADAssem\u00ADbly",
    "Java\u00ADScript",
    "Mess\u00ADstel\u00ADlen\u00ADlis\u00ADte",
    "Ta\u00ADbel\u00ADlen\u00ADkal\u00ADku\u00ADla\u00ADtion",
    "Ein\u00ADstel\u00ADlun\u00ADgen"};
// The page's message for a paste that would make a field's text longer than it holds
// (kFieldCapacity): the paste is refused and the field keeps its text.
[[nodiscard]] std::string PasteTooLongMessage();

// The window "Messstellenliste": a list of measuring points pasted or opened, its rows in
// a table, saved as PDF or CSV; and the table of every whole temperature saved the same
// two ways.

// Its field and the button that reads it are worded as the page's list has them
// (kListFieldLabel, kListComputeCaption below).
inline constexpr std::string_view kOpenFileCaption = "Datei öffnen …";
inline constexpr std::string_view kRowsTableName = "Messstellen und Schalterstellungen";
inline constexpr std::string_view kSavePdfCaption = "Als PDF speichern";
inline constexpr std::string_view kSaveCsvCaption = "Als CSV speichern";
inline constexpr std::string_view kSaveTablePdfCaption = "Alle Temperaturen als PDF speichern";
inline constexpr std::string_view kSaveTableCsvCaption = "Alle Temperaturen als CSV speichern";
inline constexpr std::string_view kCloseCaption = "Schließen";
inline constexpr std::string_view kCsvFileFilter = "CSV-Dateien (*.csv *.txt);;Alle Dateien (*)";
inline constexpr std::string_view kPdfFileFilter = "PDF-Dateien (*.pdf)";
// How many rows the table holds: "3 Messstellen".
[[nodiscard]] std::string RowCountLine(std::size_t rows);
// A file that cannot be opened or read; {file} its name.
inline constexpr std::string_view kNotReadMessage = "Die Datei „{file}“ lässt sich nicht lesen.";
// A file that could not be written; nothing of it is left behind.
inline constexpr std::string_view kNotSavedMessage =
    "Die Datei „{file}“ ließ sich nicht speichern. Bitte einen Ordner wählen, in dem "
    "gespeichert werden darf.";
inline constexpr std::string_view kSavedMessage = "Gespeichert: {file}";
[[nodiscard]] std::string WithFile(std::string_view sentence, std::string_view file);

// The PDF of a sheet.

inline constexpr std::string_view kTemperatureSheetTitle = "Schalterstellungen aller Temperaturen";
// Under the title: the program, its version and the date ("31.12.2026"):
// "Erstellt mit orvik-config 1.0.0 am 31.12.2026".
[[nodiscard]] std::string SheetMadeByLine(std::string_view version, std::string_view date);
// The column of the knobs' picture.
inline constexpr std::string_view kPictureColumn = "Bild";
// At the foot of each page: "Seite 2 von 5".
[[nodiscard]] std::string PageOfPages(int page, int pages);

// A knob's position in one word: "oben" is the row under the "ON" mark, "unten" the other.
[[nodiscard]] std::string_view PositionWord(KnobPosition position);

// orvik-calc's words (src/cli). Each plain line is the input, then its answer or message.
inline constexpr std::string_view kInputLine = "{input}: {answer}";
// A temperature's answer: "138,5055 Ohm; SW1 unten, SW2 oben, SW3 oben, SW4 oben".
inline constexpr std::string_view kSettingAnswer = "{resistance} Ohm; {switches}";
[[nodiscard]] std::string SettingAnswer(std::string_view resistance,
                                        const KnobPositions& positions);
// A resistance's answer with the note that the switch cannot be set to its temperature.
inline constexpr std::string_view kAnswerWithNote = "{answer}; {note}";

// The CSV header of a temperature's row; --table and --list write the same.
[[nodiscard]] std::array<std::string, 8> TemperatureColumns();
// The CSV header of a resistance's row and of a setting's row.
[[nodiscard]] std::array<std::string, 4> ResistanceColumns();
[[nodiscard]] std::array<std::string, 7> SettingColumns();

// orvik-calc --help.
[[nodiscard]] std::string CommandLineHelp();

// The one line on the error output for each mistake in calling orvik-calc.
[[nodiscard]] std::string UnknownOptionLine(std::string_view option);
[[nodiscard]] std::string NotASettingLine(std::string_view setting);
[[nodiscard]] std::string NoInputLine();
[[nodiscard]] std::string TwoFormsLine();
[[nodiscard]] std::string TwoQuestionsLine();
[[nodiscard]] std::string NotATableBoundLine(std::string_view bound, std::int32_t limit);
[[nodiscard]] std::string TableSpanLine();
[[nodiscard]] std::string InputBesideListLine(std::string_view input);
// The standard output could not be written (a full disk).
[[nodiscard]] std::string OutputLostLine();
// The regional settings named in the environment that the system does not have.
[[nodiscard]] std::string MissingRegionLine(std::string_view region);

// The page's list of measuring points ("Messstellenliste"): a list pasted or opened as a
// file, its rows in a table, the table of every whole temperature, and the rows as CSV
// (CsvSheet) to download.
inline constexpr std::string_view kListTitle = "Messstellenliste";
inline constexpr std::string_view kListFieldLabel =
    "Messstellen, je Zeile Name und Temperatur (aus der Tabellenkalkulation einfügen)";
inline constexpr std::string_view kListComputeCaption = "Liste berechnen";
inline constexpr std::string_view kListFileLabel = "Oder eine CSV- oder Textdatei öffnen";
inline constexpr std::string_view kListDownloadCaption = "CSV herunterladen";
inline constexpr std::string_view kListFileName = "messstellen.csv";
inline constexpr std::string_view kTableFileName = "einstellungen.csv";
// How many rows the table shows, with the placeholder "{count}".
inline constexpr std::string_view kListRowsSentence = "Zeilen: {count}";
inline constexpr std::string_view kListEmptyMessage = "Die Liste enthält keine Messstelle";
inline constexpr std::string_view kListNotTextMessage =
    "Die Datei ist keine Textdatei; bitte als CSV oder Text speichern";
// The largest list the page takes, pasted or opened, in bytes of UTF-8 (a plant's list of
// 10,000 points is about 200 KB): beyond it the page refuses the list whole.
inline constexpr std::size_t kLargestListBytes = std::size_t{2} * 1024 * 1024;
// "Die Liste ist zu groß: höchstens 2 MB".
[[nodiscard]] std::string ListTooLargeMessage();
// The button for the table of every whole temperature of the range: "Alle Einstellungen
// von -200°C bis +478°C".
[[nodiscard]] std::string TableCaption();

}  // namespace orvik::ui
