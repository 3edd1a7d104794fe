// The runs of the generation road through FrameMaker, on the X display in DISPLAY (test.sh runs
// these under Xvfb): fmhost placed as $FMHOME/bin/maker with the built fa.pagelink registered
// under the client name "DODAZpagesmith", "maker" off PATH. pagegen's road starts FrameMaker
// when no binding is published (a test that must give the session commands before the run starts
// it itself), and the session outlives pagegen as FrameMaker outlives the program, so each test
// ends it (framelink send shutdown, or fmhost ctl quit). This process adopts the orphaned session
// (it is a subreaper), which lets a test count the sessions started, take the session's exit
// status and end what is left of it.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "E2eTestSupport.h"
#include "FmhostSession.h"
#include "link/framepBinding.h"

namespace e2etest {

// One call of fmhost's trace: function, arguments, result.
struct Call {
    std::string function;
    std::string arguments;
    std::string result;
};

class FrameMakerRoad : public e2etest::E2eTest, protected fmhosttest::SessionDriver {
  protected:
    void SetUp() override {
        E2eTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        for (const char* tool : {"fmhost", "fa.pagelink"}) {
            if (!tooltest::built(tool)) {
                GTEST_SKIP() << tool << " is not built";
            }
        }
        if (std::getenv("DISPLAY") == nullptr || !property.fOpen()) {
            GTEST_SKIP() << "no X display in DISPLAY";
        }
        if (tooltest::runLine("command -v maker").status == 0) {
            GTEST_SKIP() << "this system has a program \"maker\" on PATH";
        }
        property.fDelete();
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        home = path("fmhome");
        fmHome = home;
        std::filesystem::create_directories(home + "/bin");
        std::filesystem::create_symlink(tooltest::toolPath("fmhost"), home + "/bin/maker");
        std::ofstream(home + "/fmhost.clients")
            << "DODAZpagesmith " << tooltest::toolPath("fa.pagelink") << "\n";
    }
    void TearDown() override {
        // What is left of a session: the client first, so that it cannot be restarted.
        for (const char* name : {"fa.pagelink", "maker"}) {
            for (const pid_t child : fChildrenNamed(name)) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
        }
        if (property.fOpen()) {
            property.fDelete();
        }
        E2eTest::TearDown();
    }

    // The documents in the stand-in's form of FrameMaker's files, made from the runs' own.
    void fMakeDocuments() {
        for (const char* name : {"notes", "conditions", "frame"}) {
            fMakeDocument(fOwnDocument(name), name);
        }
        // The book names its document by its absolute path, in MIF's device-independent form.
        std::string di = "<r\\>";
        for (const auto& part : std::filesystem::path(path("D/notes.fm")).relative_path()) {
            di += "<c\\>" + part.string();
        }
        std::ofstream(path("D/guide.book"), std::ios::binary)
            << "<BookFile 7.00>\n<Book 7.00>\n<BookComponent <FileName `" << di << "'>>\n";
    }
    static std::string fOwnDocument(const std::string& name) {
        return e2etest::folder() + "/docs/" + name + ".mif";
    }
    // D/NAME.fm: the MIF file in the stand-in's form of a FrameMaker document.
    void fMakeDocument(const std::string& mif, const std::string& name) {
        std::ofstream(path("D/") + name + ".fm", std::ios::binary) << "<MakerFile 7.00>\n"
                                                                   << fakeprog::readFile(mif);
    }

    // Starts the session as the road would, and waits until its client has published the
    // binding, so that the runs that follow find it and start no other.
    void fStartSession() {
        fLaunch(home + "/bin/maker");
        bString binding;
        ASSERT_TRUE(fakeprog::eventually([&] { return property.fRead(binding); }))
            << fakeprog::readFile(home + "/out");
    }
    // Ends the one session running with fmhost ctl quit: the session exits with status 0, its
    // client ended with status 0 as its log says, and the binding, which named this host, is
    // gone.
    void fQuitSession() {
        const std::vector<pid_t> sessions = fChildrenNamed("maker");
        ASSERT_EQ(sessions.size(), 1u);
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        bString published;
        EXPECT_TRUE(property.fRead(published));
        EXPECT_EQ(published.str().substr(0, published.str().find(':')), host) << published.data();
        const pid_t client = fClientPid("DODAZpagesmith");
        EXPECT_EQ(fCtl("quit").output, "ok\n");
        EXPECT_EQ(fAwaitExit(sessions[0]), 0);
        pid = -1;
        const std::string ended =
            "client DODAZpagesmith (pid " + std::to_string(client) + ") ended with exit status 0\n";
        EXPECT_NE(fakeprog::readFile(home + "/fmhost.log").find(ended), std::string::npos)
            << fakeprog::readFile(home + "/fmhost.log");
        bString binding;
        EXPECT_FALSE(property.fRead(binding)) << binding.data();
    }

    // pagegen as the fixture says, with the session's FMHOME.
    tooltest::ToolRun fRun(const std::string& name) {
        return fRunFixture(e2etest::readFixture(name),
                           "export FMHOME=" + tooltest::shellWord(home) + ";");
    }

    tooltest::ToolRun fFramelink(const std::string& words) const {
        return tooltest::runLine("cd " + tooltest::shellWord(root) + " && framelink send " + words);
    }

    // The session's trace, one call a line.
    std::vector<Call> fTrace() const {
        std::vector<Call> calls;
        for (const std::string& line : tooltest::splitLines(fCtl("trace").output)) {
            std::vector<std::string> fields;
            std::size_t from = 0;
            for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos;
                 from = tab + 1) {
                fields.push_back(line.substr(from, tab - from));
            }
            fields.push_back(line.substr(from));
            if (fields.size() == 4) {
                calls.push_back(Call{fields[1], fields[2], fields[3]});
            }
        }
        return calls;
    }
    // The arguments of the calls of a function from call `from` on.
    static std::vector<std::string> fArguments(const std::vector<Call>& calls,
                                               const std::string& function, std::size_t from = 0) {
        std::vector<std::string> found;
        for (std::size_t at = from; at < calls.size(); ++at) {
            if (calls[at].function == function) {
                found.push_back(calls[at].arguments);
            }
        }
        return found;
    }
    // The path a call's arguments begin with (the trace quotes it), after a leading handle.
    static std::string fQuotedPath(const std::string& arguments) {
        const std::size_t open = arguments.find('"');
        const std::size_t close = arguments.find('"', open + 1);
        return open == std::string::npos || close == std::string::npos
                   ? std::string()
                   : arguments.substr(open + 1, close - open - 1);
    }

    // This process's children (adopted ones included, ended ones not yet waited for too) whose
    // program has the name.
    static std::vector<pid_t> fChildrenNamed(const std::string& name) {
        std::vector<pid_t> found;
        const std::string self = std::to_string(::getpid());
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            const std::string id = entry.path().filename().string();
            if (id.find_first_not_of("0123456789") != std::string::npos) {
                continue;
            }
            // "pid (comm) state ppid ...": the name may hold blanks and parentheses.
            const std::string stat = fakeprog::readProcEntry("/proc/" + id + "/stat");
            const std::size_t open = stat.find('(');
            const std::size_t close = stat.rfind(')');
            if (open == std::string::npos || close == std::string::npos) {
                continue;
            }
            std::istringstream rest(stat.substr(close + 1));
            std::string state;
            std::string parent;
            rest >> state >> parent;
            if (parent == self && stat.substr(open + 1, close - open - 1) == name) {
                found.push_back(static_cast<pid_t>(std::stoi(id)));
            }
        }
        return found;
    }
    // The exit status of an adopted process once it ended (within ten seconds), else -1.
    static int fAwaitExit(pid_t child) {
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

    framepBinding property;
};

}  // namespace e2etest
