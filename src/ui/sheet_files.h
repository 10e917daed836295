// Reading a list of measuring points from a file and saving a sheet, without widgets. A
// file is saved through QSaveFile: written to a temporary file beside it and renamed over
// it when whole, so that a failure leaves neither a half-written file nor a changed old one.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "measuring_points.h"
#include "number_text.h"
#include "wording.h"

class QIODevice;

namespace orvik::ui {

// The most a list may hold, pasted or opened: 2 MiB. A list of 10,000 points with names of
// 60 characters and a remark beside each is under 1 MiB, so no real list comes near it, and
// every list within it is read, computed and shown in well under a second; a 10 MB paste or
// a file that is no list (a picture, a program) is refused before anything is read into the
// table.
inline constexpr auto kListByteLimit = static_cast<qsizetype>(kLargestListBytes);

// A file's bytes, or the German message why it was not read (too large, not readable).
[[nodiscard]] std::variant<std::string, QString> ReadListFile(const QString& path);

// A sheet as a CSV file: a UTF-8 byte-order mark (so that spreadsheet programs show the
// umlauts), then CsvSheet.
[[nodiscard]] std::string CsvFileBytes(const std::vector<SheetRow>& rows,
                                       const Separators& separators);

// Writes a file through `write` (false: it failed). std::nullopt when the file is saved,
// else the German message; nothing is left of a file that could not be saved.
[[nodiscard]] std::optional<QString> SaveFile(const QString& path,
                                              const std::function<bool(QIODevice&)>& write);

}  // namespace orvik::ui
