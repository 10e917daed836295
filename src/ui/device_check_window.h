// The window "Gerät prüfen", opened from step 1 of Form1, for a device found in a plant:
// which switching temperatures its setting of SW1–SW4 serves, and which temperature a
// measured Pt100 resistance stands for. It shows what the calculation answers.
#pragma once

#include <QWidget>
#include <array>

#include "builder.h"
#include "controls.h"
#include "number_text.h"
#include "switch_setting.h"

class QCheckBox;
class QLabel;

namespace orvik::ui {
class PointListWindow;
}

namespace orvik::ui {

class DeviceCheckWindow : public QWidget {
    Q_OBJECT
public:
    // Numbers are read and written with `separators`, as in `parent`, over which it stays.
    DeviceCheckWindow(Separators separators, QWidget* parent);

    // The setting the check boxes stand for: checked is "unten".
    [[nodiscard]] KnobPositions Positions() const;
    [[nodiscard]] PointListWindow* PointList() const { return pointList_; }

private:
    // One handler per control and event.
    // A check box was toggled, by Space or a click: the span of the new setting.
    void SwitchToggled();
    void ResistanceOkClick();
    // The resistance field's text was changed by the user, by any means.
    void ResistanceEdited();
    // The field refused input: more than it holds.
    void ResistanceInputRejected();
    void CloseButtonClick();
    // Opens the window "Messstellenliste", or brings it to the front.
    void PointListButtonClick();

    // Shows the span of the setting the check boxes stand for, and says it.
    void ShowSpan();
    // A message in the place of the answer, as Form1 shows one.
    void ShowMessage(const QString& message);
    // Takes the last answer or message away, and what was said of it.
    void HideAnswer();

    Separators separators_;
    BuiltControls built_;
    std::array<QCheckBox*, std::tuple_size_v<KnobPositions>> switches_;  // SW1–SW4
    QLabel* spanLabel_;
    TextBox* resistanceText_;
    PushButton* resistanceOk_;
    MessageLabel* resistanceMessage_;
    QLabel* temperatureLabel_;
    QLabel* noteLabel_;
    PushButton* closeButton_;
    PushButton* pointListButton_;
    PointListWindow* pointList_ = nullptr;  // made when first opened, then kept
    Announcement* spanAnnouncement_;        // speaks each span
    Announcement* answerAnnouncement_;      // speaks each temperature
};

}  // namespace orvik::ui
