// orvik-calc's run over any arguments after "--": every input is answered, in order, in
// valid UTF-8; each form has one line (plain, JSON) or one record (CSV) per input, and the
// JSON holds no raw control character; the exit status is 0 or 1, and 1 exactly where an
// answer is a message.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "command_line.h"
#include "fuzz_input.h"
#include "text_encoding.h"

namespace {

using orvik::fuzz::Require;

// The lines of `text`, each ended by `end`; the text must end with one.
std::size_t CountLines(std::string_view text, std::string_view end) {
    Require(text.empty() || text.substr(text.size() - end.size()) == end,
            "the output ends with a line end");
    std::size_t lines = 0;
    for (std::size_t at = text.find(end); at != std::string_view::npos;
         at = text.find(end, at + end.size())) {
        ++lines;
    }
    return lines;
}

// CSV records: line ends outside quoted fields.
std::size_t CountRecords(std::string_view csv) {
    std::size_t records = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        if (csv[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && csv[i] == '\r') {
            Require(i + 1 < csv.size() && csv[i + 1] == '\n', "CR only before LF outside quotes");
            ++records;
            ++i;
        } else if (!quoted) {
            Require(csv[i] != '\n', "no bare LF outside quotes");
        }
    }
    Require(!quoted, "every quoted field is closed");
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [separators, text] = orvik::fuzz::Split(data, size);
    // The text's first byte picks the form and the question, the rest are the inputs,
    // split at NUL bytes (which no argument can hold).
    const unsigned pick = text.empty() ? 0U : static_cast<unsigned char>(text.front());
    const std::string_view rest = text.empty() ? text : text.substr(1);
    std::vector<std::string> arguments;
    if (pick % 3 == 1) {
        arguments.emplace_back("--json");
    } else if (pick % 3 == 2) {
        arguments.emplace_back("--csv");
    }
    if (pick / 3 % 2 == 1) {
        arguments.emplace_back("--resistance");
    }
    arguments.emplace_back("--");
    const std::size_t options = arguments.size();
    for (std::size_t from = 0;;) {
        const std::size_t nul = rest.find('\0', from);
        arguments.emplace_back(rest.substr(from, nul == std::string_view::npos ? nul : nul - from));
        if (nul == std::string_view::npos) {
            break;
        }
        from = nul + 1;
    }
    const std::size_t inputs = arguments.size() - options;

    const orvik::cli::ProgramRun run = orvik::cli::RunCommandLine(arguments, separators);
    Require(run.error.empty(), "inputs after \"--\" are no usage error");
    Require(orvik::ValidUtf8(run.output) == run.output, "the output is valid UTF-8");
    const auto invocation = orvik::cli::ParseArguments(arguments);
    const auto& request = std::get<orvik::cli::Request>(invocation);
    Require(request.inputs.size() == inputs, "every argument after \"--\" is an input");
    std::size_t messages = 0;
    for (const orvik::cli::Answer& answer : orvik::cli::Answers(request, separators)) {
        messages += orvik::cli::IsMessage(answer) ? 1U : 0U;
    }
    Require(run.exitStatus == (messages > 0 ? orvik::cli::kSomeMessage : orvik::cli::kAllAnswered),
            "the exit status is 1 exactly where an input got a message");

    const std::string_view output = run.output;
    if (request.form == orvik::cli::OutputForm::Csv) {
        Require(CountRecords(output) == inputs + 1, "a header and one record per input");
        return 0;
    }
    const bool json = request.form == orvik::cli::OutputForm::Json;
    Require(CountLines(output, "\n") == inputs + (json ? 2 : 0),
            "one line per input (and the array's brackets)");
    for (const char c : output) {
        Require(c == '\n' || static_cast<unsigned char>(c) >= 0x20,
                "no control character but the line ends");
    }
    if (json) {
        // Inside a JSON string every quotation mark is escaped: this is the message's key.
        std::size_t messageObjects = 0;
        constexpr std::string_view kMessageKey = R"(","message":")";
        for (std::size_t at = output.find(kMessageKey); at != std::string_view::npos;
             at = output.find(kMessageKey, at + 1)) {
            ++messageObjects;
        }
        Require(messageObjects == messages, "one \"message\" for each input that got one");
    }
    return 0;
}
