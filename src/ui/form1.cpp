#include "form1.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <array>
#include <cstddef>
#include <string>
#include <variant>

#include "accessibility.h"
#include "builder.h"
#include "controls.h"
#include "desktop_contrast.h"
#include "layout.h"
#include "pictures.h"
#include "window_fit.h"
#include "wording.h"

namespace orvik::ui {

namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

Separators SeparatorsOf(const QLocale& locale) {
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

Form1::Form1(const QLocale& locale, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      separators_(SeparatorsOf(locale)),
      built_(Form1Frames(DesktopContrast()), WithOwnLook(this)),
      frame2_(built_.Get<FrameBox>("Frame2")),
      frame3_(built_.Get<FrameBox>("Frame3")),
      frame4_(built_.Get<FrameBox>("Frame4")),
      text1_(built_.Get<TextBox>("Text1")),
      label8_(built_.Get<MessageLabel>("Label8")),
      command1_(built_.Get<PushButton>("Command1")),
      command2_(built_.Get<PushButton>("Command2")),
      command3_(built_.Get<PushButton>("Command3")),
      announcement_(new Announcement(this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // What screen readers say the window is, its heading; its title stays as it is.
    setAccessibleName(built_.Get<QLabel>("Label1")->text());
    // Heard when the focus reaches the field, before any mistake.
    text1_->setAccessibleDescription(Text(TemperatureFieldDescription()));
    command3_->setAccessibleDescription(Text(DeviceCheckButtonDescription()));
    setFixedSize(Pixels(kForm1Window.width), Pixels(kForm1Window.height));
    move(Pixels(kForm1Window.left), Pixels(kForm1Window.top));

    connect(text1_, &TextBox::clicked, this, &Form1::Text1Click);
    connect(text1_, &QLineEdit::textEdited, this, &Form1::Text1Edited);
    connect(text1_, &QLineEdit::inputRejected, this, &Form1::Text1InputRejected);
    connect(command1_, &QPushButton::clicked, this, &Form1::Command1Click);
    connect(command2_, &QPushButton::clicked, this, &Form1::Command2Click);
    connect(command3_, &QPushButton::clicked, this, &Form1::Command3Click);
    // Queued, so that it runs once the first frame is painted and handed to the screen.
    connect(this, &Form1::firstFramePainted, this, &Form1::FinishAfterFirstFrame,
            Qt::QueuedConnection);

    Form1Load();
}

bool Form1::event(QEvent* event) {
    if (event->type() == QEvent::Paint && !firstFramePainted_) {
        firstFramePainted_ = true;
        Q_EMIT firstFramePainted();
    }
    return QWidget::event(event);
}

QRect Form1::StepOneStart() const {
    // The heading with the frame's corner before it, where its line starts.
    const QRect heading(frame2_->mapTo(this, QPoint(0, 0)),
                        frame2_->mapTo(this, frame2_->CaptionRect().bottomRight()));
    return heading | QRect(text1_->mapTo(this, QPoint(0, 0)), text1_->size());
}

void Form1::MakeResultSteps() {
    if (text3_ != nullptr) {
        return;
    }
    built_.BuildFrames(Build::AfterFirstFrame);
    text3_ = built_.Get<TextBox>("Text3");
    for (std::size_t i = 0; i < kSwitchCount; ++i) {
        knobs_[i] = {built_.Get<Shape>(kDipSwitches[i].upperKnob),
                     built_.Get<Shape>(kDipSwitches[i].lowerKnob)};
    }
    connect(text3_, &QLineEdit::textEdited, this, &Form1::Text3Edited);
    // Each switch is one node for screen readers, on its upper knob: SW1–SW4 are named with
    // each result, SW5 and SW6 by what their positions choose.
    for (std::size_t i = 0; i < kChoiceLegends.size(); ++i) {
        knobs_[kSwitchCount - kChoiceLegends.size() + i].upper->setAccessibleName(
            Text(ChoiceInWords(i)));
    }
}

void Form1::FinishAfterFirstFrame() {
    MakeResultSteps();
    // The frames just made are painted once, unseen: their fonts and glyphs are loaded now,
    // while the user reads the window, and not with the first result.
    for (FrameBox* box : built_.FrameBoxes(Build::AfterFirstFrame)) {
        QPixmap scratch(box->size() * box->devicePixelRatio());
        scratch.setDevicePixelRatio(box->devicePixelRatio());
        box->render(&scratch);
    }
    setWindowIcon(pictures::ApplicationIcon());
}

void Form1::ShowSetting(const SwitchSetting& setting) {
    MakeResultSteps();
    for (std::size_t i = 0; i < setting.positions.size(); ++i) {
        const bool upper = setting.positions[i] == KnobPosition::Upper;
        knobs_[i].upper->setOpaque(upper);
        knobs_[i].lower->setOpaque(!upper);
        knobs_[i].upper->setAccessibleName(Text(SwitchInWords(i, setting.positions[i])));
    }
    frame3_->setAccessibleDescription(Text(SettingInWords(setting.positions)));
}

void Form1::Form1Load() {
    // Frame1 and Frame2 are shown with the window; Frame3, Frame4 and Label8 are hidden, as
    // their rows say and the builder has made them.
    text1_->setFocus();
}

void Form1::Text1Click() {
    HideResult();
}

void Form1::Text1Edited() {
    // Whatever was shown belongs to a number that is no longer in the field.
    HideResult();
}

void Form1::HideResult() {
    label8_->hide();
    frame3_->hide();
    frame4_->hide();
    announcement_->Clear();
}

void Form1::Command1Click() {
    const SwitchResult result = ComputeSwitchSetting(text1_->text().toStdString(), separators_);
    if (const auto* setting = std::get_if<SwitchSetting>(&result)) {
        ShowSetting(*setting);
        text3_->setText(QString::fromStdString(setting->resistanceText));
        // Spoken at once; the focus stays put. When Tab reaches the value, it is spoken as
        // the field's value, and the whole setting, SW5 and SW6 too, as its description.
        text3_->setAccessibleDescription(Text(SettingInWords(setting->positions)));
        // Step 2's heading once, with the first result: then the steps are new.
        announcement_->Say(
            Text(stepTwoHeard_ ? ResultInWords(setting->resistanceText, setting->positions)
                               : FirstResultInWords(frame3_->caption().toStdString(),
                                                    setting->resistanceText, setting->positions)));
        stepTwoHeard_ = true;
        frame3_->show();
        frame4_->show();
        return;
    }
    ShowMessage(Text(Message(std::get<InputError>(result))));
}

void Form1::Text1InputRejected() {
    // More than the field holds: it would hold a cut text, and "o.k." would then compute
    // another number than the one given.
    ShowMessage(Text(TooLongMessage()));
}

void Form1::Text3Edited() {
    // The value shown is no longer the one announced: nothing still tells the old one.
    announcement_->Clear();
}

void Form1::ShowMessage(const QString& message) {
    label8_->setText(message);
    label8_->setAccessibleDescription(message);
    // Shown anew, so that a screen reader speaks it for this press too.
    label8_->hide();
    label8_->show();
    NotifyUiAutomation(label8_, message);
    text1_->setText(QString());
    frame3_->hide();
    frame4_->hide();
    announcement_->Clear();  // the last result is no answer to this press
}

void Form1::Command2Click() {
    close();
}

void Form1::Command3Click() {
    if (deviceCheck_ == nullptr) {
        deviceCheck_ = new DeviceCheckWindow(separators_, this);
        ShowInsideWorkArea(*deviceCheck_);
    } else {
        deviceCheck_->show();
    }
    // One window at a time: pressed again, the open one comes to the front.
    deviceCheck_->raise();
    deviceCheck_->activateWindow();
}

void Form1::closeEvent(QCloseEvent* event) {
    // The program ends with its main window: the other one goes with it.
    if (deviceCheck_ != nullptr) {
        deviceCheck_->close();
    }
    QWidget::closeEvent(event);
}

}  // namespace orvik::ui
