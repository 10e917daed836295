// The number separators of the regional settings the program runs under, read as the C
// library (Linux) or Windows gives them, as UTF-8.
#pragma once

#include <optional>
#include <string>

#include "number_text.h"

namespace orvik::cli {

struct SystemRegion {
    Separators separators{".", ""};
    // The regional settings the environment names where the system does not have them
    // (the separators are then the C library's "." and none); std::nullopt otherwise.
    std::optional<std::string> missing;
};

// Linux: setlocale(LC_ALL, ""), which takes LC_ALL, LC_NUMERIC and LANG in the C
// library's order, then the numeric category's decimal point and thousands separator
// (nl_langinfo), converted from the locale's character set. Windows: the user's regional
// settings (GetLocaleInfoEx, LOCALE_SDECIMAL and LOCALE_STHOUSAND).
[[nodiscard]] SystemRegion ReadSystemRegion();

}  // namespace orvik::cli
