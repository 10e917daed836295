// The temperature texts on which the window on Linux, the window on Windows and the web
// page must give the same outcome, language by language: texts as people type and paste
// them, and a fixed-seed set of hostile ones. The same on every platform, so that the
// front-ends can be run apart and their outcomes compared.
#pragma once

#include <string>
#include <vector>

namespace orvik::corpus {

// A few texts typed by hand into the real window and into the page: the signs typed for
// the group sign, both decimal signs, blanks after the number, the two messages.
[[nodiscard]] const std::vector<std::string>& TypedIntoTheWindow();

// The texts typed into the page: those above, the calculation tests' texts (known
// results, the range's edges, readings that differ between the two readings, every
// language's separators, radix prefixes, exponents, line ends).
[[nodiscard]] const std::vector<std::string>& TypedIntoThePage();

// Every text compared: the page's typed texts, each whole temperature around the range in
// the forms people type, 20,000 generated hostile texts (fixed seed) and long texts.
[[nodiscard]] std::vector<std::string> AllTexts();

// The resistance texts typed by hand into the page's resistance field: the IEC table's
// value at 100 °C in both decimal forms, both bounds of the message and beyond them, a text
// that is no number.
[[nodiscard]] const std::vector<std::string>& TypedResistances();

// Every text compared as a resistance: AllTexts(), then the typed resistances, the IEC
// table's resistances and the hundredths of an ohm around the message's bounds in both
// decimal forms, the resistance the window shows for each whole temperature of the switch's
// range and the Callendar–Van Dusen resistance of each whole temperature from -200 to
// +850 °C to 17 digits.
[[nodiscard]] std::vector<std::string> AllResistanceTexts();

}  // namespace orvik::corpus
