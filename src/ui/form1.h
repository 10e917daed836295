// The program's window: header, step 1 (temperature), step 2 (switch diagram) and
// step 3 (fine adjustment).
#pragma once

#include <QLocale>
#include <QWidget>
#include <array>
#include <optional>

#include "builder.h"
#include "layout.h"
#include "number_text.h"
#include "switch_setting.h"

class QLabel;
class QPushButton;

namespace orvik::ui {

class Announcement;
class FrameBox;
class Shape;
class TextBox;

// The regional separators of `locale`, as the calculation takes them.
[[nodiscard]] Separators SeparatorsOf(const QLocale& locale);

class Form1 : public QWidget {
    Q_OBJECT
public:
    // Numbers are read and written with the separators of `locale`.
    explicit Form1(const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);

    // Fills the knobs of SW1–SW4 for `setting`; SW5 and SW6 keep both knobs filled.
    void ShowSetting(const SwitchSetting& setting);

protected:
    bool event(QEvent* event) override;

private:
    // One handler per control and event.
    void Form1Load();
    void Text1Click();
    // The field's text was changed by the user, by any means: typing, deleting, pasting,
    // dropping, a screen reader's edit.
    void Text1Edited();
    void Command1Click();
    void Command2Click();
    // The field refused input: more than it keeps was typed or pasted.
    void Text1InputRejected();
    // A message, as "o.k." shows one: step 1 alone, the field emptied.
    void ShowMessage(const QString& message);
    // Hides the message and steps 2 and 3 with the last result, as a click into the field does.
    void HideResult();

    // The controls the handlers use.
    struct Controls {
        FrameBox* frame3;
        FrameBox* frame4;
        TextBox* text1;
        QLabel* label8;
        QPushButton* command1;
        QPushButton* command2;
    };
    // What steps 2 and 3 contain. Both are hidden until the first result, so their
    // controls are built after the first frame, not before it.
    struct ResultControls {
        TextBox* text3;
        struct Knobs {
            Shape* upper;
            Shape* lower;
        };
        std::array<Knobs, kSwitchCount> knobs;  // SW1–SW6
    };
    [[nodiscard]] static Controls HandlerControls(const BuiltControls& built);
    // Steps 2 and 3, built on first use if they are not yet.
    ResultControls& ResultSteps();
    // What start-up leaves until the first frame is on screen: the controls of the frames
    // made after it, and the window icon.
    Q_INVOKABLE void FinishAfterFirstFrame();

    Separators separators_;
    BuiltControls built_;
    Controls controls_;
    Announcement* announcement_;  // speaks each result to screen readers
    std::optional<ResultControls> resultSteps_;
    bool firstFramePainted_ = false;
};

}  // namespace orvik::ui
