#include "command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>

#include "sheet_csv.h"
#include "text_encoding.h"
#include "wording.h"

namespace orvik::cli {

namespace {

constexpr std::string_view kEndOfOptions = "--";

// `sentence` with `placeholder` replaced by `value`.
std::string Filled(std::string_view sentence, std::string_view placeholder,
                   std::string_view value) {
    std::string filled(sentence);
    const std::size_t at = filled.find(placeholder);
    return at == std::string::npos ? filled : filled.replace(at, placeholder.size(), value);
}

// The shortest decimal that reads back as `value` ("138.5055" for the float nearest it),
// which JSON takes as a number: never NaN or infinity here.
template <typename Number>
std::string ShortestDecimal(Number value) {
    std::array<char, 64> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} ? std::string(digits.data(), end) : std::string("null");
}

// ---------------------------------------------------------------------------------------
// What each answer says, in words and numbers.

// The message for an input, or std::nullopt where it has an answer.
std::optional<std::string> MessageOf(const Outcome& outcome) {
    if (const auto* result = std::get_if<SwitchResult>(&outcome)) {
        if (const auto* error = std::get_if<InputError>(result)) {
            return ui::Message(*error);
        }
    } else if (const auto* reading = std::get_if<ResistanceResult>(&outcome)) {
        if (const auto* error = std::get_if<ResistanceError>(reading)) {
            return ui::ResistanceMessage(*error);
        }
    }
    return std::nullopt;
}

// A plain line's answer, after the input.
std::string AnswerInWords(const Outcome& outcome) {
    if (const auto message = MessageOf(outcome)) {
        return *message;
    }
    if (const auto* result = std::get_if<SwitchResult>(&outcome)) {
        const auto& setting = std::get<SwitchSetting>(*result);
        return ui::SettingAnswer(setting.resistanceText, setting.positions);
    }
    if (const auto* reading = std::get_if<ResistanceResult>(&outcome)) {
        const auto& temperature = std::get<ResistanceTemperature>(*reading);
        const std::string answer = ui::TemperatureAnswer(temperature.temperatureText);
        return temperature.inSwitchRange ? answer
                                         : Filled(Filled(ui::kAnswerWithNote, "{answer}", answer),
                                                  "{note}", ui::NotSettableNote());
    }
    return ui::SpanInWords(std::get<SettingSpan>(outcome).span);
}

// ---------------------------------------------------------------------------------------
// The three forms.

// An input as a plain line shows it: valid UTF-8, each control character as its picture.
std::string ShownInLine(std::string_view input) {
    std::string shown;
    for (const char c : ValidUtf8(input)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            // U+2400 + byte: E2 90 80+byte.
            shown += "\xE2\x90";
            shown += static_cast<char>(0x80U + byte);
        } else if (byte == 0x7F) {
            shown += "\u2421";
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string PlainLines(const std::vector<Answer>& answers) {
    std::string lines;
    for (const Answer& answer : answers) {
        lines += Filled(Filled(ui::kInputLine, "{input}", ShownInLine(answer.input)), "{answer}",
                        AnswerInWords(answer.outcome));
        lines += '\n';
    }
    return lines;
}

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : ValidUtf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            constexpr std::string_view kHex = "0123456789abcdef";
            json += "\\u00";
            json += kHex[byte >> 4U];
            json += kHex[byte & 0xFU];
        } else {
            json += c;
        }
    }
    json += '"';
    return json;
}

std::string JsonWholeOrNull(const std::optional<std::int32_t>& value) {
    return value ? std::to_string(*value) : std::string("null");
}

// The fields of an answer after its input, each after a comma.
std::string JsonAnswerFields(const Answer& answer) {
    std::string json;
    if (const auto message = MessageOf(answer.outcome)) {
        json += ",\"message\":";
        json += JsonString(*message);
    } else if (const auto* result = std::get_if<SwitchResult>(&answer.outcome)) {
        const auto& setting = std::get<SwitchSetting>(*result);
        json += ",\"resistance\":";
        json += ShortestDecimal(setting.resistance);
        json += ",\"resistanceText\":";
        json += JsonString(setting.resistanceText);
        json += ",\"positions\":[";
        for (std::size_t i = 0; i < setting.positions.size(); ++i) {
            json += i == 0 ? "" : ",";
            json += JsonString(ui::PositionWord(setting.positions[i]));
        }
        json += ']';
    } else if (const auto* reading = std::get_if<ResistanceResult>(&answer.outcome)) {
        const auto& temperature = std::get<ResistanceTemperature>(*reading);
        json += ",\"temperature\":";
        json += ShortestDecimal(temperature.temperature);
        json += ",\"temperatureText\":";
        json += JsonString(temperature.temperatureText);
        json += ",\"inSwitchRange\":";
        json += temperature.inSwitchRange ? "true" : "false";
    } else {
        const auto& span = std::get<SettingSpan>(answer.outcome).span;
        json += ",\"from\":";
        json += JsonWholeOrNull(span ? std::optional(span->first) : std::nullopt);
        json += ",\"to\":";
        json += JsonWholeOrNull(span ? std::optional(span->last) : std::nullopt);
    }
    return json;
}

std::string JsonObject(const Answer& answer) {
    return "{\"input\":" + JsonString(answer.input) + JsonAnswerFields(answer) + '}';
}

std::string JsonArray(const std::vector<Answer>& answers) {
    std::string json = "[";
    for (std::size_t i = 0; i < answers.size(); ++i) {
        json += i == 0 ? "\n" : ",\n";
        json += JsonObject(answers[i]);
    }
    json += "\n]\n";
    return json;
}

std::string CsvResistanceRow(const Answer& answer, const ResistanceResult& reading,
                             char delimiter) {
    std::array<std::string, 4> fields{answer.input};
    if (const auto* temperature = std::get_if<ResistanceTemperature>(&reading)) {
        fields[1] = temperature->temperatureText;
        fields[2] = temperature->inSwitchRange ? "" : ui::NotSettableNote();
    } else {
        fields[3] = ui::ResistanceMessage(std::get<ResistanceError>(reading));
    }
    return ui::CsvRow(fields, delimiter);
}

std::string CsvSettingRow(const Answer& answer, const SettingSpan& span, char delimiter) {
    std::array<std::string, 7> fields{answer.input};
    for (std::size_t i = 0; i < span.positions.size(); ++i) {
        fields[1 + i] = ui::PositionWord(span.positions[i]);
    }
    if (span.span) {
        fields[5] = std::to_string(span.span->first);
        fields[6] = std::to_string(span.span->last);
    }
    return ui::CsvRow(fields, delimiter);
}

std::string CsvTable(const std::vector<Answer>& answers, const Separators& separators) {
    const char delimiter = ui::CsvDelimiter(separators);
    std::string table;
    // The header follows the first answer's question: one run asks one question.
    const Outcome& first = answers.front().outcome;
    if (std::holds_alternative<SwitchResult>(first)) {
        table = ui::CsvRow(ui::TemperatureColumns(), delimiter);
    } else if (std::holds_alternative<ResistanceResult>(first)) {
        table = ui::CsvRow(ui::ResistanceColumns(), delimiter);
    } else {
        table = ui::CsvRow(ui::SettingColumns(), delimiter);
    }
    for (const Answer& answer : answers) {
        if (const auto* result = std::get_if<SwitchResult>(&answer.outcome)) {
            table += ui::CsvTemperatureRow("", answer.input, *result, delimiter);
        } else if (const auto* reading = std::get_if<ResistanceResult>(&answer.outcome)) {
            table += CsvResistanceRow(answer, *reading, delimiter);
        } else {
            table += CsvSettingRow(answer, std::get<SettingSpan>(answer.outcome), delimiter);
        }
    }
    return table;
}

std::string UsageLine(const UsageProblem& problem) {
    switch (problem.error) {
        case UsageError::UnknownOption:
            return ui::UnknownOptionLine(ValidUtf8(problem.argument));
        case UsageError::NotASetting:
            return ui::NotASettingLine(ValidUtf8(problem.argument));
        case UsageError::TwoForms:
            return ui::TwoFormsLine();
        case UsageError::TwoQuestions:
            return ui::TwoQuestionsLine();
        case UsageError::NotATableBound:
            return ui::NotATableBoundLine(ValidUtf8(problem.argument), kTableBoundLimit);
        case UsageError::TableSpan:
            return ui::TableSpanLine();
        case UsageError::InputBesideList:
            return ui::InputBesideListLine(ValidUtf8(problem.argument));
        case UsageError::NoInput:
            break;
    }
    return ui::NoInputLine();
}

// ---------------------------------------------------------------------------------------
// Sheets: --table and --list.

std::string PlainSheetLines(const std::vector<SheetRow>& rows) {
    std::string lines;
    for (const SheetRow& row : rows) {
        const std::string answer = AnswerInWords(row.result);
        const std::string line =
            Filled(Filled(ui::kInputLine, "{input}", ShownInLine(row.temperatureText)), "{answer}",
                   answer);
        lines += row.name.empty() ? line
                                  : Filled(Filled(ui::kInputLine, "{input}", ShownInLine(row.name)),
                                           "{answer}", line);
        lines += '\n';
    }
    return lines;
}

std::string JsonSheet(const std::vector<SheetRow>& rows, bool withLines) {
    std::string json = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SheetRow& row = rows[i];
        json += i == 0 ? "\n{" : ",\n{";
        if (withLines) {
            json += "\"line\":" + std::to_string(row.lineNumber) + ',';
        }
        json += "\"name\":" + JsonString(row.name);
        json += ",\"input\":" + JsonString(row.temperatureText);
        json += JsonAnswerFields(Answer{row.temperatureText, row.result});
        json += '}';
    }
    json += rows.empty() ? "]\n" : "\n]\n";
    return json;
}

// A bound of --table: an optional sign and decimal digits, no further out than
// kTableBoundLimit.
std::optional<std::int32_t> ReadTableBound(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value > kTableBoundLimit) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// A minus and digits only, which --table takes as a bound rather than an option.
bool IsNegativeWholeNumber(std::string_view argument) {
    return argument.size() >= 2 && argument.front() == '-' &&
           std::all_of(argument.begin() + 1, argument.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The bounds of --table from its inputs, or why there are none.
std::optional<UsageProblem> TakeTableBounds(Request& request) {
    if (request.inputs.empty()) {
        return std::nullopt;
    }
    if (request.inputs.size() != 2) {
        return UsageProblem{UsageError::TableSpan, ""};
    }
    const auto first = ReadTableBound(request.inputs[0]);
    const auto last = ReadTableBound(request.inputs[1]);
    if (!first || !last) {
        return UsageProblem{UsageError::NotATableBound, request.inputs[first ? 1 : 0]};
    }
    if (*first > *last) {
        return UsageProblem{UsageError::TableSpan, ""};
    }
    request.tableFirst = *first;
    request.tableLast = *last;
    request.inputs.clear();
    return std::nullopt;
}

}  // namespace

Invocation ParseArguments(const std::vector<std::string>& arguments) {
    Request request;
    std::optional<OutputForm> form;
    std::optional<Question> question;
    bool help = false;
    bool optionsEnded = false;
    std::optional<std::string> negativeNumber;  // an option unless --table is asked
    for (const std::string& argument : arguments) {
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            request.inputs.push_back(argument);
            continue;
        }
        if (IsNegativeWholeNumber(argument)) {
            negativeNumber = negativeNumber.value_or(argument);
            request.inputs.push_back(argument);
            continue;
        }
        std::optional<OutputForm> asksForm;
        std::optional<Question> asksQuestion;
        if (argument == kEndOfOptions) {
            optionsEnded = true;
        } else if (argument == "--help") {
            help = true;
        } else if (argument == "--json") {
            asksForm = OutputForm::Json;
        } else if (argument == "--csv") {
            asksForm = OutputForm::Csv;
        } else if (argument == "--resistance") {
            asksQuestion = Question::TemperatureOfResistance;
        } else if (argument == "--setting") {
            asksQuestion = Question::SpanOfSetting;
        } else if (argument == "--table") {
            asksQuestion = Question::TableOfTemperatures;
        } else if (argument == "--list") {
            asksQuestion = Question::ListOfPoints;
        } else {
            return UsageProblem{UsageError::UnknownOption, argument};
        }
        if (asksForm) {
            if (form && *form != *asksForm) {
                return UsageProblem{UsageError::TwoForms, argument};
            }
            form = asksForm;
        }
        if (asksQuestion) {
            if (question && *question != *asksQuestion) {
                return UsageProblem{UsageError::TwoQuestions, argument};
            }
            question = asksQuestion;
        }
    }
    if (negativeNumber && question != Question::TableOfTemperatures) {
        return UsageProblem{UsageError::UnknownOption, *negativeNumber};
    }
    if (help) {
        return HelpRequest{};
    }
    request.form = form.value_or(OutputForm::Plain);
    request.question = question.value_or(Question::SettingOfTemperature);
    if (request.question == Question::TableOfTemperatures) {
        if (auto problem = TakeTableBounds(request)) {
            return *problem;
        }
        return request;
    }
    if (request.question == Question::ListOfPoints) {
        if (!request.inputs.empty()) {
            return UsageProblem{UsageError::InputBesideList, request.inputs.front()};
        }
        return request;
    }
    if (request.inputs.empty()) {
        return UsageProblem{UsageError::NoInput, ""};
    }
    if (request.question == Question::SpanOfSetting) {
        const auto unreadable = std::ranges::find_if(
            request.inputs, [](const std::string& input) { return !ReadSetting(input); });
        if (unreadable != request.inputs.end()) {
            return UsageProblem{UsageError::NotASetting, *unreadable};
        }
    }
    return request;
}

std::optional<KnobPositions> ReadSetting(std::string_view text) {
    KnobPositions positions{};
    if (text.size() != positions.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        switch (text[i]) {
            case 'o':
            case 'O':
                positions[i] = KnobPosition::Upper;
                break;
            case 'u':
            case 'U':
                positions[i] = KnobPosition::Lower;
                break;
            default:
                return std::nullopt;
        }
    }
    return positions;
}

std::vector<Answer> Answers(const Request& request, const Separators& separators) {
    std::vector<Answer> answers;
    answers.reserve(request.inputs.size());
    for (const std::string& input : request.inputs) {
        switch (request.question) {
            case Question::SettingOfTemperature:
                answers.push_back({input, ComputeSwitchSetting(input, separators)});
                break;
            case Question::TemperatureOfResistance:
                answers.push_back({input, TemperatureOfResistance(input, separators)});
                break;
            case Question::SpanOfSetting: {
                const KnobPositions positions = ReadSetting(input).value_or(KnobPositions{});
                answers.push_back({input, SettingSpan{positions, SpanOfSetting(positions)}});
                break;
            }
            case Question::TableOfTemperatures:
            case Question::ListOfPoints:
                break;  // these take no inputs (ParseArguments), their rows are sheets
        }
    }
    return answers;
}

bool IsMessage(const Answer& answer) {
    return MessageOf(answer.outcome).has_value();
}

std::string Formatted(const std::vector<Answer>& answers, OutputForm form,
                      const Separators& separators) {
    if (answers.empty()) {
        return form == OutputForm::Json ? "[]\n" : "";
    }
    switch (form) {
        case OutputForm::Json:
            return JsonArray(answers);
        case OutputForm::Csv:
            return CsvTable(answers, separators);
        case OutputForm::Plain:
            break;
    }
    return PlainLines(answers);
}

std::string FormattedSheet(const std::vector<SheetRow>& rows, OutputForm form,
                           const Separators& separators, bool withLines) {
    switch (form) {
        case OutputForm::Json:
            return JsonSheet(rows, withLines);
        case OutputForm::Csv:
            return ui::CsvSheet(rows, separators);
        case OutputForm::Plain:
            break;
    }
    return PlainSheetLines(rows);
}

ProgramRun RunCommandLine(const std::vector<std::string>& arguments, const Separators& separators,
                          const StandardInput& standardInput) {
    const Invocation invocation = ParseArguments(arguments);
    if (const auto* problem = std::get_if<UsageProblem>(&invocation)) {
        return {"", UsageLine(*problem) + '\n', kUsageError};
    }
    if (std::holds_alternative<HelpRequest>(invocation)) {
        return {ui::CommandLineHelp(), "", kAllAnswered};
    }
    const auto& request = std::get<Request>(invocation);
    if (request.question == Question::TableOfTemperatures ||
        request.question == Question::ListOfPoints) {
        const bool list = request.question == Question::ListOfPoints;
        const std::vector<SheetRow> rows =
            list ? RowsOfPoints(
                       ReadMeasuringPoints(standardInput ? standardInput() : std::string()).points,
                       separators)
                 : TableOfTemperatures(separators, request.tableFirst, request.tableLast);
        const bool anyMessage = std::ranges::any_of(rows, [](const SheetRow& row) {
            return std::holds_alternative<InputError>(row.result);
        });
        return {FormattedSheet(rows, request.form, separators, list), "",
                anyMessage ? kSomeMessage : kAllAnswered};
    }
    const std::vector<Answer> answers = Answers(request, separators);
    bool anyMessage = false;
    for (const Answer& answer : answers) {
        anyMessage = anyMessage || IsMessage(answer);
    }
    return {Formatted(answers, request.form, separators), "",
            anyMessage ? kSomeMessage : kAllAnswered};
}

}  // namespace orvik::cli
