// What screen readers get beyond Qt's own interfaces.
#pragma once

class QObject;
class QString;

namespace orvik::ui {

// Installs the accessible interfaces of the program's own controls: frames are groups
// named by their caption, whose decorative shapes and lines are left out; the message label
// and the announcement are notifications named by their text. Call once, after the
// QApplication is made and before the first window.
void InstallAccessibleInterfaces();

// Where `source` has just been shown to be spoken as a notification: on Windows, also the
// event that Qt's UI Automation backend raises as a notification with `text`, since it
// turns a shown notification into no event at all. Elsewhere the shown notification is
// what screen readers speak, and this does nothing.
void NotifyUiAutomation(QObject* source, const QString& text);

}  // namespace orvik::ui
