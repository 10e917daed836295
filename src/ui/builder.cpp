#include "builder.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "controls.h"

namespace orvik::ui {

namespace {

QColor ToColor(Rgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

// The point sizes of the window's fonts.
constexpr double PointSize(FontSize size) {
    switch (size) {
        case FontSize::Medium:
            return 12.0;
        case FontSize::Large:
            return 13.5;
        case FontSize::Default:
            break;
    }
    return 8.0;
}

// The first of `wanted` that is installed as an outline font. A font that names one
// installed family is matched at once, where a list of missing ones costs a
// font-configuration search for each name and each size; hasFamily() would cost such a
// search per missing name too. Bitmap fonts are passed over: Windows' "MS Sans Serif" is
// one, drawn in a few sizes only and, under Wine, with glyphs missing.
QString FirstInstalledFamily(std::initializer_list<QString> wanted) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive) && QFontDatabase::isScalable(family)) {
            return family;
        }
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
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

bool TakesFocus(ControlKind kind) {
    return kind == ControlKind::TextBox || kind == ControlKind::Button ||
           kind == ControlKind::Picture;
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const std::optional<Rgb>& rgb) {
    if (rgb) {
        QPalette palette = widget->palette();
        palette.setColor(role, ToColor(*rgb));
        widget->setPalette(palette);
    }
}

QWidget* CreateWidget(const ControlLayout& layout, QWidget* parent) {
    const QString text = QString::fromUtf8(layout.text == nullptr ? "" : layout.text);
    switch (layout.kind) {
        case ControlKind::Frame:
            return new FrameBox(text, parent);
        case ControlKind::Label: {
            auto* label = layout.announced ? new MessageLabel(parent) : new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setText(text);
            if (layout.boxed) {
                label->setFrameStyle(QFrame::Box | QFrame::Plain);
            }
            return label;
        }
        case ControlKind::TextBox:
            return new TextBox(text, parent);
        case ControlKind::Button: {
            auto* button = new QPushButton(text, parent);
            button->setAutoDefault(false);
            return button;
        }
        case ControlKind::Rectangle:
        case ControlKind::Circle:
            return new Shape(layout.kind == ControlKind::Circle ? Shape::Outline::Circle
                                                                : Shape::Outline::Rectangle,
                             ToColor(layout.background.value_or(Rgb{255, 255, 255})),
                             ToColor(layout.foreground.value_or(Rgb{0, 0, 0})),
                             layout.fill == Fill::Opaque, parent);
        case ControlKind::Line:
            return new LineShape({Pixels(layout.left), Pixels(layout.top)},
                                 {Pixels(layout.width), Pixels(layout.height)},
                                 ToColor(layout.foreground.value_or(Rgb{0, 0, 0})), parent);
        case ControlKind::Picture:
            return new Logo(parent);
    }
    return nullptr;
}

}  // namespace

QFont WindowFont(FontSize size) {
    // "MS Sans Serif" where it exists; its metric twins otherwise. Wider fallbacks such as
    // DejaVu Sans would cut captions off.
    static const QString family = FirstInstalledFamily(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
         QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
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

QWidget* BuildControl(const ControlLayout& layout, QWidget* parent) {
    QWidget* widget = CreateWidget(layout, parent);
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
    return widget;
}

void BuildControls(std::span<const ControlLayout> controls, QWidget* parent) {
    std::for_each(controls.rbegin(), controls.rend(),
                  [parent](const ControlLayout& layout) { BuildControl(layout, parent); });
}

void SetTabOrder(QWidget* window, std::span<const FrameLayout> frames) {
    std::vector<std::pair<int, QWidget*>> chain;
    for (const FrameLayout& frame : frames) {
        for (const ControlLayout& layout : frame.controls) {
            // Controls not built yet join the chain when they are.
            auto* widget = window->findChild<QWidget*>(QString::fromLatin1(layout.name));
            if (TakesFocus(layout.kind) && widget != nullptr) {
                chain.emplace_back(layout.tabIndex, widget);
            }
        }
    }
    std::ranges::sort(chain, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
    }
}

}  // namespace orvik::ui
