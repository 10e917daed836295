// What the program sets up once for all its windows.
#pragma once

namespace orvik::ui {

// The style, the window font, the name the desktop shows and Qt's own texts in German;
// call it once, right after the QApplication is made. (Each window sets its icon once its
// first frame is shown.)
void ConfigureApplication();

}  // namespace orvik::ui
