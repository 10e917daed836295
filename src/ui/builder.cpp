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

// The first of `wanted` that is installed. A font that names one installed family is
// matched at once, where a list of missing ones costs a font-configuration search for
// each name and each size; hasFamily() would cost such a search per missing name too.
QString FirstInstalledFamily(std::initializer_list<QString> wanted) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont FontOf(const QString& family, FontSize size) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(PointSize(size));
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

QWidget* CreateWidget(const ControlSpec& spec, QWidget* parent) {
    const QString text = QString::fromUtf8(spec.text == nullptr ? "" : spec.text);
    switch (spec.kind) {
        case ControlKind::Frame:
            return new FrameBox(text, parent);
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setText(text);
            if (spec.boxed) {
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
            return new Shape(spec.kind == ControlKind::Circle ? Shape::Outline::Circle
                                                              : Shape::Outline::Rectangle,
                             ToColor(spec.background.value_or(Rgb{255, 255, 255})),
                             ToColor(spec.foreground.value_or(Rgb{0, 0, 0})),
                             spec.fill == Fill::Opaque, parent);
        case ControlKind::Line:
            return new LineShape({Pixels(spec.left), Pixels(spec.top)},
                                 {Pixels(spec.width), Pixels(spec.height)},
                                 ToColor(spec.foreground.value_or(Rgb{0, 0, 0})), parent);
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

QWidget* BuildControl(const ControlSpec& spec, QWidget* parent) {
    QWidget* widget = CreateWidget(spec, parent);
    widget->setObjectName(QString::fromLatin1(spec.name));
    if (spec.kind != ControlKind::Line) {
        widget->setGeometry(Pixels(spec.left), Pixels(spec.top), Pixels(spec.width),
                            Pixels(spec.height));
    }
    if (spec.narrow) {
        widget->setFont(NarrowFont(spec.font));
    } else if (spec.font != FontSize::Default) {
        widget->setFont(WindowFont(spec.font));
    }
    if (spec.kind == ControlKind::Frame ||
        (spec.kind == ControlKind::Label && spec.fill == Fill::Opaque)) {
        widget->setAutoFillBackground(true);
        SetColour(widget, QPalette::Window, spec.background);
    }
    if (spec.kind == ControlKind::Label) {
        SetColour(widget, QPalette::WindowText, spec.foreground);
    }
    widget->setFocusPolicy(TakesFocus(spec.kind) ? Qt::StrongFocus : Qt::NoFocus);
    if (spec.accessibleName != nullptr) {
        widget->setAccessibleName(QString::fromUtf8(spec.accessibleName));
    } else if (spec.kind == ControlKind::Frame && spec.text != nullptr) {
        widget->setAccessibleName(QString::fromUtf8(spec.text));
    }
    return widget;
}

void BuildControls(std::span<const ControlSpec> controls, QWidget* parent) {
    std::for_each(controls.rbegin(), controls.rend(),
                  [parent](const ControlSpec& spec) { BuildControl(spec, parent); });
}

void SetTabOrder(QWidget* window, std::span<const FrameSpec> frames) {
    std::vector<std::pair<int, QWidget*>> chain;
    for (const FrameSpec& frame : frames) {
        for (const ControlSpec& spec : frame.controls) {
            // Controls not built yet join the chain when they are.
            auto* control = window->findChild<QWidget*>(QString::fromLatin1(spec.name));
            if (TakesFocus(spec.kind) && control != nullptr) {
                chain.emplace_back(spec.tabIndex, control);
            }
        }
    }
    std::ranges::sort(chain, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
    }
}

}  // namespace orvik::ui
