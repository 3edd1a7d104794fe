// The link's commands on a small document of our own: their main paths, their failures, the
// user's documents left alone, and every command between taking and handing back control.
#include <functional>

#include "FM5VCommands.h"
#include "FmClientTestSupport.h"

namespace {

// The stand-in's form of a FrameMaker document.
std::string makerFile(const std::string& mif) {
    return "<MakerFile 7.00>\n" + mif;
}

// The search goes on one character behind each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

class FmCommandTest : public FmClientTest {
  protected:
    // The API answers 0 when there is no such object, so any other id means at least one variable
    // is left.
    bool fHasVariables(fdkObj handle) { return F_ApiGetId(0, handle, 115) != 0; }
};

}  // namespace

// The order of the cases matters: View File leaves its document open for the user and Shutdown
// asks the session to end, so both stand behind the cases that need a closed document or a running
// session. Failing commands are in the table because an early return must hand back control as
// well.
TEST_F(FmCommandTest, EveryCommandRunsBetweenTakingAndHandingBackControl) {
    const std::string doc = fWrite("doc.fm", makerFile(kFmTestDocument));
    const std::string mif = fWrite("doc.mif", kFmTestDocument);
    const std::string missing = fPath("missing.fm");
    const struct {
        const char* what;
        std::function<bool()> run;
        bool result;
    } cases[] = {
        {"Gen MifFile", [&] { return FM5V_GenerateMifFile(doc, fPath("out.mif")); }, true},
        {"Gen MifFile, missing", [&] { return FM5V_GenerateMifFile(missing, mif); }, false},
        {"Gen PSFile", [&] { return FM5V_GeneratePSFile(mif, fPath("out.ps")); }, true},
        {"Gen PSFile, missing", [&] { return FM5V_GeneratePSFile(missing, fPath("o.ps")); }, false},
        {"View File, missing", [&] { return FM5V_ViewFile(missing); }, false},
        {"Set Conditions", [&] { return FM5V_SetConditions("Set Conditions\n" + mif + "\n\n"); },
         true},
        {"Set Conditions, missing",
         [&] { return FM5V_SetConditions("Set Conditions\n" + missing + "\n\n"); }, false},
        {"Set Conditions, no path", [&] { return FM5V_SetConditions("Set Conditions\n"); }, false},
        {"Set XRefFormats",
         [&] { return FM5V_SetXRefFormats("Set XRefFormats\n" + mif + "\nPage\nx\n\n"); }, true},
        {"Set XRefFormats, missing",
         [&] { return FM5V_SetXRefFormats("Set XRefFormats\n" + missing + "\n\n"); }, false},
        {"View File", [&] { return FM5V_ViewFile(doc); }, true},
        {"Shutdown", [&] { return FM5V_Shutdown(); }, true},
    };
    for (const auto& c : cases) {
        const std::size_t mark = fMark();
        EXPECT_EQ(c.run(), c.result) << c.what;
        const std::vector<FmCall> calls = fCalls(mark);
        // With at least two calls, the first and the last are different entries of the trace.
        ASSERT_GE(calls.size(), 2u) << c.what;
        EXPECT_EQ(calls.front().function, "F_ApiTakeControl") << c.what;
        EXPECT_EQ(calls.back().function, "F_ApiDoneCommand") << c.what;
        // One call of each kind, together with the places checked above, rules out a second pair
        // nested inside the command.
        EXPECT_EQ(fCalls(mark, "F_ApiTakeControl").size(), 1u) << c.what;
        EXPECT_EQ(fCalls(mark, "F_ApiDoneCommand").size(), 1u) << c.what;
    }
}

TEST_F(FmCommandTest, GenMifFileOfAClosedDocumentConvertsAndClosesWithoutSaving) {
    const std::string bytes = makerFile(kFmTestDocument);
    const std::string doc = fWrite("doc.fm", bytes);
    const std::size_t mark = fMark();
    ASSERT_TRUE(FM5V_GenerateMifFile(doc, fPath("doc.mif")));
    const std::string mif = fmReadAll(fPath("doc.mif"));
    EXPECT_EQ(count(mif, "<Variable \n"), 0u);
    // The text in front of the variable stays a string, and the variable's text follows as the
    // next one.
    EXPECT_NE(mif.find("   <String `Page '>\n   <String `of 1'>\n"), std::string::npos);
    EXPECT_EQ(fmReadAll(doc), bytes);
    EXPECT_TRUE(session.aOpenDocuments().empty());
    const std::vector<FmCall> closes = fCalls(mark, "F_ApiClose");
    ASSERT_EQ(closes.size(), 1u);
    // The close passes 1 as its second argument. By then the open document holds converted text,
    // and the comparison of bytes above shows that none of it reached the source file.
    EXPECT_TRUE(closes[0].arguments.ends_with(",1"));
    // One save is enough here because the conversion comes before it. A document that must keep
    // its variables takes two, as the next test shows.
    EXPECT_EQ(fCalls(mark, "F_ApiSave").size(), 1u);
}

TEST_F(FmCommandTest, GenMifFileLeavesTheUsersDocumentAlone) {
    const std::string doc = fWrite("doc.fm", makerFile(kFmTestDocument));
    const std::string readOnly = fWrite("read-only.fm", makerFile(kFmTestDocument));
    session.fSetReadOnly(readOnly, true);
    // Only doc is opened beforehand. The read-only file is still closed when its turn comes, so
    // the request itself opens it.
    const fdkObj users = session.fUserOpens(doc);
    ASSERT_NE(users, 0u);

    // Open by the user, or opened view-only by the request: the document stays open with its
    // variables; the MIF saved from it is opened and converted, then closed.
    for (const std::string& source : {doc, readOnly}) {
        const std::string out = fPath("out.mif");
        const std::size_t mark = fMark();
        ASSERT_TRUE(FM5V_GenerateMifFile(source, out)) << source;
        EXPECT_EQ(count(fmReadAll(out), "<Variable \n"), 0u) << source;
        const std::vector<FmCall> opens = fCalls(mark, "F_ApiOpen");
        // The first open is of the source, the second of the MIF just saved from it.
        ASSERT_EQ(opens.size(), 2u) << source;
        EXPECT_TRUE(opens[1].arguments.starts_with(fdkTraceQuoted(out) + ",")) << source;
        const std::vector<FmCall> saves = fCalls(mark, "F_ApiSave");
        // The first save writes the MIF with its variables still in it, the second writes it again
        // after the conversion.
        ASSERT_EQ(saves.size(), 2u) << source;
        // Only the MIF is closed.
        const std::string copy = opens[1].result.substr(0, opens[1].result.find(' '));
        // An open's traced result is the handle, a blank and the status list, so the text in front
        // of the blank is the handle that the close must name.
        const std::vector<FmCall> closes = fCalls(mark, "F_ApiClose");
        ASSERT_EQ(closes.size(), 1u) << source;
        EXPECT_EQ(closes[0].arguments, copy + ",1") << source;
    }
    EXPECT_TRUE(session.fIsUserOpen(users));
    EXPECT_TRUE(fHasVariables(users));
    // Two documents remain: the user's, and the read-only one that the request opened and left
    // open.
    ASSERT_EQ(session.aOpenDocuments().size(), 2u);
    for (const fdkObj open : session.aOpenDocuments()) {
        EXPECT_TRUE(fHasVariables(open));
    }
}

TEST_F(FmCommandTest, GenMifFileFailures) {
    const std::string doc = fWrite("doc.fm", makerFile(kFmTestDocument));
    const std::string users = fWrite("users.fm", makerFile(kFmTestDocument));
    const fdkObj usersHandle = session.fUserOpens(users);
    ASSERT_NE(usersHandle, 0u);

    // A missing document is named on the console.
    const std::string missing = fPath("missing.fm");
    EXPECT_FALSE(FM5V_GenerateMifFile(missing, fPath("out.mif")));
    EXPECT_NE(session.aConsole().find("Could not open file \"" + missing + "\"\n"),
              std::string::npos);

    // A failing save: the closed document is closed again, the user's stays open.
    session.fSetFailingSave(fPath("refused.mif"), true);
    EXPECT_FALSE(FM5V_GenerateMifFile(doc, fPath("refused.mif")));
    EXPECT_FALSE(FM5V_GenerateMifFile(users, fPath("refused.mif")));
    // Only the user's handle is left, so the document the command opened itself was closed in
    // spite of the failed save.
    EXPECT_EQ(session.aOpenDocuments(), std::vector<fdkObj>{usersHandle});

    // A MIF path naming the user's own document: the user's variables are not converted.
    EXPECT_FALSE(FM5V_GenerateMifFile(users, users));
    // Converting a MIF opened under this path would reach the user's own document, because an open
    // of a file already open gives back the same handle.
    EXPECT_TRUE(fHasVariables(usersHandle));
    EXPECT_EQ(session.aOpenDocuments(), std::vector<fdkObj>{usersHandle});

    // No default settings: nothing opens.
    session.fSetMissingDefaults(true);
    EXPECT_FALSE(FM5V_GenerateMifFile(doc, fPath("out.mif")));
    // The request for the missing document named this output too, so the check also shows that it
    // wrote nothing.
    EXPECT_FALSE(std::filesystem::exists(fPath("out.mif")));
}

TEST_F(FmCommandTest, GenPSFilePrintsAndClosesOnlyWhatItOpened) {
    const std::string mif = fWrite("page.mif", kFmTestDocument);
    const std::string users = fWrite("users.mif", kFmTestDocument);
    const fdkObj usersHandle = session.fUserOpens(users);
    for (const std::string& source : {mif, users}) {
        const std::string ps = fPath("out.ps");
        // Both passes print to the same path. Without the removal the second could succeed on the
        // file left by the first.
        std::filesystem::remove(ps);
        ASSERT_TRUE(FM5V_GeneratePSFile(source, ps)) << source;
        const std::string printed = fmReadAll(ps);
        // The size is unsigned, so taking 6 from a shorter file would wrap round and substr would
        // throw.
        ASSERT_GT(printed.size(), 6u);
        // The end marker shows that the PostScript was written to its end and not cut short.
        EXPECT_EQ(printed.substr(printed.size() - 6), "%%EOF\n");
        // In the first pass the command closes the document it opened; in the second it finds the
        // user's document open and leaves it so.
        EXPECT_EQ(session.aOpenDocuments(), std::vector<fdkObj>{usersHandle}) << source;
    }
    // A print that fails fails the command; what it opened is closed all the same.
    EXPECT_FALSE(FM5V_GeneratePSFile(mif, fPath("no-folder/out.ps")));
    EXPECT_EQ(session.aOpenDocuments(), std::vector<fdkObj>{usersHandle});
}

TEST_F(FmCommandTest, ViewFileOpensForTheUser) {
    const std::string doc = fWrite("doc.fm", makerFile(kFmTestDocument));
    EXPECT_FALSE(FM5V_ViewFile(fPath("missing.fm")));
    ASSERT_TRUE(FM5V_ViewFile(doc));
    // A count of one also shows that the failed request for the missing file left nothing open.
    ASSERT_EQ(session.aOpenDocuments().size(), 1u);
    EXPECT_TRUE(session.fIsUserOpen(session.aOpenDocuments()[0]));
}

TEST_F(FmCommandTest, SetConditionsShowsTheNamedAndHidesTheRest) {
    const std::string mif = fPath("doc.mif");
    // The names go into the request as they stand. Empty lines between names are skipped, so Draft
    // is still shown, and names match by exact case, so "comment" does not show Comment.
    const struct {
        const char* what;
        std::string names;
        std::vector<std::string> states;  // Comment, Print, Draft
    } cases[] = {
        {"one", "Comment\n", {"CShown", "CHidden", "CHidden"}},
        {"two, empty lines between", "Print\n\n\nDraft\n", {"CHidden", "CShown", "CShown"}},
        {"none", "", {"CHidden", "CHidden", "CHidden"}},
        {"unknown and case", "comment\nNope\n", {"CHidden", "CHidden", "CHidden"}},
    };
    for (const auto& c : cases) {
        // The command saves over its own input, so each case needs a fresh file.
        fWrite("doc.mif", kFmTestDocument);
        ASSERT_TRUE(FM5V_SetConditions("Set Conditions\n" + mif + "\n" + c.names + "\n")) << c.what;
        std::string expected = kFmTestDocument;
        std::size_t at = 0;
        // The states replace the CState lines in the order of the document. The closing bracket is
        // not part of what is replaced, and stepping one character on keeps the next search from
        // finding the same line again.
        for (const std::string& state : c.states) {
            at = expected.find("<CState ", at);
            const std::size_t end = expected.find('>', at);
            expected.replace(at, end - at, "<CState " + state);
            ++at;
        }
        // 24 is the length of the text searched for. Show-all is switched off in every case, even
        // when no condition is named.
        expected.replace(expected.find("<DShowAllConditions Yes>"), 24, "<DShowAllConditions No>");
        // The whole file is compared, so a change to anything but the states and this switch fails
        // the test.
        EXPECT_EQ(fmReadAll(mif), expected) << c.what;
    }
    EXPECT_TRUE(session.aOpenDocuments().empty());
}

TEST_F(FmCommandTest, SetConditionsAnswersTheSave) {
    const std::string mif = fWrite("doc.mif", kFmTestDocument);
    const std::string request = "Set Conditions\n" + mif + "\nComment\n\n";
    session.fSetFailingSave(mif, true);
    EXPECT_FALSE(FM5V_SetConditions(request));
    // The changes were made only in the open document, so a refused save leaves the file as it
    // was.
    EXPECT_EQ(fmReadAll(mif), kFmTestDocument);
    EXPECT_TRUE(session.aOpenDocuments().empty());
    // A MIF the user has open is changed and saved, and stays open.
    session.fSetFailingSave(mif, false);
    // The failed request closed the document, so this open starts from the unchanged file.
    const fdkObj users = session.fUserOpens(mif);
    EXPECT_TRUE(FM5V_SetConditions(request));
    EXPECT_NE(fmReadAll(mif).find("<DShowAllConditions No>"), std::string::npos);
    EXPECT_EQ(session.aOpenDocuments(), std::vector<fdkObj>{users});
}

TEST_F(FmCommandTest, SetXRefFormatsChangesOnlyDifferingDefinitionsOfKnownNames) {
    const std::string mif = fPath("doc.mif");
    const std::string pageLine = "<XRefDef `page\\x11 <$pagenum\\>'>";
    const std::string titleLine = "<XRefDef `<$paratext\\>'>";
    // In the MIF, `\x11 ' is one character, its blank ending the hex digits, and `\>' stands for
    // the bracket. The request's page\x11<$pagenum> therefore equals the definition in the file
    // and nothing is set. A single blank counts as a definition; an empty line does not.
    const struct {
        const char* what;
        std::string pairs;
        std::vector<std::string> set;  // the definitions F_ApiSetString sets
        std::string page;              // Page's line afterwards
    } cases[] = {
        {"same definition", "Page\npage\x11<$pagenum>\n", {}, pageLine},
        {"unknown name", "Nope\nx\n", {}, pageLine},
        {"new definition", "Page\n<$pagenum>\n", {"\"<$pagenum>\""}, "<XRefDef `<$pagenum\\>'>"},
        {"single blank", "Page\n \n", {"\" \""}, "<XRefDef ` '>"},
        {"first match", "Page\nA\nPage\nB\n", {"\"A\""}, "<XRefDef `A'>"},
        // The list ends at a name with no definition behind it.
        {"name without definition", "Nope\nx\nPage\n", {}, pageLine},
    };
    for (const auto& c : cases) {
        fWrite("doc.mif", kFmTestDocument);
        // The mark is taken anew for each case, so the calls counted below belong to this request
        // alone.
        const std::size_t mark = fMark();
        ASSERT_TRUE(FM5V_SetXRefFormats("Set XRefFormats\n" + mif + "\n" + c.pairs + "\n"))
            << c.what;
        std::vector<std::string> set;
        for (const FmCall& call : fCalls(mark, "F_ApiSetString")) {
            // Property 1050 is the definition. The 6 skips ",1050,", which leaves the quoted
            // value, such as "A" with its quotes.
            if (call.arguments.find(",1050,") != std::string::npos) {
                set.push_back(call.arguments.substr(call.arguments.find(",1050,") + 6));
            }
        }
        // In the first-match case the list holds only "A": the second pair for Page causes no call
        // at all, rather than one that overwrites the first.
        EXPECT_EQ(set, c.set) << c.what;
        std::string expected = kFmTestDocument;
        // Where nothing is to change, c.page is the line itself and the replacement leaves the
        // expected text alone.
        expected.replace(expected.find(pageLine), pageLine.size(), c.page);
        EXPECT_EQ(fmReadAll(mif), expected) << c.what;
        EXPECT_NE(fmReadAll(mif).find(titleLine), std::string::npos) << c.what;
        const std::vector<FmCall> updates = fCalls(mark, "F_ApiUpdateXRefs");
        // The cross-references are updated once per request, also when no definition was set.
        ASSERT_EQ(updates.size(), 1u) << c.what;
        EXPECT_TRUE(updates[0].arguments.ends_with(",15")) << c.what;
    }
    EXPECT_TRUE(session.aOpenDocuments().empty());
}

TEST_F(FmCommandTest, SetXRefFormatsGoesOnAfterAFailedUpdateAndAnswersTheSave) {
    const std::string mif = fWrite("doc.mif", kFmTestDocument);
    const std::string request = "Set XRefFormats\n" + mif + "\nPage\n<$pagenum>\n\n";
    session.fSetFailingXRefUpdate(mif, true);
    ASSERT_TRUE(FM5V_SetXRefFormats(request));
    const std::string console = session.aConsole();
    EXPECT_NE(console.find("FA_errno: -1\n"), std::string::npos);
    // The new definition is in the file, so the save took place after the failed update.
    EXPECT_NE(fmReadAll(mif).find("<XRefDef `<$pagenum\\>'>"), std::string::npos);

    // The first request changed the file, so it is written again before the comparison below. The
    // update is still set to fail here, but it is the save that decides the answer.
    fWrite("doc.mif", kFmTestDocument);
    session.fSetFailingSave(mif, true);
    EXPECT_FALSE(FM5V_SetXRefFormats(request));
    EXPECT_EQ(fmReadAll(mif), kFmTestDocument);
    EXPECT_TRUE(session.aOpenDocuments().empty());
}

TEST_F(FmCommandTest, ShutdownAsksTheSessionToClose) {
    // The refusal comes first because the session has ended once a close is accepted.
    session.fSetRefuseQuit(true);
    EXPECT_FALSE(FM5V_Shutdown());
    EXPECT_FALSE(session.aEnded());
    session.fSetRefuseQuit(false);
    EXPECT_TRUE(FM5V_Shutdown());
    EXPECT_TRUE(session.aEnded());
    // Mark 0 takes the trace from its start, so both the refused and the accepted close are in it.
    const std::vector<FmCall> closes = fCalls(0, "F_ApiClose");
    ASSERT_EQ(closes.size(), 2u);
    // Handle 0 stands for the session itself, and the second argument is 0 where the closes of
    // documents pass 1.
    EXPECT_EQ(closes[1].arguments, "0,0");
}
