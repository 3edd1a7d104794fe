// The application object: progress, status stack, busy count, abort flag, the base hooks'
// output, message formatting, machine information and the stop signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bLogLevel.h"
#include "app/bpExtensionTypes.h"

namespace {

// Stands in for an application with a string table: whatever a test puts in text becomes the
// template that fGenMessage fills, whichever message number is asked for.
class MessageApp : public bApp {
  public:
    MessageApp() : bApp("Fam", "Prod", "7.0") {}
    // The result is a reference, so the text is copied into a member that outlives the call; a
    // local string would leave the caller with a dangling reference.
    const bString& fLoadString(unsigned) override {
        message_ = text;
        return message_;
    }
    bString text;

  private:
    bString message_;
};

// Gives expected values in lower case, the form in which the application object reports machine
// names. The cast to unsigned char is needed because std::tolower is undefined for negative char
// values.
std::string lower(const char* text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

TEST(bAppTest, NestedProgressWeighsLevelsAndNeverGoesBack) {
    bApp app("Fam", "Prod", "7.0");
    int percent = -1;
    // True marks the outermost level. The 4-step level opened next lies inside the first of these
    // 3 steps, so it returns false.
    EXPECT_TRUE(app.fSetStartProgress(3));
    EXPECT_FALSE(app.fSetStartProgress(4));
    app.fSetStartProgress(1);
    // Closing the 1-step level completes one of 4 steps inside one of 3: 1/4 of 1/3 is 8.3%, cut
    // to 8. The second such level makes 2/12, or 16.
    EXPECT_FALSE(app.fSetEndProgress(percent));
    EXPECT_EQ(percent, 8);
    app.fSetStartProgress(1);
    app.fSetEndProgress(percent);
    EXPECT_EQ(percent, 16);
    // This closes the 4-step level after two of its steps. A closed level counts as one whole step
    // of its parent however far it got, so the figure jumps from 16 to 33.
    app.fSetEndProgress(percent);
    EXPECT_EQ(percent, 33);
    // Another level closing inside the 3-step level does its second step.
    app.fSetStartProgress(5);
    app.fSetEndProgress(percent);
    EXPECT_EQ(percent, 66);
    EXPECT_TRUE(app.fSetEndProgress(percent));
    EXPECT_EQ(percent, 100);
    EXPECT_FALSE(app.fHasProgress());
    // An end without a matching start is harmless: it answers as the outermost end does, with true
    // and 100, however often it is repeated.
    EXPECT_TRUE(app.fSetEndProgress(percent));
    EXPECT_EQ(percent, 100);
    EXPECT_TRUE(app.fSetEndProgress(percent));
    EXPECT_EQ(percent, 100);
}

TEST(bAppTest, ZeroStepsCountAsOneAndAnOutermostLevelClearsTheAbortFlag) {
    bApp app("Fam", "Prod", "7.0");
    app.fSetAbort(true);
    // The flag set above belongs to no running operation; opening the outermost level drops it, so
    // a new operation does not start out aborted.
    app.fStartProgress(0);
    EXPECT_FALSE(app.aAbort());
    int percent = 0;
    app.fSetStartProgress(2);
    // The 2-step level ends with none of its own steps done, yet it completes the single step of
    // the level around it.
    app.fSetEndProgress(percent);
    EXPECT_EQ(percent, 100);  // the 0-step level counts as 1 step, now done
    app.fSetAbort(true);
    // The 0-step level is still open here, which makes this an inner level and not a new outermost
    // one.
    app.fSetStartProgress(2);
    EXPECT_TRUE(app.aAbort());  // an inner level leaves the flag alone
    EXPECT_TRUE(app.fUpdateAbort());
}

TEST(bAppTest, StatusStackGivesTheEntryBelowTheTop) {
    bApp app("Fam", "Prod", "7.0");
    bString current("x");
    // With nothing stacked the call returns false but still overwrites its argument, so a caller
    // cannot go on showing the old text.
    EXPECT_FALSE(app.fSetEndStatus(current));
    EXPECT_EQ(current, bString(""));
    app.fSetStartStatus("one");
    app.fSetStartStatus("two");
    // Ending "two" hands back "one", the text to show again. The next end removes "one" as well
    // and returns false, because no entry is left below it.
    EXPECT_TRUE(app.fSetEndStatus(current));
    EXPECT_EQ(current, bString("one"));
    EXPECT_FALSE(app.fSetEndStatus(current));
    EXPECT_EQ(current, bString(""));
    EXPECT_EQ(app.aStatusStack().fEntries(), 0u);
}

// The return values mark the edges: a start gives true on going from 0 to 1, an end on going from
// 1 to 0. The third end goes from 0 to -1, which is no such edge, so it gives false.
TEST(bAppTest, BusyCountReportsFirstAndLastAndMayGoNegative) {
    bApp app("Fam", "Prod", "7.0");
    EXPECT_TRUE(app.fSetStartBusy());
    EXPECT_FALSE(app.fSetStartBusy());
    EXPECT_FALSE(app.fSetEndBusy());
    EXPECT_TRUE(app.fSetEndBusy());
    EXPECT_FALSE(app.fSetEndBusy());
    EXPECT_EQ(app.aBusyCount(), -1);
}

TEST(bAppTest, BaseHooksWriteStatusAndLogLinesToStandardOutput) {
    bApp app("Fam", "Prod", "7.0");
    // Capturing has to begin before the hooks write; GetCapturedStdout below both returns the text
    // and ends the capture.
    testing::internal::CaptureStdout();
    app.fStartStatus("Copying");
    app.fLogMsg("Disk full", bInt(eLogError));
    app.fEndStatus();
    // The status text is printed as a line of its own, the log line gets its level appended as a
    // number, and fEndStatus prints nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Copying\nDisk full, code = 2\n");
    // The base fEndStatus leaves the stack alone.
    EXPECT_EQ(app.aStatusStack().fEntries(), 1u);
    EXPECT_TRUE(app.fUpdateContinue("ignored"));
}

TEST(bAppTest, GenMessageFillsFourPlacesAndEmptiesTheRest) {
    MessageApp app;
    struct Case {
        const char* text;
        const char* expected;
    };
    // Just %s is a place to fill: %% and %d come through unchanged. In the second case the third
    // argument itself holds %s, which stays in the result because inserted text is not scanned
    // again; D goes to the fourth place and the fifth vanishes.
    const Case cases[] = {
        {"a %s b %s c %s.", "a A b B c ."},
        {"%s%s%s%s%s|", "ABC%sD|"},
        {"100%% %d %s", "100%% %d A"},
        {"", ""},
    };
    for (const Case& c : cases) {
        app.text = c.text;
        // The third argument depends on the template: those starting with a percent sign get one
        // that contains a place mark itself.
        EXPECT_EQ(app.fGenMessage(1, "A", "B", c.text[0] == '%' ? "C%s" : "", "D"),
                  bString(c.expected))
            << c.text;
    }
}

TEST(bAppTest, BaseClassHasNoStringTable) {
    bApp app("Fam", "Prod", "7.0");
    // fGenMessage has no template to work on when fLoadString finds none, so the argument "ls"
    // does not appear in the result either.
    EXPECT_EQ(app.fGenMessage(6000, "ls"), bString(""));
    EXPECT_EQ(app.fLoadString(6000), bString(""));
}

TEST(bAppTest, ProductMachineAndUserInformation) {
    setenv("LANG", "", 1);
    // The path is deliberately untidy: the "." goes, "lib/.." cancels out and the trailing slash
    // is dropped, which leaves /opt/velmora. The environment is set before the object is built, so
    // the values are in place whenever it reads them.
    setenv("ZUVEZIZUDEZ", "/opt/velmora/./lib/../", 1);
    bApp app("Fam", "Prod", "7.0");
    EXPECT_EQ(&bAppInfo(), &app);
    EXPECT_EQ(app.aTitle(), bString("Fam Prod/7.0"));
    // The version text is split at the dot: "7.0" gives 7 and 0.
    EXPECT_EQ(app.aMajorVersion(), bString("7"));
    EXPECT_EQ(app.aMinorVersion(), bString("0"));
    EXPECT_EQ(app.aToolkitName(), bString("motif"));
    EXPECT_EQ(app.aProductDirPath(), bString("/opt/velmora"));
    EXPECT_EQ(app.aSystemLanguage(), bString("unknown"));
    EXPECT_EQ(app.platformTypeString(), bString("1"));
    EXPECT_FALSE(app.aOptionStoreOn());
    struct utsname names {};
    // The expected names come from uname at run time, so the test holds on whatever machine runs
    // it.
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(std::string(app.aProcessor().view()), lower(names.machine));
    EXPECT_EQ(std::string(app.aOperatingSystem().view()), lower(names.sysname));
    EXPECT_EQ(std::string(app.aHostName().view()), lower(names.nodename));
    // On a 64-bit x86 Linux machine this is bin.x86_64_linux.
    EXPECT_EQ(app.aBinDirName(), "bin." + app.aProcessor() + "_" + app.aOperatingSystem());
    EXPECT_NE(app.aLoginName().length(), 0u);
    unsetenv("ZUVEZIZUDEZ");
    setenv("LANG", "de_DE", 1);
    // Built while the first object still lives, the second takes over as current and reports the
    // changed environment.
    bApp second("Fam", "Prod", "7.0");
    EXPECT_EQ(&bAppInfo(), &second);
    EXPECT_EQ(second.aProductDirPath(), bString(""));
    EXPECT_EQ(second.aSystemLanguage(), bString("de_DE"));
}

// The one most recently built that still lives is current: when it ends, the one current before
// it is again (with its extension table), whatever order the objects end in.
TEST(bAppTest, WhenTheCurrentObjectEndsTheOneBeforeItIsCurrentAgain) {
    // Looks the extension up in whichever table is current, so the answer shows whose table that
    // is. The null test matters because there is no table once the last application object has
    // ended.
    auto typeOf = [](const char* extension) {
        bString type;
        const bpExtensionTypes* table = bpExtensionTypes::sfCurrent();
        if (table != nullptr) {
            table->fLookupExtension(extension, type);
        }
        return type;
    };
    {
        bApp first("Fam", "Prod", "7.0");
        first.fInsertExtensionAndContentType("xyz", "type-first");
        {
            bApp second("Fam", "Other", "7.0");
            // The same extension gets a different type here, so a lookup tells the two tables
            // apart.
            second.fInsertExtensionAndContentType("xyz", "type-second");
            EXPECT_EQ(&bAppInfo(), &second);
            EXPECT_EQ(typeOf("xyz"), bString("type-second"));
        }
        ASSERT_TRUE(bAppExists());
        EXPECT_EQ(&bAppInfo(), &first);
        EXPECT_EQ(typeOf("xyz"), bString("type-first"));
        // Ended out of order: the middle one goes first, then the newest.
        auto middle = std::make_unique<bApp>("Fam", "Middle", "7.0");
        auto newest = std::make_unique<bApp>("Fam", "Newest", "7.0");
        middle.reset();
        EXPECT_EQ(&bAppInfo(), newest.get());
        newest.reset();
        // The object built just before the newest is already gone, so the step back must pass over
        // it and land on the first.
        EXPECT_EQ(&bAppInfo(), &first);
        EXPECT_EQ(typeOf("xyz"), bString("type-first"));
    }
    EXPECT_FALSE(bAppExists());
    EXPECT_EQ(bpExtensionTypes::sfCurrent(), nullptr);
}

TEST(bAppTest, StopSignalsSetTheAbortFlagAndThePipeSignalIsCaught) {
    bApp app("Fam", "Prod", "7.0");
    EXPECT_FALSE(app.aAbort());
    // Uncaught, this signal would end the test process. std::raise returns after the handler has
    // run, so the flag can be checked at once.
    std::raise(SIGPIPE);
    EXPECT_FALSE(app.aAbort());
    std::raise(SIGINT);
    EXPECT_TRUE(app.fUpdateAbort());
    // Cleared so that the next check can succeed only through SIGTERM.
    app.fSetAbort(false);
    std::raise(SIGTERM);
    EXPECT_TRUE(app.aAbort());
    struct sigaction current {};
    // A null new action makes sigaction just report the present one. The difference from SIG_IGN
    // counts: an ignored signal stays ignored in a program started by exec, while a caught one
    // returns to its default there.
    sigaction(SIGPIPE, nullptr, &current);
    EXPECT_NE(current.sa_handler, SIG_IGN);
    EXPECT_NE(current.sa_handler, SIG_DFL);
}

// A front end watching the stop signals hears of those that come while no long operation runs;
// during one they only set the abort flag, which the operation polls.
TEST(bAppTest, StopSignalsOutsideAnOperationReachTheFrontEndsPipe) {
    bApp app("Fam", "Prod", "7.0");
    int pipeEnds[2];
    // Non-blocking, so that reading an empty pipe fails at once; otherwise the loop in heard would
    // wait forever after the last byte.
    ASSERT_EQ(pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC), 0);
    bApp::sfSetStopSignalNotifier(pipeEnds[1]);
    // Drains the pipe, one byte per signal holding its number. SIGINT and then SIGTERM read as "2
    // 15 ". Since the bytes are consumed, a later call shows just what has arrived since.
    const auto heard = [&] {
        std::string numbers;
        unsigned char number = 0;
        while (read(pipeEnds[0], &number, 1) == 1) {
            numbers += std::to_string(number) + " ";
        }
        return numbers;
    };
    std::raise(SIGINT);
    std::raise(SIGTERM);
    // SIGPIPE is no stop signal: it is caught but not passed on, so the pipe holds two numbers
    // after three signals.
    std::raise(SIGPIPE);
    EXPECT_EQ(heard(), std::to_string(SIGINT) + " " + std::to_string(SIGTERM) + " ");
    EXPECT_TRUE(app.aAbort());

    app.fStartProgress(2);
    app.fStartProgress(1);
    EXPECT_FALSE(app.aAbort());
    std::raise(SIGINT);
    EXPECT_TRUE(app.aAbort());
    // This closes the inner level only. The operation still runs until the outermost level ends,
    // so the SIGTERM that follows stays out of the pipe.
    app.fEndProgress();
    std::raise(SIGTERM);
    EXPECT_EQ(heard(), "");
    app.fEndProgress();
    std::raise(SIGTERM);
    EXPECT_EQ(heard(), std::to_string(SIGTERM) + " ");

    // The notifier is switched off before the pipe is closed; otherwise a later signal would be
    // written to a closed descriptor, or to another file that got the same number.
    bApp::sfSetStopSignalNotifier(-1);
    std::raise(SIGINT);
    EXPECT_EQ(heard(), "");
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

TEST(bAppTest, TheInstallationRootFollowsTheProgramsFolder) {
    unsetenv("ZUVEZIZUDEZ");
    // The program folder is the path without its last part. For the root the trailing
    // bin/bin.x86_64_linux is taken off as well, leaving /opt/velmora.
    bApp::fCalcZuvezizUdez("/opt/velmora/bin/bin.x86_64_linux/pagesmith");
    EXPECT_EQ(bApp::smProgramDir, bString("/opt/velmora/bin/bin.x86_64_linux"));
    EXPECT_STREQ(std::getenv("ZUVEZIZUDEZ"), "/opt/velmora");
    // A root already set stays; only the program folder is computed.
    bApp::fCalcZuvezizUdez("/usr/local/velmora/pagesmith");
    EXPECT_EQ(bApp::smProgramDir, bString("/usr/local/velmora"));
    EXPECT_STREQ(std::getenv("ZUVEZIZUDEZ"), "/opt/velmora");
    // The forced form replaces a root that is already set. This program folder has no bin part to
    // take off, so it is the root itself.
    bApp::fForceCalcZuvezizUdez("/usr/local/velmora/pagesmith");
    EXPECT_STREQ(std::getenv("ZUVEZIZUDEZ"), "/usr/local/velmora");
    bApp app("Fam", "Prod", "7.0");
    EXPECT_EQ(app.programDir().aAbsPath(), bString("/usr/local/velmora"));
    EXPECT_EQ(app.productDir().aAbsPath(), bString("/usr/local/velmora"));
    // A bare name is looked up along PATH.
    bApp::fCalcProgramDir("sh");
    // Where sh lives differs between systems, so the check asks only for an absolute path.
    EXPECT_EQ(bApp::smProgramDir.view().substr(0, 1), "/");
    // The program folder is static and the environment belongs to the process, so both would carry
    // over into later tests.
    bApp::smProgramDir = bString();
    unsetenv("ZUVEZIZUDEZ");
}

TEST(bAppTest, AutoDetectsHelperProgramsAlongThePath) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "bappbrowsers.XXXXXX").string();
    // mkdtemp replaces the X characters in place, hence the writable buffer; afterwards dir holds
    // the real name.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    for (const char* name : {"netscape", "textedit"}) {
        const fs::path program = fs::path(dir) / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its permissions change.
        std::ofstream(program) << "#!/bin/sh\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    const char* saved = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedPath = saved ? saved : "";
    // With the scratch folder as the whole PATH, programs installed on the machine cannot add
    // entries, and the count of 2 below is exact.
    setenv("PATH", dir.c_str(), 1);
    bApp app("Fam", "Prod", "7.0");
    bHashbFilebString found;
    app.fAutoDetectBrowsers(found);
    // Restored ahead of the checks, because a failing ASSERT leaves the test at once.
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_EQ(found.fEntries(), 2u);
    // A successful fLookup makes the entry found the current one, and aValue then reads that
    // entry, so the order of the two calls matters.
    ASSERT_TRUE(found.fLookup(bFile(bPathType::eNative, bString(dir + "/netscape"), "")));
    EXPECT_EQ(found.aValue().str(), "Netscape");
    ASSERT_TRUE(found.fLookup(bFile(bPathType::eNative, bString(dir + "/textedit"), "")));
    EXPECT_EQ(found.aValue().str(), "Text Edit");
    fs::remove_all(dir);
}
