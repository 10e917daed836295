#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>

#include "controls.h"
#include "form1.h"

namespace orvik::ui {

namespace {

// Lines and shapes are the device picture's strokes: dozens of unnamed nodes would tell a
// screen reader user nothing that the diagram's description does not.
bool IsDecoration(const QObject* object) {
    return qobject_cast<const Shape*>(object) != nullptr ||
           qobject_cast<const LineShape*>(object) != nullptr;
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
    // The child controls as Qt lists them, decorations left out.
    [[nodiscard]] QList<QWidget*> Children() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(object);
            if (control != nullptr && !control->isWindow() && !IsDecoration(control)) {
                children.append(control);
            }
        }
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

// Asked for each class of an object, most derived first, once the object is complete.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    // A plain QWidget as a window is a "filler" to Qt; screen readers look for a window.
    if (className == QLatin1String(Form1::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String(FrameBox::staticMetaObject.className())) {
        return new FrameAccessible(widget);
    }
    if (className == QLatin1String(MessageLabel::staticMetaObject.className()) ||
        className == QLatin1String(Announcement::staticMetaObject.className())) {
        return new NotificationAccessible(widget);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(CreateInterface);
}

}  // namespace orvik::ui
