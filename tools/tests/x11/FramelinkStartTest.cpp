// framelink send, makemif and serve on the X display in DISPLAY (test.sh runs these under Xvfb):
// the main program's end starting a fake FrameMaker when no client is published, the image
// request with its PostScript wait, and MIF requested of FrameMaker. PATH holds the test's own
// "bin" folder and the built tools before the system's, FMHOME is unset unless a test sets it, and
// a test that relies on no "maker" being found skips where the system has one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "FakePrograms.h"
#include "ToolRun.h"

namespace {

using tooltest::shellWord;

// The smallest complete PostScript file.
const char* const kPostScript = "%!PS\nshowpage\n%%EOF\n";
const std::string kStarting = "status Attempting to start FrameMaker...\n";

class FramelinkStart : public fakeprog::FakeProgramTest {
  protected:
    void SetUp() override {
        FakeProgramTest::SetUp();
        if (std::getenv("DISPLAY") == nullptr || !tooltest::built("framelink")) {
            GTEST_SKIP() << "no X display in DISPLAY, or framelink not built";
        }
        framelink("unpublish");
    }
    void TearDown() override {
        // A serve that was started but never asked stays in its accept loop: end it by its id.
        std::istringstream pids(fakeprog::readFile(path("serve.pids")));
        for (pid_t pid = 0; pids >> pid;) {
            if (commandLineOf(pid).find("framelink") != std::string::npos) {
                kill(pid, SIGKILL);
            }
        }
        if (std::getenv("DISPLAY") != nullptr && tooltest::built("framelink")) {
            framelink("unpublish");
        }
        FakeProgramTest::TearDown();
    }

    // The command line of a running process; empty once it has ended.
    static std::string commandLineOf(pid_t pid) {
        return fakeprog::readProcEntry("/proc/" + std::to_string(pid) + "/cmdline");
    }

    // Runs framelink with the shell text given, after the environment assignments; FMHOME is
    // unset unless they set it.
    tooltest::ToolRun framelink(const std::string& words, const std::string& environment = "") {
        return tooltest::runLine("unset FMHOME; export PATH=" + shellWord(bin) + ":" +
                                 shellWord(std::string(PAGESMITH_BINARY_DIR) + "/bin") +
                                 ":\"$PATH\"; " + environment + " framelink " + words);
    }
    // Whether a "maker" other than the test's would be found or run.
    static bool systemHasMaker() {
        return access("/bin/maker", F_OK) == 0 || tooltest::runLine("command -v maker").status == 0;
    }

    // A serve with the options, and once it listens, framelink in the folder `where`. Each serve
    // writes its own output file: waiting on a shared one could find the earlier serve's
    // "listening" before the later serve's shell has truncated it.
    std::string fServeThen(const std::string& options, const std::string& outName,
                           const std::string& where) const {
        const std::string out = shellWord(path(outName));
        return "serve --publish " + options + " >" + out + " 2>&1 & echo $! >>" +
               shellWord(path("serve.pids")) + "; until grep -q listening " + out +
               "; do sleep 0.05; done; cd " + shellWord(where) + " && framelink ";
    }

    // A fake FrameMaker at `file` that logs each start and, with `serves`, starts a client in
    // the background: framelink serve --publish, its output in serve.out, its id in serve.pids.
    void fFakeMaker(const std::string& file, bool serves) const {
        std::string body = fakeprog::logRunText(makerLog());
        if (serves) {
            body += shellWord(tooltest::toolPath("framelink")) + " serve --publish >" +
                    shellWord(path("serve.out")) + " 2>&1 &\necho $! >>" +
                    shellWord(path("serve.pids")) + "\n";
        }
        fakeprog::writeScript(file, body);
    }
    std::string makerLog() const { return path("maker.log"); }
};

const std::string kSent = "result 1\nmessage \n";

TEST_F(FramelinkStart, StartsFrameMakerFromPath) {
    fFakeMaker(bin + "/maker", true);
    EXPECT_EQ(framelink("send mif /d/a.fm /t/a.mif").output, kStarting + kSent);
    EXPECT_EQ(fakeprog::settledRuns(makerLog(), 1).size(), 1u);
    EXPECT_TRUE(fakeprog::eventually([&] {
        return fakeprog::readFile(path("serve.out")).find("request Gen MifFile\\n/d/a.fm\\n") !=
               std::string::npos;
    }));
}

TEST_F(FramelinkStart, NoFrameMakerThenOneUnderFmhome) {
    if (systemHasMaker()) {
        GTEST_SKIP() << "this system has a program \"maker\"";
    }
    EXPECT_EQ(framelink("send mif /d/a.fm /t/a.mif").output,
              kStarting + kStarting +
                  "result 0\nmessage The application is unable to launch FrameMaker.\\n"
                  "FrameMaker was unable to generate\\nthe specified MIF file.\n");
    const std::string home = path("Frame Maker");
    std::filesystem::create_directories(home + "/bin");
    fFakeMaker(home + "/bin/maker", true);
    EXPECT_EQ(framelink("send mif /d/a.fm /t/a.mif", "FMHOME=" + shellWord(home)).output,
              kStarting + kSent);
    EXPECT_EQ(fakeprog::settledRuns(makerLog(), 1).size(), 1u);
}

TEST_F(FramelinkStart, ClientNeverPublishes) {
    fFakeMaker(bin + "/maker", false);
    EXPECT_EQ(framelink("send --start-wait 300 mif /d/a.fm /t/a.mif").output,
              kStarting + kStarting +
                  "result 0\nmessage The FrameMaker API client is not properly\\ninstalled or "
                  "configured.\\nFrameMaker was unable to generate\\nthe specified MIF file.\n");
    EXPECT_EQ(fakeprog::settledRuns(makerLog(), 2).size(), 2u);
}

// The image request from another folder than the serve's: both paths absolute, the PostScript
// copied there by the serve before it replies; without it, the wait gives up after 100 pauses.
TEST_F(FramelinkStart, ImageRequest) {
    const std::string postScript = path("printed.ps");
    std::ofstream(postScript, std::ios::binary) << kPostScript;
    const std::string other = path("other");
    std::filesystem::create_directory(other);
    const std::string here = std::filesystem::canonical(other).string();
    const auto serveThen = [&](const std::string& options, const std::string& outName) {
        return fServeThen(options, outName, other);
    };

    const tooltest::ToolRun printed = framelink(
        serveThen("--ps " + shellWord(postScript), "serve.out") + "send ps one.mif out.ps");
    EXPECT_EQ(printed.output, kSent);
    EXPECT_EQ(fakeprog::readFile(other + "/out.ps"), kPostScript);
    EXPECT_TRUE(fakeprog::eventually([&] {
        return fakeprog::readFile(path("serve.out"))
                   .find("request Gen PSFile\\n" + here + "/one.mif\\n" + here + "/out.ps\\n\n") !=
               std::string::npos;
    })) << fakeprog::readFile(path("serve.out"));

    std::filesystem::remove(other + "/out.ps");
    const auto start = std::chrono::steady_clock::now();
    const tooltest::ToolRun missing =
        framelink(serveThen("", "serve2.out") + "send --pause 10 ps one.mif out.ps");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(
        missing.output,
        "result 0\nmessage \\nFrameMaker was unable to generate\\nthe specified image file.\n");
    EXPECT_FALSE(std::filesystem::exists(other + "/out.ps"));
}

// MIF of a FrameMaker document: the request names the document and a temporary name in the
// folder; a client that answers without writing it leaves no MIF, not even the stale one the
// document named before. The document is named in a message by the text as given.
TEST_F(FramelinkStart, MakeMifThroughFrameMaker) {
    const std::string other = path("other");
    std::filesystem::create_directories(other + "/D");
    std::filesystem::create_directories(other + "/T");
    std::ofstream(other + "/D/a.fm", std::ios::binary) << "<MakerFile 5.5>\n";
    const std::string here = std::filesystem::canonical(other).string();
    struct Case {
        const char* options;
        const char* message;  // a pattern
    } cases[] = {
        // The temporary MIF that was not made is the file named.
        {"", "The application was unable to create .*/other/T/a[0-9]+\\.mif\\."},
        {"--reply Frame",
         "a\\.fm: FrameMaker encountered an error\\.\\\\nFrameMaker was unable to generate"
         "\\\\nthe specified MIF file\\."},
    };
    int run = 0;
    for (const Case& each : cases) {
        std::ofstream(other + "/T/old.mif", std::ios::binary) << "stale";
        const std::string out = "makemif" + std::to_string(++run) + ".out";
        const tooltest::ToolRun made =
            framelink(fServeThen(each.options, out, other) + "makemif D/a.fm T T/old.mif");
        EXPECT_TRUE(std::regex_match(
            made.output,
            std::regex("result 0\ntarget " + std::regex_replace(here, std::regex("\\."), "\\.") +
                       "/T/old\\.mif\nmessage " + each.message + "\n")))
            << made.output;
        EXPECT_TRUE(std::filesystem::is_empty(other + "/T")) << each.options;
        EXPECT_TRUE(fakeprog::eventually([&] {
            return std::regex_search(fakeprog::readFile(path(out)),
                                     std::regex("request Gen MifFile\\\\n" + here +
                                                "/D/a\\.fm\\\\n" + here + "/T/a[0-9]+\\.mif\\\\n"));
        })) << fakeprog::readFile(path(out));
    }
}

// A serve ends on each stop signal, as every program of the system does, within the second an
// accept waits (and the time its exit takes), with status 0: before, it took them as a cancel
// that nothing read, and waited for its requests without end.
TEST_F(FramelinkStart, ServeEndsOnTheStopSignals) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const std::string out = path("signal-" + std::to_string(signal) + ".out");
        const pid_t serve = fork();
        ASSERT_GE(serve, 0);
        if (serve == 0) {
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            dup2(fd, 2);
            const std::string program = tooltest::toolPath("framelink");
            execl(program.c_str(), program.c_str(), "serve", "--requests", "5",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // A program under the sanitizers may take seconds to start on a busy machine.
        const auto started = std::chrono::steady_clock::now();
        while (fakeprog::readFile(out).find("listening") == std::string::npos &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(30)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_NE(fakeprog::readFile(out).find("listening"), std::string::npos);
        ASSERT_EQ(kill(serve, signal), 0);
        int status = -1;
        const auto sent = std::chrono::steady_clock::now();
        while (waitpid(serve, &status, WNOHANG) == 0 &&
               std::chrono::steady_clock::now() - sent < std::chrono::seconds(20)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const auto took = std::chrono::steady_clock::now() - sent;
        if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
            kill(serve, SIGKILL);
            waitpid(serve, &status, 0);
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // The accept's second, and an exit under the sanitizers on a busy machine.
        EXPECT_LT(took, std::chrono::seconds(10));
    }
}

}  // namespace
