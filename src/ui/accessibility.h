// What screen readers get beyond Qt's own interfaces.
#pragma once

namespace orvik::ui {

// Installs the accessible interfaces of the program's own controls: frames are groups
// named by their caption, whose decorative shapes and lines are left out; the message label
// and the announcement are notifications named by their text. Call once, after the
// QApplication is made and before the first window.
void InstallAccessibleInterfaces();

}  // namespace orvik::ui
