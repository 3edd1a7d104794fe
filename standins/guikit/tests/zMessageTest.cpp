// Message boxes through the modal handler: the answers of each style, closing, and what the
// handler sees.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <string>
#include <vector>

#include "zApp.h"
#include "zKitTest.h"
#include "zMessage.h"

namespace {

// A copy taken while the handler runs, so a test can compare it after the box has closed and its
// widget is out of reach.
struct Seen {
    zModalRun::Kind kind;
    std::string caption;
    std::string text;
    unsigned style = 0;
    std::vector<std::string> buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Sets a handler that notes what it saw and answers `answer`; removes it at the end.
class Handler {
  public:
    explicit Handler(int answer) {
        // The lambda writes into this object through the captured `this`, so it must not stay
        // installed longer than the Handler lives. The answer is captured by value.
        zApp::setModalHandler([this, answer](zModalRun& run) {
            seen.kind = run.kind;
            seen.caption = run.caption;
            seen.text = run.text;
            seen.style = run.style;
            // The cast is unchecked. It holds because the tests run nothing but message boxes
            // while this handler is set.
            auto* box = static_cast<QMessageBox*>(zKitTest::widget(run));
            seen.icon = box->icon();
            for (QAbstractButton* button : box->buttons()) {
                seen.buttons.push_back(button->text().toStdString());
            }
            return answer;
        });
    }
    // Without this the next modal run would call a lambda whose `this` is gone.
    ~Handler() { zApp::setModalHandler(nullptr); }
    Seen seen;
};

}  // namespace

TEST(zMessage, AnswersOfEachStyle) {
    // The button lists show why closing differs by style: 0x23 offers Cancel, so closing answers
    // 2; 0x24 has only Yes and No, so closing answers 7, the same as No; 0x30 has only OK and
    // answers 1.
    const struct {
        unsigned style;
        int answer;
        int expected;
        std::vector<std::string> buttons;
    } cases[] = {
        {0x23, zMessage::cancel, 2, {"Yes", "No", "Cancel"}},
        {0x23, zMessage::yes, 6, {"Yes", "No", "Cancel"}},
        {0x23, zModalRun::closeRequest, 2, {"Yes", "No", "Cancel"}},
        {0x24, zMessage::no, 7, {"Yes", "No"}},
        {0x24, zModalRun::closeRequest, 7, {"Yes", "No"}},
        {0x30, zMessage::ok, 1, {"OK"}},
        {0x30, zModalRun::closeRequest, 1, {"OK"}},
        // An answer the box cannot give counts as closing it.
        {0x24, zMessage::cancel, 7, {"Yes", "No"}},
    };
    for (const auto& c : cases) {
        // The handler must be set before the box is built, because the box runs inside its
        // constructor. A fresh one each round also starts with an empty button list, which would
        // otherwise grow from case to case.
        Handler handler(c.answer);
        zMessage box(nullptr, "Text", "Velmora Publisher", c.style);
        EXPECT_EQ(box.answer(), c.expected) << "style " << c.style << " answer " << c.answer;
        EXPECT_EQ(handler.seen.buttons, c.buttons);
        EXPECT_EQ(handler.seen.style, c.style);
        EXPECT_EQ(handler.seen.icon,
                  c.style == 0x30 ? QMessageBox::Warning : QMessageBox::Question);
    }
}

TEST(zMessage, TheHandlerSeesDecodedTextsAndMayPressAButton) {
    zApp::setModalHandler([](zModalRun& run) {
        EXPECT_EQ(run.kind, zModalRun::Kind::message);
        EXPECT_EQ(run.caption, "Velmora Publisher");
        EXPECT_EQ(run.text, "Tabellen \xe2\x80\x93 die\nzweite Zeile \xc3\xa4");
        auto* box = static_cast<QMessageBox*>(zKitTest::widget(run));
        // Index 1 is the second button, No for style 0x24. The handler then returns yes on
        // purpose, so that the two disagree.
        QTest::mouseClick(box->buttons().at(1), Qt::LeftButton);
        return zMessage::yes;
    });
    // The text goes in as Windows-1252 bytes and the handler gets UTF-8: 0x96 becomes the en dash,
    // e2 80 93, and 0xe4 becomes c3 a4. The line break stays as it is.
    zMessage box(nullptr, "Tabellen \x96 die\nzweite Zeile \xe4", "Velmora Publisher", 0x24);
    zApp::setModalHandler(nullptr);
    // The button pressed decides, not the handler's answer.
    EXPECT_TRUE(box.isNo());
}
