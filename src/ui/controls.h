// The few control kinds Qt Widgets has no exact match for.
#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "layout.h"

namespace orvik::ui {

// A box with an etched border and an optional caption on its top edge, filled with its
// background colour; it contains other controls.
class FrameBox : public QWidget {
    Q_OBJECT
public:
    FrameBox(QString caption, QWidget* parent);
    [[nodiscard]] QString caption() const { return caption_; }
    // Where the caption is drawn, across the top border; empty without one.
    [[nodiscard]] QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

// A rectangle or circle with a one-pixel border; opaque shapes are filled with their
// fill colour, transparent ones show only the border.
class Shape : public QWidget {
    Q_OBJECT
public:
    Shape(Outline outline, QColor fill, QColor border, bool opaque, QWidget* parent);

    void setOpaque(bool opaque);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Outline outline_;
    QColor fill_;
    QColor border_;
    bool opaque_;
};

// A one-pixel straight line between two points given in the parent's coordinates.
class LineShape : public QWidget {
    Q_OBJECT
public:
    LineShape(QPoint from, QPoint to, QColor colour, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_;  // in this widget's coordinates
    QPoint to_;
    QColor colour_;
};

// The maker's logo, drawn at its natural size from the top-left corner and cut off by
// the box.
class Logo : public QWidget {
    Q_OBJECT
public:
    explicit Logo(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label whose text screen readers speak each time it is shown, as a notification.
class MessageLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

// Not drawn: a line that screen readers speak, as a notification, each time it is said.
class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget* parent);
    void Say(const QString& text);
    // Takes back what was said, so that nothing stale is found later.
    void Clear();
};

// A single-line text box that reports a mouse click into it, unlike a change of focus.
// Whenever it is not being edited, it shows its text from the start, so that a sign or the
// leading digits are never scrolled out of sight; a text wider than the box shows whole in
// its tooltip.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);

    // Sets the whole text as an edit by the user (textEdited()), as screen readers' edits
    // are; a text longer than the box keeps is refused (inputRejected()), never cut.
    void ReplaceText(const QString& text);
    // Where the character at `offset` is drawn, in the box's coordinates; null past the end.
    [[nodiscard]] QRect CharacterRect(int offset) const;

Q_SIGNALS:
    void clicked();
    // The focus came by keyboard (Tab, Shift+Tab or a shortcut).
    void focusedByKeyboard();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SelectAllWhileFocused();
    void ShowFromStart();
    void UpdateToolTip();
};

// A push button that Enter presses as Space does, as users know it from Windows.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace orvik::ui
