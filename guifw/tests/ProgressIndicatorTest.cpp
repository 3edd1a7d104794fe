// The progress dialog and its bar, on the offscreen platform: the bar's pixels, drawing at once
// on a change only, and Cancel, which stops the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "GuiTestApp.h"
#include "bzProgressIndicator.h"
#include "bzpProgressPane.h"
#include "zButton.h"
#include "zKitTest.h"
#include "zStaticText.h"

namespace {

// Checks the progress bar from its pixels up to the dialog that holds it. The pane tests render
// into an image prefilled with this colour, or count draws and polls through a subclass and a
// counting application. The dialog tests look at the children it builds, pass text and values
// through UpdateText and UpdatePane, and follow Cancel into the application's abort flag. A dialog
// shown with showBlocking stays up after Cancel until shutdown takes it down.
constexpr QRgb before = 0xff00ff00;

// The pane drawn into an image filled with green beforehand, without the window's background,
// so that what the pane leaves undrawn stays green.
QImage drawn(bzpProgressPane& pane) {
    QWidget* shown = zKitTest::widget(&pane);
    // The pixels are opaque 32-bit values, so they compare directly with qRgb results and with the
    // fill colour.
    QImage image(shown->size(), QImage::Format_RGB32);
    image.fill(before);
    // Empty flags replace Qt's default, which would draw the window background and the child
    // widgets too.
    shown->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The x of every red pixel on row y.
std::vector<int> redOnRow(const QImage& image, int y) {
    std::vector<int> red;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == qRgb(255, 0, 0)) {
            red.push_back(x);
        }
    }
    return red;
}

// Both ends are included: span(1, 50) has 50 entries. The result is empty when from is greater
// than to.
std::vector<int> span(int from, int to) {
    std::vector<int> xs;
    for (int x = from; x <= to; ++x) {
        xs.push_back(x);
    }
    return xs;
}

// Counts each call before handing it to the real pane, so the drawing itself is unchanged.
class CountingPane : public bzpProgressPane {
  public:
    using bzpProgressPane::bzpProgressPane;
    int draw(zDrawEvt* event) override {
        ++draws;
        return bzpProgressPane::draw(event);
    }
    int draws = 0;
};

}  // namespace

// The pane is 102 by 12 pixels with a one-pixel outline, which leaves columns 1 to 100 and rows 1
// to 10 for the bar. One percent is therefore one column.
TEST(bzpProgressPane, DrawsTheBarAsItsShareOfTheInnerWidth) {
    zWindow parent(nullptr);
    parent.resize(140, 40);
    bzpProgressPane pane(&parent, nullptr);
    pane.move(zRect{0, 0, 102, 12});
    pane.show();
    parent.show();

    struct Case {
        int value;
        std::vector<int> red;
    };
    // Value 50 fills columns 1 to 50, and 0 fills none. Value 250 is cut off at column 101, one
    // past the inner width, so it covers the right outline.
    const Case cases[] = {
        {50, span(1, 50)}, {100, span(1, 100)}, {0, {}}, {250, span(1, 101)},
        {1, {1}},          {99, span(1, 99)},
    };
    for (const Case& c : cases) {
        pane.value(c.value);
        const QImage image = drawn(pane);
        for (int y = 1; y <= 10; ++y) {
            EXPECT_EQ(redOnRow(image, y), c.red) << "value " << c.value << ", row " << y;
        }
        EXPECT_TRUE(redOnRow(image, 0).empty()) << "value " << c.value << ": the outline";
        EXPECT_TRUE(redOnRow(image, 11).empty()) << "value " << c.value << ": the outline";
        EXPECT_EQ(image.pixel(0, 5), qRgb(0, 0, 0)) << "value " << c.value;
        // Above 100 the red has replaced the outline in column 101, so black is expected there for
        // values up to 100.
        if (c.value <= 100) {
            EXPECT_EQ(image.pixel(101, 5), qRgb(0, 0, 0)) << "value " << c.value;
        }
    }

    // At zero the inside must be painted white and the outline black on all four rows and columns
    // that the loops and the checks above cover.
    pane.value(0);
    const QImage empty = drawn(pane);
    for (int x = 1; x <= 100; ++x) {
        for (int y = 1; y <= 10; ++y) {
            ASSERT_EQ(empty.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
        }
    }
    for (int x = 0; x < 102; ++x) {
        EXPECT_EQ(empty.pixel(x, 0), qRgb(0, 0, 0)) << x;
        EXPECT_EQ(empty.pixel(x, 11), qRgb(0, 0, 0)) << x;
    }

    // Unlike 0, a negative value must leave even the outline and the white inside undrawn.
    pane.value(-1);
    const QImage nothing = drawn(pane);
    // Four-byte pixels leave no padding between rows, so the image can be read as one array of
    // width times height values.
    EXPECT_TRUE(std::all_of(
        reinterpret_cast<const QRgb*>(nothing.constBits()),
        reinterpret_cast<const QRgb*>(nothing.constBits()) + nothing.width() * nothing.height(),
        [](QRgb pixel) { return pixel == before; }))
        << "a negative value draws nothing at all";
}

TEST(bzpProgressPane, DrawsAndPollsOncePerChange) {
    CountingApp counting;
    zWindow parent(nullptr);
    parent.resize(140, 40);
    CountingPane pane(&parent, nullptr);
    pane.move(zRect{0, 0, 102, 12});
    pane.show();
    parent.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&parent)));
    // Lets the paints caused by showing the window finish before the count is reset; otherwise
    // they would be counted as draws of the new value.
    QApplication::processEvents();
    pane.draws = 0;

    EXPECT_EQ(pane.value(30), 30);
    // No events are processed between setting the value and this check, so the draw must have
    // happened inside value().
    EXPECT_EQ(pane.draws, 1) << "drawn at once, not left to the event loop";
    EXPECT_EQ(counting.polls, 1);
    EXPECT_EQ(pane.value(30), 30);
    EXPECT_EQ(pane.draws, 1) << "an equal value changes nothing";
    EXPECT_EQ(counting.polls, 1);
    EXPECT_EQ(pane.value(), 30);
}

TEST(bzProgressIndicator, IsBuiltHiddenWithItsChildrenShown) {
    bzProgressIndicator dialog;
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.text(), "Progress Indicator");
    ASSERT_NE(dialog.aTextLine(), nullptr);
    EXPECT_EQ(dialog.aTextLine()->text(), "Please wait...");
    EXPECT_EQ(dialog.aTextLine()->id(), -1);
    ASSERT_NE(dialog.aCancel(), nullptr);
    EXPECT_EQ(dialog.aCancel()->text(), "Cancel");
    EXPECT_EQ(dialog.aCancel()->id(), bzProgressIndicator::cancelId);
    EXPECT_TRUE(dialog.aCancel()->isDefault());
    // The rectangle is given in dialog units, and pixels() converts it just as the dialog must
    // have done.
    EXPECT_EQ(dialog.aCancel()->exterior(), dialog.pixels(zRect{70, 36, 130, 50}));
    ASSERT_NE(dialog.aBar(), nullptr);
    EXPECT_EQ(dialog.aBar()->exterior(), dialog.pixels(zRect{10, 20, 126, 30}));
    EXPECT_EQ(dialog.aBar()->value(), 0);
    QWidget* shown = zKitTest::widget(&dialog);
    for (QWidget* child : {zKitTest::widget(dialog.aTextLine()), zKitTest::widget(dialog.aBar()),
                           zKitTest::widget(dialog.aCancel())}) {
        // The dialog is still hidden, so isVisible would be false for every child. isVisibleTo
        // asks whether the child would show once the dialog does.
        EXPECT_TRUE(child->isVisibleTo(shown));
    }
    EXPECT_FALSE(shown->windowFlags() & Qt::WindowSystemMenuHint) << "no system menu";

    dialog.UpdateText("Converting");
    EXPECT_EQ(dialog.aTextLine()->text(), "Converting");
    dialog.UpdatePane(42);
    EXPECT_EQ(dialog.aBar()->value(), 42);
}

// Built from a resource id, the dialog has neither a bar nor a text line here, so both update
// calls must tolerate null children.
TEST(bzProgressIndicator, FromARecordUpdatesNothing) {
    bzProgressIndicator dialog(nullptr, zResId(999999));
    EXPECT_EQ(dialog.aBar(), nullptr);
    dialog.UpdatePane(50);
    dialog.UpdateText("ignored");
    EXPECT_EQ(dialog.aTextLine(), nullptr);
}

TEST(bzProgressIndicator, CancelSetsTheAbortFlagAndGreysTheButton) {
    enum class Input { click, returnKey, escapeKey };
    struct Case {
        Input input;
        bool aborts;
    };
    // Return works like a click because Cancel is the default button; Escape must neither abort
    // nor grey anything.
    for (const Case c :
         {Case{Input::click, true}, Case{Input::returnKey, true}, Case{Input::escapeKey, false}}) {
        SCOPED_TRACE(static_cast<int>(c.input));
        // A new application object for each input keeps the abort flag of one round out of the
        // next.
        CountingApp counting;
        bzProgressIndicator dialog;
        dialog.showBlocking();
        QWidget* shown = zKitTest::widget(&dialog);
        ASSERT_TRUE(zKitTest::waitShown(shown));
        QWidget* cancel = zKitTest::widget(dialog.aCancel());
        switch (c.input) {
            case Input::click:
                QTest::mouseClick(cancel, Qt::LeftButton);
                break;
            case Input::returnKey:
                // The key goes to the dialog and not to the button, so it is the dialog that has
                // to pass it on.
                QTest::keyClick(shown, Qt::Key_Return);
                break;
            case Input::escapeKey:
                QTest::keyClick(shown, Qt::Key_Escape);
                break;
        }
        EXPECT_EQ(counting.aAbort(), c.aborts);
        EXPECT_EQ(dialog.aCancel()->isEnabled(), !c.aborts);
        EXPECT_EQ(dialog.aCancel()->text(), "Cancel");
        EXPECT_TRUE(dialog.isVisible()) << "the run closes the dialog, not the button";

        // Shutting down must undo the whole state of the run: the dialog hides, Cancel is enabled
        // again and the window is no longer modal.
        dialog.shutdown();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.aCancel()->isEnabled());
        EXPECT_EQ(shown->windowModality(), Qt::NonModal);
    }
}
