#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <algorithm>
#include <utility>
#ifdef ORVIK_HAVE_ATSPI
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#endif

#include "controls.h"

namespace orvik::ui {

namespace {

// Lines and shapes are the device picture's strokes: dozens of unnamed nodes would tell a
// screen reader user nothing. A shape with a name says something (a switch's position).
bool IsDecoration(const QWidget* widget) {
    return (qobject_cast<const Shape*>(widget) != nullptr && widget->accessibleName().isEmpty()) ||
           qobject_cast<const LineShape*>(widget) != nullptr;
}

class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    [[nodiscard]] int childCount() const override { return static_cast<int>(Children().size()); }
    [[nodiscard]] QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = Children();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children[index])
                   : nullptr;
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
        return child == nullptr ? -1 : static_cast<int>(Children().indexOf(child->object()));
    }

private:
    // The child controls, decorations left out, in reading order: line by line from the
    // top, each from the left, as they are seen and as flat review reads them.
    [[nodiscard]] QList<QWidget*> Children() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(object);
            if (control != nullptr && !control->isWindow() && !IsDecoration(control)) {
                children.append(control);
            }
        }
        std::ranges::stable_sort(children, {}, [](const QWidget* control) {
            return std::pair(control->y(), control->x());
        });
        return children;
    }
};

// Shown, it is spoken: the name is what it says.
class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            if (const auto* label = qobject_cast<const QLabel*>(object())) {
                return label->text();
            }
        }
        return QAccessibleWidget::text(kind);
    }
};

// A single-line text box. Qt's own interface for it answers an empty attribute run at every
// offset, and Orca cuts the line it speaks at the end of the last run it got: "138,505"
// for 138,5055. Here one run covers the whole text (an empty text has none). Edits made
// through this interface go through the box as a paste would, so that a text longer than
// the box keeps is refused, not cut.
// Qt asks one object for the widget's interface and its text interfaces (a cast).
class TextBoxAccessible : public QAccessibleWidget,  // NOLINT(misc-multiple-inheritance)
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Box()->text() : QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value) {
            Box()->ReplaceText(text);
        } else {
            QAccessibleWidget::setText(kind, text);
        }
    }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = Box()->isReadOnly();
        state.selectableText = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
            case QAccessible::TextInterface:
                return static_cast<QAccessibleTextInterface*>(this);
            case QAccessible::EditableTextInterface:
                return static_cast<QAccessibleEditableTextInterface*>(this);
            default:
                return QAccessibleWidget::interface_cast(type);
        }
    }

    // Text
    [[nodiscard]] QString text(int startOffset, int endOffset) const override {
        return startOffset > endOffset ? QString()
                                       : Box()->text().mid(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int characterCount() const override {
        return static_cast<int>(Box()->text().size());
    }
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int length = characterCount();
        const bool inText = offset >= 0 && offset < length;
        *startOffset = inText ? 0 : offset;
        *endOffset = inText ? length : offset;
        return {};
    }
    [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                           int* startOffset, int* endOffset) const override {
        return QAccessibleTextInterface::textBeforeOffset(AtCursor(offset), boundary, startOffset,
                                                          endOffset);
    }
    [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                          int* startOffset, int* endOffset) const override {
        return QAccessibleTextInterface::textAfterOffset(AtCursor(offset), boundary, startOffset,
                                                         endOffset);
    }
    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                       int* startOffset, int* endOffset) const override {
        return QAccessibleTextInterface::textAtOffset(AtCursor(offset), boundary, startOffset,
                                                      endOffset);
    }

    // Cursor and selection
    [[nodiscard]] int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
    [[nodiscard]] int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
        if (selectionIndex == 0 && Box()->hasSelectedText()) {
            *startOffset = Box()->selectionStart();
            *endOffset = Box()->selectionEnd();
        }
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Box()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            Box()->setSelection(startOffset, endOffset - startOffset);
        }
    }

    // Geometry, in screen coordinates
    [[nodiscard]] QRect characterRect(int offset) const override {
        const QRect local = Box()->CharacterRect(offset);
        return local.isNull() ? local : QRect(Box()->mapToGlobal(local.topLeft()), local.size());
    }
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override {
        return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Box()->setCursorPosition(endIndex);
        Box()->setCursorPosition(startIndex);
    }

    // Editing
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        const QString old = Box()->text();
        const auto start = std::clamp<qsizetype>(startOffset, 0, old.size());
        const auto end = std::clamp<qsizetype>(endOffset, start, old.size());
        Box()->ReplaceText(old.left(start) + text + old.mid(end));
    }

private:
    [[nodiscard]] TextBox* Box() const { return qobject_cast<TextBox*>(widget()); }
    // -2 stands for the cursor's offset.
    [[nodiscard]] int AtCursor(int offset) const {
        return offset == -2 ? cursorPosition() : offset;
    }
};

// Asked for each class of an object, most derived first, once the object is complete.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    // A window of the program's own (a QWidget with no interface of a more derived class)
    // is a "filler" to Qt; screen readers look for a window.
    if (widget->isWindow() && className == QLatin1String(QWidget::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String(FrameBox::staticMetaObject.className())) {
        return new FrameAccessible(widget);
    }
    if (className == QLatin1String(MessageLabel::staticMetaObject.className()) ||
        className == QLatin1String(Announcement::staticMetaObject.className())) {
        return new NotificationAccessible(widget);
    }
    if (className == QLatin1String(Shape::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::StaticText);  // named: a knob
    }
    if (auto* box = qobject_cast<TextBox*>(widget);
        box != nullptr && className == QLatin1String(TextBox::staticMetaObject.className())) {
        return new TextBoxAccessible(box);
    }
    return nullptr;
}

#ifdef ORVIK_HAVE_ATSPI
// What Qt's AT-SPI bridge leaves out when a control is shown or hidden, sent on the
// bridge's own connection (Qt names it "a11y"), so that it comes from this program, for the
// object's path as the bridge forms it, and ahead of the bridge's own event.
//
// A control that appears or disappears is reported as "showing" only, never as "visible";
// a screen reader keeps the "visible" it read first, and Orca's flat review then skips
// steps 2 and 3 although they are on screen.
//
// A notification is spoken by the name the screen reader holds for it, and screen readers
// keep the names they have read. Qt's name change carries no name, so it only makes them
// read it again, and Qt sends none at all to a screen reader whose subscription came while
// its bridge was starting (it asks for the subscriptions before it listens for new ones):
// that screen reader would say the label's caption from the layout, or an empty result,
// and would still find a result taken back. So a notification's name goes out, as text,
// each time it is shown or hidden.
class ShowHideReporter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool shown = event->type() == QEvent::Show;
        if ((shown || event->type() == QEvent::Hide) && QAccessible::isActive()) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && !widget->isWindow() && !IsDecoration(widget)) {
                Report(widget, shown);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void Report(QWidget* widget, bool visible) {
        const QDBusConnection bridge(QStringLiteral("a11y"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!bridge.isConnected() || accessible == nullptr) {
            return;
        }
        const QString path =
            QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(accessible));
        if (accessible->role() == QAccessible::Notification) {
            bridge.send(Event(path, QStringLiteral("PropertyChange"),
                              QStringLiteral("accessible-name"), 0,
                              accessible->text(QAccessible::Name)));
        }
        bridge.send(Event(path, QStringLiteral("StateChanged"), QStringLiteral("visible"),
                          visible ? 1 : 0, 0));
    }
    static QDBusMessage Event(const QString& path, const QString& kind, const QString& detail,
                              int value, const QVariant& data) {
        QDBusMessage event =
            QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), kind);
        event << detail << value << 0 << QVariant::fromValue(QDBusVariant(data)) << QVariantMap();
        return event;
    }
};
#endif

}  // namespace

void NotifyUiAutomation([[maybe_unused]] QObject* source, [[maybe_unused]] const QString& text) {
#ifdef Q_OS_WIN
    // A changed value that is a string is the one event Qt 6.4 raises as a UI Automation
    // notification (UiaRaiseNotificationEvent, most recent first); on AT-SPI it would only
    // draw a warning, for the object has no value.
    QAccessibleValueChangeEvent notification(source, text);
    QAccessible::updateAccessibility(&notification);
#endif
}

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(CreateInterface);
#ifdef ORVIK_HAVE_ATSPI
    QCoreApplication::instance()->installEventFilter(
        new ShowHideReporter(QCoreApplication::instance()));
#endif
}

}  // namespace orvik::ui
