// A sheet as a PDF page set, drawn with Qt's own PDF writer (no print dialog, no widgets):
// A4, German, the program's name and version and the date at the top of each page, for each
// row its name, temperature as given, resistance to trim to, SW1–SW4 in words and as a small
// picture of the knobs, or its message; what SW5 and SW6 choose under the heading; page
// numbers at the foot. The text is real PDF text, so it can be searched and copied.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "measuring_points.h"

class QIODevice;

namespace orvik::ui {

struct SheetHeading {
    std::string title;  // kListTitle or kTemperatureSheetTitle
    std::string date;   // as printed: "31.12.2026"
};

// Writes `rows` into `device`, which is open for writing. False where the device could not
// take all of it.
[[nodiscard]] bool WriteSheetPdf(QIODevice& device, const std::vector<SheetRow>& rows,
                                 const SheetHeading& heading);

}  // namespace orvik::ui
