// The generation road through FrameMaker, on the X display in DISPLAY (test.sh runs these under
// Xvfb): fmhost placed as $FMHOME/bin/maker with the built fa.pagelink registered under the
// client name "DODAZpagesmith", "maker" off PATH. The tests start nothing themselves: pagegen's
// road starts FrameMaker when no binding is published, and the session outlives pagegen as
// FrameMaker outlives the program, so each test ends it (framelink send shutdown, or fmhost ctl
// quit). This process adopts the orphaned session (it is a subreaper), which lets a test count
// the sessions started, take the session's exit status and end what is left of it.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "E2eTestSupport.h"
#include "FmhostSession.h"
#include "link/framepBinding.h"

namespace {

using tooltest::shellWord;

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
        for (const char* name : {"notes", "conditions"}) {
            std::ofstream(path("D/") + name + ".fm", std::ios::binary)
                << "<MakerFile 7.00>\n"
                << fakeprog::readFile(fOwnDocument(name));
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

    // pagegen as the fixture says, with the session's FMHOME.
    tooltest::ToolRun fRun(const std::string& name) {
        return fRunFixture(e2etest::readFixture(name), "export FMHOME=" + shellWord(home) + ";");
    }

    tooltest::ToolRun fFramelink(const std::string& words) const {
        return tooltest::runLine("cd " + shellWord(root) + " && framelink send " + words);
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

TEST_F(FrameMakerRoad, DocumentsAndBooksThroughFrameMakerThenTheLinksCommands) {
    fMakeDocuments();
    bString binding;
    ASSERT_FALSE(property.fRead(binding));

    const tooltest::ToolRun document = fRun("standin-document");
    const std::vector<pid_t> started = fChildrenNamed("maker");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(fmhosttest::controlAnswers(fControl()));
    std::vector<Call> calls = fTrace();
    std::vector<std::string> opened = fArguments(calls, "F_ApiOpen");
    std::vector<std::string> saved = fArguments(calls, "F_ApiSave");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(fQuotedPath(opened[0]), path("D/notes.fm"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(fQuotedPath(saved[0]).rfind(project + "/tmp/", 0), 0u) << saved[0];

    // The book, then its document: two MIF requests of the same session.
    const std::size_t before = calls.size();
    fRun("standin-book");
    calls = fTrace();
    opened = fArguments(calls, "F_ApiOpen", before);
    saved = fArguments(calls, "F_ApiSave", before);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(fQuotedPath(opened[0]), path("D/guide.book"));
    EXPECT_EQ(fQuotedPath(opened[1]), path("D/notes.fm"));
    ASSERT_EQ(saved.size(), 2u);
    for (const std::string& save : saved) {
        EXPECT_EQ(fQuotedPath(save).rfind(project + "/tmp/", 0), 0u) << save;
    }
    EXPECT_EQ(fChildrenNamed("maker"), started);

    // The link's other commands, answered by the same session.
    const std::string done = "result 1\nmessage \n";
    EXPECT_EQ(fFramelink("view D/notes.fm").output, done);
    EXPECT_NE(fCtl("docs").output.find("\tuser\t-\t" + path("D/notes.fm") + "\n"),
              std::string::npos)
        << fCtl("docs").output;

    std::filesystem::copy_file(fOwnDocument("conditions"), path("T.mif"));
    EXPECT_EQ(fFramelink("conditions T.mif").output, done);
    const std::string conditioned = fakeprog::readFile(path("T.mif"));
    static const std::regex state("<CState ([A-Za-z]+)>");
    int states = 0;
    for (auto it = std::sregex_iterator(conditioned.begin(), conditioned.end(), state);
         it != std::sregex_iterator(); ++it, ++states) {
        EXPECT_EQ((*it)[1].str(), "CHidden");
    }
    EXPECT_GT(states, 0);

    std::filesystem::copy_file(fOwnDocument("conditions"), path("T2.mif"));
    EXPECT_EQ(fFramelink("xrefs T2.mif 'Page=<$pagenum>'").output, done);
    EXPECT_TRUE(std::regex_search(fakeprog::readFile(path("T2.mif")),
                                  std::regex("<XRefName `Page'>\\s*<XRefDef `<\\$pagenum\\\\>'>")));

    EXPECT_EQ(fFramelink("shutdown").output, done);
    EXPECT_EQ(fAwaitExit(started[0]), 0);
    EXPECT_FALSE(property.fRead(binding)) << binding.data();
}

TEST_F(FrameMakerRoad, ConditionSettingsThenAStaleBinding) {
    fMakeDocuments();
    fRun("standin-conditions");
    const std::vector<pid_t> started = fChildrenNamed("maker");
    ASSERT_EQ(started.size(), 1u);

    // The document's MIF saved into the project's temporary folder (and copied by the road to
    // the document's temporary MIF beside it), then that MIF opened for the settings: Comment
    // hidden, CondABC shown, and saved once.
    const std::vector<Call> calls = fTrace();
    std::size_t at = 0;
    while (at < calls.size() && calls[at].function != "F_ApiSave") {
        ++at;
    }
    ASSERT_LT(at, calls.size());
    EXPECT_EQ(fQuotedPath(calls[at].arguments).rfind(project + "/tmp/", 0), 0u);
    const std::vector<std::string> opened = fArguments(calls, "F_ApiOpen", at);
    ASSERT_EQ(opened.size(), 1u);
    const std::string mif = fQuotedPath(opened[0]);
    EXPECT_EQ(mif.rfind(project + "/tmp/", 0), 0u) << mif;
    std::string shown;
    std::string object;
    for (std::size_t call = at + 1; call < calls.size(); ++call) {
        if (calls[call].function == "F_ApiGetString" && calls[call].arguments.ends_with(",20")) {
            object = calls[call].arguments.substr(0, calls[call].arguments.rfind(','));
            shown += calls[call].result + "=";
        } else if (calls[call].function == "F_ApiSetInt" &&
                   calls[call].arguments.rfind(object + ",1139,", 0) == 0) {
            shown += calls[call].arguments.substr(object.size() + 6) + " ";
        }
    }
    EXPECT_NE(shown.find("\"Comment\"=0 \"CondABC\"=1 "), std::string::npos) << shown;
    const std::vector<std::string> saved = fArguments(calls, "F_ApiSave", at + 1);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(fQuotedPath(saved[0]), mif);

    // The client killed: its binding stays, names no listener, and starts no second session.
    const pid_t client = fClientPid("DODAZpagesmith");
    ASSERT_GT(client, 0);
    ASSERT_EQ(::kill(client, SIGKILL), 0);
    EXPECT_TRUE(fakeprog::eventually(
        [&] { return fCtl("clients").output.find("\trunning\n") == std::string::npos; }));
    bString binding;
    EXPECT_TRUE(property.fRead(binding));
    fRun("standin-stale");
    EXPECT_EQ(fChildrenNamed("maker"), started);

    EXPECT_EQ(fCtl("quit").output, "ok\n");
    EXPECT_EQ(fAwaitExit(started[0]), 0);
}

}  // namespace
