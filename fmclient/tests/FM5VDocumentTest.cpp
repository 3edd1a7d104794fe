// The basic operations: the settings of both opens and of a save as MIF, the flags a silent open
// reports, printing's property calls, and variables turned into text.
#include "FM5VDocument.h"
#include "FmClientTestSupport.h"

namespace {

// Checks the operations the commands are built from, one by one: the two opens, the save as MIF,
// the print and the conversion of variables. Most checks compare the trace of API calls behind a
// mark with expected text, so the order of calls and of settings counts as much as their values.
// Settings appear in the trace as "number=value" items in ascending order, and the two tables here
// are held against it whole. A setting changed in an open must therefore be changed here too.
const std::string kSilentSettings =
    "2=0,3=1,5=0,14=3,15=3,16=4,17=7,18=7,19=1,20=1,21=10,22=1,23=1,24=11,25=1,28=1,30=1,35=2,36=2";
// The same setting numbers as in the silent table; only 5, 16 and 30 have the same value in both.
const std::string kVisibleSettings =
    "2=1,3=0,5=0,14=4,15=4,16=4,17=4,18=4,19=4,20=4,21=5,22=4,23=4,24=4,25=4,28=4,30=1,35=0,36=0";

// A settings text with setting 30 back at its default.
std::string withoutSetting30(std::string settings) {
    // The text is a copy, so the shared table keeps its own setting 30.
    settings.replace(settings.find("30=1"), 4, "30=0");
    return settings;
}

}  // namespace

TEST_F(FmClientTest, OpensSetTheTableOfSettings) {
    const std::string doc = fWrite("doc.mif", kFmTestDocument);
    const struct {
        const char* what;
        bool visible;
        std::string path;
        std::string settings;
        bool opens;
    } cases[] = {
        {"silent", false, doc, kSilentSettings, true},
        {"visible", true, doc, kVisibleSettings, true},
        // A folder does not open (status 101), and setting 30 is not made for it.
        {"silent folder", false, folder.string(), withoutSetting30(kSilentSettings), false},
        {"visible folder", true, folder.string(), withoutSetting30(kVisibleSettings), false},
    };
    for (const auto& c : cases) {
        const std::size_t mark = fMark();
        // The flags start as true, the opposite of what is expected, so a silent open that left
        // them untouched would be noticed.
        fdkObj handle = 0;
        bool alreadyOpen = true;
        bool viewOnly = true;
        // The open for the user reports no flags, which is why they are checked for the silent one
        // only.
        const bool opened = c.visible ? FM5V_OpenVisible(c.path, handle)
                                      : FM5V_Open(c.path, handle, alreadyOpen, viewOnly);
        EXPECT_EQ(opened, c.opens) << c.what;
        EXPECT_EQ(opened, handle != 0) << c.what;
        if (!c.visible) {
            EXPECT_FALSE(alreadyOpen) << c.what;
            EXPECT_FALSE(viewOnly) << c.what;
        }
        // The kind of the path is asked before the open, then the status printed.
        const std::vector<FmCall> calls = fCalls(mark);
        // The exact count matters as much as the order: default settings, kind of path, open, and
        // nothing else.
        ASSERT_EQ(calls.size(), 3u) << c.what;
        EXPECT_EQ(calls[0].function, "F_ApiGetOpenDefaultParams") << c.what;
        EXPECT_EQ(calls[1].function + " " + calls[1].arguments,
                  "F_FilePathProperty " + fdkTraceQuoted(c.path) + ",2")
            << c.what;
        EXPECT_EQ(calls[2].function, "F_ApiOpen") << c.what;
        // The whole text is compared, so a setting that is missing, added or out of place fails as
        // surely as a wrong value.
        EXPECT_EQ(calls[2].arguments, fdkTraceQuoted(c.path) + "," + c.settings) << c.what;
        // The result: the handle and its status list.
        EXPECT_EQ(calls[2].result, opened ? std::to_string(handle) + " " : "0 0=101") << c.what;
        if (opened) {
            // Both opening cases use the same file. Left open, it would be found already open by
            // the next one.
            EXPECT_TRUE(FM5V_Close(handle)) << c.what;
        }
    }
    EXPECT_NE(session.aConsole().find("open status: not readable\n"), std::string::npos);
    // Only the open for the user leaves the document the user's.
    fdkObj handle = 0;
    ASSERT_TRUE(FM5V_OpenVisible(doc, handle));
    EXPECT_TRUE(session.fIsUserOpen(handle));
}

TEST_F(FmClientTest, SilentOpenReportsAlreadyOpenAndViewOnly) {
    const std::string doc = fWrite("doc.mif", kFmTestDocument);
    const std::string readOnly = fWrite("read-only.mif", kFmTestDocument);
    session.fSetReadOnly(readOnly, true);
    const fdkObj users = session.fUserOpens(doc);
    ASSERT_NE(users, 0u);

    // The already-open flag starts false and the view-only flag true, each the opposite of what
    // the first open must report.
    fdkObj handle = 0;
    bool alreadyOpen = false;
    bool viewOnly = true;
    ASSERT_TRUE(FM5V_Open(doc, handle, alreadyOpen, viewOnly));
    // The silent open gives back the user's handle and makes no second document, so a caller that
    // closed it would close the user's.
    EXPECT_EQ(handle, users);
    EXPECT_TRUE(alreadyOpen);
    EXPECT_FALSE(viewOnly);

    ASSERT_TRUE(FM5V_Open(readOnly, handle, alreadyOpen, viewOnly));
    EXPECT_FALSE(alreadyOpen);
    EXPECT_TRUE(viewOnly);
    bool again = false;
    fdkObj same = 0;
    // The flag tells only that the document was open before this call, not by whom: here it was
    // the silent open above. View-only is reported again along with it.
    ASSERT_TRUE(FM5V_Open(readOnly, same, again, viewOnly));
    EXPECT_EQ(same, handle);
    EXPECT_TRUE(again);
    EXPECT_TRUE(viewOnly);
    EXPECT_NE(session.aConsole().find("open status: already open view-only\n"), std::string::npos);

    // A missing file: no handle, and the flags say nothing.
    alreadyOpen = viewOnly = true;
    // The handle still holds the read-only document, so the 0 expected below shows that a failed
    // open clears it.
    EXPECT_FALSE(FM5V_Open(fPath("missing.fm"), handle, alreadyOpen, viewOnly));
    EXPECT_EQ(handle, 0u);
    EXPECT_FALSE(alreadyOpen);
    EXPECT_FALSE(viewOnly);
    EXPECT_NE(session.aConsole().find("open status: no such file\n"), std::string::npos);
}

TEST_F(FmClientTest, WithoutDefaultSettingsNothingOpensOrSaves) {
    // The document is opened while the defaults are still there, so the save below has a valid
    // handle and can fail only for want of settings.
    const fdkObj handle = fOpenDocument();
    ASSERT_NE(handle, 0u);
    session.fSetMissingDefaults(true);
    const std::size_t mark = fMark();
    EXPECT_EQ(fOpenDocument(), 0u);
    fdkObj other = 0;
    EXPECT_FALSE(FM5V_OpenVisible(fPath("doc.mif"), other));
    EXPECT_FALSE(FM5V_SaveAsMif(handle, fPath("out.mif")));
    // The operations give up before they reach the API, rather than opening or saving with
    // settings that were never filled in.
    EXPECT_TRUE(fCalls(mark, "F_ApiOpen").empty());
    EXPECT_TRUE(fCalls(mark, "F_ApiSave").empty());
    EXPECT_FALSE(std::filesystem::exists(fPath("out.mif")));
}

TEST_F(FmClientTest, SaveAsMifSetsItsSettingsAndReportsFailure) {
    const fdkObj handle = fOpenDocument();
    ASSERT_NE(handle, 0u);
    const std::size_t mark = fMark();
    ASSERT_TRUE(FM5V_SaveAsMif(handle, fPath("out.mif")));
    const std::vector<FmCall> saves = fCalls(mark, "F_ApiSave");
    ASSERT_EQ(saves.size(), 1u);
    // The trace gives the handle, the quoted path and then all seven settings, and the text must
    // match to the end.
    EXPECT_EQ(saves[0].arguments, std::to_string(handle) + "," + fdkTraceQuoted(fPath("out.mif")) +
                                      ",1=1,2=0,3=1,4=1,5=0,6=1,7=1");
    // Saving by itself leaves variables as they are; turning them into text is a separate step
    // that the caller takes first.
    EXPECT_EQ(fmReadAll(fPath("out.mif")), kFmTestDocument);
    EXPECT_NE(session.aConsole().find("save status: none\n"), std::string::npos);

    session.fSetFailingSave(fPath("refused.mif"), true);
    // Two ways to fail, a path the session refuses and a folder that does not exist, get the same
    // answer.
    EXPECT_FALSE(FM5V_SaveAsMif(handle, fPath("refused.mif")));
    EXPECT_FALSE(FM5V_SaveAsMif(handle, fPath("no-folder/out.mif")));
    EXPECT_NE(session.aConsole().find("save status: cannot write\n"), std::string::npos);
    // The failed saves left the document open, so the first close succeeds. The second names a
    // handle that is no longer open and reports failure.
    EXPECT_TRUE(FM5V_Close(handle));
    EXPECT_FALSE(FM5V_Close(handle));
}

TEST_F(FmClientTest, PrintSetsThePrintPropertiesAroundThePrint) {
    const fdkObj handle = fOpenDocument();
    ASSERT_NE(handle, 0u);
    const std::string h = std::to_string(handle);
    const std::string ps = fPath("out.ps");
    const std::size_t mark = fMark();
    ASSERT_TRUE(FM5V_Print(handle, ps));
    // Property 460 is switched on before the others and off again after the print, and 451 holds
    // the output path only in between.
    std::vector<std::string> expected = {
        "F_ApiSetInt 0," + h + ",460,1",
        "F_ApiSetString 0," + h + ",451," + fdkTraceQuoted(ps),
    };
    for (const int on : {452, 459, 445, 455}) {
        expected.push_back("F_ApiSetInt 0," + h + "," + std::to_string(on) + ",1");
    }
    for (const int off : {457, 447, 448, 446, 456, 463, 2250}) {
        expected.push_back("F_ApiSetInt 0," + h + "," + std::to_string(off) + ",0");
    }
    // Metrics are fixed-point numbers with 65536 to a point: 80216064 / 65536 = 1224 points, and
    // 1224 / 72 = 17 inches.
    expected.push_back("F_ApiSetMetric 0," + h + ",461,80216064");
    expected.push_back("F_ApiSetMetric 0," + h + ",462,80216064");
    expected.push_back("F_ApiSilentPrintDoc " + h);
    expected.push_back("F_ApiSetInt 0," + h + ",460,0");
    expected.push_back("F_ApiSetString 0," + h + ",451,\"\"");
    // Only the four functions named are compared, in the order of their calls; other calls may
    // stand between them.
    EXPECT_EQ(fCallTexts(
                  mark, {"F_ApiSetInt", "F_ApiSetString", "F_ApiSetMetric", "F_ApiSilentPrintDoc"}),
              expected);
    const std::string printed = fmReadAll(ps);
    ASSERT_GT(printed.size(), 6u);
    EXPECT_EQ(printed.substr(printed.size() - 6), "%%EOF\n");
    // 17-inch paper.
    EXPECT_NE(printed.find("%%BoundingBox: 0 0 1224 1224"), std::string::npos);

    // A print the session cannot write fails; the settings are still put back.
    const std::size_t failed = fMark();
    // Leaving at the failed print would keep the properties on the document, and on a user's
    // document they would outlast the request. So the last two calls must be the same as after a
    // good print.
    EXPECT_FALSE(FM5V_Print(handle, fPath("no-folder/out.ps")));
    const std::vector<std::string> after = fCallTexts(failed, {"F_ApiSetInt", "F_ApiSetString"});
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[after.size() - 2], "F_ApiSetInt 0," + h + ",460,0");
    EXPECT_EQ(after.back(), "F_ApiSetString 0," + h + ",451,\"\"");
}

TEST_F(FmClientTest, VariablesBecomeTheirTextBehindThemselves) {
    const fdkObj handle = fOpenDocument();
    ASSERT_NE(handle, 0u);
    const std::size_t mark = fMark();
    // The conversion works on the open document, so its result is read from a MIF saved
    // afterwards.
    EXPECT_TRUE(FM5V_ConvertVarsToText(handle));
    ASSERT_TRUE(FM5V_SaveAsMif(handle, fPath("out.mif")));

    // Each variable became a string where it stood; "Title" is a building block the stand-in
    // drops, so its empty text inserts nothing.
    std::string expected = kFmTestDocument;
    // The variable is looked for with all its lines, so its closing line goes too and not that of
    // another element.
    const auto replace = [&](const std::string& name, const std::string& text) {
        const std::string variable =
            "   <Variable \n    <VariableName `" + name + "'>\n   > # end of Variable\n";
        expected.replace(expected.find(variable), variable.size(), text);
    };
    replace("Pages", "   <String `of 1'>\n");
    // An empty text takes the variable's lines out and puts nothing in their place.
    replace("Title", "");
    replace("Product", "   <String `Pagesmith'>\n");
    EXPECT_EQ(fmReadAll(fPath("out.mif")), expected);

    // The text insets are asked for first; then each variable's text goes one past its range,
    // gets the properties found in the variable on exactly the inserted range, and the
    // variable is deleted after its successor was noted.
    const std::vector<FmCall> calls = fCalls(mark);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].function + " " + calls[0].arguments,
              "F_ApiGetId 0," + std::to_string(handle) + ",141");
    // The lists run in parallel: entry i of each belongs to the same variable. Three of each means
    // that the variable with the empty text goes through the same calls as the others.
    const std::vector<FmCall> added = fCalls(mark, "F_ApiAddText");
    const std::vector<FmCall> styled = fCalls(mark, "F_ApiSetTextProps");
    const std::vector<FmCall> props = fCalls(mark, "F_ApiGetTextProps");
    ASSERT_EQ(added.size(), 3u);
    ASSERT_EQ(styled.size(), 3u);
    ASSERT_EQ(props.size(), 3u);
    const std::vector<FmCall> ranges = fCalls(mark, "F_ApiGetTextRange");
    ASSERT_EQ(ranges.size(), 3u);
    for (std::size_t i = 0; i < added.size(); ++i) {
        // Range "P:N-P:N"; the text goes to P:N+1, and the properties come from P:N.
        const std::string& range = ranges[i].result;
        // For the range "12:5-12:5" the paragraph is 12 and the number is read from "5-12:5",
        // where stoi stops at the dash and gives 5. The text is then expected at 12:6.
        const std::string paragraph = range.substr(0, range.find(':'));
        const int position = std::stoi(range.substr(range.find(':') + 1));
        const std::string at = paragraph + ":" + std::to_string(position + 1);
        EXPECT_TRUE(added[i].arguments.starts_with(std::to_string(handle) + "," + at + ","))
            << added[i].arguments;
        // The properties are read at the variable's own position, which works only while the
        // variable is still there.
        EXPECT_EQ(props[i].arguments,
                  std::to_string(handle) + "," + paragraph + ":" + std::to_string(position));
        // The styled range ends at the location that adding the text returned, so text further on
        // keeps its own properties.
        EXPECT_EQ(styled[i].arguments,
                  std::to_string(handle) + "," + at + "-" + added[i].result + ",");
    }
    // Property 1046 leads from a variable to the next. It has to be read before the delete,
    // because a deleted variable can no longer be asked for its successor; three variables give
    // three such pairs.
    std::vector<std::string> order;
    for (const FmCall& call : fCalls(mark)) {
        if (call.function == "F_ApiDelete" ||
            (call.function == "F_ApiGetId" && call.arguments.ends_with(",1046"))) {
            order.push_back(call.function);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"F_ApiGetId", "F_ApiDelete", "F_ApiGetId",
                                               "F_ApiDelete", "F_ApiGetId", "F_ApiDelete"}));
}
