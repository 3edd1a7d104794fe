// The conversion pass over documents given as MIF, without FrameMaker: the file macros and
// system values a document starts with, the order of script events and pages, the
// pre-conversion's refusals, a failing template command, pages that cannot be written, an output
// stack left unbalanced by the read, the format catalogs, and the names of linked documents.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ConvertPassTestSupport.h"
#include "RoadTestSupport.h"
#include "convert/frameConvertPass.h"
#include "frameTemplateDescription.h"
#include "passes/framePassInfo.h"
#include "vdtMacroOutputStack.h"

namespace {

// Page style "Default" writes "[DOCNUMBER]" around the body; the scripts log their events.
const char* const kEvents = R"(style paragraph Body
style page Default
  Macro [$DOCNUMBER;]
  Close @WRITELOG(page-start $DOCNUMBER;);
  Open @WRITELOG(page-end $DOCNUMBER;);
  prop raz:extension html
script OnConvertAllStart
  Macro @WRITELOG(all-start);
script OnConvertFileStart
  Macro @WRITELOG(file-start $DOCNUMBER;);
script OnConvertFileEnd
  Macro @WRITELOG(file-end $DOCNUMBER;);
script OnConvertAllEnd
  Macro @WRITELOG(all-end);
)";

using convertpasstest::readAll;

class frameConvertPassTest : public convertpasstest::PassTest {
  protected:
    // A project of the documents, its templates from the description, scanned.
    void fMake(const std::vector<std::string>& names, const std::string& description = kEvents) {
        for (const std::string& name : names) {
            fixture.fWriteMif(name);
        }
        frameTemplateDescription reader;
        bString error;
        ASSERT_TRUE(reader.fRead(description, "t.desc", project, error)) << error.str();
        reader.fApply(project);
        for (const std::string& name : names) {
            project.fAddNormalDocumentToEnd(mifmaketest::file(fixture.scratch.root + "/" + name));
        }
        ASSERT_TRUE(frameUpdateAllScan(project, error)) << error.str();
        app.logged.clear();
    }
    std::string fOut(const std::string& name = std::string()) const {
        return fixture.scratch.root + "/project/out" + (name.empty() ? "" : "/" + name);
    }
    std::set<std::string> fOutNames() const { return mifmaketest::namesIn(fOut()); }
};

// The base name of a file macro's file; "-" when the pass has no such macro.
std::string macro(const frameConvertPass& pass, const char* name) {
    const bHashbStringbFile& macros = pass.aFileMacros();
    return macros.fLookup(bString(name)) ? macros.aValue().basename().str() : "-";
}

std::string value(const frameConvertPass& pass, const char* name) {
    const bHashbStringbString& values = pass.aSystemValues();
    return values.fLookup(bString(name)) ? values.aValue().str() : "-";
}

TEST_F(frameConvertPassTest, FileMacrosAndSystemValuesFollowTheDocumentsPlace) {
    const struct {
        std::vector<std::string> documents;
        int row;
        std::map<std::string, std::string> files;
        std::map<std::string, std::string> values;
    } cases[] = {
        {{"a.mif"},
         1,
         {{"FILE", "a.html"},
          {"PAGE", "a.html"},
          {"DOC", "a.mif"},
          {"FILE_PREV", ""},
          {"FILE_NEXT", ""},
          {"DOCLAST", "a.mif"},
          {"NEWFILE_LAST", "a.html"},
          {"PAGELAST", "a.html"},
          {"PAGEABSLAST", "a.html"},
          {"PAGEPREV", ""},
          {"PAGENEXT", ""},
          {"SPLITFIRST", "a.html"},
          {"REFFILE", ""},
          {"LINKFILE", ""}},
         {{"DOCNUMBER", "1"},
          {"DOCTOTAL", "1"},
          {"PAGENUMBER", "1"},
          {"PAGETOTAL", "1"},
          {"NEWFILENUMBER", "1"},
          {"NEWFILETOTAL", "1"},
          {"BESTDPI", "96"},
          {"LINKTAG", ""}}},
        {{"a.mif", "b.mif", "c.mif"},
         2,
         {{"FILE", "b.html"},
          {"NEWFILE", "b.html"},
          {"DOC", "b.mif"},
          {"DOCFIRST", "a.mif"},
          {"DOCPREV", "a.mif"},
          {"DOCNEXT", "c.mif"},
          {"FILE_LAST", "c.mif"},
          {"NEWFILE_FIRST", "a.html"},
          {"NEWFILE_LAST", "c.html"},
          {"PAGEABSLAST", "c.html"},
          {"PAGEPREV", "a.html"},
          {"NEWFILE_PREV", "a.html"},
          {"PAGENEXT", "c.html"},
          {"NEWFILELAST", "b.html"}},
         {{"DOCNUMBER", "2"},
          {"DOCTOTAL", "3"},
          {"PAGENUMBER", "2"},
          {"PAGETOTAL", "3"},
          {"SPLITNUMBER", "1"},
          {"SPLITTOTAL", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.documents.size());
        roadtest::Project local;
        frameTemplateDescription reader;
        bString error;
        ASSERT_TRUE(reader.fRead(kEvents, "t.desc", local.project, error));
        reader.fApply(local.project);
        for (const std::string& name : c.documents) {
            local.project.fAddNormalDocumentToEnd(mifmaketest::file(local.fWriteMif(name)));
        }
        ASSERT_TRUE(frameUpdateAllScan(local.project, error)) << error.str();
        frameConvertPass pass(local.project, c.row);
        ASSERT_TRUE(pass.fSetup());
        for (const auto& [name, expected] : c.files) {
            EXPECT_EQ(macro(pass, name.c_str()), expected) << name;
        }
        for (const auto& [name, expected] : c.values) {
            EXPECT_EQ(value(pass, name.c_str()), expected) << name;
        }
    }
}

TEST_F(frameConvertPassTest, ScriptsAndPagesRunInTheirOrderAndPagesAreWritten) {
    fMake({"a.mif", "b.mif"});
    bString error;
    ASSERT_TRUE(frameConvertAll(project, error)) << error.str();
    std::vector<std::string> log = fLog();
    ASSERT_GE(log.size(), 2u);
    log.erase(log.begin());
    log.pop_back();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "0 all-start", "0 file-start 1", "0 page-start 1",
                       "0 Successfully generated page a.html.", "0 page-end 1", "0 file-end 1",
                       "0 file-start 2", "0 page-start 2", "0 Successfully generated page b.html.",
                       "0 page-end 2", "0 file-end 2", "0 all-end"}));
    EXPECT_EQ(readAll(fOut("a.html")), "[1]");
    EXPECT_EQ(readAll(fOut("b.html")), "[2]");
    EXPECT_EQ(fOutNames(), (std::set<std::string>{"a.html", "b.html"}));
    // A page in place is readable as any new file is: its mode is 0666 less the umask, never
    // the private mode of the pass's own work files.
    struct stat info {};
    ASSERT_EQ(::stat(fOut("a.html").c_str(), &info), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    // The pass's work files (notes, spilled buffers) are gone; the documents' MIF copies stay.
    for (const std::string& name : mifmaketest::namesIn(fixture.scratch.root + "/project/tmp")) {
        EXPECT_EQ(std::filesystem::path(name).extension(), ".mif") << name;
    }
}

TEST_F(frameConvertPassTest, PreConversionRefusesActionsAndWritesNothing) {
    fMake({"a.mif"});
    std::filesystem::remove_all(fOut());
    frameConvertPass pass(project, 1, true);
    ASSERT_TRUE(pass.fSetup());
    EXPECT_TRUE(pass.fMPDGetIfInitializing());
    EXPECT_FALSE(pass.aActionsAllowed());
    EXPECT_FALSE(pass.fMPDExecuteMacro(vdtMacroInfo::eWriteLog));
    EXPECT_FALSE(pass.fMPDExecuteMacro(vdtMacroInfo::eMakeImage));
    EXPECT_TRUE(pass.fCleanup());
    EXPECT_FALSE(std::filesystem::exists(fOut()));
    EXPECT_TRUE(app.logged.empty());
}

TEST_F(frameConvertPassTest, ImageActionsNeedTheirOwnPermission) {
    fMake({"a.mif"});
    frameConvertPass pass(project, 1);
    pass.fSetProcessStyle("S", bString("x"), false);
    EXPECT_TRUE(pass.fMPDExecuteMacro(vdtMacroInfo::eWriteLog));
    EXPECT_FALSE(pass.fMPDExecuteMacro(vdtMacroInfo::eCopyImage));
    pass.fSetProcessStyle("S", bString("x"), true);
    EXPECT_TRUE(pass.fMPDExecuteMacro(vdtMacroInfo::eMakeImage));
    // DATA is the content under expansion, and nothing between expansions.
    RWCollectable* data = nullptr;
    EXPECT_TRUE(pass.fMPDGetSystemMacro("DATA", vdtMacroInfo::eData, data));
    bString out;
    pass.fAppendStyleData("S", bString("body"), false, "<$DATA;>", out);
    EXPECT_EQ(out.str(), "<body>");
    EXPECT_FALSE(pass.fMPDGetSystemMacro("DATA", vdtMacroInfo::eData, data));
}

TEST_F(frameConvertPassTest, AFailingCommandFailsTheDocumentAtItsEnd) {
    std::string description = kEvents;
    description += "script OnConvertFileEnd\n  Macro @EXECUTE(pg-no-such-command);\n";
    fMake({"a.mif", "b.mif"}, description);
    bString error;
    EXPECT_FALSE(frameConvertAll(project, error));
    EXPECT_TRUE(std::filesystem::exists(fOut("a.html")));
    EXPECT_FALSE(std::filesystem::exists(fOut("b.html")));

    frameConvertPass pass(project, 1);
    ASSERT_TRUE(pass.fSetup());
    EXPECT_FALSE(pass.fCleanup());
    EXPECT_TRUE(pass.aMacroFailed());
    ASSERT_FALSE(app.logged.empty());
    EXPECT_EQ(app.logged.back().first, 2);
    EXPECT_EQ(pass.aError().str(), app.logged.back().second);
}

TEST_F(frameConvertPassTest, APageThatCannotBeWrittenLeavesWhatStoodThere) {
    fMake({"a.mif", "b.mif"});
    // A folder stands where the first page goes; the second page holds an earlier result.
    std::filesystem::create_directories(fOut("a.html"));
    fixture.scratch.fWrite("project/out/a.html/kept", "kept");
    fixture.scratch.fWrite("project/out/b.html", "earlier");
    for (int row : {1, 2}) {
        frameConvertPass pass(project, row);
        if (row == 2) {
            pass.fFailNextPageWrite();
        }
        ASSERT_TRUE(pass.fSetup());
        // The pass goes on past the page and fails at its end, naming the page's file.
        EXPECT_FALSE(pass.fCleanup());
        EXPECT_EQ(pass.aError().str(), "The application was unable to create " +
                                           fOut(row == 1 ? "a.html" : "b.html") + ".");
    }
    const std::vector<std::string> log = fLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "2 An error occurred generating page a.html."),
              log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "2 An error occurred generating page b.html."),
              log.end());
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("Successfully generated"), std::string::npos) << line;
    }
    EXPECT_EQ(readAll(fOut("a.html/kept")), "kept");
    EXPECT_EQ(readAll(fOut("b.html")), "earlier");
    // No work file is left beside the pages.
    EXPECT_EQ(fOutNames(), (std::set<std::string>{"a.html", "b.html"}));
}

// The temporary folder gone (a full disk, where no work file can be made) while a paragraph of
// 70,000 characters is converted: its text spills from the pass's buffers to work files there,
// and each spill fails. The loss travels up the buffers and the output stack, and the page
// fails: the earlier page stays and the pass fails, where the page used to be written cut short
// under "Successfully generated page".
TEST_F(frameConvertPassTest, TextLostOnItsWayFailsThePageAndKeepsTheEarlierOne) {
    std::string mif =
        "<MIFFile 2015>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
        "<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 7>";
    for (int piece = 0; piece < 70; ++piece) {
        mif += " <String `" + std::string(1000, static_cast<char>('a' + piece % 26)) + "'>";
    }
    mif += ">>>\n";
    fixture.scratch.fWrite("long.mif", mif);
    frameTemplateDescription reader;
    bString error;
    ASSERT_TRUE(
        reader.fRead("style paragraph Body\n  Macro <p>$DATA;</p>\nstyle page Default\n"
                     "  Macro <html>$DATA;</html>\n  prop raz:extension html\n",
                     "t.desc", project, error))
        << error.str();
    reader.fApply(project);
    project.fAddNormalDocumentToEnd(mifmaketest::file(fixture.scratch.root + "/long.mif"));
    ASSERT_TRUE(frameUpdateAllScan(project, error)) << error.str();
    // The document is read where it lies: only the work files need the temporary folder.
    vdtFile& document = fixture.fDocument(1);
    document.TempFile() = document.FileInfo();
    fixture.scratch.fWrite("project/out/long.html", "earlier");
    app.logged.clear();
    {
        frameConvertPass pass(project, 1);
        const std::string temp = fixture.scratch.root + "/project/tmp";
        std::filesystem::remove_all(temp);
        fixture.scratch.fWrite("project/tmp", "a file where the folder was");
        frameMif read(project);
        EXPECT_FALSE(read.fRunPass(pass));
        EXPECT_EQ(read.error.str(),
                  "The application was unable to create " + fOut("long.html") + ".");
    }
    EXPECT_EQ(readAll(fOut("long.html")), "earlier");
    const std::vector<std::string> log = fLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "2 An error occurred generating page long.html."),
              log.end());
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("Successfully generated"), std::string::npos) << line;
    }
    EXPECT_EQ(fOutNames(), std::set<std::string>{"long.html"});
}

TEST_F(frameConvertPassTest, TheOutputStackComesBackToThePageBuffer) {
    fMake({"a.mif"});
    {
        frameConvertPass pass(project, 1);
        ASSERT_TRUE(pass.fSetup());
        // A read that ended inside a table: the hook pushed the table buffer and never popped.
        bString row;
        pass.fPushOutput(pass.aTableBuffer());
        pass.fPushOutput(row);
        // Only the sink on top may be popped, and never the page buffer.
        EXPECT_FALSE(pass.fPopOutput(pass.aTableBuffer()));
        EXPECT_TRUE(pass.fPopOutput(row));
        EXPECT_TRUE(pass.fCleanup());
        EXPECT_EQ(pass.aOutput().fEntries(), 1u);
        EXPECT_EQ(pass.aOutput().fTop(), &pass.aPageBuffer());
        EXPECT_FALSE(pass.fPopOutput(pass.aPageBuffer()));
        EXPECT_EQ(pass.aOutput().fEntries(), 1u);
    }
    // A pass whose read failed is destroyed without its cleanup, the table buffer still pushed.
    frameConvertPass failed(project, 1);
    ASSERT_TRUE(failed.fSetup());
    failed.fPushOutput(failed.aTableBuffer());
}

TEST_F(frameConvertPassTest, ATemporaryFolderRemovedSinceTheScanIsThereForTheBuffers) {
    fMake({"a.mif"});
    std::filesystem::remove_all(fixture.scratch.root + "/project/tmp");
    // The pass makes the folder again before its buffers choose their work files' names there.
    frameConvertPass pass(project, 1);
    EXPECT_FALSE(pass.aPageBuffer().aFailed());
    EXPECT_FALSE(pass.aTableBuffer().aFailed());
}

TEST_F(frameConvertPassTest, AFrameMifIsNamedOnlyWhenAFramePrintsIt) {
    fMake({"a.mif"});
    const auto before = mifmaketest::namesIn(fTemp());
    {
        frameConvertPass pass(project, 1);
        ASSERT_TRUE(pass.fSetup());
        EXPECT_TRUE(pass.aTempMifFile().aAbsPath().isNull());
        EXPECT_TRUE(pass.fCleanup());
    }
    EXPECT_EQ(mifmaketest::namesIn(fTemp()), before);
}

TEST_F(frameConvertPassTest, OnlyMappedFormatsReachTheProjectsCatalogs) {
    fixture.scratch.fWrite("c.mif",
                           "<MIFFile 2015>\n"
                           "<PgfCatalog <Pgf <PgfTag `Body'> <PgfFont <FSize 12 pt>>>\n"
                           " <Pgf <PgfTag `Spare'>>>\n"
                           "<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
                           "<TextFlow <Para <PgfTag `Body'> <ParaLine <TextRectID 7> "
                           "<String `Text'>>>>\n");
    frameTemplateDescription reader;
    bString error;
    ASSERT_TRUE(reader.fRead(kEvents, "t.desc", project, error));
    reader.fApply(project);
    project.fAddNormalDocumentToEnd(mifmaketest::file(fixture.scratch.root + "/c.mif"));
    ASSERT_TRUE(frameUpdateAllScan(project, error)) << error.str();
    ASSERT_TRUE(frameConvert(project, 1, error)) << error.str();
    bHashbStringbHbSbS& catalog = framePassInfo::fGetPgfCatalog(project);
    EXPECT_TRUE(catalog.fContains(bString("Body")));
    EXPECT_FALSE(catalog.fContains(bString("Spare")));
}

TEST_F(frameConvertPassTest, ALinkedDocumentIsNamedByTheDefaultPageStyle) {
    std::string description = kEvents;
    description += "style page Default\n  prop raz:extension htm\noption UseDOSFileInfo 1\n";
    fMake({"a.mif"}, description);
    frameConvertPass pass(project, 1);
    const bFile base = project.Files().Data().fAt(1).FileInfo();
    const bFile target = mifmaketest::file(fixture.scratch.root + "/Other Doc.fm");
    bFile out;
    pass.fGenerateFilename(base, target, out);
    EXPECT_EQ(out.aPath().str(), "other_do.htm");
    EXPECT_EQ(out.aAbsPath().str(), fixture.scratch.root + "/other_do.htm");
}

}  // namespace
