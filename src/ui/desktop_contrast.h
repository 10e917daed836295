// Whether the desktop asks programs for high contrast.
#pragma once

#include <string_view>

#include "layout.h"

namespace orvik::ui {

// What a GTK theme named as in GTK_THEME ("name" or "name:variant") asks for: high
// contrast for GNOME's own high-contrast themes, HighContrast and HighContrastInverse.
Contrast ContrastOfGtkTheme(std::string_view theme) noexcept;

// The desktop's request, read when the window is made: on Windows the system's
// high-contrast setting, elsewhere the GTK theme the desktop names in GTK_THEME.
Contrast DesktopContrast();

}  // namespace orvik::ui
