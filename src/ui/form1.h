// The program's window: header, step 1 (temperature), step 2 (switch diagram) and
// step 3 (fine adjustment).
#pragma once

#include <QLineEdit>
#include <QLocale>
#include <QWidget>
#include <array>

#include "number_text.h"
#include "switch_setting.h"

class QLabel;
class QPushButton;

namespace orvik::ui {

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

private:
    // One handler per control and event.
    void Form1Load();
    void Text1Click();
    void Command1Click();
    void Command2Click();

    template <typename T>
    T* Control(const char* name) const;

    Separators separators_;
    QWidget* frame1_;
    QWidget* frame2_;
    QWidget* frame3_;
    QWidget* frame4_;
    TextBox* text1_;
    QLineEdit* text3_;
    QLabel* label8_;
    QLabel* label11_;
    QPushButton* command1_;
    QPushButton* command2_;
    struct Knobs {
        Shape* upper;
        Shape* lower;
    };
    std::array<Knobs, 6> knobs_{};
};

}  // namespace orvik::ui
