#include "form1.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <cstddef>
#include <variant>

#include "application.h"
#include "builder.h"
#include "controls.h"
#include "layout.h"

namespace orvik::ui {

namespace {

QString Message(InputError error) {
    switch (error) {
        case InputError::NotANumber:
            return QStringLiteral("Bitte die Schalt-Temperatur als Zahl eingeben");
        case InputError::OutOfRange:
            break;
    }
    return QStringLiteral("Der Schaltbereich kann nur zwischen -200°C und +478°C liegen");
}

// SW1–SW4 in words, for screen readers: "oben" is the row under the "ON" mark.
QString DescribeSetting(const KnobPositions& positions) {
    QStringList switches;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        switches.append(QStringLiteral("SW%1 %2").arg(i + 1).arg(positions[i] == KnobPosition::Upper
                                                                     ? QStringLiteral("oben")
                                                                     : QStringLiteral("unten")));
    }
    return switches.join(QStringLiteral(", ")) +
           QStringLiteral(
               ". SW5 und SW6 nach Wahl: oben Öffner und 1% Hysterese, "
               "unten Schließer und keine Hysterese.");
}

}  // namespace

Separators SeparatorsOf(const QLocale& locale) {
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

namespace {
template <typename T>
T* Control(const QWidget* form, const char* name) {
    // The tables and this class name the same controls; a miss is a programming error.
    T* control = form->findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT_X(control != nullptr, "Form1", name);
    return control;
}
}  // namespace

Form1::Controls Form1::BuildWindow(Form1* form) {
    const auto frames = Form1Frames();
    std::for_each(frames.rbegin(), frames.rend(), [form](const FrameSpec& frame) {
        BuildControls(frame.controls, BuildControl(frame.frame, form));
    });
    SetTabOrder(form, frames);

    Controls controls{
        .frame1 = Control<QWidget>(form, "Frame1"),
        .frame2 = Control<QWidget>(form, "Frame2"),
        .frame3 = Control<QWidget>(form, "Frame3"),
        .frame4 = Control<QWidget>(form, "Frame4"),
        .text1 = Control<TextBox>(form, "Text1"),
        .text3 = Control<QLineEdit>(form, "Text3"),
        .label8 = Control<QLabel>(form, "Label8"),
        .label11 = Control<QLabel>(form, "Label11"),
        .command1 = Control<QPushButton>(form, "Command1"),
        .command2 = Control<QPushButton>(form, "Command2"),
        .knobs = {},
    };
    const auto knobNames = SwitchKnobs();
    for (std::size_t i = 0; i < controls.knobs.size(); ++i) {
        controls.knobs[i] = {Control<Shape>(form, knobNames[i].upper),
                             Control<Shape>(form, knobNames[i].lower)};
    }
    return controls;
}

Form1::Form1(const QLocale& locale, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      separators_(SeparatorsOf(locale)),
      controls_(BuildWindow(this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(ApplicationIcon());
    setFixedSize(Pixels(kForm1Window.width), Pixels(kForm1Window.height));
    move(Pixels(kForm1Window.left), Pixels(kForm1Window.top));

    connect(controls_.text1, &TextBox::clicked, this, &Form1::Text1Click);
    connect(controls_.command1, &QPushButton::clicked, this, &Form1::Command1Click);
    connect(controls_.command2, &QPushButton::clicked, this, &Form1::Command2Click);

    controls_.text1->setFocus();
    Form1Load();
}

void Form1::ShowSetting(const SwitchSetting& setting) {
    for (const Controls::Knobs& knobs : controls_.knobs) {
        knobs.upper->show();
    }
    for (const Controls::Knobs& knobs : controls_.knobs) {
        knobs.lower->show();
    }
    for (std::size_t i = 0; i < setting.positions.size(); ++i) {
        const bool upper = setting.positions[i] == KnobPosition::Upper;
        controls_.knobs[i].upper->setOpaque(upper);
        controls_.knobs[i].lower->setOpaque(!upper);
    }
    controls_.frame3->setAccessibleDescription(DescribeSetting(setting.positions));
}

void Form1::Form1Load() {
    controls_.frame1->show();
    controls_.frame2->show();
    controls_.frame3->hide();
    controls_.frame4->hide();
    controls_.label8->hide();
}

void Form1::Text1Click() {
    controls_.label8->hide();
    controls_.frame3->hide();
    controls_.frame4->hide();
}

void Form1::Command1Click() {
    const SwitchResult result =
        ComputeSwitchSetting(controls_.text1->text().toStdString(), separators_);
    if (const auto* setting = std::get_if<SwitchSetting>(&result)) {
        ShowSetting(*setting);
        controls_.text3->setText(QString::fromStdString(setting->resistanceText));
        controls_.label11->show();
        controls_.frame3->show();
        controls_.frame4->show();
        return;
    }
    const QString message = Message(std::get<InputError>(result));
    controls_.label8->setText(message);
    controls_.label8->setAccessibleDescription(message);
    controls_.label8->show();
    controls_.text1->setText(QString());
    controls_.frame3->hide();
    controls_.frame4->hide();
}

void Form1::Command2Click() {
    close();
}

}  // namespace orvik::ui
