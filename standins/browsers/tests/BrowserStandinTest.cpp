// The browser stand-ins, run as the help client and the viewer run them, with a fake xdg-open
// that logs its runs in the folder that is their whole PATH (beside the few system tools they
// use).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FakePrograms.h"

namespace {

using fakeprog::Runs;
using Args = std::vector<std::string>;

struct Result {
    int status = -1;
    std::string error;
};

class BrowserStandinTest : public fakeprog::FakeProgramTest {
  protected:
    void SetUp() override {
        FakeProgramTest::SetUp();
        log_ = path("xdg-open.log");
        // The system's tools the stand-ins write their forwarding pages with.
        for (const char* tool : {"cat", "find", "id", "mktemp", "rm", "sed", "tr"}) {
            for (const char* folder : {"/usr/bin/", "/bin/"}) {
                const std::string found = std::string(folder) + tool;
                if (access(found.c_str(), X_OK) == 0) {
                    std::filesystem::create_symlink(found, bin + "/" + tool);
                    break;
                }
            }
        }
    }

    // A fake xdg-open that logs its runs and ends with `status`.
    void installOpener(int status = 0) const {
        fakeprog::writeScript(bin + "/xdg-open",
                              fakeprog::logRunText(log_) + "exit " + std::to_string(status) + "\n");
    }

    // Runs the stand-in NAME with the arguments, PATH holding only the fake programs' folder.
    Result run(const std::string& name, const Args& arguments) const {
        const std::string program =
            std::string(PAGESMITH_SOURCE_DIR) + "/standins/browsers/" + name;
        const std::string errors = path("stderr");
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        const std::string pathVariable = "PATH=" + bin;
        const std::string tmpVariable = "TMPDIR=" + (tmpdir_.empty() ? root : tmpdir_);
        char* const environment[] = {const_cast<char*>(pathVariable.c_str()),
                                     const_cast<char*>(tmpVariable.c_str()), nullptr};
        const pid_t child = fork();
        if (child == 0) {
            const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, STDERR_FILENO);
            execve(program.c_str(), argv.data(), environment);
            _exit(127);
        }
        Result result;
        int status = 0;
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
            result.status = WEXITSTATUS(status);
        }
        result.error = fakeprog::readFile(errors);
        return result;
    }

    Runs openerRuns() const { return fakeprog::readRuns(log_); }

    std::string log_;
    // The temporary folder the stand-ins get; the test's own folder unless set.
    std::string tmpdir_;
};

const char* const kNames[] = {"netscape", "iexplorer"};
const char* const kNoOpener = "no desktop opener (xdg-open) found\n";

}  // namespace

TEST_F(BrowserStandinTest, VersionAnswersWhetherTheDesktopOpenerIsThere) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const Result without = run(name, {"-version"});
        EXPECT_EQ(without.status, 1);
        EXPECT_EQ(without.error, kNoOpener);
        installOpener();
        const Result with = run(name, {"-version"});
        EXPECT_EQ(with.status, 0);
        EXPECT_EQ(with.error, "");
        EXPECT_EQ(openerRuns(), Runs{});
        std::filesystem::remove(bin + "/xdg-open");
    }
}

TEST_F(BrowserStandinTest, PagesGoToTheOpenerAsOneUnchangedArgument) {
    installOpener();
    struct Case {
        const char* name;
        Args arguments;
        std::string opened;
    };
    const std::string awkward = "file:///a b/c$e&f=\"g\"'h`i`;j*.html";
    const Case cases[] = {
        {"netscape", {awkward}, awkward},
        {"iexplorer", {awkward}, awkward},
        // The viewer's form for "IEXPLORE": the URL after "-remote".
        {"iexplorer", {"-remote", "file:///x.html"}, "file:///x.html"},
        {"netscape", {"-raise", "file:///y.html"}, "file:///y.html"},
        {"netscape", {"-remote", "ping()", "file:///z.html"}, "file:///z.html"},
        // The opener keeps other URLs whole.
        {"netscape", {"http://example.org/a?b=c#d"}, "http://example.org/a?b=c#d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        std::filesystem::remove(log_);
        const Result result = run(c.name, c.arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(openerRuns(), Runs{{c.opened}});
    }
}

// A file URL with a query or a fragment reaches the browser whole through a page of its own,
// which the opener gets: the help topic survives the opener, which would open the file alone.
TEST_F(BrowserStandinTest, AFileURLWithAQueryOrFragmentGoesThroughAForwardingPage) {
    installOpener();
    const std::string folder = path("tmp");
    std::filesystem::create_directories(folder);
    tmpdir_ = folder;
    struct Case {
        std::string url;
        // Where the page sends the browser: the URL with quotes, angle brackets, backslashes,
        // back quotes and blanks escaped, as in the page's script.
        std::string target;
    };
    const Case cases[] = {
        {"file:///i/helpdocs/en/vmhelp.htm?context=user_guide&topic=preferences&single=true",
         "file:///i/helpdocs/en/vmhelp.htm?context=user_guide&topic=preferences&single=true"},
        {"file:///i/vmhelp.htm#launcher", "file:///i/vmhelp.htm#launcher"},
        {"file:///a b/c?d=\"</script>'\\`", "file:///a%20b/c?d=%22%3C/script%3E%27%5C%60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::filesystem::remove(log_);
        EXPECT_EQ(run("netscape", {c.url}).status, 0);
        const Runs runs = openerRuns();
        ASSERT_EQ(runs.size(), 1u);
        ASSERT_EQ(runs[0].size(), 1u);
        const std::string page = runs[0][0];
        EXPECT_EQ(std::filesystem::path(page).parent_path(), folder);
        const std::string text = fakeprog::readFile(page);
        EXPECT_NE(text.find("location.replace(\"" + c.target + "\");"), std::string::npos) << text;
        EXPECT_EQ(std::filesystem::status(page).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

TEST_F(BrowserStandinTest, RemoteCommandsAreRefusedSoTheCallerStartsABrowser) {
    installOpener();
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run(name, {"-raise", "-remote", "openURL(x)"}).status, 1);
        EXPECT_EQ(run(name, {"-remote", "openURL(file:///a b)", "-raise"}).status, 1);
    }
    EXPECT_EQ(openerRuns(), Runs{});
}

TEST_F(BrowserStandinTest, TheOpenersFailureIsTheStandInsFailure) {
    // No opener: the page cannot be shown.
    const Result missing = run("netscape", {"file:///a.html"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.error, kNoOpener);
    // The opener's own status comes back: the stand-in became the opener.
    installOpener(4);
    EXPECT_EQ(run("iexplorer", {"file:///a.html"}).status, 4);
    EXPECT_EQ(openerRuns(), Runs{{"file:///a.html"}});
    // Nothing to open.
    EXPECT_EQ(run("netscape", {}).status, 2);
}
