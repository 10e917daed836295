#include "builder.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "controls.h"

namespace orvik::ui {

namespace {

QColor ToColor(Rgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

// The first of `wanted` that is installed as an outline font, if any. A font that names one
// installed family is matched at once, where a list of missing ones costs a
// font-configuration search for each name and each size; hasFamily() would cost such a
// search per missing name too. Bitmap fonts are passed over: Windows' "MS Sans Serif" is
// one, drawn in a few sizes only and, under Wine, with glyphs missing.
std::optional<QString> InstalledFamily(const QStringList& wanted) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive) && QFontDatabase::isScalable(family)) {
            return family;
        }
    }
    return std::nullopt;
}

// The first of `wanted` that is installed, else the system's font.
QString FirstInstalledFamily(const QStringList& wanted) {
    return InstalledFamily(wanted).value_or(
        QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

QFont FontOf(const QString& family, FontSize size) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(PointSize(size));
#ifdef Q_OS_WIN
    // Vertical hinting has Qt draw with DirectWrite instead of GDI, whose hinting drops thin
    // stems at 8 pt under Wine ("D P-Schalter" for "DIP-Schalter").
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return font;
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const std::optional<Rgb>& rgb) {
    if (rgb) {
        QPalette palette = widget->palette();
        palette.setColor(role, ToColor(*rgb));
        widget->setPalette(palette);
    }
}

// Makes the class WidgetOf<kind> names for the control's kind.
QWidget* CreateWidget(const ControlLayout& layout, QWidget* parent) {
    const QString text = QString::fromUtf8(layout.text == nullptr ? "" : layout.text);
    switch (layout.kind) {
        case ControlKind::Frame:
            return new WidgetOf<ControlKind::Frame>(text, parent);
        case ControlKind::Label: {
            WidgetOf<ControlKind::Label>* label =
                layout.announced ? new MessageLabel(parent) : new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setText(text);
            if (layout.boxed) {
                label->setFrameStyle(QFrame::Box | QFrame::Plain);
            }
            return label;
        }
        case ControlKind::TextBox:
            return new WidgetOf<ControlKind::TextBox>(text, parent);
        case ControlKind::Button:
            return new WidgetOf<ControlKind::Button>(text, parent);
        case ControlKind::Rectangle:
        case ControlKind::Circle:
            static_assert(std::is_same_v<WidgetOf<ControlKind::Rectangle>, Shape>);
            static_assert(std::is_same_v<WidgetOf<ControlKind::Circle>, Shape>);
            return new Shape(layout.kind == ControlKind::Circle ? Shape::Outline::Circle
                                                                : Shape::Outline::Rectangle,
                             ToColor(layout.background.value_or(Rgb{255, 255, 255})),
                             ToColor(layout.foreground.value_or(Rgb{0, 0, 0})),
                             layout.fill == Fill::Opaque, parent);
        case ControlKind::Line:
            return new WidgetOf<ControlKind::Line>(
                QPoint{Pixels(layout.left), Pixels(layout.top)},
                QPoint{Pixels(layout.width), Pixels(layout.height)},
                ToColor(layout.foreground.value_or(Rgb{0, 0, 0})), parent);
        case ControlKind::Picture:
            return new WidgetOf<ControlKind::Picture>(parent);
    }
    return nullptr;
}

// Gives `widget`, made for `layout` as a child of `parent`, its name as object name, and
// its place, size, colours, font and text.
void Configure(QWidget* widget, const ControlLayout& layout, const QWidget* parent) {
    widget->setObjectName(QString::fromLatin1(layout.name));
    if (layout.kind != ControlKind::Line) {
        widget->setGeometry(Pixels(layout.left), Pixels(layout.top), Pixels(layout.width),
                            Pixels(layout.height));
    }
    if (layout.narrow) {
        widget->setFont(NarrowFont(layout.font));
    } else if (layout.font != FontSize::Default) {
        widget->setFont(WindowFont(layout.font));
    }
    if (layout.kind == ControlKind::Frame ||
        (layout.kind == ControlKind::Label && layout.fill == Fill::Opaque)) {
        widget->setAutoFillBackground(true);
        SetColour(widget, QPalette::Window, layout.background);
    }
    if (layout.kind == ControlKind::Label) {
        SetColour(widget, QPalette::WindowText, layout.foreground);
    }
    widget->setFocusPolicy(TakesFocus(layout.kind) ? Qt::StrongFocus : Qt::NoFocus);
    // A child made in a parent that is already on screen stays hidden unless shown; one
    // made in a hidden parent appears with it.
    if (parent->isVisible()) {
        widget->show();
    }
    if (layout.accessibleName != nullptr) {
        widget->setAccessibleName(QString::fromUtf8(layout.accessibleName));
    } else if (layout.kind == ControlKind::Frame && layout.text != nullptr) {
        widget->setAccessibleName(QString::fromUtf8(layout.text));
    }
}

QWidget* BuildControl(const ControlLayout& layout, QWidget* parent) {
    QWidget* widget = CreateWidget(layout, parent);
    Configure(widget, layout, parent);
    return widget;
}

FrameBox* BuildFrameBox(const ControlLayout& layout, QWidget* window) {
    auto* box = new WidgetOf<ControlKind::Frame>(
        QString::fromUtf8(layout.text == nullptr ? "" : layout.text), window);
    Configure(box, layout, window);
    return box;
}

}  // namespace

QStringList WindowFontFamilies() {
    // "MS Sans Serif" where it exists; its metric twins otherwise. Wider fallbacks such as
    // DejaVu Sans would cut captions off.
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
}

bool HasWindowFontFamily() {
    return InstalledFamily(WindowFontFamilies()).has_value();
}

QFont WindowFont(FontSize size) {
    static const QString family = FirstInstalledFamily(WindowFontFamilies());
    return FontOf(family, size);
}

QFont NarrowFont(FontSize size) {
    // The resistance box is 65 pixels wide: "273.6218" at 12 pt needs 67 in Arial, but 55
    // in its narrow cut, which leaves room for the frame. A number shown without its
    // first digit would be worse than a narrower face.
    static const QString family = FirstInstalledFamily(
        {QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
         QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
         QStringLiteral("Liberation Sans")});
    return FontOf(family, size);
}

BuiltControls::BuiltControls(std::span<const FrameLayout> frames, QWidget* window)
    : layouts_(frames), frames_(frames.size()) {
    // Qt draws later siblings over earlier ones, so the back-most is made first.
    for (std::size_t i = frames.size(); i-- > 0;) {
        frames_[i].box = BuildFrameBox(frames[i].frame, window);
    }
    BuildFrames(Build::AtStart);
}

void BuiltControls::BuildFrames(Build when) {
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
        const std::span<const ControlLayout> controls = layouts_[i].controls;
        std::vector<QWidget*>& built = frames_[i].controls;
        if (layouts_[i].build != when || !built.empty()) {
            continue;
        }
        built.resize(controls.size());
        for (std::size_t row = controls.size(); row-- > 0;) {
            built[row] = BuildControl(controls[row], frames_[i].box);
        }
    }
    ChainFocus();
}

FrameBox* BuiltControls::operator[](FrameRow row) const {
    return frames_[row.frame].box;
}

QWidget* BuiltControls::Control(std::size_t frame, std::size_t row) const {
    Q_ASSERT_X(row < frames_[frame].controls.size(), "BuiltControls", "frame not built yet");
    return frames_[frame].controls[row];
}

void BuiltControls::ChainFocus() const {
    std::vector<std::pair<int, QWidget*>> chain;
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
        const std::span<const ControlLayout> controls = layouts_[i].controls;
        // Controls not built yet join the chain when they are.
        for (std::size_t row = 0; row < frames_[i].controls.size(); ++row) {
            if (TakesFocus(controls[row].kind)) {
                chain.emplace_back(controls[row].tabIndex, frames_[i].controls[row]);
            }
        }
    }
    std::ranges::sort(chain, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
    }
}

}  // namespace orvik::ui
