// orvik-calc's logic as the program calls it: the arguments, the answers in the three
// forms, the exit statuses, and texts no argument should break. The expected values are
// IEC 60751 table values and what follows from the switch values by construction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "command_line.h"
#include "expected_texts.h"
#include "test_constants.h"
#include "text_encoding.h"

namespace orvik::cli {
namespace {

// Each pair names the decimal separator first and the grouping separator second, so under the
// German pair 138,5055 is a fraction and 1.000 is a thousand. The tests below show the CSV
// delimiter changing with the pair too: ";" for the German one, "," for the US one.
const Separators kGerman{",", "."};
const Separators kUs{".", ","};
const Separators kFrench{",", "\u202F"};

using Arguments = std::vector<std::string>;

// ---------------------------------------------------------------------------------------
// The arguments

TEST(CommandLineArguments, TellInputsFromOptions) {
    struct Case {
        Arguments arguments;
        Question question;
        OutputForm form;
        Arguments inputs;
    };
    // Options may stand before, between or after the inputs, and the inputs must keep their order
    // without them. Without an option the question is SettingOfTemperature and the form Plain, so
    // a row that names neither checks both defaults.
    const std::vector<Case> cases{
        {{"100"}, Question::SettingOfTemperature, OutputForm::Plain, {"100"}},
        {{"--json", "1", "2"}, Question::SettingOfTemperature, OutputForm::Json, {"1", "2"}},
        {{"1", "--csv", "2"}, Question::SettingOfTemperature, OutputForm::Csv, {"1", "2"}},
        {{"--resistance", "100"}, Question::TemperatureOfResistance, OutputForm::Plain, {"100"}},
        {{"--setting", "--json", "uooo"}, Question::SpanOfSetting, OutputForm::Json, {"uooo"}},
        // "--" ends the options: what follows is input, "--" and "--json" too.
        {{"--", "-35", "--", "--json"},
         Question::SettingOfTemperature,
         OutputForm::Plain,
         {"-35", "--", "--json"}},
        {{"--json", "--", "-35"}, Question::SettingOfTemperature, OutputForm::Json, {"-35"}},
        // A lone "-" and an empty text are inputs.
        {{"-", ""}, Question::SettingOfTemperature, OutputForm::Plain, {"-", ""}},
        // The same option twice says the same.
        {{"--csv", "--csv", "1"}, Question::SettingOfTemperature, OutputForm::Csv, {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Invocation invocation = ParseArguments(c.arguments);
        // The fatal ASSERT has to come before std::get, which would throw on the other
        // alternative. It leaves the whole test, so the cases after a failing one do not run; the
        // trace above tells which arguments were at fault.
        ASSERT_TRUE(std::holds_alternative<Request>(invocation));
        const auto& request = std::get<Request>(invocation);
        EXPECT_EQ(request.question, c.question);
        EXPECT_EQ(request.form, c.form);
        EXPECT_EQ(request.inputs, c.inputs);
    }
}

TEST(CommandLineArguments, RefuseWhatIsNoCall) {
    struct Case {
        Arguments arguments;
        UsageError error;
        std::string argument;
    };
    // The second member is the kind of error, the third the text to blame. Where two options clash
    // it is the later one: "--json", "--csv" blames "--csv". NoInput has nothing to blame and
    // leaves it empty, while the empty text in the `--setting ""` row is the refused input itself.
    // "-ooo" gets past the option check because of "--" and then fails as a setting.
    const std::vector<Case> cases{
        {{}, UsageError::NoInput, ""},
        {{"--json"}, UsageError::NoInput, ""},
        {{"--setting", "--"}, UsageError::NoInput, ""},
        {{"-35"}, UsageError::UnknownOption, "-35"},
        {{"100", "--xml"}, UsageError::UnknownOption, "--xml"},
        {{"-h"}, UsageError::UnknownOption, "-h"},
        {{"--json", "--csv", "1"}, UsageError::TwoForms, "--csv"},
        {{"--setting", "--resistance", "1"}, UsageError::TwoQuestions, "--resistance"},
        {{"--setting", "uooo", "uoo"}, UsageError::NotASetting, "uoo"},
        {{"--setting", "uooou"}, UsageError::NotASetting, "uooou"},
        {{"--setting", "uoxo"}, UsageError::NotASetting, "uoxo"},
        {{"--setting", ""}, UsageError::NotASetting, ""},
        {{"--setting", "--", "-ooo"}, UsageError::NotASetting, "-ooo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Invocation invocation = ParseArguments(c.arguments);
        ASSERT_TRUE(std::holds_alternative<UsageProblem>(invocation));
        EXPECT_EQ(std::get<UsageProblem>(invocation).error, c.error);
        EXPECT_EQ(std::get<UsageProblem>(invocation).argument, c.argument);
    }
}

TEST(CommandLineArguments, GiveHelpWithoutInput) {
    EXPECT_TRUE(std::holds_alternative<HelpRequest>(ParseArguments({"--help"})));
    // Help wins even when a valid input came before it, so the whole argument list has to be
    // looked at before a request is settled.
    EXPECT_TRUE(std::holds_alternative<HelpRequest>(ParseArguments({"100", "--help"})));
    // After "--" it is a text like any other.
    EXPECT_TRUE(std::holds_alternative<Request>(ParseArguments({"--", "--help"})));
}

// The letters stand for SW1 to SW4 from left to right, "u" for the lower position and "o" for the
// upper one, in either case. In "oouU" the last two letters therefore both give Lower. A reader
// that started at SW4 would turn "uooo" into {U, U, U, L} and fail the first check.
TEST(CommandLineArguments, ReadSettingsSw1First) {
    constexpr KnobPosition U = KnobPosition::Upper;
    constexpr KnobPosition L = KnobPosition::Lower;
    EXPECT_EQ(ReadSetting("uooo"), (KnobPositions{L, U, U, U}));
    EXPECT_EQ(ReadSetting("oouU"), (KnobPositions{U, U, L, L}));
    EXPECT_EQ(ReadSetting("uuuu"), (KnobPositions{L, L, L, L}));
    EXPECT_FALSE(ReadSetting("ooo").has_value());
    EXPECT_FALSE(ReadSetting("oo o").has_value());
    // The length is passed because a std::string built from the bare literal would stop at the
    // NUL. It would then be "oo" and be refused for its length, without showing that a NUL among
    // four characters is refused.
    EXPECT_FALSE(ReadSetting(std::string("oo\0o", 4)).has_value());
}

// ---------------------------------------------------------------------------------------
// The three forms

TEST(CommandLinePlain, WritesOneGermanLinePerInput) {
    // The first temperature above the range comes from the shared constants as text, so the input
    // and the echo expected below stay in step if the range changes.
    const std::string above = test_range::Typed(test_range::kFirstAbove);
    const ProgramRun run = RunCommandLine({"100", above, "abc"}, kGerman);
    // At 100 °C the setting follows from 4,7 · 138,5055 = 650,98: SW1 takes 620 off and goes down,
    // and the remaining 30,98 is not above 330, 160 or 82, so the other three stay up. The two
    // failing inputs still get their lines in the order given, and their messages go to the
    // output, not to the error text.
    EXPECT_EQ(run.output, "100: 138,5055 Ohm; SW1 unten, SW2 oben, SW3 oben, SW4 oben\n" + above +
                              ": " + std::string(expected::kOutOfRange) +
                              "\nabc: " + std::string(expected::kNotANumber) + "\n");
    EXPECT_EQ(run.exitStatus, kSomeMessage);
    EXPECT_EQ(run.error, "");
}

TEST(CommandLinePlain, ReadsWithTheRegionsSeparators) {
    // 0 °C is 100 Ω; 1.000e-1 is 100 °C under German settings, 1 °C under US ones.
    EXPECT_EQ(RunCommandLine({"--", "1.000e-1"}, kGerman).output,
              "1.000e-1: 138,5055 Ohm; SW1 unten, SW2 oben, SW3 oben, SW4 oben\n");
    // The same thousand is grouped here with the French separator. Times 1e-1 it is 100 again, so
    // the answer must match the German one while the echo keeps the text as it was typed.
    EXPECT_EQ(RunCommandLine({"1 000e-1"}, kFrench).output,
              "1 000e-1: 138,5055 Ohm; SW1 unten, SW2 oben, SW3 oben, SW4 oben\n");
    // 4,7 · 100 Ω = 470: SW1 (620) stays, SW2 (330) takes 330 off, SW3 (160) stays at 140,
    // SW4 goes down as 140 > 82.
    EXPECT_EQ(RunCommandLine({"0"}, kUs).output,
              "0: 100 Ohm; SW1 oben, SW2 unten, SW3 oben, SW4 unten\n");
    EXPECT_EQ(RunCommandLine({"0"}, kUs).exitStatus, kAllAnswered);
}

TEST(CommandLinePlain, KeepsEachInputToItsLine) {
    // A line end in the input is shown as its picture, an ill-formed byte as U+FFFD.
    const ProgramRun run = RunCommandLine({"100\r\n", "1\xFF"}, kGerman);
    EXPECT_EQ(run.output,
              "100\u240D\u240A: 138,5055 Ohm; SW1 unten, SW2 oben, SW3 oben, SW4 oben\n"
              "1\uFFFD: " +
                  std::string(expected::kNotANumber) + "\n");
}

TEST(CommandLinePlain, AnswersResistancesAndSettings) {
    // IEC 60751: 138,5055 Ω at 100 °C, 100 Ω at 0 °C; 500 Ω is above 850 °C.
    const ProgramRun resistances =
        RunCommandLine({"--resistance", "138,5055", "100", "10"}, kGerman);
    EXPECT_EQ(resistances.output.substr(0, resistances.output.find('\n')), "138,5055: 100,00 °C");
    // The line feed in front ties the text to the start of a line. Without it, "100: 0,00 °C"
    // could also match the tail of a longer echo.
    EXPECT_NE(resistances.output.find("\n100: 0,00 °C\n"), std::string::npos);
    EXPECT_NE(resistances.output.find("\n10: " + std::string(expected::kResistanceOutOfRange)),
              std::string::npos);
    EXPECT_EQ(resistances.exitStatus, kSomeMessage);
    // uooo: SW1 takes its 620 off 4,7·R, the rest stays at most 82: 131,9149 Ω < R ≤
    // 149,3617 Ω, 82,67 °C < t ≤ 128,75 °C. oooo would need R ≤ 82/4,7 Ω, below -200 °C.
    const ProgramRun settings = RunCommandLine({"--setting", "uooo", "oooo"}, kGerman);
    // The span is given in whole degrees inside the open lower and closed upper limit: above 82,67
    // the first is 83, up to 128,75 the last is 128.
    EXPECT_EQ(settings.output.substr(0, settings.output.find('\n')),
              "uooo: Schalt-Temperatur von +83 °C bis +128 °C");
    // A setting that no temperature in the range leads to, such as oooo, counts as answered. It
    // does not raise the exit status the way a message does.
    EXPECT_EQ(settings.exitStatus, kAllAnswered);
}

TEST(CommandLineJson, WritesOneObjectPerInput) {
    const std::string above = test_range::Typed(test_range::kFirstAbove);
    // The last input gathers what JSON has to escape or replace: a quote, a backslash, a line
    // feed, the control character 1, and a lead byte 0xC3 that "(" cannot continue. Only the lead
    // byte is replaced; the "(" must survive.
    const ProgramRun run = RunCommandLine({"--json", "100", above, "a\"b\\c\n\x01\xC3("}, kGerman);
    EXPECT_EQ(run.output,
              "[\n"
              R"({"input":"100","resistance":138.5055,"resistanceText":"138,5055",)"
              R"("positions":["unten","oben","oben","oben"]},)"
              "\n"
              R"({"input":")" +
                  above + R"(","message":")" + std::string(expected::kOutOfRange) +
                  R"("},)"
                  "\n"
                  R"({"input":"a\"b\\c\u000a\u0001)"
                  "\uFFFD"
                  R"((","message":")" +
                  std::string(expected::kNotANumber) + "\"}\n]\n");
    EXPECT_EQ(run.exitStatus, kSomeMessage);
}

TEST(CommandLineJson, WritesTheFloatsShortestDecimal) {
    // PT100(-200) is the float 18.52008056640625, whose shortest decimal is 18.52008.
    const ProgramRun run = RunCommandLine({"--json", "--", "-200"}, kUs);
    // Number and text are searched for as one piece, so both must show the short form. Widening
    // the float to double before writing it would give 18.52008056640625 and fail here.
    EXPECT_NE(run.output.find(R"("resistance":18.52008,"resistanceText":"18.52008")"),
              std::string::npos)
        << run.output;
}

TEST(CommandLineJson, WritesTemperaturesAndSpans) {
    const ProgramRun resistance = RunCommandLine({"--json", "--resistance", "138.5055"}, kUs);
    // The number drops a fraction that is zero, while the text keeps its two decimals.
    EXPECT_NE(resistance.output.find(R"("temperature":100,"temperatureText":"100.00")"),
              std::string::npos)
        << resistance.output;
    const ProgramRun settings =
        RunCommandLine({"--json", "--setting", "uooo", "oooo", "uuuu"}, kUs);
    // uuuu: 4,7·R above 620 + 330 + 160 + 82 = 1192, R > 253,617 Ω, t > 418,99 °C.
    EXPECT_EQ(settings.output,
              "[\n"
              R"({"input":"uooo","from":83,"to":128},)"
              "\n"
              R"({"input":"oooo","from":null,"to":null},)"
              "\n"
              R"({"input":"uuuu","from":419,"to":478})"
              "\n]\n");
}

TEST(CommandLineCsv, QuotesAsRfc4180WithTheRegionsDelimiter) {
    // A field is quoted when it holds the delimiter in use or a quote, and quotes inside are
    // doubled. "1;2" needs quoting here, "1,2" in the US run below. With eight columns a refused
    // input has six delimiters between its temperature and the message: resistance and the four
    // switches stay empty. The leading delimiter is the empty name of an input given as an
    // argument.
    const ProgramRun german = RunCommandLine({"--csv", "100", "1;2", "x\"y"}, kGerman);
    EXPECT_EQ(german.output,
              "Messstelle;Temperatur;Widerstand in Ohm;SW1;SW2;SW3;SW4;Meldung\r\n"
              ";100;138,5055;unten;oben;oben;oben;\r\n"
              ";\"1;2\";;;;;;" +
                  std::string(expected::kNotANumber) + "\r\n;\"x\"\"y\";;;;;;" +
                  std::string(expected::kNotANumber) + "\r\n");
    const ProgramRun us = RunCommandLine({"--csv", "1,2", "0"}, kUs);
    EXPECT_EQ(us.output,
              "Messstelle,Temperatur,Widerstand in Ohm,SW1,SW2,SW3,SW4,Meldung\r\n"
              ",\"1,2\",,,,,," +
                  std::string(expected::kNotANumber) + "\r\n,0,100,oben,unten,oben,unten,\r\n");
}

TEST(CommandLineCsv, WritesSettingsWithTheirSpans) {
    const ProgramRun run = RunCommandLine({"--csv", "--setting", "uooo", "oooo"}, kGerman);
    // The question decides the columns: settings have their own header, with the span at the end
    // and no message column. For oooo both ends stay empty, which matches the null in JSON.
    EXPECT_EQ(run.output,
              "Stellung;SW1;SW2;SW3;SW4;von °C;bis °C\r\n"
              "uooo;unten;oben;oben;oben;83;128\r\n"
              "oooo;oben;oben;oben;oben;;\r\n");
}

// ---------------------------------------------------------------------------------------
// Exit statuses and usage errors

TEST(CommandLineRun, SaysAUsageErrorInOneGermanLine) {
    // The last list has a byte that is not UTF-8. It is there for the ValidUtf8 check below, since
    // an error that quoted the argument unchanged would carry the byte into the output.
    for (const Arguments& arguments : std::vector<Arguments>{
             {}, {"-35"}, {"--json", "--csv", "1"}, {"--setting", "uox"}, {"--unknown\xFF"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ProgramRun run = RunCommandLine(arguments, kGerman);
        EXPECT_EQ(run.exitStatus, kUsageError);
        EXPECT_EQ(run.output, "");
        // Searching backwards from position 0 can match at position 0 alone, so this is a test for
        // the start of the text.
        EXPECT_EQ(run.error.rfind("orvik-calc: ", 0), 0U) << run.error;
        // The first line feed must also be the last character, which proves both that the message
        // is one line and that the line is ended.
        EXPECT_EQ(run.error.find('\n'), run.error.size() - 1) << run.error;
        EXPECT_EQ(ValidUtf8(run.error), run.error);
    }
    // A negative temperature typed without "--" is refused as an option, so the message has to
    // show the call that works.
    EXPECT_NE(RunCommandLine({"-35"}, kGerman).error.find("-- -35"), std::string::npos);
}

TEST(CommandLineRun, HelpsInGerman) {
    const ProgramRun run = RunCommandLine({"--help"}, kGerman);
    EXPECT_EQ(run.exitStatus, kAllAnswered);
    EXPECT_EQ(run.output.rfind("Aufruf: orvik-calc", 0), 0U);
    EXPECT_NE(run.output.find("--resistance"), std::string::npos);
    EXPECT_NE(run.output.find(expected::kTemperatureRange), std::string::npos);
}

TEST(CommandLineRun, AnswersEveryInputOfThousands) {
    // "--" is needed because every second input is -300, which would otherwise be refused as an
    // unknown option and end the run without a single object.
    Arguments arguments{"--json", "--"};
    constexpr int kCount = 5000;
    for (int i = 0; i < kCount; ++i) {
        arguments.emplace_back(i % 2 == 0 ? "100" : "-300");
    }
    const ProgramRun run = RunCommandLine(arguments, kUs);
    // One message among the inputs is enough for this status; here half of them have one.
    EXPECT_EQ(run.exitStatus, kSomeMessage);
    std::size_t objects = 0;
    // Each object opens with its input key, so counting that opening counts the objects. The
    // search goes on one character after the last hit, otherwise it would find the same one
    // forever.
    for (std::size_t at = run.output.find("{\"input\""); at != std::string::npos;
         at = run.output.find("{\"input\"", at + 1)) {
        ++objects;
    }
    EXPECT_EQ(objects, static_cast<std::size_t>(kCount));
}

TEST(CommandLineRun, GivesAMegabyteTextItsMessage) {
    // A megabyte of digits is far beyond the range; zeros before 100 are 100.
    const std::string ones(std::size_t{1} << 20U, '1');
    const ProgramRun run = RunCommandLine({"--csv", ones, "0"}, kUs);
    EXPECT_EQ(run.exitStatus, kSomeMessage);
    EXPECT_NE(run.output.find(ones + ",,,,,," + std::string(expected::kOutOfRange)),
              std::string::npos);
    // The input after the huge one gets its normal row, so one long text does not disturb the
    // next.
    EXPECT_NE(run.output.find("\r\n,0,100,oben,unten,oben,unten,\r\n"), std::string::npos);
    const std::string zeros = std::string(std::size_t{1} << 20U, '0') + "100";
    EXPECT_EQ(RunCommandLine({"--resistance", zeros}, kUs).exitStatus, kAllAnswered);
    EXPECT_NE(RunCommandLine({"--resistance", zeros}, kUs).output.find(": 0.00 °C"),
              std::string::npos);
}

TEST(CommandLineRun, GivesMessagesNotAnswersForBadResistances) {
    // The texts cover different ways to fail: empty, no number, a number outside the table,
    // exponents beyond a double in both directions, the words nan and inf that the C library's
    // number parsers accept, and a number with a tail. "--" in the call below keeps "-1e999" from
    // being taken for an option.
    for (const char* text : {"", "abc", "10", "1e999", "-1e999", "nan", "inf", "100abc"}) {
        SCOPED_TRACE(text);
        const ProgramRun run = RunCommandLine({"--json", "--resistance", "--", text}, kUs);
        EXPECT_EQ(run.exitStatus, kSomeMessage);
        EXPECT_NE(run.output.find("\"message\":"), std::string::npos) << run.output;
        // The closing quote and colon belong to the search, so the check is for the answer's key
        // alone. Together with the line above it shows that a message replaces the answer and does
        // not merely accompany it.
        EXPECT_EQ(run.output.find("\"temperature\":"), std::string::npos) << run.output;
    }
}

// ---------------------------------------------------------------------------------------
// Sheets: --table and --list

TEST(CommandLineSheets, TakeTheTablesBoundsAndTheList) {
    struct Case {
        Arguments arguments;
        Question question;
        OutputForm form;
        std::int32_t first;
        std::int32_t last;
    };
    // Without bounds a table spans the whole range, and a list request carries the same default
    // bounds. Bounds may lie far outside the range, up to 100000 either way, because such
    // temperatures get a message in their row. Equal bounds, as in -5 to -5, make a table of one
    // row.
    const std::vector<Case> cases{
        {{"--table"},
         Question::TableOfTemperatures,
         OutputForm::Plain,
         test_range::kLowest,
         test_range::kHighest},
        {{"--csv", "--table", "0", "10"}, Question::TableOfTemperatures, OutputForm::Csv, 0, 10},
        // A minus with digits is a bound, not an option, wherever it stands.
        {{"-50", "--table", "+150"}, Question::TableOfTemperatures, OutputForm::Plain, -50, 150},
        {{"--table", "--", "-5", "-5"}, Question::TableOfTemperatures, OutputForm::Plain, -5, -5},
        {{"--table", "-100000", "100000"},
         Question::TableOfTemperatures,
         OutputForm::Plain,
         -100000,
         100000},
        {{"--list", "--json"},
         Question::ListOfPoints,
         OutputForm::Json,
         test_range::kLowest,
         test_range::kHighest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Invocation invocation = ParseArguments(c.arguments);
        ASSERT_TRUE(std::holds_alternative<Request>(invocation));
        const auto& request = std::get<Request>(invocation);
        EXPECT_EQ(request.question, c.question);
        EXPECT_EQ(request.form, c.form);
        EXPECT_EQ(request.tableFirst, c.first);
        EXPECT_EQ(request.tableLast, c.last);
        // The bounds are kept as numbers in tableFirst and tableLast and must not show up as
        // inputs as well.
        EXPECT_TRUE(request.inputs.empty());
    }
}

TEST(CommandLineSheets, RefuseBoundsThatAreNoSpan) {
    struct Case {
        Arguments arguments;
        UsageError error;
        std::string argument;
    };
    // A wrong count or order of bounds blames no single text, so the argument is empty; a bound
    // that cannot be read is named. Bounds are plain whole numbers, so "1,5" and "1e2" are
    // refused. 100001 is one past the limit, -2147483649 one below the smallest 32-bit integer,
    // and the twenty nines exceed 64 bits: none of them may wrap round into a valid bound.
    const std::vector<Case> cases{
        {{"--table", "1"}, UsageError::TableSpan, ""},
        {{"--table", "1", "2", "3"}, UsageError::TableSpan, ""},
        {{"--table", "5", "1"}, UsageError::TableSpan, ""},
        {{"--table", "a", "1"}, UsageError::NotATableBound, "a"},
        {{"--table", "0", "1,5"}, UsageError::NotATableBound, "1,5"},
        {{"--table", "0", "1e2"}, UsageError::NotATableBound, "1e2"},
        {{"--table", "", "1"}, UsageError::NotATableBound, ""},
        {{"--table", "--", "-", "1"}, UsageError::NotATableBound, "-"},
        {{"--table", "0", "100001"}, UsageError::NotATableBound, "100001"},
        {{"--table", "-2147483649", "0"}, UsageError::NotATableBound, "-2147483649"},
        {{"--table", "0", "99999999999999999999"},
         UsageError::NotATableBound,
         "99999999999999999999"},
        {{"--list", "x"}, UsageError::InputBesideList, "x"},
        {{"--list", "--table"}, UsageError::TwoQuestions, "--table"},
        {{"--setting", "--list"}, UsageError::TwoQuestions, "--list"},
        // Without --table a minus with digits stays an unknown option.
        {{"-5", "1"}, UsageError::UnknownOption, "-5"},
        {{"--list", "-5"}, UsageError::UnknownOption, "-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Invocation invocation = ParseArguments(c.arguments);
        ASSERT_TRUE(std::holds_alternative<UsageProblem>(invocation));
        EXPECT_EQ(std::get<UsageProblem>(invocation).error, c.error);
        EXPECT_EQ(std::get<UsageProblem>(invocation).argument, c.argument);
        // The same arguments go through the whole program as well, so each parse error is also
        // shown to end in the usage status, an empty output and a single error line.
        const ProgramRun run = RunCommandLine(c.arguments, kGerman);
        EXPECT_EQ(run.exitStatus, kUsageError);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.error.rfind("orvik-calc: ", 0), 0U) << run.error;
        EXPECT_EQ(run.error.find('\n'), run.error.size() - 1) << run.error;
    }
}

// The CSV lines of `output`, without their CRLF ends; every line must end in CRLF.
std::vector<std::string> CsvLines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each search begins behind the CRLF found before, so two in a row give an empty line. The
    // text is split at every CRLF, also inside quotes, so this suits output whose fields hold no
    // line ends.
    for (std::size_t end = output.find("\r\n"); end != std::string::npos;
         end = output.find("\r\n", start)) {
        lines.push_back(output.substr(start, end - start));
        start = end + 2;
    }
    // `start` reaches the size only if nothing follows the last CRLF. A rest without one is left
    // out of the result and reported here.
    EXPECT_EQ(start, output.size()) << "no CRLF at the end";
    return lines;
}

TEST(CommandLineSheets, TableTheWholeRangeByDefault) {
    const ProgramRun run = RunCommandLine({"--csv", "--table"}, kGerman);
    EXPECT_EQ(run.exitStatus, kAllAnswered);
    const std::vector<std::string> lines = CsvLines(run.output);
    // One header and one row per degree: -200 to 478 makes 679 rows. The check is fatal because
    // the lines are accessed by index below.
    ASSERT_EQ(lines.size(), 1U + std::size_t{test_range::kCount});
    EXPECT_EQ(lines[0], "Messstelle;Temperatur;Widerstand in Ohm;SW1;SW2;SW3;SW4;Meldung");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Each row is the temperature's, rising by one degree, with an answer, no message.
        const std::string temperature =
            std::to_string(test_range::kFirstBelow + static_cast<int>(i));
        EXPECT_EQ(lines[i].rfind(";" + temperature + ";", 0), 0U) << lines[i];
        // The message is the last column and SW4 the one before it. A row that ends in a position
        // and a bare delimiter therefore has a setting and an empty message.
        const bool settingWithoutMessage =
            lines[i].ends_with(";oben;") || lines[i].ends_with(";unten;");
        EXPECT_TRUE(settingWithoutMessage) << lines[i];
    }
    // IEC 60751: 18.52008 ohms at -200 °C, 273.6218 ohms at 478 °C.
    EXPECT_EQ(lines[1].substr(0, 15), ";-200;18,52008;");
    EXPECT_EQ(lines.back().substr(0, 14), ";478;273,6218;");
    // No byte-order mark: the header is the first byte.
    EXPECT_EQ(run.output.rfind("Messstelle", 0), 0U);
}

TEST(CommandLineSheets, TableASpanInEachForm) {
    const ProgramRun plain = RunCommandLine({"--table", "0", "10"}, kGerman);
    EXPECT_EQ(plain.exitStatus, kAllAnswered);
    // Both bounds belong to the table, so 0 to 10 gives eleven lines.
    EXPECT_EQ(std::count(plain.output.begin(), plain.output.end(), '\n'), 11);
    EXPECT_EQ(plain.output.rfind("0: 100 Ohm; SW1 oben, SW2 unten, SW3 oben, SW4 unten\n1: "
                                 "100,3908 Ohm; ",
                                 0),
              0U)
        << plain.output;
    EXPECT_NE(plain.output.find("\n10: 103,9025 Ohm; "), std::string::npos);

    const ProgramRun json = RunCommandLine({"--json", "--table", "0", "0"}, kUs);
    // Rows of a table carry a name key, empty here, which objects for inputs given as arguments do
    // not have.
    EXPECT_EQ(json.output,
              "[\n"
              R"({"name":"","input":"0","resistance":100,"resistanceText":"100",)"
              R"("positions":["oben","unten","oben","unten"]})"
              "\n]\n");

    // Beyond the range each temperature has the window's message, and the exit status 1.
    const std::string highest = test_range::Typed(test_range::kHighest);
    const std::string above = test_range::Typed(test_range::kFirstAbove);
    // The span crosses the upper edge by one degree, so the last row has the message while the one
    // before it is still inside the range.
    const ProgramRun beyond = RunCommandLine({"--csv", "--table", highest, above}, kUs);
    EXPECT_EQ(beyond.exitStatus, kSomeMessage);
    EXPECT_EQ(CsvLines(beyond.output).back(),
              "," + above + ",,,,,," + std::string(expected::kOutOfRange));
}

TEST(CommandLineSheets, ListThePointsOfTheStandardInput) {
    const std::string header =
        "Messstelle;Temperatur;Widerstand in Ohm;SW1;SW2;SW3;SW4;Meldung\r\n";
    // These tails begin right after the temperature, so each case below adds just name and
    // temperature. For -35 °C, 4,7 · 86,24779 = 405,36: SW1 stays, SW2 takes 330 off, and the
    // remaining 75,36 moves neither SW3 nor SW4.
    const std::string at100 = ";138,5055;unten;oben;oben;oben;\r\n";
    const std::string atMinus35 = ";86,24779;oben;unten;oben;oben;\r\n";
    const std::string notANumber = ";;;;;;" + std::string(expected::kNotANumber) + "\r\n";
    struct Case {
        std::string what;
        std::string input;
        std::string csv;
        int exitStatus;
    };
    // Headings and blank lines give no rows, and a list without points still gets its header and
    // counts as answered. Names are unquoted on reading and quoted again on writing. Some literals
    // are split after a hex escape because the escape would swallow a following hex digit: "\xBC"
    // and "d" must not become \xBCd. The Windows-1252 bytes C4 and DF come out as UTF-8, C3 84 and
    // C3 9F.
    const std::vector<Case> cases{
        {"an empty list", "", header, kAllAnswered},
        {"blank lines only", "\r\n \t\n\n", header, kAllAnswered},
        {"a heading alone", "Messstelle;Temperatur\r\n", header, kAllAnswered},
        {"a heading, CRLF, a name with ';' and quotes",
         "Messstelle;Temperatur\r\n\"TT;1 \"\"Kessel\"\"\";100\r\nTT 2;-35\r\n",
         header + R"("TT;1 ""Kessel""";100)" + at100 + "TT 2;-35" + atMinus35, kAllAnswered},
        {"a name with ';' unquoted, split at the last", "Rohr;12;100\n",
         header + R"("Rohr;12";100)" + at100, kAllAnswered},
        {"umlauts in UTF-8, a tab row with a remark",
         "K\xC3\xBChler S\xC3\xBC"
         "d\t100\tgepr\xC3\xBC"
         "ft\n",
         header +
             "K\xC3\xBChler S\xC3\xBC"
             "d;100" +
             at100,
         kAllAnswered},
        {"umlauts in Windows-1252",
         "\xC4u\xDF"
         "eres;100\r\n",
         header +
             "\xC3\x84u\xC3\x9F"
             "eres;100" +
             at100,
         kAllAnswered},
        {"a lone CR, a temperature without a name, messages kept in order", "100\rA;abc\rB;500\r",
         header + ";100" + at100 + "A;abc" + notANumber + "B;500;;;;;;" +
             std::string(expected::kOutOfRange) + "\r\n",
         kSomeMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int reads = 0;
        const ProgramRun run = RunCommandLine({"--list", "--csv"}, kGerman, [&] {
            ++reads;
            return c.input;
        });
        // The input must be fetched in one call, since a real standard input cannot be read a
        // second time.
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(run.output, c.csv);
        EXPECT_EQ(run.exitStatus, c.exitStatus);
        EXPECT_EQ(run.error, "");
    }
}

TEST(CommandLineSheets, ListWithLineNumbersAndNames) {
    const auto input = [] { return std::string("Messstelle\tTemperatur\n\nTT 1\t100\nabc\n"); };
    const ProgramRun json = RunCommandLine({"--list", "--json"}, kUs, input);
    EXPECT_EQ(json.exitStatus, kSomeMessage);
    EXPECT_EQ(json.output,
              "[\n"
              R"({"line":3,"name":"TT 1","input":"100","resistance":138.5055,)"
              R"("resistanceText":"138.5055","positions":["unten","oben","oben","oben"]},)"
              "\n"
              R"({"line":4,"name":"","input":"abc",)"
              R"("message":")" +
                  std::string(expected::kNotANumber) + "\"}\n]\n");
    const ProgramRun plain = RunCommandLine({"--list"}, kUs, input);
    // A name goes in front of the echoed temperature; a point without one starts with the
    // temperature, with no empty prefix.
    EXPECT_EQ(plain.output,
              "TT 1: 100: 138.5055 Ohm; SW1 unten, SW2 oben, SW3 oben, SW4 oben\n"
              "abc: " +
                  std::string(expected::kNotANumber) + "\n");
    // An empty list is the closed pair of brackets on one line, not the opening and closing lines
    // used around objects.
    EXPECT_EQ(RunCommandLine({"--list", "--json"}, kUs, [] { return std::string(); }).output,
              "[]\n");
}

TEST(CommandLineSheets, ReadTheStandardInputOnlyForTheList) {
    int reads = 0;
    // The counter is captured by reference, so it also counts calls made through a copy of the
    // callable.
    const StandardInput input = [&] {
        ++reads;
        return std::string("100\n");
    };
    // `--list x` belongs here because its usage error must be found before anything is read;
    // otherwise the program would wait for input it then refuses.
    for (const Arguments& arguments : std::vector<Arguments>{{"100"},
                                                             {"--table", "0", "1"},
                                                             {"--resistance", "100"},
                                                             {"--help"},
                                                             {"--list", "x"}}) {
        EXPECT_NE(RunCommandLine(arguments, kUs, input).exitStatus, kOutputLost);
    }
    EXPECT_EQ(reads, 0);
}

// ---------------------------------------------------------------------------------------
// UTF-8

TEST(CommandLineText, ReplacesEachIllFormedPartOnce) {
    struct Case {
        std::string text;
        std::string valid;
    };
    // A sequence that starts well and breaks off is replaced as one part, so F0 9F 98 gives one
    // U+FFFD. Where the second byte is already impossible, each byte stands alone: ED allows no A0
    // after it, F4 no 90, and C0 never starts a character. That gives three, four and two
    // replacements. A U+FFFD already in the text is valid and stays.
    const std::vector<Case> cases{
        {"abc", "abc"},
        {"\u00E4\u202F\U0001F600", "\u00E4\u202F\U0001F600"},
        {"\uFFFD", "\uFFFD"},
        {"a\xC3(", "a\uFFFD("},
        {"\xF0\x9F\x98", "\uFFFD"},                        // a character cut short
        {"\xF0\x9F\x98x", "\uFFFDx"},                      //
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xC0\xAF", "\uFFFD\uFFFD"},                      // an overlong "/"
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\x80\xBF", "\uFFFD\uFFFD"},
        {"\xFF", "\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(ValidUtf8(c.text), c.valid);
    }
}

TEST(CommandLineText, ConvertsWindowsArguments) {
    EXPECT_EQ(Utf8OfUtf16(u"1\u202F000"), "1\u202F000");
    EXPECT_EQ(Utf8OfUtf16(u"\U0001F600"), "\U0001F600");
    EXPECT_EQ(Utf8OfUtf16(std::u16string{u'1', char16_t{0xD800}, u'2'}), "1\uFFFD2");
    // A low surrogate before a high one makes no pair, so each is replaced separately.
    EXPECT_EQ(Utf8OfUtf16(std::u16string{char16_t{0xDC00}, char16_t{0xD800}}), "\uFFFD\uFFFD");
    EXPECT_EQ(Utf16OfUtf8("\u00E4\U0001F600\xFF"), u"\u00E4\U0001F600\uFFFD");
}

}  // namespace
}  // namespace orvik::cli
