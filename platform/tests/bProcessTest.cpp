// Running commands in the foreground, the background and through a pipe, programs on an
// argument vector, the command search, and the messages of commands that cannot run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "FakePrograms.h"
#include "app/bApp.h"
#include "app/bProcess.h"

namespace {

// The program's string table holds the process messages; the base object has none.
class ProcessMessageApp : public bApp {
  public:
    ProcessMessageApp() : bApp("Fam", "Prod", "7.0") {}
    // Returns a reference to the one buffer, so each call overwrites the text of the call before.
    // An id other than the two handled gives an empty string.
    const bString& fLoadString(unsigned id) override {
        const char* text = "";
        switch (id) {
            case 6000:
                // The %s is where the name of the command goes. notFound() below spells out the
                // finished text, so the two must change together.
                text =
                    "The application was unable to execute the command\n%s\nbecause the "
                    "specified file or path was not found.";
                break;
            case 6003:
                text =
                    "The application was unable to execute the command\n%s\nbecause of an "
                    "unknown error.";
                break;
        }
        buffer_ = text;
        return buffer_;
    }

  private:
    bString buffer_;
};

// Each test gets a new fixture, and with it its own directory and its own application object to
// supply the messages.
class bProcessTest : public testing::Test {
  protected:
    void SetUp() override {
        // A writable array is needed because mkdtemp replaces the six X characters in place. A
        // string literal could not be changed.
        char pattern[] = "/tmp/bprocess.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }

    std::string dir_;
    ProcessMessageApp app_;
};

bSlistbString wordList(std::initializer_list<std::string> words) {
    bSlistbString list;
    for (const std::string& word : words) {
        list.fInsert(bString(word));
    }
    return list;
}

// The expected form of message 6000 once the word has been filled in.
std::string notFound(const std::string& word) {
    return "The application was unable to execute the command\n" + word +
           "\nbecause the specified file or path was not found.";
}

}  // namespace

TEST_F(bProcessTest, ExecuteKeepsTheWaitStatusOfACommandThatRan) {
    bProcess process;
    // The result tells whether the command ran, not whether it succeeded: an exit status of 3
    // still gives true. aStatus() holds the raw wait status, which needs the W macros, while
    // aExitStatus() is already decoded.
    EXPECT_TRUE(process.fExecute("sh -c 'exit 3'", true));
    EXPECT_EQ(process.aExitStatus(), 3);
    EXPECT_TRUE(WIFEXITED(process.aStatus().aValue()));
    EXPECT_EQ(WEXITSTATUS(process.aStatus().aValue()), 3);
    EXPECT_EQ(process.aError(), bString(""));
    EXPECT_TRUE(process.fExecute("true", true));
    // A second run on the same object has to replace the 3 left by the first.
    EXPECT_EQ(process.aExitStatus(), 0);
}

TEST_F(bProcessTest, AnUnknownCommandIsReportedWithoutRunningAnything) {
    bProcess process;
    // The touch after the semicolon would create this file if the line ever reached a shell, so
    // its absence shows that the first word was checked beforehand.
    const std::string marker = dir_ + "/ran";
    EXPECT_FALSE(process.fExecute(bString("no-such-command-h9 ; touch " + marker), true));
    EXPECT_EQ(process.aError(),
              bString("The application was unable to execute the command\nno-such-command-h9"
                      "\nbecause the specified file or path was not found."));
    EXPECT_NE(access(marker.c_str(), F_OK), 0);

    // Old content shows that a failed read empties the output instead of leaving it alone.
    bString output("old");
    EXPECT_FALSE(process.fReadPipe("/no/such/program", output));
    EXPECT_EQ(output, bString(""));
    EXPECT_NE(process.aError().index("/no/such/program"), RW_NPOS);

    // An unclosed quote fails while the line is being split, with a message of its own and before
    // any search for a program. A line of blanks has no program at all and is refused too.
    EXPECT_FALSE(process.fExecute("\"unclosed", true));
    EXPECT_EQ(process.aError(), bString("A closing \" was not found."));
    EXPECT_FALSE(process.fExecute("   ", true));
}

TEST_F(bProcessTest, TheShellFailingToStartTheCommandIsMessage6000) {
    // The script exists and may be executed, so the search finds it. The failure appears when it
    // is started, because its interpreter is missing.
    const std::string script = dir_ + "/broken";
    {
        // The inner block closes the stream before the script is run. Executing a file that is
        // still open for writing can fail with "text file busy".
        std::ofstream out(script);
        out << "#!/no/such/interpreter\n";
    }
    chmod(script.c_str(), 0755);
    bProcess process;
    EXPECT_FALSE(process.fExecute(bString(script), true));
    EXPECT_EQ(process.aError(),
              bString("The application was unable to execute the command\n" + script +
                      "\nbecause the specified file or path was not found."));
    // 127 is the shell's status for a command it could not find, and here it leads to the
    // not-found message.
    EXPECT_EQ(process.aExitStatus(), 127);
}

TEST_F(bProcessTest, ExecuteInTheBackgroundReturnsAtOnce) {
    const std::string marker = dir_ + "/done";
    bProcess process;
    const auto start = std::chrono::steady_clock::now();
    // The command sleeps for a second, so returning within 900 ms is possible only if nobody waits
    // for it.
    EXPECT_TRUE(process.fExecute(bString("sleep 1 && touch " + marker), false));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_NE(access(marker.c_str(), F_OK), 0);
    // Polls for at most 100 times 50 ms, five seconds, and stops as soon as the file appears.
    for (int i = 0; i < 100 && access(marker.c_str(), F_OK) != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(access(marker.c_str(), F_OK), 0);
}

TEST_F(bProcessTest, ReadPipeCollectsAllOutputWithNulBytes) {
    bProcess process;
    bString output;
    EXPECT_TRUE(process.fReadPipe("head -c 1000 /dev/zero", output));
    // The output has to be gathered by byte count, since treating it as a C string would end it at
    // the first zero byte.
    EXPECT_EQ(output, bString(std::string(1000, '\0')));
    EXPECT_TRUE(process.fReadPipe("printf 'a\\000b'; exit 5", output));
    // The length of 3 is passed explicitly because the constructor would otherwise stop at the
    // embedded zero.
    EXPECT_EQ(output, bString(std::string("a\0b", 3)));
    EXPECT_EQ(process.aExitStatus(), 5);
}

// A limit ends the read once that many bytes have arrived: a command that writes without end
// ends at its next write, one that writes no more and does not end is killed; either is reaped.
TEST_F(bProcessTest, ReadPipeStopsAtItsLimitAndEndsTheCommand) {
    bProcess process;
    bString output;
    // Here the limit equals the size of the output, so nothing is cut off.
    EXPECT_TRUE(process.fReadPipe("printf abc", output, 3));
    EXPECT_EQ(output, bString("abc"));
    EXPECT_TRUE(process.fReadPipe("yes", output, 100000));
    EXPECT_EQ(output.length(), 100000u);
    EXPECT_EQ(output.view().substr(0, 4), "y\ny\n");
    // yes keeps writing after the reader has closed the pipe and dies of SIGPIPE, which is
    // reported in the shell's way as 128 + 13 = 141.
    EXPECT_EQ(process.aExitStatus(), 128 + SIGPIPE);
    // exec replaces the shell with sleep, so the kill hits the sleeping process itself and not a
    // parent that would leave it behind. Sleep writes nothing, so no SIGPIPE would end it, and the
    // status is 128 + 9 = 137.
    EXPECT_TRUE(process.fReadPipe("printf abcd; exec sleep 60", output, 2));
    EXPECT_EQ(output, bString("ab"));
    EXPECT_EQ(process.aExitStatus(), 128 + SIGKILL);
    // Nothing of the commands is left to reap.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(bProcessTest, CommandSearchFollowsPath) {
    const std::string bin = dir_ + "/bin";
    mkdir(bin.c_str(), 0755);
    const std::string ls = bin + "/ls";
    {
        std::ofstream out(ls);
        out << "#!/bin/sh\n";
    }
    chmod(ls.c_str(), 0755);
    const std::string plain = bin + "/plain";
    // Created without execute permission, so the search finds it by name but cannot accept it.
    std::ofstream(plain) << "x";
    const char* saved = std::getenv("PATH");
    // The value is copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string oldPath = saved != nullptr ? saved : "";
    // Two empty entries and a directory that does not exist come first. The search has to get past
    // them to reach bin.
    setenv("PATH", ("::" + dir_ + "/missing:" + bin).c_str(), 1);
    bString found;
    EXPECT_TRUE(bProcess::IsExecutable("ls", found));
    EXPECT_EQ(found, bString(ls));
    // The result is false, yet found still receives the path of the file that was there but cannot
    // be run.
    EXPECT_FALSE(bProcess::IsExecutable("plain", found));
    EXPECT_EQ(found, bString(plain));
    EXPECT_TRUE(bProcess::IsExecutable(bString(ls), found));
    // A directory usually has its execute bits set too, so permission alone is not enough to count
    // as a program.
    EXPECT_FALSE(bProcess::IsExecutable(bString(bin), found));
    bFile file;
    EXPECT_TRUE(bProcess::IsExecutable("ls", file));
    EXPECT_EQ(file.aAbsPath(), bString(ls));
    // The checks above are EXPECT, which lets the test run on after a failure, so PATH is put back
    // even then.
    setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(bProcessTest, ExecuteArgsPassesEachWordUnchangedWithNoShell) {
    // A program name holding a blank and a quote, found along PATH, and arguments that a shell
    // would split, expand or run.
    const std::string bin = dir_ + "/bin";
    mkdir(bin.c_str(), 0755);
    const std::string log = dir_ + "/log";
    // The script logs the arguments it was given and then exits with 4, which tells a real run
    // from a default status of 0.
    fakeprog::writeScript(bin + "/my \"prog", fakeprog::logRunText(log) + "exit 4\n");
    fakeprog::PathScope path(bin);
    const std::string marker = dir_ + "/ran";
    // With a shell in between, "a b" would become two words, "$HOME" its value, the empty word
    // could vanish and "*" would turn into file names. The two touch words would create the
    // marker.
    const std::initializer_list<std::string> words = {
        "my \"prog", "a b", "$HOME", "'q'", "; touch " + marker, "`touch " + marker + "`", "", "*"};
    for (const bool wait : {true, false}) {
        SCOPED_TRACE(wait);
        // Clears the log of the round before, so exactly one run is expected each time.
        std::filesystem::remove(log);
        bProcess process;
        ASSERT_TRUE(process.fExecuteArgs(wordList(words), wait)) << process.aError().data();
        EXPECT_EQ(process.aError(), bString(""));
        // Without waiting there is no exit status to report yet, so it stays 0.
        EXPECT_EQ(process.aExitStatus(), wait ? 4 : 0);
        // The script may still be running when the call returns without waiting, so the log has to
        // be awaited, not just read.
        const fakeprog::Runs runs = fakeprog::awaitRuns(log, 1);
        ASSERT_EQ(runs.size(), 1u);
        // The log holds the arguments without the program name, hence the start at the second
        // word.
        EXPECT_EQ(runs[0], std::vector<std::string>(words.begin() + 1, words.end()));
    }
    EXPECT_NE(access(marker.c_str(), F_OK), 0);
}

TEST_F(bProcessTest, ExecuteArgsReportsAProgramThatCannotBeExecuted) {
    const std::string bin = dir_ + "/bin";
    mkdir(bin.c_str(), 0755);
    std::ofstream(bin + "/plain") << "x";
    std::ofstream(bin + "/badinterp") << "#!/no/such/interpreter\n";
    chmod((bin + "/badinterp").c_str(), 0755);
    fakeprog::PathScope path(bin);
    // Five ways to fail: a name not on PATH, a path to no file, a file without execute permission,
    // a script with no interpreter, and a directory. Each is reported even without waiting, so a
    // failed start has to get back to the caller before the call returns.
    for (const std::string& word : {std::string("no-such-program-h9"), bin + "/missing",
                                    std::string("plain"), std::string("badinterp"), bin}) {
        for (const bool wait : {true, false}) {
            SCOPED_TRACE(word + (wait ? " waiting" : " not waiting"));
            bProcess process;
            EXPECT_FALSE(process.fExecuteArgs(wordList({word, "x"}), wait));
            EXPECT_EQ(process.aError(), bString(notFound(word)));
        }
    }
    // A child that was created but could not execute its program must be reaped as well.
    EXPECT_TRUE(fakeprog::zombieChildren().empty());
}

TEST_F(bProcessTest, ExecuteArgsRefusesWhatCannotBeAnArgumentVector) {
    const std::string marker = dir_ + "/ran";
    bProcess process;
    // With no words there is no command to name, so the message stays empty.
    EXPECT_FALSE(process.fExecuteArgs(bSlistbString(), true));
    EXPECT_EQ(process.aError(), bString(""));
    bSlistbString words = wordList({"touch"});
    // Argument strings end at the first zero byte, so this word would reach the program cut down
    // to the marker's path and touch would create that file. The call has to refuse it beforehand.
    words.fInsert(bString(marker + std::string(1, '\0') + "x"));
    EXPECT_FALSE(process.fExecuteArgs(words, true));
    EXPECT_EQ(process.aError(),
              bString("The application was unable to execute the command\ntouch\nbecause of an "
                      "unknown error."));
    EXPECT_NE(access(marker.c_str(), F_OK), 0);
}

TEST_F(bProcessTest, ExecuteArgsWithoutWaitingReturnsAtOnceAndLeavesNoZombie) {
    const std::string marker = dir_ + "/done";
    bProcess process;
    const auto start = std::chrono::steady_clock::now();
    // sh takes the first word after the script as $0, which passes the path in without quoting it
    // inside the script text.
    ASSERT_TRUE(
        process.fExecuteArgs(wordList({"sh", "-c", "sleep 1; touch \"$0\"", marker}), false));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_NE(access(marker.c_str(), F_OK), 0);
    EXPECT_TRUE(fakeprog::eventually([&] { return access(marker.c_str(), F_OK) == 0; }));
    // Several quick programs, each ended well before the look.
    for (int i = 0; i < 5; ++i) {
        // Nobody waits for these five, so each would stay a zombie unless the process code reaps
        // it in some other way.
        ASSERT_TRUE(process.fExecuteArgs(wordList({"true"}), false));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(fakeprog::zombieChildren().empty());
}

// A start that watches the program's first moments: an early failure is the start's failure,
// an early success or a program still running is a start. None waits longer than it must.
TEST_F(bProcessTest, StartArgsCountsAProgramThatFailsAtOnceAsNotStarted) {
    // settle is the number of milliseconds for which the start is watched.
    struct Case {
        std::vector<std::string> words;
        int settle;
        bool started;
        int exitStatus;
    };
    // The first three programs end at once, and the call has to return then instead of using up
    // its 5000 ms, which the 4000 ms bound below checks. sleep 5 is still running after 200 ms, so
    // it counts as started with status 0. The one ended by SIGTERM gives 128 + 15 = 143.
    const Case cases[] = {
        {{"sh", "-c", "exit 3"}, 5000, false, 3},
        {{"sh", "-c", "kill -TERM $$"}, 5000, false, 128 + SIGTERM},
        {{"true"}, 5000, true, 0},
        {{"sleep", "5"}, 200, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.back());
        bSlistbString words;
        for (const std::string& word : c.words) {
            words.fInsert(bString(word));
        }
        bProcess process;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(process.fStartArgs(words, c.settle), c.started);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4000));
        EXPECT_EQ(process.aExitStatus(), c.exitStatus);
        // An early failure gives the unknown-error message with just the program's name. A start
        // leaves the message empty.
        EXPECT_EQ(process.aError(),
                  c.started ? bString()
                            : bString("The application was unable to execute the command\n" +
                                      c.words[0] + "\nbecause of an unknown error."));
    }
    // A program that cannot be found keeps its own message.
    bProcess missing;
    EXPECT_FALSE(missing.fStartArgs(wordList({"no-such-program-h9"}), 5000));
    EXPECT_EQ(missing.aError(), bString(notFound("no-such-program-h9")));
    EXPECT_TRUE(fakeprog::zombieChildren().empty());
}

// A program started in the background ignores the terminal's interrupt and quit, as a shell
// leaves them to a command it runs in the background; one waited for keeps what this process
// has.
TEST_F(bProcessTest, AProgramStartedInTheBackgroundIgnoresInterruptAndQuit) {
    // The program writes the mask of the signals it ignores, from its status.
    const auto ignored = [this](bool wait) {
        const std::string report = dir_ + (wait ? "/waited" : "/background");
        bProcess process;
        // The report is written under a temporary name and then renamed, so once the file exists
        // it is complete and the wait below cannot read half a line.
        EXPECT_TRUE(process.fExecuteArgs(
            wordList({"sh", "-c",
                      "grep SigIgn /proc/$$/status > \"$0.part\"; mv \"$0.part\" \"$0\"", report}),
            wait));
        EXPECT_TRUE(fakeprog::eventually([&] { return access(report.c_str(), F_OK) == 0; }));
        const std::string line = fakeprog::readFile(report);
        // The mask follows the colon in hexadecimal. An empty report counts as 0, which fails the
        // comparison for the background case.
        return line.empty() ? 0ul : std::stoul(line.substr(line.find(':') + 1), nullptr, 16);
    };
    // Signal n has bit n - 1 in the mask. SIGINT is 2 and SIGQUIT is 3, so the value is 2 + 4 = 6.
    const unsigned long both = (1ul << (SIGINT - 1)) | (1ul << (SIGQUIT - 1));
    EXPECT_EQ(ignored(false) & both, both);
    const std::string own = fakeprog::readFile("/proc/self/status");
    const std::size_t at = own.find("SigIgn:");
    ASSERT_NE(at, std::string::npos);
    // Compared with this process's own mask and not with 0, because the test may itself have been
    // started with these signals ignored. "SigIgn:" is seven characters long, hence the offset.
    EXPECT_EQ(ignored(true) & both, std::stoul(own.substr(at + 7), nullptr, 16) & both);
}

TEST_F(bProcessTest, ExecuteArgsCanDiscardTheProgramsOutput) {
    const std::string out = dir_ + "/out";
    const std::string report = dir_ + "/fds";
    // The program names what its standard output and error are, then writes to both.
    const bSlistbString words = wordList(
        {"sh", "-c",
         "o=$(readlink /proc/$$/fd/1); e=$(readlink /proc/$$/fd/2); "
         "f=$(grep flags /proc/$$/fdinfo/1); printf '%s\\n' \"$o\" \"$e\" \"$f\" > \"$0\"; "
         "echo out; echo err >&2",
         report});
    bProcess process;
    ASSERT_TRUE(process.fExecuteArgs(words, true, bProcess::eDiscardOutput));
    EXPECT_EQ(process.aExitStatus(), 0);
    const std::string fds = fakeprog::readFile(report);
    // Each line is ten characters with its newline, so the first twenty cover both descriptors.
    EXPECT_EQ(fds.substr(0, 20), "/dev/null\n/dev/null\n");
    // Opened for appending (O_APPEND is octal 2000 in the flags).
    const std::string flags = fds.substr(fds.find(':') + 1);
    EXPECT_NE(std::stoul(flags, nullptr, 8) & 02000, 0u) << fds;
}

TEST_F(bProcessTest, AStartWatcherGetsTheWordsInPlaceOfAStart) {
    // Static storage lets the lambda below use the vector without capturing it, and clearing it
    // keeps a repeated run of the test from seeing old entries.
    static std::vector<std::vector<std::string>> watched;
    watched.clear();
    // The setter hands back the watcher that was in place, which must be set again afterwards or
    // later starts in this program would still be intercepted.
    const bProcess::StartWatcher before =
        bProcess::sfSetStartWatcher([](const bSlistbString& words, bool wait) {
            std::vector<std::string> kept;
            for (std::size_t i = 0; i < words.entries(); ++i) {
                kept.emplace_back(static_cast<const bString*>(words.at(i))->view());
            }
            watched.push_back(kept);
            // The answer depends on wait, so both results can be seen to come through
            // fExecuteArgs() unchanged.
            return !wait;
        });
    const std::string marker = dir_ + "/ran";
    bProcess process;
    EXPECT_TRUE(process.fExecuteArgs(wordList({"touch", marker}), false));
    EXPECT_FALSE(process.fExecuteArgs(wordList({"no such program"}), true))
        << "the watcher's answer stands";
    // The empty list is refused before the watcher is asked, which is why just two entries are
    // expected below.
    EXPECT_FALSE(process.fExecuteArgs(bSlistbString(), false)) << "no words reach it";
    bProcess::sfSetStartWatcher(before);
    EXPECT_EQ(watched,
              (std::vector<std::vector<std::string>>{{"touch", marker}, {"no such program"}}));
    EXPECT_NE(access(marker.c_str(), F_OK), 0) << "nothing started";
    ASSERT_TRUE(process.fExecuteArgs(wordList({"touch", marker}), true));
    EXPECT_EQ(access(marker.c_str(), F_OK), 0) << "starts again once it is gone";
}
