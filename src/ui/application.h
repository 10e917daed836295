// What the program sets up once for all its windows.
#pragma once

namespace orvik::ui {

// The style, the window font and the name the desktop shows; call it once, right after
// the QApplication is made. (Each window sets its icon once its first frame is shown.)
void ConfigureApplication();

}  // namespace orvik::ui
