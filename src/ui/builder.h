// Turns the layout tables into widgets.
#pragma once

#include <QFont>
#include <QStringList>
#include <span>
#include <type_traits>
#include <vector>

#include "layout.h"

class QLabel;
class QPushButton;
class QWidget;

namespace orvik::ui {

class FrameBox;
class LineShape;
class Logo;
class Shape;
class TextBox;
class PushButton;

// The window's font (one family for every control) at one of its sizes: the first of
// WindowFontFamilies() installed as an outline font, else the system's font.
[[nodiscard]] QFont WindowFont(FontSize size);
[[nodiscard]] QStringList WindowFontFamilies();
// Whether one of WindowFontFamilies() is installed as an outline font.
[[nodiscard]] bool HasWindowFontFamily();

// The narrow cut of the same design, so that a number fits a small box.
[[nodiscard]] QFont NarrowFont(FontSize size);

// The class the builder makes for each kind of control.
template <ControlKind Kind>
constexpr auto WidgetTypeFor() {
    using enum ControlKind;
    if constexpr (Kind == Frame) {
        return std::type_identity<FrameBox>{};
    } else if constexpr (Kind == Label) {
        return std::type_identity<QLabel>{};  // a MessageLabel where the table says it is announced
    } else if constexpr (Kind == TextBox) {
        return std::type_identity<orvik::ui::TextBox>{};
    } else if constexpr (Kind == Button) {
        return std::type_identity<PushButton>{};
    } else if constexpr (Kind == Rectangle || Kind == Circle) {
        return std::type_identity<Shape>{};
    } else if constexpr (Kind == Line) {
        return std::type_identity<LineShape>{};
    } else {
        static_assert(Kind == Picture);
        return std::type_identity<Logo>{};
    }
}
template <ControlKind Kind>
using WidgetOf = typename decltype(WidgetTypeFor<Kind>())::type;

// The widgets made from a window's frame tables: each frame's box, made at once, and its
// controls, made when the frame's table says. Each is handed back as the class the
// builder makes for its kind; the window owns them all.
class BuiltControls {
public:
    // Makes the frame boxes of `frames` (listed front to back) on `window` and the controls
    // of the frames built at start.
    BuiltControls(std::span<const FrameLayout> frames, QWidget* window);

    // Makes the controls of the frames built at `when`, unless they are made already, and
    // chains the keyboard focus through all controls made so far in tab-index order.
    void BuildFrames(Build when);

    [[nodiscard]] FrameBox* operator[](FrameRow row) const;
    // The row's control; its frame's controls must be built.
    template <ControlKind Kind>
    [[nodiscard]] WidgetOf<Kind>* operator[](ControlRow<Kind> row) const {
        // Made from a row of this kind, so of this class: the builder makes WidgetOf<kind>.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
        return static_cast<WidgetOf<Kind>*>(Control(row.frame, row.row));
    }

private:
    [[nodiscard]] QWidget* Control(std::size_t frame, std::size_t row) const;
    void ChainFocus() const;

    struct Frame {
        FrameBox* box = nullptr;
        std::vector<QWidget*> controls;  // in the table's order; empty until built
    };
    std::span<const FrameLayout> layouts_;
    std::vector<Frame> frames_;  // in the order of `layouts_`
};

}  // namespace orvik::ui
