// The link's commands on real MIF written by FrameMaker.
#include "CorpusDir.h"
#include "FM5VCommands.h"
#include "FmClientTestSupport.h"

namespace {

// Runs the link's commands on copies of corpus files and judges each one from several sides: the
// files left on disk, the session's open documents and console, and the trace of API calls. A test
// takes a mark just before a command and passes it to the trace queries, so that calls of earlier
// commands do not count. Switches set on the session make a save or a cross-reference update fail
// for one path. The copies matter because some commands save over the file they are given.
class FmCommandCorpusTest : public FmClientTest {
  protected:
    // A corpus file copied into the scratch folder, plain or in the stand-in's form of a
    // FrameMaker document.
    std::string fCopy(const std::string& name, const std::string& as, bool maker = false) {
        const std::string mif = fmReadAll(pagesmithCorpusFile(name));
        return fWrite(as, maker ? "<MakerFile 7.00>\n" + mif : mif);
    }
    // The property list of the one call of `function` from `mark` on, as "ident=value" items.
    std::vector<std::string> fSettingsOf(std::size_t mark, std::string_view function) {
        // A wrong number of calls is reported but does not end the test, so the first call is read
        // only if there is one. With no call the list is empty and each setting looked for is
        // reported missing.
        const std::vector<FmCall> calls = fCalls(mark, function);
        EXPECT_EQ(calls.size(), 1u) << function;
        std::vector<std::string> items;
        if (!calls.empty()) {
            // The added comma closes the last item, so "7,3=1" splits into "7" and "3=1".
            // Arguments in front of the settings become items as well, which does no harm because
            // items are looked up whole.
            std::string rest = calls[0].arguments + ",";
            for (std::size_t at = rest.find(','); at != std::string::npos; at = rest.find(',')) {
                items.push_back(rest.substr(0, at));
                rest.erase(0, at + 1);
            }
        }
        return items;
    }
};

bool holds(const std::vector<std::string>& items, const std::string& item) {
    // Whole items are compared, since a search in the joined text would find "5=0" inside "15=0".
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

TEST_F(FmCommandCorpusTest, GenMifFileOfAClosedTest01) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::string doc = fCopy("Test01.mif", "doc.fm", true);
    const std::string bytes = fmReadAll(doc);
    const std::string out = fPath("doc.mif");
    const std::size_t mark = fMark();
    ASSERT_TRUE(FM5V_GenerateMifFile(doc, out));
    const std::string mif = fmReadAll(out);
    EXPECT_EQ(mif.find("<Variable "), std::string::npos);
    // A converted variable leaves its text as a string of its own, here `1', between the strings
    // that stood around it.
    EXPECT_NE(mif.find("   <String `Variables: Page count='>\n"
                       "   <String `1'>\n"
                       "   <String `, Chapter Title='>\n"
                       "   <String `.'>\n"),
              std::string::npos);
    // The conversion changes only the open document; the file it came from keeps its bytes.
    EXPECT_EQ(fmReadAll(doc), bytes);
    EXPECT_TRUE(session.aOpenDocuments().empty());

    // fSettingsOf also expects exactly one open, so a closed document is converted where it was
    // opened and the MIF is not opened a second time.
    const std::vector<std::string> open = fSettingsOf(mark, "F_ApiOpen");
    for (const char* setting :
         {"3=1", "5=0", "14=3", "15=3", "16=4", "17=7", "18=7", "19=1", "20=1", "21=10", "22=1",
          "23=1", "24=11", "25=1", "28=1", "35=2", "36=2", "30=1"}) {
        EXPECT_TRUE(holds(open, setting)) << setting;
    }
    const std::vector<std::string> save = fSettingsOf(mark, "F_ApiSave");
    for (const char* setting : {"1=1", "3=1", "4=1", "6=1", "7=1"}) {
        EXPECT_TRUE(holds(save, setting)) << setting;
    }
    EXPECT_EQ(fCalls(mark).back().function, "F_ApiDoneCommand");
}

TEST_F(FmCommandCorpusTest, GenMifFileOfTest01OpenByTheUserOrMissing) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::string doc = fCopy("Test01.mif", "doc.fm", true);
    // The user's open comes before the request, so the command meets a document that is already
    // open.
    const fdkObj users = session.fUserOpens(doc);
    ASSERT_NE(users, 0u);
    ASSERT_TRUE(FM5V_GenerateMifFile(doc, fPath("doc.mif")));
    EXPECT_EQ(fmReadAll(fPath("doc.mif")).find("<Variable "), std::string::npos);
    EXPECT_EQ(session.aOpenDocuments(), std::vector<fdkObj>{users});
    // A nonzero id means the user's document still has a variable, although the MIF made from it
    // has none.
    EXPECT_NE(F_ApiGetId(0, users, 115), 0u);

    const std::string missing = fPath("missing.fm");
    EXPECT_FALSE(FM5V_GenerateMifFile(missing, fPath("doc.mif")));
    EXPECT_NE(session.aConsole().find("Could not open file \"" + missing + "\""),
              std::string::npos);
}

TEST_F(FmCommandCorpusTest, SetConditionsOnImportedText) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::string mif = fCopy("ImportedText.mif", "ImportedText.mif");
    // The empty line behind the path ends the list of condition names before it has begun, so
    // every condition is to be hidden.
    const std::string request = "Set Conditions\n" + mif + "\n\n";
    ASSERT_TRUE(FM5V_SetConditions(request));
    const std::string saved = fmReadAll(mif);
    EXPECT_EQ(saved.find("<CState CShown>"), std::string::npos);
    EXPECT_NE(saved.find("<CState CHidden>"), std::string::npos);
    EXPECT_NE(saved.find("<DShowAllConditions No>"), std::string::npos);
    EXPECT_EQ(saved.find("<DShowAllConditions Yes>"), std::string::npos);

    // The same request now fails only because its save does.
    session.fSetFailingSave(mif, true);
    EXPECT_FALSE(FM5V_SetConditions(request));
}

TEST_F(FmCommandCorpusTest, SetXRefFormatsOnTest01) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::string mif = fCopy("Test01.mif", "Test01.mif");
    const std::string original = fmReadAll(mif);
    // "Heading & Page" with the FrameRoman text the API gives for its definition.
    const std::string same =
        "Set XRefFormats\n" + mif +
        "\nHeading & Page\n\xD2<$paratext>\xD3 on page\x11<$pagenum>\nNope\nx\n\n";
    std::size_t mark = fMark();
    ASSERT_TRUE(FM5V_SetXRefFormats(same));
    // Other string properties may be set, so only calls that set property 1050, the format's
    // definition, count. The update of the cross-references runs even when no definition changed.
    for (const FmCall& call : fCalls(mark, "F_ApiSetString")) {
        EXPECT_EQ(call.arguments.find(",1050,"), std::string::npos) << call.arguments;
    }
    const std::vector<FmCall> updates = fCalls(mark, "F_ApiUpdateXRefs");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_TRUE(updates[0].arguments.ends_with(",15"));
    // Opening and saving alone change no byte, which lets the next check compare the whole file
    // with one line replaced.
    EXPECT_EQ(fmReadAll(mif), original);

    const std::string page = "Set XRefFormats\n" + mif + "\nPage\n<$pagenum>\n\n";
    mark = fMark();
    ASSERT_TRUE(FM5V_SetXRefFormats(page));
    const std::vector<FmCall> set = fCalls(mark, "F_ApiSetString");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_TRUE(set[0].arguments.ends_with(",1050,\"<$pagenum>\""));
    std::string expected = original;
    const std::string line = "<XRefDef `page\\x11 <$pagenum\\>'>";
    // MIF writes the closing bracket inside a string as `\>', so the request's <$pagenum> is
    // expected as <$pagenum\>.
    expected.replace(expected.find(line), line.size(), "<XRefDef `<$pagenum\\>'>");
    EXPECT_EQ(fmReadAll(mif), expected);

    session.fSetFailingXRefUpdate(mif, true);
    mark = fMark();
    // The console keeps its earlier text, so its length is noted and the search below starts
    // behind it.
    const std::size_t console = session.aConsole().size();
    EXPECT_TRUE(FM5V_SetXRefFormats(page));
    const std::vector<FmCall> calls = fCalls(mark);
    const auto update = std::find_if(calls.begin(), calls.end(), [](const FmCall& call) {
        return call.function == "F_ApiUpdateXRefs";
    });
    // The iterator is read next, so a missing call must end the test here.
    ASSERT_NE(update, calls.end());
    EXPECT_EQ(update->result, "-1");
    EXPECT_NE(session.aConsole().find("FA_errno: -1\n", console), std::string::npos);
}
