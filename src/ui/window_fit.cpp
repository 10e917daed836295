#include "window_fit.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "placement.h"

namespace orvik::ui {

namespace {

// Room kept around what is scrolled into view.
constexpr int kRevealMargin = 4;

// Fits one window into its screen's work area, from before it is shown and again while its
// frame becomes known; it lives as long as the window.
class WorkAreaFit : public QObject {
public:
    WorkAreaFit(QWidget& window, const QRect& keptInView)
        : QObject(&window),
          window_(window),
          wantedPosition_(window.pos()),
          contentSize_(window.size()),
          keptInView_(keptInView) {
        window.installEventFilter(this);
        reveal_.setSingleShot(true);
        reveal_.setInterval(0);
        connect(&reveal_, &QTimer::timeout, this, &WorkAreaFit::RevealShown);
    }

    void Fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame the window system has given the window so far.
    [[nodiscard]] QMargins Frame() const;
    // Puts the window's controls into a scroll area that fills the window; once.
    void MoveIntoScrollArea();
    // Where `control` is in the scroll area's content.
    [[nodiscard]] QRect AreaOf(const QWidget* control) const;
    // Scrolls `area` of the content into view.
    void Reveal(const QRect& area);
    // Scrolls what was shown since the last call into view.
    void RevealShown();

    QWidget& window_;
    const QPoint wantedPosition_;  // the window's own place
    const QSize contentSize_;      // the window's inside as it was made
    const QRect keptInView_;       // in view with what is shown, in the content's coordinates
    QMargins fittedFrame_;         // the frame, and the screen, of the last fit
    QPointer<QScreen> fittedScreen_;
    QScrollArea* scrollArea_ = nullptr;
    QRect shown_;    // what was shown since the last reveal, in the content's coordinates
    QTimer reveal_;  // runs RevealShown() once the events that show it are handled
    bool windowShown_ = false;
};

void WorkAreaFit::Fit() {
    QScreen* screen = QGuiApplication::screenAt(wantedPosition_);
    if (screen == nullptr) {
        screen = window_.screen();
    }
    const QMargins frame = Frame();
    PlacementRequest request{
        .workArea = screen->availableGeometry(),
        .frame = frame,
        .wantedPosition = wantedPosition_,
        .contentSize = contentSize_,
        .scrollBarExtent = 0,
        .rounded = screen->devicePixelRatio() != 1.0,
    };
    Placement placement = PlaceInWorkArea(request);
    if (placement.horizontalScrollBar || placement.verticalScrollBar) {
        // A scroll bar's breadth only matters, and is only asked for, where one is needed.
        request.scrollBarExtent = QScrollBar(Qt::Vertical).sizeHint().width();
        placement = PlaceInWorkArea(request);
    }
    if (placement.horizontalScrollBar || placement.verticalScrollBar) {
        MoveIntoScrollArea();
    }
    window_.setFixedSize(placement.clientSize);
    if (scrollArea_ != nullptr) {
        scrollArea_->setHorizontalScrollBarPolicy(
            placement.horizontalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        scrollArea_->setVerticalScrollBarPolicy(
            placement.verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        scrollArea_->setGeometry(window_.rect());
    }
    window_.move(placement.position);
    fittedFrame_ = frame;
    fittedScreen_ = screen;
}

QMargins WorkAreaFit::Frame() const {
    const QWindow* handle = window_.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

void WorkAreaFit::MoveIntoScrollArea() {
    if (scrollArea_ != nullptr) {
        return;
    }
    const QList<QWidget*> controls = window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const QPointer<QWidget> focus = window_.focusWidget();

    scrollArea_ = new QScrollArea(&window_);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);  // the controls keep their tab order alone
    auto* content = new QWidget;
    content->setFixedSize(contentSize_);
    scrollArea_->setWidget(content);
    // The window's own background shows through and is painted first, as before.
    scrollArea_->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // In the order they were made, which is the order they are drawn in; a control that
    // changes its parent is hidden, and the window's focus chain stays as it is.
    for (QWidget* control : controls) {
        if (control->isWindow()) {
            continue;
        }
        const bool hidden = control->isHidden();
        control->setParent(content);
        if (!hidden) {
            control->show();
        }
    }
    scrollArea_->show();
    if (focus != nullptr) {
        focus->setFocus();
    }

    // Whatever takes the focus, by Tab, by a screen reader or by the program, is scrolled
    // into view: all of it, where Qt's own would show a text box's cursor only.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
        if (now != nullptr && scrollArea_->widget()->isAncestorOf(now)) {
            Reveal(AreaOf(now));
        }
    });
    // So is what the window shows while it is open, such as the result or the message; the
    // events of every control pass here.
    qApp->installEventFilter(this);
}

bool WorkAreaFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        if (event->type() == QEvent::Show) {
            // Its controls have had their show events before it: from now on, a control
            // shown is one the user is to see.
            windowShown_ = true;
        }
        // Made (at Show, before it is mapped) or framed (Move): the frame may be known now,
        // or have changed. A move by the user leaves the frame as it is, and is kept; so is
        // a move to another screen.
        if ((event->type() == QEvent::Show || event->type() == QEvent::Move) &&
            Frame() != fittedFrame_ && window_.screen() == fittedScreen_) {
            Fit();
        }
        return false;
    }
    if (scrollArea_ != nullptr && windowShown_ && event->type() == QEvent::Show &&
        !event->spontaneous()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && scrollArea_->widget()->isAncestorOf(widget)) {
            // Once the handler that shows them is done, all of what it showed together.
            reveal_.start();
            shown_ |= AreaOf(widget);
        }
    }
    return false;
}

QRect WorkAreaFit::AreaOf(const QWidget* control) const {
    return {control->mapTo(scrollArea_->widget(), QPoint(0, 0)), control->size()};
}

void WorkAreaFit::Reveal(const QRect& area) {
    // Where it does not all fit, its left and its bottom stay in view: a line is read from
    // the left, and what a press brings stands below what was pressed.
    scrollArea_->ensureVisible(area.right(), area.top(), kRevealMargin, kRevealMargin);
    scrollArea_->ensureVisible(area.left(), area.bottom(), kRevealMargin, kRevealMargin);
}

void WorkAreaFit::RevealShown() {
    const QRect area = std::exchange(shown_, QRect());
    if (area.isNull()) {
        return;
    }
    if (keptInView_.isNull()) {
        Reveal(area);
        return;
    }
    // Both where they fit; where they do not, the part kept in view wins, and what was
    // shown is in view as far as it reaches below it.
    Reveal(area | keptInView_);
    Reveal(keptInView_);
}

}  // namespace

void ShowInsideWorkArea(QWidget& window, const QRect& keptInView) {
    // Placed before the native window is made, so that its place counts for the frame, as
    // Qt's move() does then; Windows reports the frame once the window is made, and it is
    // fitted again then, before it is mapped.
    auto* fit = new WorkAreaFit(window, keptInView);
    fit->Fit();
    window.show();
}

}  // namespace orvik::ui
