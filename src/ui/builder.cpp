#include "builder.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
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
    // Set, not left to inherit: a desktop theme's fonts for classes of controls (bold
    // buttons, underlined labels) would otherwise reach the controls through them.
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setUnderline(false);
    font.setOverline(false);
    font.setStrikeOut(false);
    font.setStretch(QFont::AnyStretch);  // as the family has it: the narrow cut stays narrow
    font.setCapitalization(QFont::MixedCase);
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    font.setWordSpacing(0);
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

QString Utf8(const char* text) {
    return QString::fromUtf8(text == nullptr ? "" : text);
}

void Place(QWidget* widget, const Box& box) {
    widget->setGeometry(Pixels(box.left), Pixels(box.top), Pixels(box.width), Pixels(box.height));
}

void SetFont(QWidget* widget, FontSize size, bool narrow = false) {
    if (narrow) {
        widget->setFont(NarrowFont(size));
    } else if (size != FontSize::Default) {
        widget->setFont(WindowFont(size));
    }
}

void SetAccessibleName(QWidget* widget, const char* name) {
    if (name != nullptr) {
        widget->setAccessibleName(QString::fromUtf8(name));
    }
}

// Each kind of row makes its own class of widget, with what the row gives: the one place
// where a kind meets its class. The kinds with a tab index take the focus (ChainFocus
// puts them in order).

QWidget* Make(const LabelLayout& layout, QWidget* parent) {
    QLabel* label = layout.announced ? new MessageLabel(parent) : new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(Utf8(layout.text));
    if (layout.boxed) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    label->setWordWrap(layout.wrapped);
    Place(label, layout.box);
    SetFont(label, layout.font);
    if (layout.fill == Fill::Opaque) {
        label->setAutoFillBackground(true);
        SetColour(label, QPalette::Window, layout.background);
    }
    SetColour(label, QPalette::WindowText, layout.textColour);
    SetAccessibleName(label, layout.accessibleName);
    return label;
}

QWidget* Make(const TextBoxLayout& layout, QWidget* parent) {
    auto* box = new TextBox(parent);
    box->setMaxLength(kFieldCapacity);
    Place(box, layout.box);
    SetFont(box, layout.font, layout.narrow);
    box->setFocusPolicy(Qt::StrongFocus);
    SetAccessibleName(box, layout.accessibleName);
    return box;
}

QWidget* Make(const ButtonLayout& layout, QWidget* parent) {
    auto* button = new PushButton(Utf8(layout.text), parent);
    Place(button, layout.box);
    SetFont(button, layout.font);
    button->setFocusPolicy(Qt::StrongFocus);
    SetAccessibleName(button, layout.accessibleName);
    return button;
}

QWidget* Make(const ShapeLayout& layout, QWidget* parent) {
    auto* shape = new Shape(layout.outline, ToColor(layout.fillColour), ToColor(layout.border),
                            layout.fill == Fill::Opaque, parent);
    Place(shape, layout.box);
    return shape;
}

QWidget* Make(const LineLayout& layout, QWidget* parent) {
    // Places itself, in the box between its ends.
    return new LineShape(QPoint{Pixels(layout.x1), Pixels(layout.y1)},
                         QPoint{Pixels(layout.x2), Pixels(layout.y2)}, ToColor(layout.colour),
                         parent);
}

QWidget* Make(const CheckBoxLayout& layout, QWidget* parent) {
    auto* checkBox = new QCheckBox(Utf8(layout.text), parent);
    Place(checkBox, layout.box);
    SetFont(checkBox, layout.font);
    checkBox->setFocusPolicy(Qt::StrongFocus);
    SetAccessibleName(checkBox, layout.accessibleName);
    return checkBox;
}

QWidget* Make(const PictureLayout& layout, QWidget* parent) {
    auto* logo = new Logo(parent);
    Place(logo, layout.box);
    SetAccessibleName(logo, layout.accessibleName);
    return logo;
}

// A row hidden at start is hidden. Any other widget made in a parent that is already on
// screen is shown, for it would stay hidden unless shown; one made in a hidden parent
// appears with it.
void ShowAsAtStart(QWidget* widget, bool hiddenAtStart, const QWidget* parent) {
    if (hiddenAtStart) {
        widget->hide();
    } else if (parent->isVisible()) {
        widget->show();
    }
}

QWidget* BuildControl(const ControlLayout& control, QWidget* parent) {
    QWidget* widget =
        std::visit([parent](const auto& kind) { return Make(kind, parent); }, control.kind);
    widget->setObjectName(QString::fromLatin1(control.name));
    ShowAsAtStart(widget, control.hiddenAtStart, parent);
    return widget;
}

FrameBox* BuildFrameBox(const FrameLayout& layout, QWidget* window) {
    auto* box = new FrameBox(Utf8(layout.caption), window);
    box->setObjectName(QString::fromLatin1(layout.name));
    Place(box, layout.box);
    box->setAutoFillBackground(true);
    SetColour(box, QPalette::Window, layout.background);
    SetAccessibleName(box,
                      layout.accessibleName != nullptr ? layout.accessibleName : layout.caption);
    ShowAsAtStart(box, layout.hiddenAtStart, window);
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

QWidget* WithOwnLook(QWidget* window) {
    window->setPalette(window->style()->standardPalette());
    window->setFont(WindowFont(FontSize::Default));
    return window;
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
        frames_[i].box = BuildFrameBox(frames[i], window);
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

QWidget* BuiltControls::Made(std::string_view name) const {
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
        if (layouts_[i].name == name) {
            return frames_[i].box;
        }
        const std::span<const ControlLayout> controls = layouts_[i].controls;
        for (std::size_t row = 0; row < controls.size(); ++row) {
            if (controls[row].name != name) {
                continue;
            }
            if (frames_[i].controls.empty()) {
                qFatal("The control \"%.*s\" is asked for before its frame %s is built",
                       static_cast<int>(name.size()), name.data(), layouts_[i].name);
            }
            return frames_[i].controls[row];
        }
    }
    qFatal("No row of the layout tables is named \"%.*s\"", static_cast<int>(name.size()),
           name.data());
}

void BuiltControls::NotOfClass(std::string_view name, const QWidget* widget,
                               const QMetaObject& wanted) {
    qFatal("The row \"%.*s\" makes a %s, not a %s", static_cast<int>(name.size()), name.data(),
           widget->metaObject()->className(), wanted.className());
}

std::vector<FrameBox*> BuiltControls::FrameBoxes(Build when) const {
    std::vector<FrameBox*> boxes;
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
        if (layouts_[i].build == when) {
            boxes.push_back(frames_[i].box);
        }
    }
    return boxes;
}

void BuiltControls::ChainFocus() const {
    std::vector<std::pair<int, QWidget*>> chain;
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
        const std::span<const ControlLayout> controls = layouts_[i].controls;
        // Controls not built yet join the chain when they are.
        for (std::size_t row = 0; row < frames_[i].controls.size(); ++row) {
            if (const std::optional<int> tabIndex = TabIndex(controls[row])) {
                chain.emplace_back(*tabIndex, frames_[i].controls[row]);
            }
        }
    }
    std::ranges::sort(chain, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
    }
}

}  // namespace orvik::ui
