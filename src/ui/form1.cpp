#include "form1.h"

#include <QLabel>
#include <QPushButton>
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

}  // namespace

Separators SeparatorsOf(const QLocale& locale) {
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

template <typename T>
T* Form1::Control(const char* name) const {
    // The tables and this class name the same controls; a miss is a programming error.
    T* control = findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT_X(control != nullptr, "Form1", name);
    return control;
}

Form1::Form1(const QLocale& locale, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      separators_(SeparatorsOf(locale)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(ApplicationIcon());
    setFixedSize(Pixels(kForm1Window.width), Pixels(kForm1Window.height));
    move(Pixels(kForm1Window.left), Pixels(kForm1Window.top));

    const auto frames = Form1Frames();
    std::for_each(frames.rbegin(), frames.rend(), [this](const FrameSpec& frame) {
        BuildControls(frame.controls, BuildControl(frame.frame, this));
    });
    SetTabOrder(this, frames);

    frame1_ = Control<QWidget>("Frame1");
    frame2_ = Control<QWidget>("Frame2");
    frame3_ = Control<QWidget>("Frame3");
    frame4_ = Control<QWidget>("Frame4");
    text1_ = Control<TextBox>("Text1");
    text3_ = Control<QLineEdit>("Text3");
    label8_ = Control<QLabel>("Label8");
    label11_ = Control<QLabel>("Label11");
    command1_ = Control<QPushButton>("Command1");
    command2_ = Control<QPushButton>("Command2");
    const auto knobNames = SwitchKnobs();
    for (std::size_t i = 0; i < knobs_.size(); ++i) {
        knobs_[i] = {Control<Shape>(knobNames[i].upper), Control<Shape>(knobNames[i].lower)};
    }

    connect(text1_, &TextBox::clicked, this, &Form1::Text1Click);
    connect(command1_, &QPushButton::clicked, this, &Form1::Command1Click);
    connect(command2_, &QPushButton::clicked, this, &Form1::Command2Click);

    text1_->setFocus();
    Form1Load();
}

void Form1::ShowSetting(const SwitchSetting& setting) {
    for (const Knobs& knobs : knobs_) {
        knobs.upper->show();
    }
    for (const Knobs& knobs : knobs_) {
        knobs.lower->show();
    }
    for (std::size_t i = 0; i < setting.positions.size(); ++i) {
        const bool upper = setting.positions[i] == KnobPosition::Upper;
        knobs_[i].upper->setOpaque(upper);
        knobs_[i].lower->setOpaque(!upper);
    }
}

void Form1::Form1Load() {
    frame1_->show();
    frame2_->show();
    frame3_->hide();
    frame4_->hide();
    label8_->hide();
}

void Form1::Text1Click() {
    label8_->hide();
    frame3_->hide();
    frame4_->hide();
}

void Form1::Command1Click() {
    const SwitchResult result = ComputeSwitchSetting(text1_->text().toStdString(), separators_);
    if (const auto* setting = std::get_if<SwitchSetting>(&result)) {
        ShowSetting(*setting);
        text3_->setText(QString::fromStdString(setting->resistanceText));
        label11_->show();
        frame3_->show();
        frame4_->show();
        return;
    }
    label8_->setText(Message(std::get<InputError>(result)));
    label8_->show();
    text1_->clear();
    frame3_->hide();
    frame4_->hide();
}

void Form1::Command2Click() { close(); }

}  // namespace orvik::ui
