// The window "Gerät prüfen", opened from step 1: by mouse and keyboard, its switches, the
// span each setting serves, the temperature of a measured resistance, its messages, what
// screen readers are told and when, and that nothing of an old answer stays after an edit.
#include <QAccessible>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device_check_window.h"
#include "form_fixture.h"

namespace orvik::ui {
namespace {

[[maybe_unused]] QString AccessibleText(QWidget* widget, QAccessible::Text kind) {
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? QString() : accessible->text(kind);
}

// Every Show of an announcement of the window, with what it said then: a screen reader
// speaks a notification each time it is shown.
class SpokenAnnouncements : public QObject {
public:
    explicit SpokenAnnouncements(QWidget* window) {
        for (Announcement* announcement : window->findChildren<Announcement*>()) {
            announcement->installEventFilter(this);
        }
    }
    std::vector<QString> Take() { return std::exchange(spoken_, {}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            spoken_.push_back(qobject_cast<QWidget*>(watched)->accessibleName());
        }
        return false;
    }

private:
    std::vector<QString> spoken_;
};

class DeviceCheckTest : public FormTest {
protected:
    void SetUp() override { Open(QLocale(QLocale::German, QLocale::Germany)); }

    // Opens the window as a user does, by a click on "Gerät prüfen …".
    [[nodiscard]] DeviceCheckWindow* OpenByMouse() const {
        ClickInto("Command3");
        return TheWindow();
    }
    [[nodiscard]] DeviceCheckWindow* TheWindow() const {
        DeviceCheckWindow* window = form_->DeviceCheck();
        // Its own, not as one with Form1 (which QWidget::isActiveWindow() counts too).
        if (window == nullptr || !QTest::qWaitFor([window] {
                return QGuiApplication::focusWindow() == window->windowHandle();
            })) {
            throw std::runtime_error("the window \"Gerät prüfen\" is not open and active");
        }
        return window;
    }
    template <typename T = QWidget>
    T* In(DeviceCheckWindow* window, const char* name) const {
        T* widget = window->findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            throw std::runtime_error(std::string("no control ") + name + " in the window");
        }
        return widget;
    }
    // SW1–SW4's check boxes.
    std::array<QCheckBox*, 4> Switches(DeviceCheckWindow* window) const {
        return {In<QCheckBox>(window, "Check1"), In<QCheckBox>(window, "Check2"),
                In<QCheckBox>(window, "Check3"), In<QCheckBox>(window, "Check4")};
    }
    // Sets the switches to `positions` by Space, as a user does, where they differ.
    void SetByKeyboard(DeviceCheckWindow* window, const KnobPositions& positions) const {
        const auto boxes = Switches(window);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i]->isChecked() != (positions[i] == KnobPosition::Lower)) {
                boxes[i]->setFocus();
                QTest::keyClick(boxes[i], Qt::Key_Space);
            }
        }
    }
    // Types `resistance` into the field, replacing what is there, and presses its "o.k.".
    void AskFor(DeviceCheckWindow* window, const QString& resistance) const {
        auto* field = In<QLineEdit>(window, "ResistanceText");
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, resistance);
        QTest::mouseClick(In(window, "ResistanceOk"), Qt::LeftButton);
    }
    // What the window shows of the last resistance: the answer or the message, and the note.
    struct Shown {
        std::optional<QString> answer;
        std::optional<QString> message;
        std::optional<QString> note;
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& shown, std::ostream* out) {
            // Streamed, not joined with operator+, which g++ 12 at -O3 warns about falsely.
            const auto print = [out](const char* what, const std::optional<QString>& text) {
                *out << what;
                if (text) {
                    *out << '"' << text->toStdString() << '"';
                } else {
                    *out << "none";
                }
                *out << ' ';
            };
            print("answer ", shown.answer);
            print("message ", shown.message);
            print("note ", shown.note);
        }
    };
    Shown ShownIn(DeviceCheckWindow* window) const {
        const auto text = [&](const char* name) -> std::optional<QString> {
            auto* label = In<QLabel>(window, name);
            return label->isVisible() ? std::optional(label->text()) : std::nullopt;
        };
        return {text("TemperatureLabel"), text("ResistanceMessage"), text("NoteLabel")};
    }
};

constexpr KnobPosition U = KnobPosition::Upper;
constexpr KnobPosition L = KnobPosition::Lower;

// The window's words, as the user reads them.
const QString kNoSpan = Expected(expected::kNoSpan);
const QString kNotSettable = Expected(expected::kNotSettable);
const QString kNotANumber = Expected(expected::kResistanceNotANumber);
const QString kOutOfRange = Expected(expected::kResistanceOutOfRange);

// A whole temperature as the span sentence writes it: "-31", "0", "+11".
QString Signed(int degrees) {
    return degrees > 0 ? QStringLiteral("+%1").arg(degrees) : QString::number(degrees);
}
// The span sentence for the whole temperatures `first` to `last`.
QString SpanSentence(int first, int last) {
    return QStringLiteral("Schalt-Temperatur von %1 °C bis %2 °C").arg(Signed(first), Signed(last));
}

// Setting number `bits` of the 16: SW1 is the highest bit, a set bit is "unten".
KnobPositions SettingNumber(unsigned bits) {
    KnobPositions positions{};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions[i] = ((bits >> (positions.size() - 1 - i)) & 1U) != 0 ? L : U;
    }
    return positions;
}
std::string Named(const KnobPositions& positions) {
    std::string name;
    for (const KnobPosition position : positions) {
        name += position == L ? 'L' : 'U';
    }
    return name;
}

struct Span {
    int first;
    int last;
};

TEST_F(DeviceCheckTest, OpensByMouseAndByKeyboardOneAtATimeAndClosesByEscAndSchliessen) {
    EXPECT_EQ(form_->DeviceCheck(), nullptr);  // not made before it is asked for
    DeviceCheckWindow* window = OpenByMouse();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Gerät prüfen"));
    EXPECT_EQ(QApplication::focusWidget(), In(window, "Check1"));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // Where it fits (the offscreen screen, 800 × 600), at its own place: 3255, 2385 twips.
    EXPECT_EQ(window->pos(), QPoint(217, 159));
    EXPECT_EQ(window->size(), QSize(560, 332));
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));

    // Esc closes it; Form1 stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(form_->isVisible());

    // By keyboard: Tab to the button, Space; then Tab to "Schließen", Enter.
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    Text1()->setFocus();
    ASSERT_TRUE(TabTo(Find("Command3")));
    QTest::keyClick(Find("Command3"), Qt::Key_Space);
    EXPECT_EQ(TheWindow(), window);
    EXPECT_TRUE(window->isVisible());
    for (int step = 0; step < 7 && QApplication::focusWidget() != In(window, "CloseButton");
         ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), In(window, "CloseButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());

    // Enter on the button opens it too; pressed again while it is open, the same window
    // comes to the front, and there is only ever one.
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    Find("Command3")->setFocus();
    QTest::keyClick(Find("Command3"), Qt::Key_Return);
    EXPECT_EQ(TheWindow(), window);
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    ClickInto("Command3");
    EXPECT_EQ(TheWindow(), window);
    EXPECT_EQ(form_->findChildren<DeviceCheckWindow*>().size(), 1);

    // Esc from the field too, where the text is edited.
    In(window, "ResistanceText")->setFocus();
    QTest::keyClicks(In(window, "ResistanceText"), QStringLiteral("12"));
    QTest::keyClick(In(window, "ResistanceText"), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    ClickInto("Command3");
    EXPECT_EQ(TheWindow(), window);

    // "Ende" ends the program with both windows.
    ClickInto("Command2");
    EXPECT_FALSE(form_->isVisible());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DeviceCheckTest, TabGoesThroughTheSwitchesTheFieldItsOkSchliessenAndTheList) {
    const DeviceCheckWindow* window = OpenByMouse();
    std::vector<std::string> names;
    for (int step = 0; step < 9; ++step) {
        names.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Check1", "Check2", "Check3", "Check4",
                                               "ResistanceText", "ResistanceOk", "CloseButton",
                                               "PointListButton", "Check1"}));
    EXPECT_TRUE(window->isActiveWindow());
}

// The span of every setting a temperature of the range has, found by the window's main
// path: each whole temperature of the range typed into Form1's field, "o.k.", and
// the knobs read from the picture. Each setting's temperatures must lie together.
class SpanTest : public DeviceCheckTest {
protected:
    [[nodiscard]] std::map<std::string, Span> SpansFromTheKnobs() const {
        std::map<std::string, Span> spans;
        std::string previous;
        for (int t = test_range::kLowest; t <= test_range::kHighest; ++t) {
            Enter(QString::number(t));
            const KnobRows rows = PaintedKnobs(Picture());
            KnobPositions positions{};
            for (std::size_t i = 0; i < positions.size(); ++i) {
                EXPECT_NE(rows.upper[i], rows.lower[i]) << t << " °C, SW" << i + 1;
                positions[i] = rows.lower[i] ? L : U;
            }
            const std::string name = Named(positions);
            if (const auto found = spans.find(name); found == spans.end()) {
                spans.emplace(name, Span{t, t});
            } else {
                EXPECT_EQ(name, previous)
                    << "the temperatures of " << name << " do not lie together, at " << t << " °C";
                found->second.last = t;
            }
            previous = name;
        }
        return spans;
    }
};

TEST_F(SpanTest, EachOfTheSixteenSettingsShowsTheSpanItsKnobsHaveInFormOne) {
    const std::map<std::string, Span> spans = SpansFromTheKnobs();
    // By hand from IEC 60751's coefficients: 4.7 · PT100(11 °C) = 490.2, which leaves
    // SW1 up, 160.2 after SW2, 0.2 after SW3; at 10 °C, 158.3 after SW2 keeps SW3 up; at
    // 55 °C, 80.2 after SW3 keeps SW4 up, at 56 °C 82.02 puts it down.
    ASSERT_TRUE(spans.contains("ULLU"));
    EXPECT_EQ(SpanSentence(spans.at("ULLU").first, spans.at("ULLU").last),
              QStringLiteral("Schalt-Temperatur von +11 °C bis +55 °C"));
    // SW2 alone down: more than 330 and no more than 330 + 82, from 330.6 at -75 °C to
    // 410.9 at -32 °C (328.7 at -76 °C, 412.8 at -31 °C).
    ASSERT_TRUE(spans.contains("ULUU"));
    EXPECT_EQ(SpanSentence(spans.at("ULUU").first, spans.at("ULUU").last),
              QStringLiteral("Schalt-Temperatur von -75 °C bis -32 °C"));

    DeviceCheckWindow* window = OpenByMouse();
    SpokenAnnouncements spoken(window);
    auto* span = In<QLabel>(window, "SpanLabel");
    EXPECT_EQ(span->text(), kNoSpan);  // all up at the start
    int settingsWithSpan = 0;
    for (unsigned bits = 0; bits < 16; ++bits) {
        const KnobPositions positions = SettingNumber(bits);
        SCOPED_TRACE(Named(positions));
        SetByKeyboard(window, positions);
        EXPECT_EQ(window->Positions(), positions);
        const auto found = spans.find(Named(positions));
        const QString expected =
            found == spans.end() ? kNoSpan : SpanSentence(found->second.first, found->second.last);
        settingsWithSpan += found == spans.end() ? 0 : 1;
        EXPECT_EQ(span->text(), expected);
        EXPECT_TRUE(span->isVisible());
        // Said once for each press of Space, the last time with what is shown now.
        const std::vector<QString> said = spoken.Take();
        if (bits > 0) {
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(said.back(), expected);
        }
    }
    // Every setting but all four up has temperatures of the range.
    EXPECT_EQ(settingsWithSpan, 15);
}

TEST_F(DeviceCheckTest, SpaceTogglesEachSwitchItsStateForScreenReadersAndTheSpanSaidOnce) {
    DeviceCheckWindow* window = OpenByMouse();
    SpokenAnnouncements spoken(window);
    auto* span = In<QLabel>(window, "SpanLabel");
    const auto boxes = Switches(window);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i + 1);
        QCheckBox* box = boxes[i];
        const QString number = QString::number(i + 1);
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("SW%1 unten").arg(number));
        EXPECT_TRUE(accessible->state().checkable);
        EXPECT_FALSE(accessible->state().checked);
        EXPECT_EQ(accessible->text(QAccessible::Description),
                  QStringLiteral("SW%1 oben").arg(number));
        EXPECT_EQ(span->text(), kNoSpan);

        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(accessible->state().checked);
        EXPECT_EQ(accessible->text(QAccessible::Description),
                  QStringLiteral("SW%1 unten").arg(number));
        EXPECT_NE(span->text(), kNoSpan);  // each switch down alone has temperatures
        EXPECT_EQ(spoken.Take(), std::vector{span->text()});

        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(accessible->state().checked);
        EXPECT_EQ(span->text(), kNoSpan);
        EXPECT_EQ(spoken.Take(), std::vector{kNoSpan});
    }
}

// A resistance typed under German settings, what the window answers, and whether it adds
// the note that the switch cannot be set to that temperature. The temperatures are those
// of IEC 60751's coefficients, worked out by hand to more places than shown, none near a
// rounding boundary: 138,5055 Ω is exactly 100 °C, 138,51 Ω (the table's value for
// 100 °C) 100.0119 °C, 60,26 Ω -99.9897 °C, 18,52 Ω -200.0002 °C, 390,48 Ω 849.9962 °C.
struct ResistanceCase {
    const char* typed;
    const char* answer;
    bool settable;
};
constexpr std::array kResistanceCases{
    ResistanceCase{"100", "0,00 °C", true},
    ResistanceCase{"138,5055", "100,00 °C", true},
    ResistanceCase{"138,51", "100,01 °C", true},
    ResistanceCase{"119,40", "50,01 °C", true},  // 50.0075 °C
    ResistanceCase{"80,31", "-49,99 °C", true},  // -49.9906 °C
    ResistanceCase{"60,26", "-99,99 °C", true},
    ResistanceCase{"18,52", "-200,00 °C", true},
    ResistanceCase{"273,6218", "478,00 °C", true},  // 478.00003 °C, the switch's highest
    ResistanceCase{"280,98", "500,01 °C", false},   // 500.0075 °C
    ResistanceCase{"390,48", "850,00 °C", false},
};

TEST_F(DeviceCheckTest, AResistanceGivesItsTemperatureAndTheNoteWhereTheSwitchCannotBeSet) {
    DeviceCheckWindow* window = OpenByMouse();
    SpokenAnnouncements spoken(window);
    auto* field = In<QLineEdit>(window, "ResistanceText");
    bool byEnter = false;
    for (const ResistanceCase& c : kResistanceCases) {
        SCOPED_TRACE(c.typed);
        const QString answer = QString::fromUtf8(c.answer);
        // By "o.k." and by Enter in the field, in turn.
        if (byEnter) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            QTest::keyClick(field, Qt::Key_Return);
        } else {
            AskFor(window, QString::fromLatin1(c.typed));
        }
        byEnter = !byEnter;
        EXPECT_EQ(
            ShownIn(window),
            (Shown{answer, std::nullopt, c.settable ? std::nullopt : std::optional(kNotSettable)}));
        // Said once per press: the answer, and the note as a sentence of its own.
        EXPECT_EQ(spoken.Take(), std::vector{c.settable ? answer
                                                        : answer + QStringLiteral(". ") +
                                                              kNotSettable + QLatin1Char('.')});
        EXPECT_EQ(field->text(), QString::fromLatin1(c.typed));  // the field keeps it
    }
    // The same press again is said again.
    AskFor(window, QStringLiteral("100"));
    QTest::mouseClick(In(window, "ResistanceOk"), Qt::LeftButton);
    EXPECT_EQ(spoken.Take(), (std::vector{QStringLiteral("0,00 °C"), QStringLiteral("0,00 °C")}));
}

TEST_F(DeviceCheckTest, AResistanceWithoutTemperatureGivesItsMessageShownAnewEachPress) {
    DeviceCheckWindow* window = OpenByMouse();
    auto* message = In<QLabel>(window, "ResistanceMessage");
    SpokenAnnouncements spoken(window);
    int shows = 0;
    struct CountShows : QObject {
        int* shows;
        explicit CountShows(int* count) : shows(count) {}
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            *shows += event->type() == QEvent::Show ? 1 : 0;
            return false;
        }
    } counter(&shows);
    message->installEventFilter(&counter);
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("abc"), kNotANumber},    {QString(), kNotANumber},
        {QStringLiteral("12abc"), kNotANumber},  {QStringLiteral("18,51"), kOutOfRange},
        {QStringLiteral("390,49"), kOutOfRange}, {QStringLiteral("-100"), kOutOfRange},
        {QStringLiteral("1e999"), kOutOfRange},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed.toStdString());
        AskFor(window, QStringLiteral("100"));  // an answer first, which the message replaces
        spoken.Take();
        shows = 0;
        AskFor(window, typed);
        EXPECT_EQ(ShownIn(window), (Shown{std::nullopt, expected, std::nullopt}));
        EXPECT_EQ(shows, 1);
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(message);
        EXPECT_EQ(accessible->role(), QAccessible::Notification);
        EXPECT_EQ(accessible->text(QAccessible::Name), expected);
        // The answer before it is no longer said.
        for (const Announcement* announcement : window->findChildren<Announcement*>()) {
            if (announcement->accessibleName().contains(QStringLiteral("°C"))) {
                EXPECT_FALSE(announcement->isVisible());
            }
        }
        // Pressed again, shown again.
        QTest::mouseClick(In(window, "ResistanceOk"), Qt::LeftButton);
        EXPECT_EQ(shows, 2);
    }
}

TEST_F(DeviceCheckTest, TextLongerThanTheFieldHoldsIsRefusedAsTooLong) {
    DeviceCheckWindow* window = OpenByMouse();
    auto* field = In<TextBox>(window, "ResistanceText");
    EXPECT_EQ(field->maxLength(), kFieldCapacity);
    // By a screen reader's edit, and by typing into a full field.
    AskFor(window, QStringLiteral("100"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    accessible->editableTextInterface()->replaceText(0, 3, QString(kFieldCapacity + 1, u'1'));
    EXPECT_EQ(ShownIn(window), (Shown{std::nullopt, kTooLongMessage, std::nullopt}));
    EXPECT_EQ(field->text(), QStringLiteral("100"));  // not cut: refused whole

    field->ReplaceText(QString(kFieldCapacity, u'1'));
    EXPECT_EQ(ShownIn(window), (Shown{}));
    field->setFocus();
    field->end(false);
    QTest::keyClick(field, Qt::Key_1);
    EXPECT_EQ(ShownIn(window), (Shown{std::nullopt, kTooLongMessage, std::nullopt}));
    EXPECT_EQ(field->text().size(), kFieldCapacity);
}

TEST_F(DeviceCheckTest, AnEditOfTheFieldByAnyMeansTakesTheAnswerAwayAndWhatWasSaid) {
    DeviceCheckWindow* window = OpenByMouse();
    auto* field = In<TextBox>(window, "ResistanceText");
    const auto answerSaid = [&] {
        return std::ranges::any_of(
            window->findChildren<Announcement*>(), [](const Announcement* announcement) {
                return announcement->isVisible() &&
                       announcement->accessibleName().startsWith(QStringLiteral("500,01"));
            });
    };
    const auto nothingOfItLeft = [&] {
        EXPECT_EQ(ShownIn(window), (Shown{}));
        EXPECT_FALSE(answerSaid());
        for (const Announcement* announcement : window->findChildren<Announcement*>()) {
            EXPECT_FALSE(announcement->accessibleName().contains(QStringLiteral("500,01")));
        }
    };
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"typed", [&] { QTest::keyClick(field, Qt::Key_0); }},
        {"deleted", [&] { QTest::keyClick(field, Qt::Key_Backspace); }},
        {"screen reader",
         [&] {
             QAccessible::queryAccessibleInterface(field)->editableTextInterface()->insertText(
                 0, QStringLiteral("1"));
         }},
    };
    for (const auto& [how, edit] : edits) {
        SCOPED_TRACE(how);
        AskFor(window, QStringLiteral("280,98"));
        ASSERT_EQ(ShownIn(window).note, kNotSettable);
        ASSERT_TRUE(answerSaid());
        field->setFocus();
        field->end(false);
        edit();
        nothingOfItLeft();
        // And a message goes the same way.
        AskFor(window, QStringLiteral("abc"));
        ASSERT_EQ(ShownIn(window).message, kNotANumber);
        field->setFocus();
        field->end(false);
        edit();
        EXPECT_EQ(ShownIn(window), (Shown{}));
    }
    // The span stays: it belongs to the switches, which no edit of the field changes.
    EXPECT_EQ(In<QLabel>(window, "SpanLabel")->text(), kNoSpan);
}

// Every label's text fits its label in the font it is drawn in (a wrapped one in its lines),
// whichever of its texts it shows, and every button's and check box's caption fits.
TEST_F(DeviceCheckTest, EveryTextFitsItsControl) {
    DeviceCheckWindow* window = OpenByMouse();
    const auto expectEveryTextFits = [window] {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            } else {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), room.width());
                EXPECT_LE(label->fontMetrics().height(), room.height());
            }
        }
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            SCOPED_TRACE(button->objectName().toStdString());
            QStyleOptionButton option;
            option.initFrom(button);
            const int margins = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option);
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + margins,
                      button->width());
        }
        // A check box's size hint is its box, the gap and its caption.
        for (const QCheckBox* box : window->findChildren<QCheckBox*>()) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_LE(box->sizeHint().width(), box->width());
            EXPECT_LE(box->sizeHint().height(), box->height());
        }
    };
    for (unsigned bits = 0; bits < 16; ++bits) {
        SetByKeyboard(window, SettingNumber(bits));
        expectEveryTextFits();
    }
    for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("1"),
                                 QStringLiteral("-100000"), QStringLiteral("390,48")}) {
        AskFor(window, typed);
        expectEveryTextFits();
    }
    auto* message = In<QLabel>(window, "ResistanceMessage");
    message->setText(kTooLongMessage);
    expectEveryTextFits();
}

TEST_F(DeviceCheckTest, ScreenReadersFindEveryControlNamedWithItsRole) {
    const QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Find("Command3"));
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Gerät prüfen: eigenes Fenster"));
    EXPECT_EQ(button->text(QAccessible::Description),
              QStringLiteral("Eigenes Fenster: die Schalt-Temperaturen einer vorgefundenen "
                             "Stellung von SW1 bis SW4 und die Temperatur eines gemessenen "
                             "Pt100-Widerstands"));
    EXPECT_EQ(qobject_cast<QPushButton*>(Find("Command3"))->text(),
              QStringLiteral("Gerät prüfen …"));

    DeviceCheckWindow* window = OpenByMouse();
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    EXPECT_EQ(accessible->role(), QAccessible::Window);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Gerät prüfen"));
    struct Expected {
        const char* name;
        QAccessible::Role role;
        QString accessibleName;
        QString description;
    };
    const std::vector<Expected> controls{
        {"SwitchFrame", QAccessible::Grouping, QStringLiteral("Stellung von SW1–SW4 am Gerät"), {}},
        {"ResistanceFrame",
         QAccessible::Grouping,
         QStringLiteral("Gemessener Widerstand des Pt100"),
         {}},
        {"ResistanceText", QAccessible::EditableText,
         QStringLiteral("Gemessener Widerstand des Pt100 in Ohm"),
         QStringLiteral("18,52 Ohm bis 390,48 Ohm, dann Eingabetaste oder o.k.")},
        {"ResistanceOk",
         QAccessible::Button,
         QStringLiteral("o.k.: Temperatur des Widerstands berechnen"),
         {}},
        {"CloseButton", QAccessible::Button, QStringLiteral("Schließen: Fenster schließen"), {}},
        {"SpanLabel", QAccessible::StaticText, kNoSpan, {}},
    };
    for (const Expected& control : controls) {
        SCOPED_TRACE(control.name);
        const QAccessibleInterface* found =
            QAccessible::queryAccessibleInterface(In(window, control.name));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->role(), control.role);
        EXPECT_EQ(found->text(QAccessible::Name), control.accessibleName);
        EXPECT_EQ(found->text(QAccessible::Description), control.description);
    }
    // Every control that takes the focus has a name in words.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::StrongFocus && widget->isVisible()) {
            SCOPED_TRACE(widget->objectName().toStdString());
            const QString name =
                QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty());
            EXPECT_NE(name, widget->objectName());
        }
    }
}

}  // namespace
}  // namespace orvik::ui
