#include "form1.h"

#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <cstddef>
#include <variant>

#include "builder.h"
#include "controls.h"
#include "layout.h"
#include "pictures.h"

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
QString SwitchesInWords(const KnobPositions& positions) {
    QStringList switches;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        switches.append(QStringLiteral("SW%1 %2").arg(i + 1).arg(positions[i] == KnobPosition::Upper
                                                                     ? QStringLiteral("oben")
                                                                     : QStringLiteral("unten")));
    }
    return switches.join(QStringLiteral(", "));
}

QString DescribeSetting(const KnobPositions& positions) {
    return SwitchesInWords(positions) +
           QStringLiteral(
               ". SW5 und SW6 nach Wahl: oben Öffner und 1% Hysterese, "
               "unten Schließer und keine Hysterese.");
}

// The result as a screen reader says it: "138,5055 Ohm. SW1 unten, SW2 oben, …".
QString DescribeResult(const QString& resistance, const KnobPositions& positions) {
    return QStringLiteral("%1 Ohm. %2.").arg(resistance, SwitchesInWords(positions));
}

template <typename T>
T* Control(const QWidget* form, const char* name) {
    // The tables and this class name the same controls; a miss is a programming error.
    T* control = form->findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT_X(control != nullptr, "Form1", name);
    return control;
}

// Makes the controls of the frames that are built at `when`, then chains the keyboard
// focus through all controls built so far.
void BuildFrameContents(QWidget* form, Build when) {
    const auto frames = Form1Frames();
    for (const FrameLayout& frame : frames) {
        if (frame.build == when) {
            BuildControls(frame.controls, Control<QWidget>(form, frame.frame.name));
        }
    }
    SetTabOrder(form, frames);
}

}  // namespace

Separators SeparatorsOf(const QLocale& locale) {
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

Form1::Controls Form1::BuildWindow(Form1* form) {
    // The window's colours and fonts are part of the device picture: a dark desktop theme
    // or a large application font must not reach them.
    form->setPalette(form->style()->standardPalette());
    form->setFont(WindowFont(FontSize::Default));
    const auto frames = Form1Frames();
    std::for_each(frames.rbegin(), frames.rend(),
                  [form](const FrameLayout& frame) { BuildControl(frame.frame, form); });
    BuildFrameContents(form, Build::AtStart);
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
    BuildFrameContents(this, Build::AfterFirstFrame);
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
      controls_(BuildWindow(this)),
      announcement_(new Announcement(this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // What screen readers say the window is; its title stays as it is.
    setAccessibleName(QStringLiteral("Konfigurationsprogramm für Typ Orvik"));
    setFixedSize(Pixels(kForm1Window.width), Pixels(kForm1Window.height));
    move(Pixels(kForm1Window.left), Pixels(kForm1Window.top));

    connect(controls_.text1, &TextBox::clicked, this, &Form1::Text1Click);
    connect(controls_.text1, &QLineEdit::inputRejected, this, &Form1::Text1InputRejected);
    connect(controls_.command1, &QPushButton::clicked, this, &Form1::Command1Click);
    connect(controls_.command2, &QPushButton::clicked, this, &Form1::Command2Click);

    controls_.text1->setFocus();
    Form1Load();
}

bool Form1::event(QEvent* event) {
    if (event->type() == QEvent::Paint && !firstFramePainted_) {
        firstFramePainted_ = true;
        // Queued, so that it runs once this frame is painted and handed to the screen. By
        // name: the analyser takes the functor form's queued call, which Qt owns, for a leak.
        QMetaObject::invokeMethod(this, "FinishAfterFirstFrame", Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void Form1::FinishAfterFirstFrame() {
    ResultSteps();
    // The frames just made are painted once, unseen: their fonts and glyphs are loaded now,
    // while the user reads the window, and not with the first result.
    for (const FrameLayout& frame : Form1Frames()) {
        if (frame.build == Build::AfterFirstFrame) {
            auto* box = Control<QWidget>(this, frame.frame.name);
            QPixmap scratch(box->size() * box->devicePixelRatio());
            scratch.setDevicePixelRatio(box->devicePixelRatio());
            box->render(&scratch);
        }
    }
    setWindowIcon(pictures::ApplicationIcon());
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
        const QString resistance = QString::fromStdString(setting->resistanceText);
        ResultSteps().text3->setText(resistance);
        // Spoken at once, and again when Tab reaches the value; the focus stays put.
        const QString spoken = DescribeResult(resistance, setting->positions);
        ResultSteps().text3->setAccessibleDescription(spoken);
        announcement_->Say(spoken);
        ResultSteps().label11->show();
        controls_.frame3->show();
        controls_.frame4->show();
        return;
    }
    ShowMessage(std::get<InputError>(result));
}

void Form1::Text1InputRejected() {
    // Also when a paste is longer than the field keeps: the field would hold a cut text,
    // and "o.k." would then compute another number than the one pasted.
    if (controls_.text1->text().size() >= controls_.text1->maxLength()) {
        ShowMessage(InputError::NotANumber);
    }
}

void Form1::ShowMessage(InputError error) {
    const QString message = Message(error);
    controls_.label8->setText(message);
    controls_.label8->setAccessibleDescription(message);
    // Shown anew, so that a screen reader speaks it for this press too.
    controls_.label8->hide();
    controls_.label8->show();
    controls_.text1->setText(QString());
    controls_.frame3->hide();
    controls_.frame4->hide();
}

void Form1::Command2Click() {
    close();
}

}  // namespace orvik::ui
