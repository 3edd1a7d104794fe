// The range scroller, the combo box that keeps its edit text, and the animation pane.
#include <gtest/gtest.h>

#include <QTest>

#include "bzComboBoxFull.h"
#include "bzRangeScroller.h"
#include "zEditLine.h"
#include "zFormDialog.h"
#include "zKitTest.h"
#include "zScrollBar.h"

namespace {

// A dialog with an edit line (id 10) holding `text` and a vertical scroll bar (id 11).
struct SpinDialog {
    explicit SpinDialog(const char* text)
        : dialog(nullptr, "Spin", zRect{0, 0, 120, 40}, WS_POPUP | WS_CAPTION),
          line(&dialog, zRect{4, 4, 80, 24}, WS_VISIBLE | ES_AUTOHSCROLL, 10),
          bar(&dialog, zRect{84, 4, 100, 40}, WS_VISIBLE | SBS_VERT, 11) {
        // Set before a scroller is attached, so the text counts as the starting value and not as a
        // change.
        line.setText(text);
    }
    // Declared first because the line and the bar take its address when they are built; members
    // are destroyed in reverse, so it also outlives them.
    zFormDialog dialog;
    zEditLine line;
    zScrollBar bar;
};

}  // namespace

TEST(bzRangeScroller, StartsAtTheLinesValueWithinTheRange) {
    struct Case {
        int lowest, highest;
        const char* text;
        int start;
    };
    // Text that reads as 0, whether empty, not a number or "0" itself, starts at the lowest value,
    // so "0" in -5..5 gives -5. Other numbers are clamped: 25 in 1..10 gives 10.
    const Case cases[] = {
        {1, 10, "25", 10},
        {1, 10, "", 1},
        {1, 10, "0", 1},
        {1, 10, "-3", 1},
        {1, 10, "7", 7},
        {1, 10, "x", 1},
        {-5, 5, "0", -5},
        {-5, 5, "-2", -2},
        {-5, 5, "", -5},
        {1, 10, " 4", 4},
        {1, 10, "99999999999", 10},
    };
    for (const Case& c : cases) {
        SpinDialog spin(c.text);
        bzRangeScroller scroller(&spin.bar, &spin.line, c.lowest, c.highest);
        EXPECT_EQ(spin.bar.pos(), c.start)
            << c.lowest << ".." << c.highest << " '" << c.text << "'";
        // The bar reaches one below the lowest value: 1..10 gives a bar from 0 to 10.
        EXPECT_EQ(spin.bar.low(), std::min(c.lowest - 1, c.highest));
        EXPECT_EQ(spin.bar.high(), std::max(c.lowest - 1, c.highest));
        EXPECT_EQ(spin.bar.pageStep(), 3);
    }
}

TEST(bzRangeScroller, FollowsTheLineAndWritesItsPosition) {
    struct Case {
        int lowest, highest;
        const char* text;
        int position;
    };
    // Here 0 is an ordinary value that is clamped like the rest: empty text gives 0 in -5..5 but 1
    // in 1..10.
    const Case cases[] = {
        {-5, 5, "", 0},  {1, 10, "", 1},    {0, 10, "", 0},  {1, 10, "25", 10},
        {-5, 5, "0", 0}, {-5, 5, "-9", -5}, {1, 10, "6", 6}, {1, 10, "abc", 1},
    };
    for (const Case& c : cases) {
        SpinDialog spin("3");
        bzRangeScroller scroller(&spin.bar, &spin.line, c.lowest, c.highest);
        // Changed after the scroller is attached, so the bar must follow by itself.
        spin.line.setText(c.text);
        EXPECT_EQ(spin.bar.pos(), c.position)
            << c.lowest << ".." << c.highest << " '" << c.text << "'";
    }

    SpinDialog spin("3");
    bzRangeScroller scroller(&spin.bar, &spin.line, 1, 10);
    spin.bar.setPos(8);
    // The handler is called directly, as if the thumb had been released at 8, and copies the bar's
    // position into the line.
    EXPECT_EQ(scroller.vertThumbPos(), 1);
    EXPECT_EQ(spin.line.text(), "8");
    spin.bar.setPos(0);
    EXPECT_EQ(scroller.vertThumbTrack(), 1);
    EXPECT_EQ(spin.line.text(), "0") << "the bar reaches one below the lowest value";
}

TEST(bzComboBoxFull, PutsItsRememberedTextBackAfterTheKitsUpdates) {
    zFormDialog dialog(nullptr, "Combo", zRect{0, 0, 120, 40}, WS_POPUP | WS_CAPTION);
    bzComboBoxFull combo(&dialog, zRect{4, 4, 110, 24}, 12, {"Body", "Heading1", "Heading2"});
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.selection("Heading1"), 1);

    combo.setEditText("Head");
    EXPECT_EQ(combo.text(), "Head") << "shown at once";
    // Stands in for the kit overwriting the edit text; the remembered "Head" must return once the
    // wait is over.
    combo.setText("Body");
    QTest::qWait(bzComboBoxFull::restoreMilliseconds + 150);
    EXPECT_EQ(combo.text(), "Head");

    combo.setEditText("first");
    QTest::qWait(bzComboBoxFull::restoreMilliseconds / 2);
    combo.setEditText("second");
    combo.setText("Body");
    // Now a full wait plus 20 ms has passed since "first" but just over half of one since
    // "second", so a timer that had not been restarted would already have fired.
    QTest::qWait(bzComboBoxFull::restoreMilliseconds / 2 + 20);
    EXPECT_EQ(combo.text(), "Body") << "the second call restarted the wait";
    QTest::qWait(bzComboBoxFull::restoreMilliseconds);
    EXPECT_EQ(combo.text(), "second");
    EXPECT_EQ(combo.aEditText(), "second");
}
