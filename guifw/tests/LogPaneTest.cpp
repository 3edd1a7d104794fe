// The log pane on the offscreen platform: cutting messages into lines and the four filters, the
// layout (also after fClear and fShow), following the newest line, level colours, the text it
// saves, and a print job into a PDF file with the screen layout restored afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QScrollArea>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bzLogPane.h"
#include "zKitTest.h"
#include "zPrinterDisplay.h"

namespace {

std::string paneText(const bString& value) {
    return std::string(value.view());
}

// The cast is unchecked and relies on the list holding bzLogItem objects only; `i` must be below
// entries().
const bzLogItem& itemAt(const bzSlistbzLogItem& items, std::size_t i) {
    return *static_cast<const bzLogItem*>(items.at(i));
}

// The shown lines as "level:text" words.
std::string shown(const bzLogPane& pane) {
    std::string words;
    for (std::size_t i = 0; i < pane.aShownItems().entries(); ++i) {
        const bzLogItem& item = itemAt(pane.aShownItems(), i);
        // Two lines a and b of level 2 come out as "2:a 2:b", so one comparison covers levels,
        // texts, order and count.
        words += (words.empty() ? "" : " ") + std::to_string(item.aLevel().aValue()) + ":" +
                 paneText(item.aText());
    }
    return words;
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogPaneTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name go into the folder name, so tests running side by
        // side do not share files.
        folder = std::filesystem::temp_directory_path() /
                 ("logpane." + std::to_string(::getpid()) + "." +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        // Kept small on purpose: the 40 lines of the scrolling test must not fit into a pane 120
        // high.
        parent.resize(320, 140);
        pane.move(zRect{0, 0, 300, 120});
        pane.show();
        parent.show();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // An empty name gives the folder itself, which the saving test uses as a target that cannot be
    // written.
    bFile file(const std::string& name) const {
        return bFile(bPathType::eNative, (folder / name).string().c_str(), bString());
    }

    std::filesystem::path folder;
    // Declared before `pane`, which is built on it; members are destroyed in reverse order, so the
    // pane goes first.
    zWindow parent{nullptr};
    bzLogPane pane{&parent, nullptr};
};

}  // namespace

TEST_F(LogPaneTest, MessagesAreCutIntoLinesAndFilteredByLevel) {
    // Lines end at the newline, carriage returns are dropped and empty lines are not kept: this
    // message gives a and b. The two inserts after it hold nothing but line ends or no text at
    // all, and add nothing.
    pane.fInsert(bInt(2), "a\n\nb\r\n");
    pane.fInsert(bInt(0), "");
    pane.fInsert(bInt(1), "\r\n\n");
    EXPECT_EQ(shown(pane), "2:a 2:b");
    EXPECT_EQ(pane.aAllItems().entries(), 2u);

    pane.fClear();
    for (int level : {0, 1, 2, 5}) {
        pane.fInsert(bInt(level), ("l" + std::to_string(level)).c_str());
    }
    bSlistbInt listed;
    listed.fInsert(bInt(0));
    listed.fInsert(bInt(5));
    // Each row picks one overload of fShow, and the mode number tells which filter is active: 0
    // for all, 1 for one level, 2 for a range, 3 for a list. A range whose first level is above
    // its last is accepted and shows nothing.
    struct Case {
        const char* name;
        std::function<void()> show;
        int mode;
        std::string lines;
        // What shows after one more line of each level is inserted.
        std::string after;
    };
    const Case cases[] = {
        {"one level", [&] { pane.fShow(bInt(2)); }, 1, "2:l2", "2:l2 2:m2"},
        {"a range", [&] { pane.fShow(bInt(1), bInt(2)); }, 2, "1:l1 2:l2", "1:l1 2:l2 1:m1 2:m2"},
        {"an empty range", [&] { pane.fShow(bInt(2), bInt(1)); }, 2, "", ""},
        {"a list", [&] { pane.fShow(listed); }, 3, "0:l0 5:l5", "0:l0 5:l5 0:m0 5:m5"},
        {"all", [&] { pane.fShow(); }, 0, "0:l0 1:l1 2:l2 5:l5",
         "0:l0 1:l1 2:l2 5:l5 0:m0 1:m1 2:m2 5:m5"},
    };
    for (const Case& c : cases) {
        // Changing the filter rebuilds the shown lines from the kept ones, so lines hidden by the
        // previous row come back.
        c.show();
        EXPECT_EQ(pane.aFilterMode(), c.mode) << c.name;
        EXPECT_EQ(shown(pane), c.lines) << c.name;
        for (int level : {0, 1, 2, 5}) {
            pane.fInsert(bInt(level), ("m" + std::to_string(level)).c_str());
        }
        EXPECT_EQ(shown(pane), c.after) << c.name;
        // Every line is kept, whatever shows.
        EXPECT_EQ(pane.aAllItems().entries(), 8u) << c.name;
        for (int n = 0; n < 4; ++n) {
            // Takes the four m lines off the full list again, so that every row starts from the
            // same four l lines. The shown list catches up at the next fShow.
            ASSERT_TRUE(const_cast<bzSlistbzLogItem&>(pane.aAllItems()).fDeleteLast());
        }
    }
}

TEST_F(LogPaneTest, LinesAreLaidOutBelowEachOtherAndFromTheTopAfterAClear) {
    const int height = pane.display()->fontHeight();
    pane.fInsert(bInt(0), "first");
    // Indent 8 and gap 6 apply to both lines cut from the message. With a font height of 20, the
    // tops would be 0, 26 and 52 and the whole extent 72 high; its width is that of the widest
    // line plus its indent.
    pane.fInsert(bInt(1), "second line\nthird", 8, 6);
    const zDimension first = pane.display()->textExtent("first");
    const zDimension second = pane.display()->textExtent("second line");
    ASSERT_EQ(pane.aShownItems().entries(), 3u);
    EXPECT_EQ(itemAt(pane.aShownItems(), 0).aRect(), (zRect{0, 0, first.width, height}));
    EXPECT_EQ(itemAt(pane.aShownItems(), 1).aRect(),
              (zRect{8, height + 6, 8 + second.width, 2 * height + 6}));
    EXPECT_EQ(itemAt(pane.aShownItems(), 2).aRect().top, 2 * height + 12);
    EXPECT_EQ(pane.aExtent(), (zDimension{8 + second.width, 3 * height + 12}));
    EXPECT_EQ(pane.getPreferredSize(), pane.aExtent());

    // The filter is set before the clear to show that fClear drops lines and layout but not the
    // filter; the next line of level 1 is then shown, starting from the top.
    pane.fShow(bInt(1));
    pane.fClear();
    EXPECT_EQ(pane.aExtent(), (zDimension{0, 0}));
    EXPECT_EQ(pane.aAllItems().entries(), 0u);
    EXPECT_EQ(pane.aFilterMode(), 1) << "the filter stays";
    pane.fInsert(bInt(1), "again");
    EXPECT_EQ(itemAt(pane.aShownItems(), 0).aRect().top, 0);

    // The pane's font measures lines without a face of their own; a line's own face measures
    // that line.
    pane.fShow();
    pane.fClear();
    pane.fSetFont(bzFontSpec("", 240));
    pane.fInsert(bInt(0), "big");
    pane.fInsert(bInt(0), "small", bzFontSpec("Helv", 60), 0, 0);
    // The first line takes the pane's new font and grows beyond the old height, while the second
    // is measured in the smaller face handed over with it.
    EXPECT_GT(itemAt(pane.aShownItems(), 0).aRect().height(), height);
    EXPECT_LT(itemAt(pane.aShownItems(), 1).aRect().height(),
              itemAt(pane.aShownItems(), 0).aRect().height());
}

TEST_F(LogPaneTest, WithEveryLevelShownTheNewestLineStaysInView) {
    for (int n = 0; n < 40; ++n) {
        pane.fInsert(bInt(n % 3), ("line " + std::to_string(n)).c_str());
        const zRect& last = itemAt(pane.aShownItems(), pane.aShownItems().entries() - 1).aRect();
        const int top = pane.scrollPos().y;
        // The newest line must lie wholly in view: its top not above the visible part and its
        // bottom not below it.
        EXPECT_LE(top, last.top) << n;
        EXPECT_GE(top + pane.visibleSize().height, last.bottom) << n;
    }
    // Guards the loop above, which would also pass if the lines all fitted and nothing ever
    // scrolled.
    EXPECT_GT(pane.scrollPos().y, 0);

    // Under a filter the view stays where the user left it.
    pane.setScrollPos(zPoint{0, 0});
    // This range covers every level inserted, so no line is hidden, but it still counts as a
    // filter, and that alone stops the view from following.
    pane.fShow(bInt(0), bInt(2));
    for (int n = 0; n < 10; ++n) {
        pane.fInsert(bInt(1), "filtered");
    }
    EXPECT_EQ(pane.scrollPos().y, 0);
}

TEST_F(LogPaneTest, ALevelKeepsItsFirstColour) {
    pane.fSetColor(bInt(2), 0xff0000);
    // The second call for the same level must have no effect, so green may not appear anywhere in
    // the picture.
    pane.fSetColor(bInt(2), 0x00ff00);
    // Wide letters with thick strokes leave enough pixels in the full colour to be counted.
    pane.fInsert(bInt(2), "WWWWWWWW");
    pane.fInsert(bInt(0), "WWWWWWWW");
    // The widget has to be on screen and drawn before it is grabbed, or the picture could be
    // empty.
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&parent)));
    pane.drawNow();
    auto* area = qobject_cast<QScrollArea*>(zKitTest::widget(&pane));
    ASSERT_NE(area, nullptr);
    const QImage image = area->viewport()->grab().toImage();
    // The bottom of the first item divides the picture: red is counted above it, dark pixels below
    // it, and green everywhere.
    const int lineHeight = itemAt(pane.aShownItems(), 0).aRect().bottom;
    int red = 0, green = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each condition adds 0 or 1. The wide thresholds count nearly pure pixels and pass
            // over the blended ones at the edges of the letters.
            red += y < lineHeight && c.red() > 180 && c.green() < 90 && c.blue() < 90;
            green += c.green() > 180 && c.red() < 90 && c.blue() < 90;
            dark += y >= lineHeight && c.red() < 60 && c.green() < 60 && c.blue() < 60;
        }
    }
    EXPECT_GT(red, 0) << "the first line is drawn red";
    EXPECT_EQ(green, 0);
    EXPECT_GT(dark, 0) << "a level without a colour is drawn black";
}

TEST_F(LogPaneTest, SavesTheShownLinesAsText) {
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::string bytes;
    };
    // Four units of indent become one space and four units of gap one newline, both rounded down:
    // indent 7 gives one space and gap 11 two newlines. The gap is written ahead of its line, and
    // every line ends in a newline.
    const Case cases[] = {
        {"lines", [&] { pane.fInsert(bInt(2), "a\n\nb\r\n"); }, "a\nb\n"},
        {"indent and gap", [&] { pane.fInsert(bInt(0), "text", 8, 8); }, "\n\n  text\n"},
        {"indent and gap rounded down", [&] { pane.fInsert(bInt(0), "t", 7, 11); }, "\n\n t\n"},
        {"nothing", [] {}, ""},
        {"bytes as they are", [&] { pane.fInsert(bInt(0), "\xe4\t\x01 x "); }, "\xe4\t\x01 x \n"},
        {"a filter",
         [&] {
             pane.fInsert(bInt(0), "info");
             pane.fInsert(bInt(2), "err");
             pane.fShow(bInt(2));
         },
         "err\n"},
    };
    for (const Case& c : cases) {
        // The last row leaves a filter behind, so the filter is reset as well as the lines.
        pane.fShow();
        pane.fClear();
        c.fill();
        // The old content is longer than any of the logs, so a save that did not cut the file off
        // would leave a tail.
        std::ofstream(folder / "log.txt") << "what the file held before, longer than the log\n";
        bString message;
        EXPECT_TRUE(pane.fSave(file("log.txt"), message)) << c.name << ": " << paneText(message);
        EXPECT_EQ(contents(folder / "log.txt"), c.bytes) << c.name;
    }

    pane.fShow();
    const std::string before = shown(pane);
    // The first is the folder itself and the second lies in a folder that does not exist. Both
    // saves must fail with a message and leave the shown lines alone.
    for (const std::string bad : {"", "missing/log.txt"}) {
        bString message;
        EXPECT_FALSE(pane.fSave(file(bad), message)) << bad;
        EXPECT_NE(paneText(message), "") << bad;
    }
    EXPECT_EQ(shown(pane), before);
}

TEST_F(LogPaneTest, PrintsPagesIntoAPdfFileAndLaysTheScreenOutAgain) {
    // The printer's page and the height of a line on it, as the job will see them.
    zPrinterDisplay probe;
    ASSERT_TRUE(probe.isValid());
    const int page = probe.visibleArea().height();
    const int line = probe.textExtent("first").height;
    // Keeps the gap computed below positive before it is cast to unsigned, where a negative number
    // would become a huge one.
    ASSERT_GT(page, 2 * line);

    // Two lines whose gaps make the laid-out height exactly three pages.
    pane.fInsert(bInt(0), "first");
    // Line, gap and line add up to 3 * page. With a page of 1000 and a line of 20 the gap is 2960,
    // and 20 + 2960 + 20 is 3000.
    pane.fInsert(bInt(2), "last", 0, static_cast<unsigned>(3 * page - 2 * line));
    // Printing lays the same items out again for the printer's measures, so their screen positions
    // are noted first for comparison.
    std::vector<zRect> screen;
    for (std::size_t i = 0; i < pane.aShownItems().entries(); ++i) {
        screen.push_back(itemAt(pane.aShownItems(), i).aRect());
    }

    const auto target = folder / "log.pdf";
    std::vector<zModalRun::Kind> kinds;
    bString message;
    {
        zKitTest::HandlerScope scope([&](zModalRun& run) {
            kinds.push_back(run.kind);
            // The answer to the set-up dialog carries the file the job writes to.
            run.path = target.string();
            return zModalRun::confirm;
        });
        ASSERT_TRUE(pane.fPrint("Velmora Publisher Generation Log", message)) << paneText(message);
    }
    // The whole job asks exactly one question, the printer set-up.
    EXPECT_EQ(kinds, std::vector<zModalRun::Kind>{zModalRun::Kind::printSetup});
    // The count is the height divided by the page, plus one: 3000 / 1000 + 1 is 4, and the pages
    // found in the file must agree.
    EXPECT_EQ(pane.aPageCount(), 4) << "a log of exactly three pages prints an empty fourth";
    const std::string pdf = contents(target);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(zKitTest::pdfPages(pdf), 4);

    for (std::size_t i = 0; i < screen.size(); ++i) {
        EXPECT_EQ(itemAt(pane.aShownItems(), i).aRect(), screen[i]) << i;
    }
    pane.fInsert(bInt(0), "after");
    // A new line goes right below the last one in screen units, so the running height was restored
    // too and not only the items.
    EXPECT_EQ(itemAt(pane.aShownItems(), 2).aRect().top, screen.back().bottom);

    // A set-up the user cancels prints nothing and changes nothing.
    std::filesystem::remove(target);
    zKitTest::HandlerScope cancel([](zModalRun&) { return zModalRun::closeRequest; });
    // Cancelling is not a failure: fPrint still returns true, so a caller cannot tell from the
    // result whether anything was printed.
    EXPECT_TRUE(pane.fPrint("Velmora Publisher Generation Log", message));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(itemAt(pane.aShownItems(), 2).aRect().top, screen.back().bottom);
}
