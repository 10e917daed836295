// The program's window: header, step 1 (temperature), step 2 (switch diagram) and
// step 3 (fine adjustment).
#pragma once

#include <QLocale>
#include <QWidget>
#include <array>

#include "builder.h"
#include "controls.h"
#include "device_check_window.h"
#include "layout.h"
#include "number_text.h"
#include "switch_setting.h"

namespace orvik::ui {

// The regional separators of `locale`, as the calculation takes them.
[[nodiscard]] Separators SeparatorsOf(const QLocale& locale);

class Form1 : public QWidget {
    Q_OBJECT
public:
    // Numbers are read and written with the separators of `locale`.
    explicit Form1(const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);

    // Fills the knobs of SW1–SW4 for `setting`; SW5 and SW6 keep both knobs filled.
    void ShowSetting(const SwitchSetting& setting);

    // The window "Gerät prüfen", once "Gerät prüfen …" has opened it; else null.
    [[nodiscard]] DeviceCheckWindow* DeviceCheck() const { return deviceCheck_; }

    // Step 1's heading and its field, in the window's coordinates: what stays in view with a
    // result or a message where the window scrolls (ShowInsideWorkArea).
    [[nodiscard]] QRect StepOneStart() const;

Q_SIGNALS:
    // Once, as the window's first frame is painted.
    void firstFramePainted();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // One handler per control and event.
    void Form1Load();
    void Text1Click();
    // The field's text was changed by the user, by any means: typing, deleting, pasting,
    // dropping, a screen reader's edit.
    void Text1Edited();
    // The field refused input: more than it holds was typed, pasted, dropped or set.
    void Text1InputRejected();
    void Command1Click();
    void Command2Click();
    // "Gerät prüfen …": opens that window, or brings it to the front where it is open.
    void Command3Click();
    // The resistance field, editable, was changed by the user.
    void Text3Edited();

    // A message, as "o.k." shows one: step 1 alone, the field emptied.
    void ShowMessage(const QString& message);
    // Hides the message and steps 2 and 3 with the last result, as a click into the field does.
    void HideResult();
    // Makes the controls of steps 2 and 3, unless they are made: after the first frame, or
    // before the first result if that comes sooner.
    void MakeResultSteps();
    // What start-up leaves until the first frame is on screen: steps 2 and 3, and the
    // window icon.
    void FinishAfterFirstFrame();

    Separators separators_;
    BuiltControls built_;
    // The controls the handlers use, each taken from the builder by its row's name in the
    // constructor, as the class its row makes: a name no row has ends the program at start.
    FrameBox* frame2_;
    FrameBox* frame3_;
    FrameBox* frame4_;
    TextBox* text1_;
    MessageLabel* label8_;
    PushButton* command1_;
    PushButton* command2_;
    PushButton* command3_;
    // Steps 2 and 3, hidden until the first result: set by MakeResultSteps().
    TextBox* text3_ = nullptr;
    struct Knobs {
        Shape* upper;
        Shape* lower;
    };
    std::array<Knobs, kSwitchCount> knobs_{};   // SW1–SW6
    Announcement* announcement_;                // speaks each result to screen readers
    DeviceCheckWindow* deviceCheck_ = nullptr;  // made when first opened, then kept
    bool firstFramePainted_ = false;
    bool stepTwoHeard_ = false;  // step 2's heading has been announced, with the first result
};

}  // namespace orvik::ui
