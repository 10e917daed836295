#include "form1.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <variant>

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

template <typename T>
T* Control(const QWidget* form, const char* name) {
    // The tables and this class name the same controls; a miss is a programming error.
    T* control = form->findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT_X(control != nullptr, "Form1", name);
    return control;
}

// Steps 2 and 3: their frames exist from the start, their contents from the first result.
bool IsResultStep(const FrameSpec& frame) {
    const std::string_view name = frame.frame.name;
    return name == "Frame3" || name == "Frame4";
}

}  // namespace

Separators SeparatorsOf(const QLocale& locale) {
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

Form1::Controls Form1::BuildWindow(Form1* form) {
    const auto frames = Form1Frames();
    std::for_each(frames.rbegin(), frames.rend(), [form](const FrameSpec& frame) {
        QWidget* box = BuildControl(frame.frame, form);
        if (!IsResultStep(frame)) {
            BuildControls(frame.controls, box);
        }
    });
    SetTabOrder(form, frames);
    return {
        .frame1 = Control<QWidget>(form, "Frame1"),
        .frame2 = Control<QWidget>(form, "Frame2"),
        .frame3 = Control<QWidget>(form, "Frame3"),
        .frame4 = Control<QWidget>(form, "Frame4"),
        .text1 = Control<TextBox>(form, "Text1"),
        .label8 = Control<QLabel>(form, "Label8"),
        .command1 = Control<QPushButton>(form, "Command1"),
        .command2 = Control<QPushButton>(form, "Command2"),
    };
}

Form1::ResultControls& Form1::ResultSteps() {
    if (resultSteps_) {
        return *resultSteps_;
    }
    const auto frames = Form1Frames();
    for (const FrameSpec& frame : frames) {
        if (IsResultStep(frame)) {
            auto* box = Control<QWidget>(this, frame.frame.name);
            BuildControls(frame.controls, box);
            // Children added to a widget already on screen stay hidden unless shown.
            for (auto* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                control->show();
            }
        }
    }
    SetTabOrder(this, frames);
    ResultControls steps{
        .text3 = Control<QLineEdit>(this, "Text3"),
        .label11 = Control<QLabel>(this, "Label11"),
        .knobs = {},
    };
    const auto knobNames = SwitchKnobs();
    for (std::size_t i = 0; i < steps.knobs.size(); ++i) {
        steps.knobs[i] = {Control<Shape>(this, knobNames[i].upper),
                          Control<Shape>(this, knobNames[i].lower)};
    }
    resultSteps_ = steps;
    return *resultSteps_;
}

Form1::Form1(const QLocale& locale, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      separators_(SeparatorsOf(locale)),
      controls_(BuildWindow(this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(Pixels(kForm1Window.width), Pixels(kForm1Window.height));
    move(Pixels(kForm1Window.left), Pixels(kForm1Window.top));

    connect(controls_.text1, &TextBox::clicked, this, &Form1::Text1Click);
    connect(controls_.command1, &QPushButton::clicked, this, &Form1::Command1Click);
    connect(controls_.command2, &QPushButton::clicked, this, &Form1::Command2Click);

    controls_.text1->setFocus();
    Form1Load();
}

void Form1::ShowSetting(const SwitchSetting& setting) {
    auto& knobs = ResultSteps().knobs;
    for (const ResultControls::Knobs& knob : knobs) {
        knob.upper->show();
    }
    for (const ResultControls::Knobs& knob : knobs) {
        knob.lower->show();
    }
    for (std::size_t i = 0; i < setting.positions.size(); ++i) {
        const bool upper = setting.positions[i] == KnobPosition::Upper;
        knobs[i].upper->setOpaque(upper);
        knobs[i].lower->setOpaque(!upper);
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
        ResultSteps().text3->setText(QString::fromStdString(setting->resistanceText));
        ResultSteps().label11->show();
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
