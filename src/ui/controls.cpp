#include "controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <utility>

#include "accessibility.h"
#include "pictures.h"

namespace orvik::ui {

namespace {
// Where the caption of a frame starts, and the gap left around it in the border.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionGap = 2;

// A one-pixel outline inside `rect`: half a pixel in, so it covers whole pixels.
QRectF OutlineRect(QRect rect) {
    return QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
}
}  // namespace

FrameBox::FrameBox(QString caption, QWidget* parent)
    : QWidget(parent), caption_(std::move(caption)) {}

QRect FrameBox::CaptionRect() const {
    if (caption_.isEmpty()) {
        return {};
    }
    const QFontMetrics metrics = fontMetrics();
    return {kCaptionIndent, 0, metrics.horizontalAdvance(caption_) + 2 * kCaptionGap,
            metrics.height()};
}

void FrameBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int lineY = caption_.isEmpty() ? 0 : metrics.height() / 2;
    // Etched: a dark outline with a light one a pixel to the right and below.
    const int boxWidth = width() - 2;
    const int boxHeight = height() - lineY - 2;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(0, lineY, boxWidth, boxHeight);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(1, lineY + 1, boxWidth, boxHeight);
    if (!caption_.isEmpty()) {
        const QRect captionRect = CaptionRect();
        painter.fillRect(captionRect, palette().color(backgroundRole()));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(captionRect, Qt::AlignCenter, caption_);
    }
}

Shape::Shape(Outline outline, QColor fill, QColor border, bool opaque, QWidget* parent)
    : QWidget(parent), outline_(outline), fill_(fill), border_(border), opaque_(opaque) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setOpaque(bool opaque) {
    if (opaque != opaque_) {
        opaque_ = opaque;
        update();
    }
}

void Shape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(QPen(border_, 1));
    painter.setBrush(opaque_ ? QBrush(fill_) : Qt::NoBrush);
    if (outline_ == Outline::Rectangle) {
        painter.drawRect(OutlineRect(rect()));
        return;
    }
    // A circle in a non-square box has the smaller side as diameter, centred.
    const int diameter = std::min(width(), height());
    QRect square(0, 0, diameter, diameter);
    square.moveCenter(rect().center());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawEllipse(OutlineRect(square));
}

LineShape::LineShape(QPoint from, QPoint to, QColor colour, QWidget* parent)
    : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRect box = QRect(from, to).normalized();
    setGeometry(box);
    from_ = from - box.topLeft();
    to_ = to - box.topLeft();
}

void LineShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, 1));
    const QPointF centre(0.5, 0.5);
    painter.drawLine(QPointF(from_) + centre, QPointF(to_) + centre);
}

Logo::Logo(QWidget* parent) : QWidget(parent) {}

void Logo::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    pictures::PaintLogo(painter, QRectF(QPointF(0, 0), pictures::kLogoSize));
}

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);  // paints nothing, but is on screen for screen readers
    hide();
}

void Announcement::Say(const QString& text) {
    setAccessibleName(text);
    // Screen readers speak a notification when it is shown.
    hide();
    show();
    NotifyUiAutomation(this, text);
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &TextBox::UpdateToolTip);
    // Queued: Qt reports the focus to screen readers once the focus event is handled, and
    // the selection must come after that (see focusInEvent).
    connect(this, &TextBox::focusedByKeyboard, this, &TextBox::SelectAllWhileFocused,
            Qt::QueuedConnection);
    UpdateToolTip();
}

void TextBox::ReplaceText(const QString& text) {
    if (text.size() > maxLength()) {
        Q_EMIT inputRejected();
        return;
    }
    setText(text);
    if (!hasFocus()) {
        ShowFromStart();
    }
    Q_EMIT textEdited(text);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::ShortcutFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // Reached by keyboard, the text is selected, as QLineEdit does, but only once the focus
    // has been reported: selected before, a screen reader speaks the selection and then
    // the field with it, the value twice. Selected after, it finds the selection already
    // there when it speaks the field, and nothing new in the selection's own event.
    QFocusEvent withoutSelecting(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&withoutSelecting);
    Q_EMIT focusedByKeyboard();
}

void TextBox::SelectAllWhileFocused() {
    if (hasFocus() && !hasSelectedText()) {
        selectAll();
    }
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu takes the focus for a moment, during the edit.
    if (event->reason() != Qt::PopupFocusReason) {
        ShowFromStart();
    }
}

void TextBox::ShowFromStart() {
    setCursorPosition(0);
}

void TextBox::UpdateToolTip() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // QLineEdit keeps a margin of two pixels on either side of the text.
    constexpr int kTextMargin = 2;
    const int room =
        contents.width() - textMargins().left() - textMargins().right() - 2 * kTextMargin;
    const bool fits = fontMetrics().horizontalAdvance(text()) <= room;
    // As rich text, so that the text is shown as it is, whatever it holds.
    setToolTip(fits ? QString() : QStringLiteral("<qt>%1</qt>").arg(text().toHtmlEscaped()));
}

QRect TextBox::CharacterRect(int offset) const {
    const QString content = text();
    if (offset < 0 || offset >= content.size()) {
        return {};
    }
    // Qt places the text cursor, scrolled as the box is; the character is as far from it as
    // the text between them is wide.
    const QFontMetrics metrics = fontMetrics();
    const int cursorX = cursorRect().center().x();
    const int x = cursorX + metrics.horizontalAdvance(content.left(offset)) -
                  metrics.horizontalAdvance(content.left(cursorPosition()));
    return {x, cursorRect().top(), metrics.horizontalAdvance(content.at(offset)), metrics.height()};
}

void Announcement::Clear() {
    // Emptied first: screen readers are told its name as it is hidden.
    if (!accessibleName().isEmpty()) {
        setAccessibleName(QString());
    }
    hide();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat()) {
            click();
        }
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace orvik::ui
