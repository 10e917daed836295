// The window as drawn, pixel for pixel, against reference pictures kept in tests/pictures/:
// at start, with the range message, with three results, and each of these again under a
// dark desktop theme, set before the window opens or switched on while it is open, which
// must change nothing; and under a desktop that asks for high contrast, at start and with
// a result.
//
// Runs on Qt's offscreen platform with a font configuration of its own that knows only
// Debian's Liberation fonts (tests/pictures/fonts.conf.in), and without the desktop's
// scaling and font settings, so that nothing installed or set elsewhere reaches the
// pictures. On a difference the window as drawn and a picture of the differences are
// written to the build's tests/picture_differences/, and the failure names both files.
// `scripts/renew-pictures` writes the references anew when the drawing is meant to change; look at
// every picture it changes before committing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QStyleHints>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "application.h"
#include "form1.h"
#include "layout.h"

namespace orvik::ui {
namespace {

// A state of the window and the temperatures typed to reach it, each followed by "o.k.".
struct WindowState {
    const char* picture;  // file name in tests/pictures/, without ".png"
    std::vector<const char*> temperatures;
};
// One picture for each look of the window: no steps shown, the message, and a result with
// the knobs in three settings (SW1 down only; every switch up but SW4; all four down).
const std::array kStates{
    WindowState{"at-start", {}},       WindowState{"after-500", {"500"}},
    WindowState{"after-100", {"100"}}, WindowState{"after-minus-200", {"-200"}},
    WindowState{"after-478", {"478"}},
};

void PrintTo(const WindowState& state, std::ostream* out) {
    *out << state.picture;
}

// A state of the window "Gerät prüfen", opened by "Gerät prüfen …": the switches set down
// by Space (1 to 4) and the resistance typed, then "o.k.".
struct DeviceCheckState {
    const char* picture;
    std::vector<int> switchesDown;
    const char* resistance;  // none: nothing typed
};
// At start; a span with an answer and its note; the message.
const std::array kDeviceCheckStates{
    DeviceCheckState{"device-check-at-start", {}, nullptr},
    DeviceCheckState{"device-check-280-ohm", {2, 3}, "280,98"},
    DeviceCheckState{"device-check-message", {1, 2, 3, 4}, "abc"},
};

void PrintTo(const DeviceCheckState& state, std::ostream* out) {
    *out << state.picture;
}

// The desktop the window is drawn on: a plain one, one with a dark theme from the start,
// one switched to the dark theme while the window is open, and one that asks for high
// contrast (GNOME's high-contrast theme named in GTK_THEME), which has pictures of its own.
enum class Desktop : std::uint8_t { Plain, DarkTheme, DarkThemeLater, HighContrast };
const char* Suffix(Desktop desktop) {
    switch (desktop) {
        case Desktop::HighContrast:
            return "-high-contrast";
        case Desktop::DarkTheme:
            return "-dark-theme";
        case Desktop::DarkThemeLater:
            return "-dark-theme-later";
        case Desktop::Plain:
            break;
    }
    return "";
}
void PrintTo(Desktop desktop, std::ostream* out) {
    *out << (desktop == Desktop::Plain          ? "plain desktop"
             : desktop == Desktop::DarkTheme    ? "dark theme from the start"
             : desktop == Desktop::HighContrast ? "high contrast asked for"
                                                : "dark theme switched on while open");
}

// The differences of two pictures, and a picture of them: differing pixels in magenta, the
// rest of the expected picture faded, on a canvas as large as both.
struct Comparison {
    int differingPixels = 0;
    QRect differingArea;
    QImage differences;
};

Comparison Compare(const QImage& expected, const QImage& actual) {
    const QSize canvas = expected.size().expandedTo(actual.size());
    Comparison result;
    result.differences = QImage(canvas, QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const bool inExpected = expected.rect().contains(x, y);
            const bool inActual = actual.rect().contains(x, y);
            if (inExpected && inActual && expected.pixel(x, y) == actual.pixel(x, y)) {
                const int grey = qGray(expected.pixel(x, y));
                const int faded = 255 - (255 - grey) / 4;
                result.differences.setPixel(x, y, qRgb(faded, faded, faded));
                continue;
            }
            ++result.differingPixels;
            result.differingArea |= QRect(x, y, 1, 1);
            result.differences.setPixel(x, y, qRgb(255, 0, 255));
        }
    }
    return result;
}

// Writes `picture` as PNG, with a palette where it has no more than 256 colours (which
// keeps the file small) and read back to the same pixels.
bool SaveExactly(const QImage& picture, const QString& path) {
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::AvoidDither);
    const bool palettedIsExact = indexed.convertToFormat(QImage::Format_RGB32) == picture;
    return (palettedIsExact ? indexed : picture).save(path, "PNG", 0) &&
           QImage(path).convertToFormat(QImage::Format_RGB32) == picture;
}

// What a dark desktop theme hands a Qt program, as the platform themes of KDE and GNOME do:
// a dark palette and another font for the whole application, and palettes and fonts of
// their own for classes of controls (here bold italic ones, in a third family). The window
// keeps its own colours and fonts, which are part of the device picture. Put back when the
// test ends.
class DarkDesktopTheme {
public:
    DarkDesktopTheme() : palette_(QApplication::palette()), font_(QApplication::font()) {
        QPalette dark;
        for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base,
                                QPalette::AlternateBase, QPalette::ToolTipBase}) {
            dark.setColor(role, QColor(35, 38, 41));
        }
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                                QPalette::ToolTipText, QPalette::BrightText}) {
            dark.setColor(role, QColor(239, 240, 241));
        }
        dark.setColor(QPalette::Light, QColor(70, 74, 79));
        dark.setColor(QPalette::Midlight, QColor(55, 59, 63));
        dark.setColor(QPalette::Mid, QColor(28, 30, 32));
        dark.setColor(QPalette::Dark, QColor(17, 18, 19));
        dark.setColor(QPalette::Shadow, QColor(0, 0, 0));
        dark.setColor(QPalette::Highlight, QColor(61, 174, 233));
        dark.setColor(QPalette::HighlightedText, QColor(252, 252, 252));
        dark.setColor(QPalette::PlaceholderText, QColor(161, 169, 177));
        QApplication::setPalette(dark);
        QApplication::setFont(QFont(QStringLiteral("Liberation Serif"), 14));

        QPalette darker = dark;
        darker.setColor(QPalette::Base, QColor(20, 22, 24));
        darker.setColor(QPalette::Button, QColor(49, 54, 59));
        QFont emphasised(QStringLiteral("Liberation Mono"), 11);
        emphasised.setBold(true);
        emphasised.setItalic(true);
        emphasised.setUnderline(true);
        for (const char* controls : kControlClasses) {
            classLooks_.push_back({QApplication::palette(controls), QApplication::font(controls)});
            QApplication::setPalette(darker, controls);
            QApplication::setFont(emphasised, controls);
        }
    }
    ~DarkDesktopTheme() {
        QApplication::setPalette(palette_);
        QApplication::setFont(font_);
        for (std::size_t i = 0; i < classLooks_.size(); ++i) {
            QApplication::setPalette(classLooks_[i].palette, kControlClasses[i]);
            QApplication::setFont(classLooks_[i].font, kControlClasses[i]);
        }
    }
    DarkDesktopTheme(const DarkDesktopTheme&) = delete;
    DarkDesktopTheme& operator=(const DarkDesktopTheme&) = delete;
    DarkDesktopTheme(DarkDesktopTheme&&) = delete;
    DarkDesktopTheme& operator=(DarkDesktopTheme&&) = delete;

private:
    // The classes of controls Qt gives a platform theme's own palettes and fonts to, of
    // those the window is made of.
    static constexpr std::array kControlClasses{"QAbstractButton", "QPushButton", "QLabel",
                                                "QLineEdit"};
    struct Look {
        QPalette palette;
        QFont font;
    };
    QPalette palette_;
    QFont font_;
    std::vector<Look> classLooks_;
};

template <typename State>
class PictureTest : public ::testing::TestWithParam<std::tuple<State, Desktop>> {
protected:
    static void SetUpTestSuite() {
        // The caret in the field is drawn steadily, not blinking, so that the picture does
        // not depend on when it is taken.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    void SetUp() override {
        // The pictures hold only with the test's own fonts (main() names them); anything else
        // would show as a difference in every text. Qt adds three generic names of its own.
        QStringList families = QFontDatabase::families();
        for (const char* generic : {"Monospace", "Sans Serif", "Serif"}) {
            families.removeAll(QString::fromLatin1(generic));
        }
        ASSERT_EQ(families.join(QStringLiteral(", ")).toStdString(),
                  "Liberation Mono, Liberation Sans, Liberation Sans Narrow, Liberation Serif")
            << "the fonts of " ORVIK_PICTURE_FONTS " are not the only ones";
        const Desktop desktop = std::get<Desktop>(this->GetParam());
        if (desktop == Desktop::DarkTheme) {
            theme_ = std::make_unique<DarkDesktopTheme>();
        }
        if (desktop == Desktop::HighContrast) {
            qputenv("GTK_THEME", "HighContrast");
        }
        form_ = std::make_unique<Form1>(QLocale(QLocale::German, QLocale::Germany));
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        if (desktop == Desktop::DarkThemeLater) {
            theme_ = std::make_unique<DarkDesktopTheme>();
        }
    }
    void TearDown() override {
        form_.reset();
        theme_.reset();
        qunsetenv("GTK_THEME");
    }

    template <typename T = QWidget>
    T* Find(const char* name) const {
        T* widget = form_->findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            throw std::runtime_error(std::string("no control ") + name);
        }
        return widget;
    }
    // What a user does: click into the field, select what is there, type, click "o.k.".
    void Enter(const char* temperature) const {
        auto* field = Find<QLineEdit>("Text1");
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(temperature));
        QTest::mouseClick(Find<QPushButton>("Command1"), Qt::LeftButton);
    }

    std::unique_ptr<DarkDesktopTheme> theme_;
    std::unique_ptr<Form1> form_;
};
using WindowPictureTest = PictureTest<WindowState>;
using DeviceCheckPictureTest = PictureTest<DeviceCheckState>;

// `actual`, the window as drawn, against the reference picture `picture`.
void ExpectReferencePicture(const QImage& actual, const char* picture, Desktop desktop) {
    // High contrast has pictures of its own; the dark theme is held to the plain ones.
    const QString name =
        QString::fromLatin1(picture) +
        (desktop == Desktop::HighContrast ? QString::fromLatin1(Suffix(desktop)) : QString());

    // scripts/renew-pictures: write the reference instead of comparing with it.
    if (const QString renew = qEnvironmentVariable("ORVIK_RENEW_PICTURES"); !renew.isEmpty()) {
        if (desktop != Desktop::Plain && desktop != Desktop::HighContrast) {
            GTEST_SKIP() << "the dark theme is held to the plain desktop's pictures";
        }
        const QString path = QDir(renew).filePath(name + QStringLiteral(".png"));
        ASSERT_TRUE(SaveExactly(actual, path)) << path.toStdString();
        GTEST_SKIP() << "wrote " << path.toStdString();
    }

    const QString references = QStringLiteral(ORVIK_REFERENCE_PICTURES);
    const QString referencePath = QDir(references).filePath(name + QStringLiteral(".png"));
    const QImage expected = QImage(referencePath).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no reference picture " << referencePath.toStdString();
    if (expected == actual) {
        return;
    }
    const Comparison comparison = Compare(expected, actual);
    const QString output = QStringLiteral(ORVIK_PICTURE_DIFFERENCES);
    ASSERT_TRUE(QDir().mkpath(output));
    const QString stem =
        QDir(output).filePath(QString::fromLatin1(picture) + QString::fromLatin1(Suffix(desktop)));
    const QString actualPath = stem + QStringLiteral(".png");
    const QString differencesPath = stem + QStringLiteral(".differences.png");
    ASSERT_TRUE(actual.save(actualPath, "PNG"));
    ASSERT_TRUE(comparison.differences.save(differencesPath, "PNG"));
    const QRect& area = comparison.differingArea;
    ADD_FAILURE() << "the window is drawn differently from " << referencePath.toStdString() << ": "
                  << actual.width() << " x " << actual.height() << " pixels against "
                  << expected.width() << " x " << expected.height() << ", "
                  << comparison.differingPixels << " pixels differ, between (" << area.left()
                  << ", " << area.top() << ") and (" << area.right() << ", " << area.bottom()
                  << ").\n  drawn now:   " << actualPath.toStdString()
                  << "\n  differences: " << differencesPath.toStdString()
                  << " (magenta)\n  If the change is meant: scripts/renew-pictures, then look "
                     "at each changed picture before committing it.";
}

TEST_P(WindowPictureTest, LooksAsItsReferencePicture) {
    const auto& [state, desktop] = GetParam();
    for (const char* temperature : state.temperatures) {
        Enter(temperature);
    }
    ExpectReferencePicture(form_->grab().toImage().convertToFormat(QImage::Format_RGB32),
                           state.picture, desktop);
}

TEST_P(DeviceCheckPictureTest, LooksAsItsReferencePicture) {
    const auto& [state, desktop] = GetParam();
    QTest::mouseClick(Find<QPushButton>("Command3"), Qt::LeftButton);
    QWidget* window = form_->DeviceCheck();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [window] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
    for (const int number : state.switchesDown) {
        QWidget* box = Find(kSwitchCheckBoxes.at(static_cast<std::size_t>(number - 1)));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    if (state.resistance != nullptr) {
        auto* field = Find<QLineEdit>("ResistanceText");
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, QString::fromLatin1(state.resistance));
        QTest::mouseClick(Find<QPushButton>("ResistanceOk"), Qt::LeftButton);
    }
    ExpectReferencePicture(window->grab().toImage().convertToFormat(QImage::Format_RGB32),
                           state.picture, desktop);
}

template <typename Test>
std::string TestName(const ::testing::TestParamInfo<typename Test::ParamType>& info) {
    const auto& [state, desktop] = info.param;
    std::string name = state.picture;
    name += Suffix(desktop);
    std::ranges::replace(name, '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(States, WindowPictureTest,
                         ::testing::Combine(::testing::ValuesIn(kStates),
                                            ::testing::Values(Desktop::Plain, Desktop::DarkTheme,
                                                              Desktop::DarkThemeLater)),
                         TestName<WindowPictureTest>);
// Under high contrast: at start, and with a result (SW1 down only).
INSTANTIATE_TEST_SUITE_P(HighContrast, WindowPictureTest,
                         ::testing::Combine(::testing::Values(kStates[0], kStates[2]),
                                            ::testing::Values(Desktop::HighContrast)),
                         TestName<WindowPictureTest>);
INSTANTIATE_TEST_SUITE_P(States, DeviceCheckPictureTest,
                         ::testing::Combine(::testing::ValuesIn(kDeviceCheckStates),
                                            ::testing::Values(Desktop::Plain, Desktop::DarkTheme,
                                                              Desktop::DarkThemeLater)),
                         TestName<DeviceCheckPictureTest>);

}  // namespace
}  // namespace orvik::ui

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    // Before anything reads them: the test's own fonts, the offscreen platform at 100 %, no
    // style or theme asked for by the desktop.
    qputenv("FONTCONFIG_FILE", ORVIK_PICTURE_FONTS);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* variable :
         {"FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FREETYPE_PROPERTIES", "QT_SCALE_FACTOR",
          "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI",
          "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME", "GTK_THEME"}) {
        qunsetenv(variable);
    }
    const QApplication application(argc, argv);
    orvik::ui::ConfigureApplication();
    return RUN_ALL_TESTS();
}
