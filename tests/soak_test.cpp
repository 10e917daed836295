// A long session: many presses of "o.k." and a pasted megabyte, without a lost byte.
#include <QClipboard>
#include <QCoreApplication>
#include <array>
#include <cstddef>
#include <optional>

#include "form_fixture.h"

#ifdef __SANITIZE_ADDRESS__
#define ORVIK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVIK_ASAN 1
#endif
#endif

#ifdef ORVIK_ASAN
#include <sanitizer/allocator_interface.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#define ORVIK_GLIBC_HEAP 1
#endif

namespace orvik::ui {
namespace {

// Bytes of heap the process has in use now, where the allocator says so (under
// AddressSanitizer and with glibc; Windows' heap gives no such figure). glibc counts the
// chunks in its per-thread caches as in use, so the tests run with those caches off
// (GLIBC_TUNABLES, set by CTest).
std::optional<std::size_t> HeapInUse() {
#ifdef ORVIK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#elif defined(ORVIK_GLIBC_HEAP)
    return mallinfo2().uordblks;
#else
    return std::nullopt;
#endif
}

TEST_F(FormTest, TenThousandPressesAnswerEachInTurnAndLoseNoMemory) {
#ifdef ORVIK_GLIBC_HEAP
    ASSERT_TRUE(qgetenv("GLIBC_TUNABLES").contains("glibc.malloc.tcache_count=0"))
        << "run through ctest, or with GLIBC_TUNABLES=glibc.malloc.tcache_count=0";
#endif
    struct Press {
        const char* text;
        bool result;  // else the message
    };
    static constexpr std::array<Press, 3> kPresses{{
        {"123", true},
        {"500", false},  // out of range
        {"abc", false},  // no number
    }};
    std::optional<std::size_t> heapAfterWarmUp;
    for (int press = 0; press < 10000; ++press) {
        const Press& next = kPresses[static_cast<std::size_t>(press) % kPresses.size()];
        Text1()->setText(QString::fromLatin1(next.text));
        ClickInto("Command1");
        // The handler has run to its end before the next press: the state is this press's.
        ASSERT_EQ(Visible("Frame3"), next.result) << "press " << press;
        ASSERT_EQ(Text1()->text().isEmpty(), !next.result) << "press " << press;
        QCoreApplication::processEvents();  // paints, as between a user's presses
        if (press == 99) {                  // a valid press, like the last one
            heapAfterWarmUp = HeapInUse();
        }
    }
    // The allocator's own bookkeeping moves by a few hundred bytes from press to press;
    // a leak of one byte per press would add 10 KB.
    constexpr std::size_t kAllocatorNoise = 4096;
    if (const auto heap = HeapInUse()) {
        EXPECT_LE(*heap, *heapAfterWarmUp + kAllocatorNoise);
    }
    // The last press was a valid one; the message of the one before stays, as it should.
    EXPECT_EQ(Text3()->text(), QStringLiteral("147.1984"));
    EXPECT_TRUE(Label8()->isVisible());
    EXPECT_EQ(Label8()->text(), kNumberMessage);
}

TEST_F(FormTest, PasteLongerThanTheFieldKeepsIsRefusedAsTooLong) {
    // The field keeps 32,767 characters. A megabyte of zeros and then "100" must not give
    // the result for the zeros the field would keep, 0 °C, nor any other.
    Enter(QStringLiteral("100"));  // a result is shown
    QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('0')) + QStringLiteral("100"));
    ClickInto("Text1");
    Text1()->selectAll();
    QTest::keyClick(Text1(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Label8()->isVisible());
    EXPECT_EQ(Label8()->text(), kTooLongMessage);
    EXPECT_TRUE(Text1()->text().isEmpty());
    EXPECT_FALSE(Visible("Frame3"));
    EXPECT_FALSE(Visible("Frame4"));
    // Pressing "o.k." now reads the empty field, as after any message.
    ClickInto("Command1");
    EXPECT_FALSE(Visible("Frame3"));

    // A paste that fits is taken as it is.
    QApplication::clipboard()->setText(QString(32000, QLatin1Char('0')) + QStringLiteral("25"));
    ClickInto("Text1");
    QTest::keyClick(Text1(), Qt::Key_V, Qt::ControlModifier);
    ClickInto("Command1");
    EXPECT_TRUE(Visible("Frame3"));
    EXPECT_EQ(Text3()->text(), QStringLiteral("109.7347"));
}

TEST_F(FormTest, PastedLineWithItsLineEndGivesTheResult) {
    for (const QString& pasted :
         {QStringLiteral("100\n"), QStringLiteral("100\r\n"), QStringLiteral("\n100")}) {
        SCOPED_TRACE(pasted.toStdString());
        QApplication::clipboard()->setText(pasted);
        ClickInto("Text1");
        Text1()->selectAll();
        QTest::keyClick(Text1(), Qt::Key_V, Qt::ControlModifier);
        ClickInto("Command1");
        EXPECT_TRUE(Visible("Frame3"));
        EXPECT_EQ(Text3()->text(), QStringLiteral("138.5055"));
    }
}

}  // namespace
}  // namespace orvik::ui
