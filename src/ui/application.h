// What the program sets up once for all its windows.
#pragma once

#include <QIcon>

namespace orvik::ui {

// The style, the window font, the icon and the name the desktop shows; call it once,
// right after the QApplication is made.
void ConfigureApplication();

// The program's icon in all its sizes.
[[nodiscard]] QIcon ApplicationIcon();

}  // namespace orvik::ui
