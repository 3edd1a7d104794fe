// Windows: the text boundary of captions, geometry and sizers, handlers and command delivery,
// and what a window shows (font, icon, cursor, background).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <clocale>
#include <memory>
#include <string>

#include "KitTestTable.h"
#include "zApp.h"
#include "zFontSpec.h"
#include "zKitTest.h"
#include "zPicture.h"
#include "zSizer.h"
#include "zTextCodec.h"
#include "zWindow.h"

namespace {

// Takes the length from the value, so the comparison does not stop at a zero byte.
std::string bytes(const bString& value) {
    return std::string(value.data(), value.length());
}

// Runs a test under a locale and puts the test locale back.
class LocaleScope {
  public:
    // The name is copied into a string at once, because the C library may overwrite the returned
    // text at the next setlocale call.
    explicit LocaleScope(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
        // A locale that is not installed gives null and changes nothing. Callers must check ok()
        // and skip the test.
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool ok() const { return ok_; }

  private:
    std::string saved_;
    bool ok_;
};

// A window that counts what reaches its handlers.
class Recorder : public zWindow {
  public:
    using zWindow::zWindow;
    // A nonzero result keeps the window open, so `keepOpen` decides the outcome of close().
    int kill(zEvent*) override {
        ++kills;
        return keepOpen;
    }
    // With `hookResult` 0 the command goes on to a bound handler; any other value stops it here
    // and becomes sendCommand's result.
    int command(zCommandEvt* event) override {
        log += "hook " + std::to_string(event->cmd()) + ";";
        return hookResult;
    }
    int draw(zDrawEvt*) override {
        ++draws;
        return 1;
    }
    int size(zSizeEvt* event) override {
        lastSize = zDimension{event->width(), event->height()};
        return 0;
    }
    int focus(zFocusEvt* event) override {
        log += event->gainFocus() ? "in;" : "out;";
        return 0;
    }
    // Must pass the event on to the base class, which calls doubleClick for a double click.
    // Without that call `doubleClicks` would stay 0.
    int mouseButtonDown(zMouseClickEvt* event) override {
        ++presses;
        lastPress = event->pos();
        lastButton = event->button();
        return zWindow::mouseButtonDown(event);
    }
    int doubleClick(zMouseClickEvt*) override {
        ++doubleClicks;
        return 0;
    }
    // Not an override: it runs only where bindCommand names it. Its result of 5 can be told from
    // the hook's 0 or 1.
    int handler(zCommandEvt* event) {
        log += "handler " + std::to_string(event->cmd()) + ";";
        return 5;
    }

    int kills = 0, keepOpen = 0, hookResult = 0, draws = 0, presses = 0, doubleClicks = 0;
    int lastButton = 0;
    zPoint lastPress;
    zDimension lastSize;
    std::string log;
};

}  // namespace

TEST(zWindow, CaptionsTakeDisplayTextAndFileText) {
    // The window first: making the toolkit sets the locale from the environment.
    zWindow window(nullptr);
    QWidget* shown = zKitTest::widget(&window);
    LocaleScope locale("en_US.UTF-8");
    if (!locale.ok()) {
        GTEST_SKIP() << "the locale en_US.UTF-8 is not installed";
    }
    // The display encoding does not follow the locale: it is still ISO-8859-1 under a UTF-8
    // locale. The two captions below differ for this reason.
    ASSERT_EQ(zApp::displayEncoding(), FMUEncISOLatin1);
    // The literal is split because "b" is a hexadecimal digit and would otherwise be read as part
    // of the escape \x9c.
    const std::string folder =
        "/tmp/\xc3\x9c"
        "bersicht \xe8\xb3\x87\xe6\x96\x99";

    window.setFileText(folder);
    EXPECT_EQ(shown->windowTitle(), QString::fromUtf8("/tmp/Übersicht 資料"));
    EXPECT_EQ(bytes(window.fileText()), folder);

    // The same bytes as display text are ISO-8859-1 with Windows-1252 in 0x80-0x9F.
    window.setText(folder);
    EXPECT_EQ(shown->windowTitle(), QString::fromUtf8("/tmp/Ãœbersicht è³‡æ–™"));
    // The caption reads differently, but each byte became one character, so the same bytes come
    // back.
    EXPECT_EQ(bytes(window.text()), folder);

    // 0xC3 needs a continuation byte and 0x28 is none, and 0xFF is never valid UTF-8. Both bad
    // bytes are kept as U+DCC3 and U+DCFF, so the file name survives reading back.
    window.setFileText("\xc3\x28\xff");
    EXPECT_EQ(shown->windowTitle().toStdU16String(), u"\xdcc3(\xdcff");
    EXPECT_EQ(bytes(window.fileText()), "\xc3\x28\xff");
}

TEST(zWindow, FileTextFollowsTheLocalesCodeset) {
    zWindow window(nullptr);
    QWidget* shown = zKitTest::widget(&window);
    // Comes after the window, since creating the toolkit would replace the locale set here.
    LocaleScope locale("de_DE.ISO-8859-1");
    if (!locale.ok()) {
        GTEST_SKIP() << "the locale de_DE.ISO-8859-1 is not installed";
    }
    window.setFileText(
        "/tmp/\xdc"
        "bersicht");
    // The single byte 0xDC gives the letter that takes two bytes, C3 9C, under the UTF-8 locale.
    EXPECT_EQ(shown->windowTitle(), QString::fromUtf8("/tmp/Übersicht"));
    EXPECT_EQ(bytes(window.fileText()),
              "/tmp/\xdc"
              "bersicht");
}

TEST(zWindow, SizersPlaceChildrenInTheOrderMade) {
    zWindow frame(nullptr);
    auto* toolbar = new zWindow(&frame, new zGravSizer(zGravSizer::top, 38));
    auto* status = new zWindow(&frame, new zGravSizer(zGravSizer::bottom, 20));
    auto* pane = new zWindow(&frame, new zGravSizer(zGravSizer::fill, 0, zInsets{5, 7, 5, 7}));
    // Covers the whole interior, whatever the other children have taken.
    auto* backdrop = new zWindow(&frame, new zSizeWithParent);
    // Declared after the frame, so the children are destroyed before their parent.
    std::unique_ptr<zWindow> owned[] = {
        std::unique_ptr<zWindow>(toolbar), std::unique_ptr<zWindow>(status),
        std::unique_ptr<zWindow>(pane), std::unique_ptr<zWindow>(backdrop)};
    frame.resize(400, 300);
    frame.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    EXPECT_EQ(frame.interior(), (zRect{0, 0, 400, 300}));
    EXPECT_EQ(toolbar->exterior(), (zRect{0, 0, 400, 38}));
    EXPECT_EQ(status->exterior(), (zRect{0, 280, 400, 300}));
    EXPECT_EQ(pane->exterior(), (zRect{5, 45, 395, 273}));
    EXPECT_EQ(backdrop->exterior(), (zRect{0, 0, 400, 300}));

    // Resizing a shown frame sets its exterior: the interior is what its frame leaves.
    frame.resize(200, 100);
    QCoreApplication::processEvents();
    const zRect inside = frame.interior();
    EXPECT_EQ(frame.exterior().width(), 200);
    // The 27 at the bottom is the status line's 20 plus the pane's inset of 7.
    EXPECT_EQ(pane->exterior(), (zRect{5, 45, inside.right - 5, inside.bottom - 27}));
    EXPECT_EQ(status->exterior(), (zRect{0, inside.bottom - 20, inside.right, inside.bottom}));
}

TEST(zWindow, CommandsGoToTheHookThenToTheBoundHandler) {
    Recorder window(nullptr);
    // One method serves several commands and tells them apart by the event's number.
    window.bindCommand(568, &window, &Recorder::handler);
    window.bindCommand(563, &window, &Recorder::handler);
    window.bindCommand(564, &window, &Recorder::handler);
    EXPECT_EQ(window.sendCommand(568), 5);
    EXPECT_EQ(window.sendCommand(564), 5);
    // No handler is bound to 999: the hook still sees it, and the result is 0.
    EXPECT_EQ(window.sendCommand(999), 0);
    // 563 is bound but never sent, so it must not appear in the log.
    EXPECT_EQ(window.log, "hook 568;handler 568;hook 564;handler 564;hook 999;");
    // A hook that handles the command keeps it from the handler.
    window.log.clear();
    window.hookResult = 1;
    EXPECT_EQ(window.sendCommand(568), 1);
    EXPECT_EQ(window.log, "hook 568;");
}

TEST(zWindow, KillDecidesWhetherTheWindowCloses) {
    Recorder window(nullptr);
    window.show();
    window.keepOpen = 1;
    // A refused close returns false and leaves the window visible.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    window.keepOpen = 0;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    // Each call to close asks kill exactly once, whether or not the window then closes.
    EXPECT_EQ(window.kills, 2);
}

TEST(zWindow, PaintsSizesFocusAndPressesReachTheHandlers) {
    Recorder frame(nullptr);
    // Declared after the frame, so the child is destroyed first.
    Recorder child(&frame);
    child.move(zRect{10, 10, 110, 60});
    child.show();
    frame.resize(200, 120);
    frame.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    EXPECT_GT(frame.draws, 0);
    EXPECT_EQ(frame.lastSize, (zDimension{200, 120}));

    QWidget* target = zKitTest::widget(&child);
    target->setFocusPolicy(Qt::StrongFocus);
    child.setFocus();
    EXPECT_TRUE(child.hasFocus());
    EXPECT_EQ(child.log, "in;");

    QTest::mouseClick(target, Qt::RightButton, Qt::NoModifier, QPoint(7, 9));
    EXPECT_EQ(child.presses, 1);
    // The kit numbers the right button 3, unlike Qt, whose value for it is 2.
    EXPECT_EQ(child.lastButton, 3);
    // The position is relative to the child itself, not to the frame in which it sits at (10, 10).
    EXPECT_EQ(child.lastPress, (zPoint{7, 9}));
    EXPECT_EQ(child.doubleClicks, 0);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
    // The double click reaches mouseButtonDown, which goes on to doubleClick.
    EXPECT_GE(child.presses, 2);
    EXPECT_EQ(child.doubleClicks, 1);
    EXPECT_EQ(child.lastPress, (zPoint{3, 4}));

    // Painting happens later, from the event loop, so the count is taken first and the check
    // retries until it has grown.
    const int before = frame.draws;
    frame.invalidate();
    QTRY_VERIFY(frame.draws > before);
}

TEST(zWindow, AppearanceComesFromFontsPicturesAndColours) {
    zWindow window(nullptr);
    QWidget* shown = zKitTest::widget(&window);
    // The size is in tenths of a point, so 80 gives 8.0, and weight 700 gives bold. The face
    // "Helv" is replaced by DejaVu Sans.
    window.setFont(zFontSpec("Helv", 80, 700));
    EXPECT_EQ(shown->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(shown->font().pointSizeF(), 8.0);
    EXPECT_EQ(shown->font().weight(), QFont::Bold);
    // Here the name is still read as ISO-8859-1. Nothing is checked about the result; the same
    // bytes name the Japanese face only after the switch below.
    window.setFont(zFontSpec("\xa3\xcd\xa3\xd3 \xa3\xd0\xa5\xb4\xa5\xb7\xa5\xc3\xa5\xaf", 90));
    // The Japanese dialog face, given as EUC-JP display text.
    zApp::setDisplayEncoding(FMUEncEUCJP);
    window.setFont(zFontSpec("\xa3\xcd\xa3\xd3 \xa3\xd0\xa5\xb4\xa5\xb7\xa5\xc3\xa5\xaf", 90));
    // Put back before the check, because the setting is shared by the process and other tests
    // expect ISO-8859-1. The font already set is unaffected.
    zApp::setDisplayEncoding(FMUEncISOLatin1);
    EXPECT_EQ(shown->font().family(), QStringLiteral("IPAPGothic"));

    // The zIcon is a temporary that is gone after this statement, so the window must hold the
    // picture itself.
    window.setIcon(zIcon(kitTestIcon));
    EXPECT_FALSE(shown->windowIcon().isNull());

    const zCursor watch(zCursor::watch);
    window.setCursor(&watch);
    EXPECT_EQ(shown->cursor().shape(), Qt::WaitCursor);
    const zCursor pointer{zResId(kitTestCursor)};
    window.setCursor(&pointer);
    EXPECT_EQ(shown->cursor().shape(), Qt::BitmapCursor);
    // The hot spot comes from the cursor resource and must survive the conversion to a Qt cursor.
    EXPECT_EQ(shown->cursor().hotSpot(), QPoint(3, 5));
    // Null returns the window to the ordinary arrow.
    window.setCursor(nullptr);
    EXPECT_EQ(shown->cursor().shape(), Qt::ArrowCursor);

    window.setBackground(zColor{255, 255, 255});
    EXPECT_EQ(shown->palette().color(QPalette::Window), QColor(255, 255, 255));
    window.disable();
    EXPECT_FALSE(window.isEnabled());
    window.enable();
    EXPECT_TRUE(window.isEnabled());
}
