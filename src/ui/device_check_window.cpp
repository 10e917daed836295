#include "device_check_window.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <cstddef>
#include <string>
#include <utility>
#include <variant>

#include "accessibility.h"
#include "device_check.h"
#include "layout.h"
#include "point_list_window.h"
#include "window_fit.h"
#include "wording.h"

namespace orvik::ui {

namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

static_assert(kSwitchCheckBoxes.size() == std::tuple_size_v<KnobPositions>,
              "one check box for each switch the calculation sets");

}  // namespace

DeviceCheckWindow::DeviceCheckWindow(Separators separators, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      separators_(std::move(separators)),
      built_(DeviceCheckFrames(), WithOwnLook(this)),
      switches_{
          built_.Get<QCheckBox>(kSwitchCheckBoxes[0]), built_.Get<QCheckBox>(kSwitchCheckBoxes[1]),
          built_.Get<QCheckBox>(kSwitchCheckBoxes[2]), built_.Get<QCheckBox>(kSwitchCheckBoxes[3])},
      spanLabel_(built_.Get<QLabel>("SpanLabel")),
      resistanceText_(built_.Get<TextBox>("ResistanceText")),
      resistanceOk_(built_.Get<PushButton>("ResistanceOk")),
      resistanceMessage_(built_.Get<MessageLabel>("ResistanceMessage")),
      temperatureLabel_(built_.Get<QLabel>("TemperatureLabel")),
      noteLabel_(built_.Get<QLabel>("NoteLabel")),
      closeButton_(built_.Get<PushButton>("CloseButton")),
      pointListButton_(built_.Get<PushButton>("PointListButton")),
      spanAnnouncement_(new Announcement(this)),
      answerAnnouncement_(new Announcement(this)) {
    setObjectName(QStringLiteral("DeviceCheck"));
    const QString title = QString::fromUtf8(kDeviceCheckTitle);
    setWindowTitle(title);
    setAccessibleName(title);
    // Form1 ends the program; this window only closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(Pixels(kDeviceCheckWindow.width), Pixels(kDeviceCheckWindow.height));
    move(Pixels(kDeviceCheckWindow.left), Pixels(kDeviceCheckWindow.top));
    resistanceText_->setAccessibleDescription(Text(ResistanceFieldDescription()));

    for (const QCheckBox* box : switches_) {
        connect(box, &QCheckBox::toggled, this, &DeviceCheckWindow::SwitchToggled);
    }
    connect(resistanceOk_, &QPushButton::clicked, this, &DeviceCheckWindow::ResistanceOkClick);
    // Enter in the field asks too: the answer stands beside the field, not in another step.
    connect(resistanceText_, &QLineEdit::returnPressed, this,
            &DeviceCheckWindow::ResistanceOkClick);
    connect(resistanceText_, &QLineEdit::textEdited, this, &DeviceCheckWindow::ResistanceEdited);
    connect(resistanceText_, &QLineEdit::inputRejected, this,
            &DeviceCheckWindow::ResistanceInputRejected);
    connect(closeButton_, &QPushButton::clicked, this, &DeviceCheckWindow::CloseButtonClick);
    connect(pointListButton_, &QPushButton::clicked, this,
            &DeviceCheckWindow::PointListButtonClick);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &DeviceCheckWindow::CloseButtonClick);

    ShowSpan();
    switches_[0]->setFocus();
}

KnobPositions DeviceCheckWindow::Positions() const {
    KnobPositions positions{};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions[i] = switches_[i]->isChecked() ? KnobPosition::Lower : KnobPosition::Upper;
    }
    return positions;
}

void DeviceCheckWindow::SwitchToggled() {
    ShowSpan();
    spanAnnouncement_->Say(spanLabel_->text());
}

void DeviceCheckWindow::ShowSpan() {
    const KnobPositions positions = Positions();
    spanLabel_->setText(Text(SpanInWords(SpanOfSetting(positions))));
    // Each box says where its switch stands, beside its checked state.
    for (std::size_t i = 0; i < positions.size(); ++i) {
        switches_[i]->setAccessibleDescription(Text(SwitchInWords(i, positions[i])));
    }
}

void DeviceCheckWindow::ResistanceOkClick() {
    const ResistanceResult result =
        TemperatureOfResistance(resistanceText_->text().toStdString(), separators_);
    if (const auto* temperature = std::get_if<ResistanceTemperature>(&result)) {
        resistanceMessage_->hide();
        temperatureLabel_->setText(Text(TemperatureAnswer(temperature->temperatureText)));
        temperatureLabel_->show();
        noteLabel_->setText(temperature->inSwitchRange ? QString() : Text(NotSettableNote()));
        noteLabel_->setVisible(!temperature->inSwitchRange);
        answerAnnouncement_->Say(Text(TemperatureInWords(*temperature)));
        return;
    }
    ShowMessage(Text(ResistanceMessage(std::get<ResistanceError>(result))));
}

void DeviceCheckWindow::ResistanceInputRejected() {
    ShowMessage(Text(TooLongMessage()));
}

void DeviceCheckWindow::ResistanceEdited() {
    // What was shown belongs to a resistance that is no longer in the field.
    HideAnswer();
}

void DeviceCheckWindow::HideAnswer() {
    resistanceMessage_->hide();
    temperatureLabel_->hide();
    noteLabel_->hide();
    answerAnnouncement_->Clear();
}

void DeviceCheckWindow::ShowMessage(const QString& message) {
    HideAnswer();
    resistanceMessage_->setText(message);
    resistanceMessage_->setAccessibleDescription(message);
    // Shown anew, so that a screen reader speaks it for this press too.
    resistanceMessage_->show();
    NotifyUiAutomation(resistanceMessage_, message);
}

void DeviceCheckWindow::CloseButtonClick() {
    close();
}

void DeviceCheckWindow::PointListButtonClick() {
    if (pointList_ == nullptr) {
        pointList_ = new PointListWindow(separators_, this);
        ShowInsideWorkArea(*pointList_);
    } else {
        pointList_->show();
    }
    pointList_->raise();
    pointList_->activateWindow();
}

}  // namespace orvik::ui
