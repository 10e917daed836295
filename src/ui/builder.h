// Turns the layout tables into widgets.
#pragma once

#include <QFont>
#include <span>

#include "layout.h"

class QWidget;

namespace orvik::ui {

// The window's font (one family for every control) at one of its sizes.
[[nodiscard]] QFont WindowFont(FontSize size);

// The narrow cut of the same design, so that a number fits a small box.
[[nodiscard]] QFont NarrowFont(FontSize size);

// Creates the control that `layout` describes as a child of `parent`, with its name as
// object name, and its place, size, colours, font and text.
QWidget* BuildControl(const ControlLayout& layout, QWidget* parent);

// Creates `controls`, listed front to back, as children of `parent`. Qt draws later
// siblings over earlier ones, so the back-most is created first.
void BuildControls(std::span<const ControlLayout> controls, QWidget* parent);

// Chains the keyboard focus through the focusable controls below `window` in the order of
// their tab indices.
void SetTabOrder(QWidget* window, std::span<const FrameLayout> frames);

}  // namespace orvik::ui
