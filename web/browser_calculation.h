// The calculation as the web page runs it: the project's ComputeSwitchSetting under the
// separators the browser names for its language. Built into the page's WebAssembly module
// and, for the reference outputs the page is compared with, natively.
#pragma once

#include <string_view>

#include "switch_setting.h"

namespace orvik::web {

// ComputeSwitchSetting with Separators(decimal, group). Where people type another sign of
// the group's family than the browser names (Swiss German: U+0027 or U+2019; French:
// U+202F, U+00A0 or a blank), a text that is no number under the browser's sign is read
// again with each of the others, and the first that reads as a number gives the result.
[[nodiscard]] SwitchResult ComputeForBrowser(std::string_view text, std::string_view decimal,
                                             std::string_view group);

}  // namespace orvik::web
