// Controls made in code and from records: tab ids, list entries, scroll bars with their
// scroller, a pane drawn into an image, a pane control's canvas sized once for many requests,
// and static texts laid out by their type.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include "KitTestTable.h"
#include "qt/zpApp.h"
#include "qt/zpControlItem.h"
#include "qt/zpControls.h"
#include "zApp.h"
#include "zBitmapPane.h"
#include "zEditLine.h"
#include "zFontSpec.h"
#include "zFormDialog.h"
#include "zKitTest.h"
#include "zListBox.h"
#include "zPane.h"
#include "zScrollBar.h"
#include "zTabCtrl.h"

namespace {

// Outlines the whole pane and fills x 1 to 51 in red, as the progress bar at 50 per cent.
class RedPane : public zPane {
  public:
    explicit RedPane(zWindow* parent) : zPane(parent, nullptr, WS_BORDER) {}
    int draw(zDrawEvt*) override {
        const zRect whole = interior();
        // The outline comes before the red fill because the rectangle also paints its inside with
        // the white brush, which would cover the bar if it were drawn second.
        display()->rectangle(whole);
        // Right and bottom edges are exclusive: 51 - 1 gives 50 red columns, x 1 to 50, and in the
        // test's pane of height 20 the rows 1 to 18, so the outline stays whole on every side.
        display()->fill(zRect{1, 1, 51, whole.bottom - 1}, zColor{255, 0, 0});
        return 1;
    }
};

// A canvas of 400 by 300 pixels, red at (200, 150) and white elsewhere.
class Canvas : public zPaneControl {
  public:
    explicit Canvas(zWindow* parent) : zPaneControl(parent, nullptr) {}
    // Larger than the pane the test gives it in both directions, so both scroll bars get a range.
    zDimension getPreferredSize() override { return zDimension{400, 300}; }
    int draw(zDrawEvt*) override {
        display()->fill(zRect{0, 0, 400, 300}, zColor{255, 255, 255});
        // A single pixel, as 201 - 200 and 151 - 150 are both 1. It must follow the white fill,
        // which would wipe it out. The scrolling test looks for it to learn which canvas point
        // lies in the viewport's corner.
        display()->fill(zRect{200, 150, 201, 151}, zColor{255, 0, 0});
        return 1;
    }
};

// Keeps the bar's position at each report, with finished moves and drags in separate vectors so
// that a test can tell which of the two handlers ran.
class Scroller : public zControlScroller {
  public:
    using zControlScroller::zControlScroller;
    // The comma expression is there because push_back returns nothing and the handler must return
    // an int.
    int vertThumbPos() override { return positions.push_back(pos()), 1; }
    int vertThumbTrack() override { return tracks.push_back(pos()), 1; }
    std::vector<int> positions;
    std::vector<int> tracks;
};

}  // namespace

TEST(zTabCtrl, TabIdsNeedNotBeConsecutive) {
    zWindow parent(nullptr);
    zTabCtrl tabs(&parent, zRect{0, 0, 300, 24});
    int changes = 0;
    // Counts the notifications by reference, so the checks below can tell a silent selection from
    // one that reports.
    tabs.setNotify(zNotifyEvt::selChange, [&](zNotifyEvt*) { return ++changes; });
    // Id 3 is left out so that index and id drift apart: index 2 holds id 4 and index 3 holds id
    // 5. Code that mixed the two up would fail below.
    for (int id : {1, 2, 4, 5}) {
        tabs.addTab(id, ("Tab " + std::to_string(id)).c_str());
    }
    EXPECT_EQ(tabs.count(), 4);
    EXPECT_EQ(tabs.selectedId(), 1);
    ASSERT_TRUE(tabs.selectTabAt(2));
    EXPECT_EQ(tabs.selectedId(), 4);
    EXPECT_EQ(tabs.selectedLabel(), "Tab 4");
    EXPECT_EQ(changes, 0) << "the program's selection is quiet";
    // Changing Qt's own tab bar, behind the kit's back, stands in for the user's click.
    qobject_cast<QTabBar*>(zKitTest::widget(&tabs))->setCurrentIndex(3);
    EXPECT_EQ(changes, 1) << "a user's selection notifies";
    // selectTab takes an id, not an index. No tab has id 3, so the call is refused and the user's
    // choice, id 5 at index 3, stays selected.
    EXPECT_FALSE(tabs.selectTab(3));
    EXPECT_EQ(tabs.selectedId(), 5);
}

TEST(zListBox, KeepsEntriesInOrderOrSorted) {
    app->initIntPack();
    zFormDialog dialog(nullptr, zResId(kitTestDialog));
    // Made from the dialog's item 203, this list sorts what it is given: "delta" is added first
    // and ends up at index 3.
    zListBox sorted(&dialog, 203);
    for (const char* entry : {"delta", "Alpha", "charlie", "bravo"}) {
        sorted.add(entry);
    }
    EXPECT_EQ(sorted.textAt(0), "Alpha");
    EXPECT_EQ(sorted.textAt(3), "delta");
    // This list is made in code with a rectangle, a style and an id of its own. Nothing in that
    // style asks for sorting, so entries stay in the order they were added.
    zListBox plain(&dialog, zRect{0, 0, 50, 50}, WS_VISIBLE, 300);
    for (const char* entry : {"one", "two", "three"}) {
        plain.add(entry);
    }
    plain.selection(0);
    // Turns one, two, three into two, three, one. The selection belongs to the entry rather than
    // to the index, so it goes along with "one" from 0 to 2.
    ASSERT_TRUE(plain.moveEntry(0, 2));
    EXPECT_EQ(plain.textAt(2), "one");
    EXPECT_EQ(plain.selection(), 2);
    // Takes out "two", which the move had brought to the front, and so "three" is found at 0
    // afterwards. Index 7 is past the end and is refused without touching the list.
    EXPECT_TRUE(plain.remove(0));
    EXPECT_FALSE(plain.remove(7));
    EXPECT_EQ(plain.find("three"), 0);
    // Selecting a text that is not in the list returns -1 and also leaves nothing selected, rather
    // than keeping the earlier selection.
    EXPECT_EQ(plain.selection("nothing"), -1);
    EXPECT_EQ(plain.selection(), -1);

    zComboBoxStatic combo(&dialog, 204);
    // Added in this order on purpose: sorting would put "Body" at 0, and the check below wants it
    // at 1.
    combo.add("Unmap");
    combo.add("Body");
    EXPECT_EQ(combo.selection("Body"), 1);
    EXPECT_EQ(combo.textAt(1), "Body");
    EXPECT_EQ(combo.count(), 2);
}

TEST(zScrollBar, ReportsItsThumbToTheScroller) {
    zFormDialog dialog(nullptr, zResId(kitTestDialog));
    zScrollBar bar(&dialog, 205);
    EXPECT_TRUE(bar.isVertical());
    // The limits are passed as 10 and then 0, and read back as low 0 and high 10.
    bar.setLimits(10, 0);
    bar.setPageStep(3);
    bar.setPos(12);
    EXPECT_EQ(bar.low(), 0);
    EXPECT_EQ(bar.high(), 10);
    EXPECT_EQ(bar.pos(), 10) << "clamped to the limits";
    // Attached only after the limits and position are set, so the list of positions starts empty
    // and the page step below is its only entry.
    Scroller scroller(&bar, &dialog);
    auto* widget = qobject_cast<QScrollBar*>(zKitTest::widget(&bar));
    // One page up from 10 with a page step of 3 gives 7, and it must be reported exactly once.
    widget->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(scroller.positions, std::vector<int>{7});
    // While the slider is held down a move counts as a drag and goes to vertThumbTrack. The test
    // asks for at least one such report and leaves their number open.
    widget->setSliderDown(true);
    widget->setSliderPosition(2);
    widget->triggerAction(QAbstractSlider::SliderMove);
    widget->setSliderDown(false);
    EXPECT_FALSE(scroller.tracks.empty());
}

TEST(zPane, FillsExactlyTheRectangleItWasGiven) {
    zWindow parent(nullptr);
    parent.resize(200, 60);
    RedPane pane(&parent);
    pane.move(zRect{0, 0, 102, 20});
    pane.show();
    parent.show();
    const QImage image = zKitTest::widget(&pane)->grab().toImage();
    ASSERT_EQ(image.width(), 102);
    // Leaves out rows 0 and 19, which belong to the outline. Counting the red pixels of each row
    // catches a fill that is one pixel too wide or too narrow, as it would give 51 or 49.
    for (int y = 1; y < 19; ++y) {
        int red = 0;
        for (int x = 0; x < image.width(); ++x) {
            red += image.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
        }
        EXPECT_EQ(red, 50) << "row " << y;
    }
    EXPECT_EQ(image.pixelColor(0, 5), QColor(0, 0, 0)) << "the outline";
    EXPECT_EQ(image.pixelColor(60, 5), QColor(255, 255, 255)) << "the white brush";
    EXPECT_FALSE(pane.display()->isPrinter());
    EXPECT_GT(pane.display()->textExtent("Please wait...").width, 0);
}

TEST(zEditLine, NotifiesChangesAndFocusAndEditBoxesHoldLines) {
    zFormDialog dialog(nullptr, zResId(kitTestDialog));
    zEditLine line(&dialog, 197);
    std::vector<int> codes;
    for (int code : {zNotifyEvt::change, zNotifyEvt::focusGained, zNotifyEvt::focusLost}) {
        // All three codes feed one vector, so the test checks the order of the notifications as
        // well as their number.
        line.setNotify(code, [&](zNotifyEvt* event) { return codes.push_back(event->code()), 1; });
    }
    dialog.show();
    // Qt gives the keyboard focus only within an active window, so the dialog has to be on screen
    // and activated before setFocus can bring a focusGained.
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&dialog)));
    QApplication::setActiveWindow(zKitTest::widget(&dialog));
    line.setFocus();
    QTest::keyClicks(zKitTest::widget(&line), QStringLiteral("ab"));
    // A text set by the program notifies too, unlike a tab selected by the program. With one
    // change for each of the two typed keys that makes three, between the gain and the loss of
    // focus.
    line.setText("set");
    zKitTest::control(&dialog, 201)->setFocus();
    EXPECT_EQ(codes,
              (std::vector<int>{zNotifyEvt::focusGained, zNotifyEvt::change, zNotifyEvt::change,
                                zNotifyEvt::change, zNotifyEvt::focusLost}));

    // The box is made from item 209, whose own text already fills the three lines counted below,
    // before setText replaces it.
    zEditBox box(&dialog, 209);
    auto* shown = qobject_cast<QPlainTextEdit*>(zKitTest::widget(&box));
    ASSERT_NE(shown, nullptr) << "ES_MULTILINE makes an edit box";
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_EQ(shown->blockCount(), 3);
    box.setText("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight");
    // Goes to the end first, so that scrollToFirstLine has a scroll to undo.
    shown->verticalScrollBar()->setValue(shown->verticalScrollBar()->maximum());
    box.scrollToFirstLine();
    EXPECT_EQ(shown->verticalScrollBar()->value(), 0);
    EXPECT_EQ(box.text(), "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight");
}

TEST(zPaneControl, ScrollsItsPreferredSizeByTheScrollersSteps) {
    zWindow parent(nullptr);
    parent.resize(200, 200);
    Canvas pane(&parent);
    pane.move(zRect{0, 0, 120, 100});
    // The checks below read 6 back as the vertical line step, 40 as the horizontal page and 60 as
    // the vertical page.
    pane.setScroller(new zPaneScroller(4, 6, 40, 60));
    pane.updateExtent();
    pane.show();
    parent.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&parent)));
    // QScrollArea sets the page steps from its viewport whenever it is resized, so this second
    // move shows that the scroller's own steps are put back afterwards.
    pane.move(zRect{0, 0, 130, 110});
    auto* area = qobject_cast<QScrollArea*>(zKitTest::widget(&pane));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBar()->singleStep(), 6) << "kept through a resize";
    EXPECT_EQ(area->verticalScrollBar()->pageStep(), 60);
    EXPECT_EQ(area->horizontalScrollBar()->pageStep(), 40);
    const zDimension visible = pane.visibleSize();
    EXPECT_LT(visible.width, 130);
    // The range ends where the canvas's right edge meets the viewport's, hence 400 less the
    // visible width and not less the pane's 130.
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 400 - visible.width);

    pane.setScrollPos(zPoint{200, 150});
    EXPECT_EQ(pane.scrollPos(), (zPoint{200, 150}));
    // One line up is the scroller's 6 pixels: 150 - 6 = 144, with x left alone.
    area->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(pane.scrollPos(), (zPoint{200, 144}));
    pane.setScrollPos(zPoint{200, 150});
    pane.drawNow();
    // Grabs the viewport and not the whole area, so frame and scroll bars stay out of the picture
    // and its pixel (0, 0) is the canvas point scrolled to, the red (200, 150).
    const QImage image = area->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0)) << "the canvas point at the top left";
    EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 255, 255));
}

namespace {

// A canvas whose height the test grows, as a log grows line by line.
class GrowingCanvas : public zPaneControl {
  public:
    explicit GrowingCanvas(zWindow* parent) : zPaneControl(parent, nullptr) {}
    // Reads the height when asked, so a delayed request measures the canvas as it is when carried
    // out, not as it was when the request was made.
    zDimension getPreferredSize() override { return zDimension{50, height}; }
    int height = 0;
};

}  // namespace

TEST(zPaneControl, SizesItsCanvasOnceForARunOfRequestsAndAtOnceWhenAsked) {
    zWindow parent(nullptr);
    parent.resize(200, 200);
    GrowingCanvas pane(&parent);
    pane.move(zRect{0, 0, 120, 100});
    pane.show();
    parent.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&parent)));
    auto* area = qobject_cast<QScrollArea*>(zKitTest::widget(&pane));
    ASSERT_NE(area, nullptr);

    for (int line = 1; line <= 50; ++line) {
        pane.height = line * 20;
        // Fifty requests with heights from 20 to 1000. Only the last height matters once the event
        // loop runs; true also asks for a scroll to the end.
        pane.updateExtentSoon(true);
    }
    EXPECT_LT(area->widget()->height(), 1000) << "nothing done before the event loop runs";
    QApplication::processEvents();
    EXPECT_EQ(area->widget()->height(), 1000);
    EXPECT_EQ(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
    EXPECT_GT(area->verticalScrollBar()->value(), 0);

    // Asking for the scroll position carries a pending request out first.
    pane.height = 1200;
    pane.updateExtentSoon(true);
    EXPECT_EQ(pane.scrollPos().y, 1200 - pane.visibleSize().height);
    pane.height = 1400;
    pane.updateExtentSoon(false);
    // visibleSize carries out the pending request as scrollPos does: the canvas is 1400 high in
    // the next check although no events were processed.
    EXPECT_EQ(pane.visibleSize().height, area->viewport()->height());
    EXPECT_EQ(area->widget()->height(), 1400);
    // With false the canvas grows below the view, so the position is still the one that was the
    // end at a height of 1200.
    EXPECT_EQ(pane.scrollPos().y, 1200 - pane.visibleSize().height) << "no scroll asked";
}

TEST(zBitmapPane, ShowsTheBitmapItsItemNames) {
    app->initIntPack();
    zFormDialog dialog(nullptr, zResId(kitTestDialog));
    zBitmapPane strip(&dialog, 208);
    ASSERT_NE(strip.bitmap(), nullptr);
    EXPECT_EQ(strip.bitmap()->width(), kitTestCells * kitTestCellWidth);
    // The dialog is not shown yet, so isVisible would be false here; isVisibleTo asks whether the
    // strip would appear once the dialog does.
    EXPECT_TRUE(zKitTest::widget(&strip)->isVisibleTo(zKitTest::widget(&dialog)));
    dialog.show();
    const QImage image = zKitTest::widget(&strip)->grab().toImage();
    const zColor first = kitTestCellColour(0);
    const zColor second = kitTestCellColour(1);
    // Samples two pixels inside the first cell and then the second, clear of the cell edges. A
    // scaled or shifted bitmap would put the wrong colour there.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(first.red, first.green, first.blue));
    EXPECT_EQ(image.pixelColor(kitTestCellWidth + 2, 2),
              QColor(second.red, second.green, second.blue));
}

namespace {

// Draws "Version" in white over black with its top-left corner at (20, 10), in a 14 pt font
// pushed for the draw, as the about box draws its version.
class TextPane : public zPane {
  public:
    explicit TextPane(zWindow* parent) : zPane(parent, nullptr) {}
    int draw(zDrawEvt*) override {
        display()->fill(interior(), zColor{0, 0, 0});
        display()->pushFont(zFontSpec("Helv", 140, 800));
        // Measured while the pushed font is in force, so the extent fits the text drawn next. The
        // test reads it after a grab has made the pane draw.
        extent = display()->textExtent("Version");
        display()->text(zPoint{20, 10}, "Version", zColor{255, 255, 255});
        display()->popFont();
        return 1;
    }
    zDimension extent;
};

}  // namespace

TEST(zDisplay, DrawsTextFromItsTopLeftCornerInThePushedFont) {
    zWindow parent(nullptr);
    parent.resize(240, 80);
    TextPane pane(&parent);
    pane.move(zRect{0, 0, 240, 80});
    pane.show();
    parent.show();
    const zDimension plain = pane.display()->textExtent("Version");
    pane.display()->pushFont(zFontSpec("Helv", 140, 800));
    EXPECT_GT(pane.display()->textExtent("Version").width, plain.width);
    pane.display()->popFont();
    EXPECT_EQ(pane.display()->textExtent("Version"), plain) << "popped back to the pane's font";

    const QImage image = zKitTest::widget(&pane)->grab().toImage();
    QRect inked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts only clearly light pixels, so the faint edges of smoothed letters do not
            // widen the box. The first hit replaces the null rectangle, and later ones extend it.
            if (image.pixelColor(x, y).lightness() > 128) {
                inked |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(inked.isEmpty());
    EXPECT_GE(inked.left(), 20);
    EXPECT_LE(inked.left(), 22);
    // If y were taken as the text's baseline, the letters would rise above 10 and fail here. The
    // next check stops them from starting too far down.
    EXPECT_GE(inked.top(), 10);
    EXPECT_LE(inked.top(), 10 + pane.extent.height / 3) << "the corner is the text's top";
    EXPECT_LE(inked.right(), 20 + pane.extent.width);
    EXPECT_LT(inked.bottom(), 10 + pane.extent.height);
}

TEST(zStaticText, LaysOutItsTextByItsType) {
    zpToolkit();
    const struct {
        unsigned type;
        Qt::Alignment alignment;
        bool wraps;
    } kCases[] = {
        {SS_LEFT, Qt::AlignTop | Qt::AlignLeft, true},
        {SS_CENTER, Qt::AlignTop | Qt::AlignHCenter, true},
        {SS_RIGHT, Qt::AlignTop | Qt::AlignRight, true},
        {SS_LEFTNOWORDWRAP, Qt::AlignTop | Qt::AlignLeft, false},
        {SS_SIMPLE, Qt::AlignTop | Qt::AlignLeft, false},
        // The prefix bit is no type.
        {SS_CENTER | SS_NOPREFIX, Qt::AlignTop | Qt::AlignHCenter, true},
    };
    QWidget parent;
    const bString text("Printing");
    for (const auto& want : kCases) {
        const ziSdialogItem item =
            zpControlItem(ZI_CLASS_STATIC, nullptr, WS_CHILD | want.type, 101, text);
        // The parent widget owns each label and outlives the loop, so none is deleted here. The
        // cast gives null if the item produced some other kind of widget.
        auto* label =
            qobject_cast<QLabel*>(zpMakeControlWidget(item, QRect(0, 0, 80, 14), &parent));
        ASSERT_NE(label, nullptr) << want.type;
        EXPECT_EQ(label->alignment(), want.alignment) << want.type;
        EXPECT_EQ(label->wordWrap(), want.wraps) << want.type;
    }
}
