// The wait for FrameMaker's PostScript file and the image request around it, on a clock whose
// pauses take no time and write the file step by step. No X display is used: the listener's
// address is cached, as the tools' --address caches it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "LinkTestSupport.h"
#include "files/bpStatusCache.h"

namespace {

std::string waitEnglish(unsigned id) {
    return frameLinkMsg::sfEnglish(id);
}

// The smallest complete PostScript file: 20 bytes.
const std::string kComplete = "%!PS\nshowpage\n%%EOF\n";

class PostScriptWait : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("DISPLAY");
        std::string pattern = std::filesystem::temp_directory_path() / "pswait.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ps_ = dir_ + "/out.ps";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

  public:
    // Public for the cases' steps, which reach the fixture through a reference.
    void fWrite(const std::string& bytes) const {
        std::ofstream(ps_, std::ios::binary | std::ios::trunc) << bytes;
    }
    void fAppend(const std::string& bytes) const {
        std::ofstream(ps_, std::ios::binary | std::ios::app) << bytes;
    }
    // The file as a case begins: none, or holding `initial`.
    void fBegin(const std::optional<std::string>& initial) const {
        std::filesystem::remove(ps_);
        if (initial) {
            fWrite(*initial);
        }
    }

  protected:
    bFile fFile(const std::string& path) const {
        return bFile(bPathType::eNative, bString(path), bString());
    }

    std::string dir_;
    std::string ps_;
};

TEST_F(PostScriptWait, AppearanceCompletionAndStalls) {
    const std::string noMark(40, 'x');
    struct Case {
        const char* name;
        // The file before the wait; none when it does not exist yet.
        std::optional<std::string> initial;
        // What happens to the file at each pause, by the pause's number.
        std::function<void(const PostScriptWait&, int)> step;
        bool complete;
        int pauses;
    } cases[] = {
        {"complete and shorter than the 30 bytes looked at", kComplete, nullptr, true, 0},
        {"only the mark", std::string("%%EOF"), nullptr, true, 0},
        {"the mark with 25 bytes after it", "%!PS\n%%EOF" + std::string(25, '\n'), nullptr, true,
         0},
        // The first poll counts as growth (from nothing to 40 bytes); 900 stalls follow.
        {"never grows and never completes", noMark, nullptr, false, 901},
        {"shorter than the mark", std::string("%%EO"), nullptr, false, 901},
        {"the mark too far from the end", "%%EOF" + std::string(26, '\n'), nullptr, false, 901},
        {"grows at every poll and completes at poll 2000", std::string("%!PS\n"),
         [](const PostScriptWait& test, int pause) {
             test.fAppend(pause == 1999 ? "%%EOF\n" : "% page\n");
         },
         true, 1999},
        // Growth never forgives earlier stalls: 897 of them, growth at pause 899, then the
        // three that make 900.
        {"stalls, grows once, stalls again", noMark,
         [](const PostScriptWait& test, int pause) {
             if (pause == 899) {
                 test.fAppend("more");
             }
         },
         false, 902},
        {"appears complete at pause 99", std::nullopt,
         [](const PostScriptWait& test, int pause) {
             if (pause == 99) {
                 test.fWrite(kComplete);
             }
         },
         true, 99},
        {"never appears", std::nullopt, nullptr, false, 100},
        // Made empty before the print, as the conversion makes its work file: as good as
        // missing until its first bytes come.
        {"empty and never written", std::string(), nullptr, false, 100},
        {"empty, then printed whole at pause 40", std::string(),
         [](const PostScriptWait& test, int pause) {
             if (pause == 40) {
                 test.fWrite(kComplete);
             }
         },
         true, 40},
        {"empty, begun at pause 99, completed at pause 120", std::string(),
         [](const PostScriptWait& test, int pause) {
             if (pause == 99) {
                 test.fWrite("%!PS\n");
             } else if (pause == 120) {
                 test.fAppend("showpage\n%%EOF\n");
             }
         },
         true, 120},
    };
    // Also within Generate All, whose status cache must not hide what FrameMaker writes while
    // the road waits.
    for (const bool generating : {false, true}) {
        for (const Case& one : cases) {
            SCOPED_TRACE(std::string(one.name) + (generating ? ", generating" : ""));
            fBegin(one.initial);
            std::optional<bpStatusCache> statuses;
            if (generating) {
                statuses.emplace();
            }
            LinkFixture fixture;
            fixture.clock->onPause = [&](int pause) {
                if (one.step) {
                    one.step(*this, pause);
                }
            };
            EXPECT_EQ(fixture.platform().fWaitForPSFile(fFile(ps_)), one.complete);
            EXPECT_EQ(fixture.clock->pauses, one.pauses);
        }
    }
}

// The 100-pause and 900-poll limits hold with the real clock's pause too: only its length is
// shortened here.
TEST_F(PostScriptWait, RealPausesOfTheClock) {
    LinkFixture fixture;
    auto clock = std::make_unique<framepLinkClock>();
    clock->fSetPauseMs(1);
    fixture.platform().fSetClock(std::move(clock));
    EXPECT_FALSE(fixture.platform().fWaitForPSFile(fFile(ps_)));
    fWrite(kComplete);
    EXPECT_TRUE(fixture.platform().fWaitForPSFile(fFile(ps_)));
}

// A cancel asked for at a pause ends the wait after that pause, whichever phase it is in; the
// image request then fails with the cancel text alone.
TEST_F(PostScriptWait, ACancelEndsTheWait) {
    struct Case {
        const char* name;
        std::optional<std::string> initial;
        int cancelAt;
    } cases[] = {
        {"waiting for the file to appear", std::nullopt, 5},
        {"waiting for an empty file's first bytes", std::string(), 1},
        {"waiting for the end of a file that stalls", std::string(40, 'x'), 300},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        fBegin(one.initial);
        LinkFixture fixture;
        fixture.clock->onPause = [&](int pause) { fixture.app.fSetAbort(pause == one.cancelAt); };
        Listener listener("None");
        framepPlatformCmd::smHost = bString(listener.host);
        framepPlatformCmd::smPort = bString(listener.port);
        EXPECT_FALSE(fixture.command().fGenerateImageFile(fFile(dir_ + "/one.mif"), fFile(ps_)));
        EXPECT_EQ(fixture.command().aMessage().view(), "User cancelled last operation.");
        EXPECT_EQ(fixture.clock->pauses, one.cancelAt);
        EXPECT_TRUE(fixture.platform().aCancelled());
    }
}

// The image request: both paths absolute, the wait on that same file, and the error text of
// each outcome (the link's message, if any, then the operation's once).
TEST_F(PostScriptWait, ImageRequest) {
    const std::string source = dir_ + "/one.mif";
    struct Case {
        const char* name;
        const char* reply;
        // The pause at which the file is written whole; 0 for never.
        int writtenAt;
        bool done;
        std::string message;
        int pauses;
    } cases[] = {
        {"printed", "None", 3, true, "", 3},
        {"nothing printed", "None", 0, false, waitEnglish(kMsgFrameImageFailed), 100},
        {"refused by FrameMaker", "Frame", 0, false,
         waitEnglish(kMsgFrameError) + waitEnglish(kMsgFrameImageFailed), 0},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        std::filesystem::remove(ps_);
        LinkFixture fixture;
        fixture.clock->onPause = [&](int pause) {
            if (pause == one.writtenAt) {
                fWrite(kComplete);
            }
        };
        Listener listener(one.reply);
        framepPlatformCmd::smHost = bString(listener.host);
        framepPlatformCmd::smPort = bString(listener.port);
        // Relative texts, taken against the test's folder as the callers' files are.
        const bFile base(bPathType::eNative, bString(dir_ + "/"), bString());
        const bFile relativeSource(base, bPathType::eNative, bString("one.mif"), bString());
        const bFile relativePs(base, bPathType::eNative, bString("out.ps"), bString());
        EXPECT_EQ(fixture.command().fGenerateImageFile(relativeSource, relativePs), one.done);
        listener.fJoin();
        ASSERT_EQ(listener.requests.size(), 1u);
        EXPECT_EQ(listener.requests[0], "Gen PSFile\n" + source + "\n" + ps_ + "\n");
        EXPECT_EQ(fixture.command().aMessage().view(), one.message);
        EXPECT_EQ(fixture.clock->pauses, one.pauses);
    }
}

}  // namespace
