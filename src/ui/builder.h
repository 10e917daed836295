// Turns the layout tables into widgets.
#pragma once

#include <QFont>
#include <QMetaObject>
#include <QStringList>
#include <QWidget>
#include <span>
#include <string_view>
#include <vector>

#include "layout.h"

namespace orvik::ui {

class FrameBox;

// The window's font (one family for every control) at one of its sizes: the first of
// WindowFontFamilies() installed as an outline font, else the system's font.
[[nodiscard]] QFont WindowFont(FontSize size);
[[nodiscard]] QStringList WindowFontFamilies();
// Whether one of WindowFontFamilies() is installed as an outline font.
[[nodiscard]] bool HasWindowFontFamily();

// `window` with its own colours and fonts, which are part of the device picture: a dark
// desktop theme or a large application font must not reach them.
QWidget* WithOwnLook(QWidget* window);

// The narrow cut of the same design, so that a number fits a small box.
[[nodiscard]] QFont NarrowFont(FontSize size);

// The widgets made from a window's frame tables: each frame's box, made at once, and its
// controls, made when the frame's table says; each as the class its kind of row makes, in
// its place, hidden where its row says it is hidden at start. The window owns them all.
class BuiltControls {
public:
    // Makes the frame boxes of `frames` (listed front to back) on `window` and the controls
    // of the frames built at start.
    BuiltControls(std::span<const FrameLayout> frames, QWidget* window);

    // Makes the controls of the frames built at `when`, unless they are made already, and
    // chains the keyboard focus through all controls made so far in tab-index order.
    void BuildFrames(Build when);

    // The frame or control of the row named `name`, as the `Widget` its row made. A name no
    // row has, a control of a frame not built yet, or one of another class is a mistake in
    // the program: it ends at once with a message that names the row.
    template <typename Widget>
    [[nodiscard]] Widget* Get(std::string_view name) const {
        QWidget* widget = Made(name);
        auto* made = qobject_cast<Widget*>(widget);
        if (made == nullptr) {
            NotOfClass(name, widget, Widget::staticMetaObject);
        }
        return made;
    }

    // The boxes of the frames built at `when`, front to back.
    [[nodiscard]] std::vector<FrameBox*> FrameBoxes(Build when) const;

private:
    [[nodiscard]] QWidget* Made(std::string_view name) const;
    [[noreturn]] static void NotOfClass(std::string_view name, const QWidget* widget,
                                        const QMetaObject& wanted);
    void ChainFocus() const;

    struct Frame {
        FrameBox* box = nullptr;
        std::vector<QWidget*> controls;  // in the table's order; empty until built
    };
    std::span<const FrameLayout> layouts_;
    std::vector<Frame> frames_;  // in the order of `layouts_`
};

}  // namespace orvik::ui
