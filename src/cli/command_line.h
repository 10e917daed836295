// orvik-calc: the window's calculation on the command line. Everything between the
// arguments and what is written is here, without any look at the system, so that the
// tests call it as the program does; main.cpp only hands over the arguments and the
// regional separators and writes the result.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "device_check.h"
#include "measuring_points.h"
#include "number_text.h"
#include "switch_setting.h"

namespace orvik::cli {

// What is asked of each input.
enum class Question : std::uint8_t {
    SettingOfTemperature,     // TEMPERATURE...: SW1–SW4 and the resistance
    TemperatureOfResistance,  // --resistance OHM...
    SpanOfSetting,            // --setting SW...
    TableOfTemperatures,      // --table [FROM TO]: every whole temperature between them
    ListOfPoints,             // --list: the measuring points of the standard input
};

// The bounds --table takes: plain whole numbers ("-200", "+5", "478"), none further out, so
// that a table keeps to a size that is written at once.
inline constexpr std::int32_t kTableBoundLimit = 100000;

enum class OutputForm : std::uint8_t { Plain, Json, Csv };

struct Request {
    Question question = Question::SettingOfTemperature;
    OutputForm form = OutputForm::Plain;
    std::vector<std::string> inputs;  // as given, in order; none for --table and --list
    std::int32_t tableFirst = kFirstTableTemperature;  // --table only
    std::int32_t tableLast = kLastTableTemperature;
};

struct HelpRequest {};

enum class UsageError : std::uint8_t {
    UnknownOption,  // an argument before "--" that starts with '-' and is no option
    NoInput,
    NotASetting,      // --setting with a text that is not four letters o or u
    TwoForms,         // --json and --csv
    TwoQuestions,     // --resistance and --setting
    NotATableBound,   // --table with a FROM or TO that is no whole number up to kTableBoundLimit
    TableSpan,        // --table with one or more than two numbers, or FROM above TO
    InputBesideList,  // --list with arguments that are no options
};

struct UsageProblem {
    UsageError error = UsageError::NoInput;
    std::string argument;  // the argument at fault, where there is one
};

using Invocation = std::variant<Request, HelpRequest, UsageProblem>;

// The arguments after the program's name. Options may stand anywhere before "--", which
// ends them; after it every argument is an input ("-35"). A lone "-" is an input too, and
// so is a minus with digits only ("-200") where --table is asked.
// --help wins over the inputs and the other options, but not over an unknown option or two
// forms or questions that contradict each other.
[[nodiscard]] Invocation ParseArguments(const std::vector<std::string>& arguments);

// A setting of SW1–SW4 as typed: four letters, o (oben, Upper) or u (unten, Lower), in
// either case, SW1 first; std::nullopt for anything else.
[[nodiscard]] std::optional<KnobPositions> ReadSetting(std::string_view text);

// The span of temperatures whose setting is `positions` (std::nullopt: none has it).
struct SettingSpan {
    KnobPositions positions{};
    std::optional<TemperatureSpan> span;
};

using Outcome = std::variant<SwitchResult, ResistanceResult, SettingSpan>;

struct Answer {
    std::string input;
    Outcome outcome;
};

// The answer for each input of `request`, in order, with the regional `separators`.
// A setting the request holds must be readable (ParseArguments checks that).
[[nodiscard]] std::vector<Answer> Answers(const Request& request, const Separators& separators);

// Whether `answer` is a message rather than an answer.
[[nodiscard]] bool IsMessage(const Answer& answer);

// The answers in the form asked for. Plain: one line per input ("100: 138,5055 Ohm; SW1
// unten, ..."). JSON: one array, one object per input. CSV: a header line and one row per
// input, RFC 4180, ';' between the fields where the decimal sign is ',', ',' otherwise,
// CRLF line ends. All three are valid UTF-8: an ill-formed part of an input is written as
// U+FFFD (ValidUtf8), and in plain lines each control character as its picture (U+2400
// and on), so that each input keeps to its line.
[[nodiscard]] std::string Formatted(const std::vector<Answer>& answers, OutputForm form,
                                    const Separators& separators);

// The rows of a sheet in the form asked for, as Formatted writes a temperature's answers,
// each with its point's name (JSON "name", and "line" where `withLines`; CSV "Messstelle";
// a plain line "NAME: TEMPERATURE: answer", without "NAME: " where it is empty). CSV has its
// header even where there is no row.
[[nodiscard]] std::string FormattedSheet(const std::vector<SheetRow>& rows, OutputForm form,
                                         const Separators& separators, bool withLines);

// The exit statuses.
inline constexpr int kAllAnswered = 0;
inline constexpr int kSomeMessage = 1;  // every input is answered, some with a message
inline constexpr int kUsageError = 2;
inline constexpr int kOutputLost = 3;  // the standard output could not be written

// What a run writes and how it ends.
struct ProgramRun {
    std::string output;  // to the standard output
    std::string error;   // to the error output: one German line on a usage error
    int exitStatus = kAllAnswered;
};

// The standard input's bytes, whole; called only where --list asks for them, so that
// other calls do not wait on a terminal.
using StandardInput = std::function<std::string()>;

// The whole program for `arguments` (after the program's name) under `separators`.
[[nodiscard]] ProgramRun RunCommandLine(const std::vector<std::string>& arguments,
                                        const Separators& separators,
                                        const StandardInput& standardInput = {});

}  // namespace orvik::cli
