// The layout.json the build writes: every control of the tables, each where the window
// really has it, so that scripts reading places from it click and look at the right pixels.
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QStringList>

#include "device_check_window.h"
#include "form_fixture.h"
#include "layout.h"
#include "wording.h"

namespace orvik::ui {
namespace {

class LayoutJsonTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        QFile file(QStringLiteral(ORVIK_LAYOUT_JSON));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << ORVIK_LAYOUT_JSON;
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        json_ = document.object();
        for (const QJsonValue control : json_[QStringLiteral("controls")].toArray()) {
            controls_.append(control.toObject());
        }
    }
    [[nodiscard]] QJsonObject Control(const char* name) const {
        for (const QJsonObject& control : controls_) {
            if (control[QStringLiteral("name")] == QLatin1String(name)) {
                return control;
            }
        }
        return {};
    }

    QJsonObject json_;
    QList<QJsonObject> controls_;
};

int Twips(const QJsonObject& control, const char* key) {
    return control[QLatin1String(key)].toInt(-1);
}

TEST_F(LayoutJsonTest, HasTheWindowTheSwitchesAndEveryControlInTheTablesOrder) {
    EXPECT_EQ(json_[QStringLiteral("twipsPerPixel")].toInt(), kTwipsPerPixel);
    const QJsonObject window = json_[QStringLiteral("window")].toObject();
    EXPECT_EQ(window[QStringLiteral("width")].toInt(), kForm1Window.width);
    EXPECT_EQ(window[QStringLiteral("height")].toInt(), kForm1Window.height);
    // The range the page's tests take: the calculation's.
    const QJsonObject range = json_[QStringLiteral("temperatureRange")].toObject();
    EXPECT_EQ(range[QStringLiteral("lowest")].toDouble(), kLowestTemperature);
    EXPECT_EQ(range[QStringLiteral("highest")].toDouble(), kHighestTemperature);

    QStringList knobs;
    for (const QJsonValue knob : json_[QStringLiteral("knobs")].toArray()) {
        knobs << knob[QStringLiteral("upper")].toString()
              << knob[QStringLiteral("lower")].toString();
    }
    QStringList expectedKnobs;
    for (const DipSwitch& dip : kDipSwitches) {
        expectedKnobs << QString::fromLatin1(dip.upperKnob) << QString::fromLatin1(dip.lowerKnob);
    }
    EXPECT_EQ(knobs, expectedKnobs);

    // Each frame, then its controls, front to back.
    QStringList names;
    for (const QJsonObject& control : controls_) {
        names << control[QStringLiteral("name")].toString();
    }
    QStringList expectedNames;
    for (const FrameLayout& frame : Form1Frames()) {
        expectedNames << QString::fromLatin1(frame.name);
        for (const ControlLayout& control : frame.controls) {
            expectedNames << QString::fromLatin1(control.name);
        }
    }
    EXPECT_EQ(names, expectedNames);

    // Two places as the layout gives them, counted from the client area: "o.k." in step 1
    // and SW1's upper knob in step 2.
    const QJsonObject ok = Control("Command1");
    EXPECT_EQ(Twips(ok, "left"), 120 + 6360);
    EXPECT_EQ(Twips(ok, "top"), 1080 + 1080);
    const QJsonObject knob = Control("Shape10");
    EXPECT_EQ(Twips(knob, "left"), 120 + 4920);
    EXPECT_EQ(Twips(knob, "top"), 3240 + 1320);
    EXPECT_EQ(knob[QStringLiteral("frame")].toString(), QStringLiteral("Frame3"));
    EXPECT_EQ(knob[QStringLiteral("background")].toArray(), (QJsonArray{255, 0, 0}));
    const QJsonObject line = Control("Line1");
    EXPECT_EQ(Twips(line, "x2"), 120 + 3240);
    EXPECT_EQ(Twips(line, "y2"), 3240 + 2280);
}

// The page says what the window says: the words it reads from the file are the window's.
TEST_F(LayoutJsonTest, HasTheWindowsWordsAndFontSizesForThePage) {
    const QJsonObject points = json_[QStringLiteral("fontPoints")].toObject();
    EXPECT_EQ(points, (QJsonObject{{QStringLiteral("Default"), 8},
                                   {QStringLiteral("Medium"), 12},
                                   {QStringLiteral("Large"), 13.5}}));

    const QJsonObject texts = json_[QStringLiteral("texts")].toObject();
    const QJsonObject messages = texts[QStringLiteral("messages")].toObject();
    EXPECT_EQ(messages[QStringLiteral("outOfRange")].toString(), kRangeMessage);
    EXPECT_EQ(messages[QStringLiteral("notANumber")].toString(), kNumberMessage);
    EXPECT_EQ(messages[QStringLiteral("tooLong")].toString(), kTooLongMessage);
    EXPECT_EQ(texts[QStringLiteral("fieldCapacity")].toInt(), 32767);
    EXPECT_EQ(texts[QStringLiteral("temperatureDescription")].toString(),
              Expected(expected::kTemperatureRange));
    QStringList switchWords;
    for (const QJsonValue words : texts[QStringLiteral("switchWords")].toArray()) {
        switchWords << words[QStringLiteral("upper")].toString()
                    << words[QStringLiteral("lower")].toString();
    }
    EXPECT_EQ(switchWords, (QStringList{"SW1 oben", "SW1 unten", "SW2 oben", "SW2 unten",
                                        "SW3 oben", "SW3 unten", "SW4 oben", "SW4 unten"}));
    EXPECT_EQ(texts[QStringLiteral("switchesJoiner")].toString(), QStringLiteral(", "));
    EXPECT_EQ(
        texts[QStringLiteral("choiceWords")].toArray(),
        (QJsonArray{QStringLiteral("SW5 nach Wahl: oben Öffner, unten Schließer"),
                    QStringLiteral("SW6 nach Wahl: oben 1% Hysterese, unten keine Hysterese")}));
    EXPECT_EQ(texts[QStringLiteral("result")].toString(),
              QStringLiteral("{resistance} Ohm. {switches}."));
}

// The page's "Teilen": its caption, what it hands on, what it says where it copied instead.
TEST_F(LayoutJsonTest, HasTheWordsOfThePagesShareButton) {
    const QJsonObject share =
        json_[QStringLiteral("texts")].toObject()[QStringLiteral("share")].toObject();
    EXPECT_EQ(share, (QJsonObject{
                         {QStringLiteral("caption"), QStringLiteral("Teilen")},
                         {QStringLiteral("sentence"), QStringLiteral("{temperature} °C: {result}")},
                         {QStringLiteral("copied"),
                          QStringLiteral("Link und Ergebnis sind in die Zwischenablage kopiert")},
                         {QStringLiteral("notCopied"),
                          QStringLiteral("Link und Ergebnis ließen sich nicht kopieren")},
                     }));
}

// The device found in a plant: the words for its two questions. 18.52 Ω and 390.48 Ω are
// the IEC table's resistances at -200 °C and +850 °C, both of which have a temperature.
TEST_F(LayoutJsonTest, HasTheWordsOfTheSpanAndOfTheResistancesTemperature) {
    const QJsonObject texts = json_[QStringLiteral("texts")].toObject();
    const QJsonObject messages = texts[QStringLiteral("resistanceMessages")].toObject();
    EXPECT_EQ(messages[QStringLiteral("outOfRange")].toString(),
              Expected(expected::kResistanceOutOfRange));
    EXPECT_EQ(messages[QStringLiteral("notANumber")].toString(),
              Expected(expected::kResistanceNotANumber));
    EXPECT_EQ(texts[QStringLiteral("span")].toString(),
              QStringLiteral("Schalt-Temperatur von {first} °C bis {last} °C"));
    EXPECT_EQ(texts[QStringLiteral("noSpan")].toString(), Expected(expected::kNoSpan));
    EXPECT_EQ(texts[QStringLiteral("temperature")].toString(), QStringLiteral("{temperature} °C"));
    EXPECT_EQ(texts[QStringLiteral("notSettable")].toString(), Expected(expected::kNotSettable));
}

// The page's choice of its decimal sign: the label, the two signs, and the message for a
// text that is no number with the sign read.
TEST_F(LayoutJsonTest, HasTheWordsOfTheDecimalSign) {
    const QJsonObject sign =
        json_[QStringLiteral("texts")].toObject()[QStringLiteral("decimalSign")].toObject();
    EXPECT_EQ(sign[QStringLiteral("label")].toString(), QStringLiteral("Dezimalzeichen"));
    EXPECT_EQ(sign[QStringLiteral("comma")].toString(), QStringLiteral("Komma"));
    EXPECT_EQ(sign[QStringLiteral("point")].toString(), QStringLiteral("Punkt"));
    EXPECT_EQ(sign[QStringLiteral("message")].toString(),
              QStringLiteral("{message} (Dezimalzeichen: {sign})"));
}

// The page's own notes: the new version's bar, the lines for a browser that cannot run
// its script, the refused paste (32767, the window's field's capacity).
TEST_F(LayoutJsonTest, HasThePagesOwnNotes) {
    const QJsonObject notes =
        json_[QStringLiteral("texts")].toObject()[QStringLiteral("pageNotes")].toObject();
    EXPECT_EQ(notes[QStringLiteral("newVersion")].toString(), Expected(expected::kNewVersion));
    EXPECT_EQ(notes[QStringLiteral("reload")].toString(), QStringLiteral("Neu laden"));
    EXPECT_TRUE(notes[QStringLiteral("browserUnsupported")].toString().contains(
        QStringLiteral("WebAssembly")));
    EXPECT_TRUE(
        notes[QStringLiteral("scriptOff")].toString().contains(QStringLiteral("JavaScript")));
    EXPECT_EQ(notes[QStringLiteral("pasteTooLong")].toString(), Expected(expected::kPasteTooLong));
    // Long words with the places a line may break in them: soft hyphens, nothing else.
    const QJsonArray wordBreaks = notes[QStringLiteral("wordBreaks")].toArray();
    ASSERT_FALSE(wordBreaks.isEmpty());
    for (const QJsonValue word : wordBreaks) {
        EXPECT_TRUE(word.toString().contains(QChar(0x00AD))) << word.toString().toStdString();
    }
    EXPECT_TRUE(wordBreaks.contains(QStringLiteral("Schalt\u00ADbe\u00ADreich")));
}

// The page's list of measuring points: its table has the columns of orvik-calc's CSV and
// its words, and refuses what the page refuses with the limit in the message.
TEST_F(LayoutJsonTest, HasTheWordsOfTheListOfMeasuringPoints) {
    const QJsonObject list = json_[QStringLiteral("measuringList")].toObject();
    EXPECT_EQ(list[QStringLiteral("title")].toString(), QStringLiteral("Messstellenliste"));
    EXPECT_EQ(list[QStringLiteral("columns")].toArray(),
              QJsonArray({QStringLiteral("Messstelle"), QStringLiteral("Temperatur"),
                          QStringLiteral("Widerstand in Ohm"), QStringLiteral("SW1"),
                          QStringLiteral("SW2"), QStringLiteral("SW3"), QStringLiteral("SW4"),
                          QStringLiteral("Meldung")}));
    EXPECT_EQ(list[QStringLiteral("positions")].toObject(),
              QJsonObject({{QStringLiteral("upper"), QStringLiteral("oben")},
                           {QStringLiteral("lower"), QStringLiteral("unten")}}));
    EXPECT_EQ(list[QStringLiteral("largestBytes")].toInteger(), 2 * 1024 * 1024);
    EXPECT_EQ(list[QStringLiteral("tooLarge")].toString(),
              QStringLiteral("Die Liste ist zu groß: höchstens 2 MB"));
    EXPECT_EQ(list[QStringLiteral("tableCaption")].toString(),
              QStringLiteral("Alle Einstellungen von ") + Expected(expected::kTemperatureRange));
    EXPECT_EQ(list[QStringLiteral("rows")].toString(), QStringLiteral("Zeilen: {count}"));
}

// The sentences the window and the command line fill in from the same templates.
TEST(DeviceWords, FillTheSpanAndTheTemperatureWithTheRangesSigns) {
    EXPECT_EQ(SpanInWords(TemperatureSpan{11, 55}), "Schalt-Temperatur von +11 °C bis +55 °C");
    EXPECT_EQ(SpanInWords(TemperatureSpan{-31, 10}), "Schalt-Temperatur von -31 °C bis +10 °C");
    EXPECT_EQ(SpanInWords(TemperatureSpan{0, 0}), "Schalt-Temperatur von 0 °C bis 0 °C");
    EXPECT_EQ(SpanInWords(std::nullopt), NoSpanSentence());
    EXPECT_EQ(TemperatureAnswer("-200,00"), "-200,00 °C");
}

// The words the page puts together from the file are the ones the window announces.
TEST_F(LayoutJsonTest, ThePagesResultSentenceIsTheWindowsAnnouncement) {
    const QJsonObject texts = json_[QStringLiteral("texts")].toObject();
    const QJsonArray words = texts[QStringLiteral("switchWords")].toArray();
    // 100 °C: SW1 below, SW2 to SW4 above.
    QStringList switches{words[0][QStringLiteral("lower")].toString()};
    for (int i = 1; i < 4; ++i) {
        switches << words[i][QStringLiteral("upper")].toString();
    }
    QString sentence = texts[QStringLiteral("result")].toString();
    sentence.replace(QStringLiteral("{resistance}"), QStringLiteral("138.5055"));
    sentence.replace(QStringLiteral("{switches}"),
                     switches.join(texts[QStringLiteral("switchesJoiner")].toString()));
    const auto* announcement = form_->findChild<Announcement*>();
    ASSERT_NE(announcement, nullptr);
    // The first result is said with step 2's heading, which the page does not say.
    Enter(QStringLiteral("100"));
    Enter(QStringLiteral("100"));
    EXPECT_EQ(announcement->accessibleName(), sentence);
}

// The class the builder makes for each kind the file names.
bool OfKind(const QWidget* widget, const QString& kind) {
    const QString className = QString::fromLatin1(widget->metaObject()->className());
    if (kind == QLatin1String("Label")) {
        return qobject_cast<const QLabel*>(widget) != nullptr;
    }
    if (kind == QLatin1String("Button")) {
        return qobject_cast<const QPushButton*>(widget) != nullptr;
    }
    if (kind == QLatin1String("Rectangle") || kind == QLatin1String("Circle")) {
        return qobject_cast<const Shape*>(widget) != nullptr;
    }
    const QString expected = kind == QLatin1String("Frame")     ? QStringLiteral("FrameBox")
                             : kind == QLatin1String("Line")    ? QStringLiteral("LineShape")
                             : kind == QLatin1String("Picture") ? QStringLiteral("Logo")
                                                                : kind;
    return className == QStringLiteral("orvik::ui::") + expected;
}

TEST_F(LayoutJsonTest, EachControlIsWhereTheWindowHasItAndShownAsAtStart) {
    // Steps 2 and 3 are made once the first frame is on screen; the icon comes last.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->windowIcon().isNull(); }));
    ASSERT_FALSE(controls_.isEmpty());
    for (const QJsonObject& control : controls_) {
        const QString name = control[QStringLiteral("name")].toString();
        SCOPED_TRACE(name.toStdString());
        const QWidget* widget = Find(name.toLatin1().constData());
        const QString kind = control[QStringLiteral("kind")].toString();
        EXPECT_TRUE(OfKind(widget, kind)) << kind.toStdString();
        const QRect inWindow(widget->mapTo(form_.get(), QPoint(0, 0)), widget->size());
        if (kind == QLatin1String("Line")) {
            const QPoint from(Pixels(Twips(control, "x1")), Pixels(Twips(control, "y1")));
            const QPoint to(Pixels(Twips(control, "x2")), Pixels(Twips(control, "y2")));
            EXPECT_EQ(inWindow, QRect(from, to).normalized());
        } else {
            EXPECT_EQ(inWindow,
                      QRect(Pixels(Twips(control, "left")), Pixels(Twips(control, "top")),
                            Pixels(Twips(control, "width")), Pixels(Twips(control, "height"))));
        }
        const QJsonValue text = control[QStringLiteral("text")];
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            EXPECT_EQ(label->text(), text.toString());
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), text.toString());
        } else if (const auto* frame = qobject_cast<const FrameBox*>(widget)) {
            EXPECT_EQ(frame->caption(), text.toString());
        }
    }
}

// The window "Gerät prüfen" as the page takes its words: the title, and each control's
// caption and name for screen readers as the open window has them.
TEST_F(LayoutJsonTest, HasTheDeviceCheckWindowsTitleCaptionsAndNames) {
    ClickInto("Command3");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form_->DeviceCheck() != nullptr && form_->DeviceCheck()->isVisible(); }));
    const DeviceCheckWindow* window = form_->DeviceCheck();
    const QJsonObject check = json_[QStringLiteral("deviceCheck")].toObject();
    EXPECT_EQ(check[QStringLiteral("title")].toString(), window->windowTitle());
    const QJsonArray controls = check[QStringLiteral("controls")].toArray();
    ASSERT_FALSE(controls.isEmpty());
    for (const QJsonValue value : controls) {
        const QJsonObject control = value.toObject();
        const QString name = control[QStringLiteral("name")].toString();
        SCOPED_TRACE(name.toStdString());
        const auto* widget = window->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr);
        const QJsonValue accessibleName = control[QStringLiteral("accessibleName")];
        if (!accessibleName.isNull()) {
            EXPECT_EQ(widget->accessibleName(), accessibleName.toString());
        }
        const QString text = control[QStringLiteral("text")].toString();
        // A label without a caption in the table is one the window fills (the span).
        if (const auto* label = qobject_cast<const QLabel*>(widget);
            label != nullptr && !text.isEmpty()) {
            EXPECT_EQ(label->text(), text);
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), text);
        } else if (const auto* checkBox = qobject_cast<const QCheckBox*>(widget)) {
            EXPECT_EQ(checkBox->text(), text);
        } else if (const auto* frame = qobject_cast<const FrameBox*>(widget)) {
            EXPECT_EQ(frame->caption(), text);
        }
    }
}

}  // namespace
}  // namespace orvik::ui
