// The generation road through FrameMaker (its session set up as FrameMakerRoad.h says):
// documents and books made into MIF, the link's other commands, condition settings and a stale
// binding.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "FrameMakerRoad.h"

namespace {

using e2etest::Call;
using e2etest::FrameMakerRoad;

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

// FrameMaker's own documents keep their road: a cross-reference format of the second chapter
// that differs from the project's is set in its MIF by FrameMaker, which updates the
// cross-references, and the chapter is scanned again.
TEST_F(FrameMakerRoad, DifferingCrossReferenceFormatsOfFrameMakerDocumentsAreSet) {
    for (const char* name : {"a", "b"}) {
        fMakeDocument(e2etest::folder() + "/mif-xref-formats/" + name + ".mif", name);
    }
    fRun("standin-xref-formats");
    const std::vector<pid_t> started = fChildrenNamed("maker");
    ASSERT_EQ(started.size(), 1u);
    const std::vector<Call> calls = fTrace();
    const std::vector<std::string> set = fArguments(calls, "F_ApiSetString");
    EXPECT_EQ(std::count_if(set.begin(), set.end(),
                            [](const std::string& arguments) {
                                return arguments.ends_with(",1050,\"page <$pagenum>\"");
                            }),
              1)
        << ::testing::PrintToString(set);
    EXPECT_EQ(fArguments(calls, "F_ApiUpdateXRefs").size(), 1u);

    EXPECT_EQ(fCtl("quit").output, "ok\n");
    EXPECT_EQ(fAwaitExit(started[0]), 0);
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

// Letters beyond ASCII in the document's folder and name: the road sends the path in FrameRoman,
// as FrameMaker's API takes paths, and the stand-in finds the file under its name in the file
// system's encoding (UTF-8 in the tests' C locale).
TEST_F(FrameMakerRoad, PathsBeyondAsciiThroughFrameMaker) {
    std::filesystem::create_directories(
        path("D/B\xc3\xbc"
             "cher"));
    fMakeDocument(fOwnDocument("notes"),
                  "B\xc3\xbc"
                  "cher/caf\xc3\xa9");
    fRun("standin-nonascii");
    const std::vector<std::string> opened = fArguments(fTrace(), "F_ApiOpen");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(fQuotedPath(opened[0]), path("D/B\x9f"
                                           "cher/caf\x8e.fm"));
    fQuitSession();
}

}  // namespace
