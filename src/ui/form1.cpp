#include "form1.h"

#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <array>
#include <cstddef>
#include <string>
#include <variant>

#include "accessibility.h"
#include "builder.h"
#include "controls.h"
#include "layout.h"
#include "pictures.h"
#include "wording.h"

namespace orvik::ui {

namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The window with its own colours and fonts, which are part of the device picture: a dark
// desktop theme or a large application font must not reach them.
QWidget* WithOwnLook(QWidget* window) {
    window->setPalette(window->style()->standardPalette());
    window->setFont(WindowFont(FontSize::Default));
    return window;
}

}  // namespace

Separators SeparatorsOf(const QLocale& locale) {
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

Form1::Controls Form1::HandlerControls(const BuiltControls& built) {
    return {
        .frame3 = built[form1::kFrame3],
        .frame4 = built[form1::kFrame4],
        .text1 = built[form1::kText1],
        .label8 = built[form1::kLabel8],
        .command1 = built[form1::kCommand1],
        .command2 = built[form1::kCommand2],
    };
}

Form1::ResultControls& Form1::ResultSteps() {
    if (resultSteps_) {
        return *resultSteps_;
    }
    built_.BuildFrames(Build::AfterFirstFrame);
    ResultControls steps{.text3 = built_[form1::kText3], .knobs = {}};
    for (std::size_t i = 0; i < kSwitchCount; ++i) {
        steps.knobs[i] = {built_[form1::kKnobs[i].upper], built_[form1::kKnobs[i].lower]};
    }
    // Each switch is one node for screen readers, on its upper knob: SW1–SW4 are named with
    // each result, SW5 and SW6 by what their positions choose.
    for (std::size_t i = 0; i < kChoiceLegends.size(); ++i) {
        steps.knobs[kSwitchCount - kChoiceLegends.size() + i].upper->setAccessibleName(
            Text(ChoiceInWords(i)));
    }
    resultSteps_ = steps;
    return *resultSteps_;
}

Form1::Form1(const QLocale& locale, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      separators_(SeparatorsOf(locale)),
      built_(Form1Frames(), WithOwnLook(this)),
      controls_(HandlerControls(built_)),
      announcement_(new Announcement(this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // What screen readers say the window is; its title stays as it is.
    setAccessibleName(QStringLiteral("Konfigurationsprogramm für Typ Orvik"));
    // Heard when the focus reaches the field, before any mistake.
    controls_.text1->setAccessibleDescription(Text(TemperatureFieldDescription()));
    controls_.text1->setMaxLength(kFieldCapacity);
    setFixedSize(Pixels(kForm1Window.width), Pixels(kForm1Window.height));
    move(Pixels(kForm1Window.left), Pixels(kForm1Window.top));

    connect(controls_.text1, &TextBox::clicked, this, &Form1::Text1Click);
    connect(controls_.text1, &QLineEdit::textEdited, this, &Form1::Text1Edited);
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
    const auto frames = Form1Frames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].build == Build::AfterFirstFrame) {
            FrameBox* box = built_[FrameRow{i}];
            QPixmap scratch(box->size() * box->devicePixelRatio());
            scratch.setDevicePixelRatio(box->devicePixelRatio());
            box->render(&scratch);
        }
    }
    setWindowIcon(pictures::ApplicationIcon());
}

void Form1::ShowSetting(const SwitchSetting& setting) {
    auto& knobs = ResultSteps().knobs;
    for (std::size_t i = 0; i < setting.positions.size(); ++i) {
        const bool upper = setting.positions[i] == KnobPosition::Upper;
        knobs[i].upper->setOpaque(upper);
        knobs[i].lower->setOpaque(!upper);
        knobs[i].upper->setAccessibleName(Text(SwitchInWords(i, setting.positions[i])));
    }
    controls_.frame3->setAccessibleDescription(Text(SettingInWords(setting.positions)));
}

void Form1::Form1Load() {
    // Frame1 and Frame2 are shown with the window.
    controls_.frame3->hide();
    controls_.frame4->hide();
    controls_.label8->hide();
}

void Form1::Text1Click() {
    HideResult();
}

void Form1::Text1Edited() {
    // Whatever was shown belongs to a number that is no longer in the field.
    HideResult();
}

void Form1::HideResult() {
    controls_.label8->hide();
    controls_.frame3->hide();
    controls_.frame4->hide();
    announcement_->Clear();
}

void Form1::Command1Click() {
    const SwitchResult result =
        ComputeSwitchSetting(controls_.text1->text().toStdString(), separators_);
    if (const auto* setting = std::get_if<SwitchSetting>(&result)) {
        ShowSetting(*setting);
        const QString resistance = QString::fromStdString(setting->resistanceText);
        ResultSteps().text3->setText(resistance);
        // Spoken at once; the focus stays put. When Tab reaches the value, it is spoken as
        // the field's value, and the whole setting, SW5 and SW6 too, as its description.
        ResultSteps().text3->setAccessibleDescription(Text(SettingInWords(setting->positions)));
        announcement_->Say(Text(ResultInWords(setting->resistanceText, setting->positions)));
        controls_.frame3->show();
        controls_.frame4->show();
        return;
    }
    ShowMessage(Text(Message(std::get<InputError>(result))));
}

void Form1::Text1InputRejected() {
    // More than the field keeps, typed, pasted, dropped or set by a screen reader: the field
    // would hold a cut text, and "o.k." would then compute another number than the one given.
    ShowMessage(Text(TooLongMessage()));
}

void Form1::ShowMessage(const QString& message) {
    controls_.label8->setText(message);
    controls_.label8->setAccessibleDescription(message);
    // Shown anew, so that a screen reader speaks it for this press too.
    controls_.label8->hide();
    controls_.label8->show();
    NotifyUiAutomation(controls_.label8, message);
    controls_.text1->setText(QString());
    controls_.frame3->hide();
    controls_.frame4->hide();
    announcement_->Clear();  // the last result is no answer to this press
}

void Form1::Command2Click() {
    close();
}

}  // namespace orvik::ui
