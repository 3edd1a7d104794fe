/*
 * Drives the client API against a session held in the same process and checks the handles, status
 * numbers, saved bytes and trace that come back. A typical test writes a document into the scratch
 * folder, opens it, changes it through object handles and property numbers, saves it under another
 * name and compares the bytes with the input after the expected replacements. The fixture's
 * session object plays the user and the system around the client: it opens documents, chooses
 * commands, and makes files read-only or saves fail. FA_errno and FA_bailout are globals that the
 * calls set.
 */
#include <sys/stat.h>

#include <filesystem>

#include "FdkTestSupport.h"

namespace {

const std::string& kDocument = kFdkDocument;

}  // namespace

TEST_F(FdkSessionTest, OpenGivesStatusNumbers) {
    const std::string doc = fWrite("doc.mif", kDocument);
    std::vector<int> status;
    const fdkObj first = fOpen(doc, &status);
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(status.empty());
    // Cleared before an open, so that the numbers compared come from that open alone.
    status.clear();
    // The ./ spelling names the same file, so the session gives back the first handle with status
    // 48.
    EXPECT_EQ(fOpen(fPath("./doc.mif"), &status), first);
    EXPECT_EQ(status, std::vector<int>{48});

    // Text that is no MIF gives 102, MIF that stops after 300 bytes gives 103. In the third case
    // the <MakerFile> line alone does not make a document: what follows it must be MIF too, so it
    // gives 102 as well.
    const struct {
        std::string name;
        std::string bytes;
        int status;
    } failures[] = {
        {"text.txt", "just text\n", 102},
        {"cut.mif", kDocument.substr(0, 300), 103},
        {"wrapped-wrong.fm", "<MakerFile 7.00>\nnot mif\n", 102},
    };
    for (const auto& failure : failures) {
        status.clear();
        EXPECT_EQ(fOpen(fWrite(failure.name, failure.bytes), &status), 0u) << failure.name;
        EXPECT_EQ(status, std::vector<int>{failure.status}) << failure.name;
    }
    status.clear();
    EXPECT_EQ(fOpen(fPath("missing.mif"), &status), 0u);
    EXPECT_EQ(status, std::vector<int>{100});
    status.clear();
    EXPECT_EQ(fOpen(folder.string(), &status), 0u);
    EXPECT_EQ(status, std::vector<int>{101});
    // The cut file is named on the console with the line where it ends.
    EXPECT_NE(session.aConsole().find(fPath("cut.mif") + ":"), std::string::npos);

    // This open bypasses fOpen to keep the returned properties. They belong to the caller:
    // F_ApiDeallocatePropVals frees their contents and F_Free the structure itself, while settings
    // is a local variable and has only contents to free.
    fdkPropVals* returned = nullptr;
    fdkPropVals settings = F_ApiGetOpenDefaultParams();
    F_ApiOpen(fPath("missing.mif").c_str(), &settings, &returned);
    F_ApiPrintOpenStatus(returned);
    EXPECT_NE(session.aConsole().find("open status: no such file\n"), std::string::npos);
    EXPECT_EQ(F_ApiCheckStatus(returned, 100), 1);
    F_ApiDeallocatePropVals(returned);
    F_Free(returned);
    F_ApiDeallocatePropVals(&settings);
}

TEST_F(FdkSessionTest, ReadOnlyPathsOpenViewOnlyAndMissingDefaultsFail) {
    const std::string doc = fWrite("doc.mif", kDocument);
    session.fSetReadOnly(doc, true);
    std::vector<int> status;
    // View-only is no failure: the open gives a handle together with status 4.
    EXPECT_NE(fOpen(doc, &status), 0u);
    EXPECT_EQ(status, std::vector<int>{4});

    // From here on the session hands out no default parameters for an open: the list is empty, and
    // looking for a property in it gives -1. A client has to check for this before it changes a
    // setting.
    session.fSetMissingDefaults(true);
    fdkPropVals settings = F_ApiGetOpenDefaultParams();
    EXPECT_EQ(settings.len, 0u);
    EXPECT_EQ(F_ApiGetPropIndex(&settings, 2), -1);
}

TEST_F(FdkSessionTest, FilePathPropertyTellsFilesFromFolders) {
    const std::string doc = fWrite("doc.mif", kDocument);
    const struct {
        std::string path;
        int kind;
    } cases[] = {{doc, 1}, {folder.string(), 2}, {fPath("missing"), 0}};
    for (const auto& c : cases) {
        fdkFilePath* path = F_PathNameToFilePath(c.path.c_str(), nullptr, 0);
        EXPECT_EQ(F_FilePathProperty(path, 2), c.kind) << c.path;
        F_FilePathFree(path);
    }
}

TEST_F(FdkSessionTest, VariablesTurnIntoText) {
    const fdkObj doc = fOpen(fWrite("doc.mif", kDocument));
    const fdkObj first = F_ApiGetId(doc, doc, 115);
    ASSERT_NE(first, 0u);
    fdkTextItems items = F_ApiGetText(doc, first, 0x1000001);
    ASSERT_EQ(items.len, 2u);
    EXPECT_EQ(items.val[0].dataType, fdkTextObjectId);
    EXPECT_EQ(std::string(items.val[1].sdata), "of 1");
    const fdkTextRange range = F_ApiGetTextRange(doc, first, 1071);
    // The range starts and ends at offset 5, behind the five characters of "Page ": a variable
    // takes up no offsets of its own, so its text object and one offset are all that place it.
    EXPECT_EQ(range.beg.objId, items.val[0].idata);
    EXPECT_EQ(range.beg.offset, 5);
    EXPECT_EQ(range.end.offset, 5);
    F_ApiDeallocateTextItems(&items);

    fConvertVariables(doc);
    ASSERT_TRUE(fSave(doc, fPath("out.mif")));
    std::string expected = kDocument;
    const std::string before =
        "   <Variable \n"
        "    <VariableName `Pages'>\n"
        "   > # end of Variable\n";
    // Three lines of the Pages variable give way to one string line. The Title variable below is
    // only erased: it leaves no string, not even an empty one.
    expected.replace(expected.find(before), before.size(), "   <String `of 1'>\n");
    const std::string title =
        "   <Variable \n"
        "    <VariableName `Title'>\n"
        "   > # end of Variable\n";
    expected.erase(expected.find(title), title.size());
    EXPECT_EQ(fdkReadAll(fPath("out.mif")), expected);
}

TEST_F(FdkSessionTest, AddTextSplitsAString) {
    const fdkObj doc = fOpen(fWrite("doc.mif", kDocument));
    const fdkObj variable = F_ApiGetId(doc, doc, 115);
    const fdkTextRange range = F_ApiGetTextRange(doc, variable, 1071);
    // Offset 2 lies inside "Page ", so the string is cut into `Pa' and `ge ' with `X' between
    // them. The location returned is behind the new text, 2 + 1 = 3, and the variable that follows
    // moves from 5 to 6, so offsets read before an insertion no longer hold after it.
    fdkTextLoc at{range.beg.objId, 2};
    const fdkTextLoc behind = F_ApiAddText(doc, &at, "X");
    EXPECT_EQ(behind.offset, 3);
    EXPECT_EQ(F_ApiGetTextRange(doc, variable, 1071).beg.offset, 6);
    ASSERT_TRUE(fSave(doc, fPath("out.mif")));
    EXPECT_NE(
        fdkReadAll(fPath("out.mif")).find("   <String `Pa'>\n   <String `X'>\n   <String `ge '>\n"),
        std::string::npos);
}

TEST_F(FdkSessionTest, ConditionsAndFormatsChangeOnlyTheirLines) {
    const fdkObj doc = fOpen(fWrite("doc.mif", kDocument));
    std::vector<std::string> names;
    for (fdkObj condition = F_ApiGetId(doc, doc, 124); condition != 0;
         condition = F_ApiGetId(doc, condition, 1138)) {
        char* name = F_ApiGetString(doc, condition, 20);
        names.emplace_back(name);
        F_ApiSetInt(doc, condition, 1139, names.back() == "Print");
        F_Free(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Comment", "Print"}));
    F_ApiSetInt(doc, doc, 155, 0);
    const fdkObj format = F_ApiGetId(doc, doc, 118);
    char* definition = F_ApiGetString(doc, format, 1050);
    EXPECT_EQ(std::string(definition), "page\x11<$pagenum>");
    F_Free(definition);
    F_ApiSetString(doc, format, 1050, "\x8E\x11");
    EXPECT_EQ(F_ApiUpdateXRefs(doc, 15), 0);
    EXPECT_EQ(FA_errno, 0);
    ASSERT_TRUE(fSave(doc, fPath("out.mif")));

    std::string expected = kDocument;
    const auto swap = [&](const std::string& from, const std::string& to) {
        expected.replace(expected.find(from), from.size(), to);
    };
    swap("<CState CShown>", "<CState CHidden>");
    // By now both conditions read CHidden, and a bare search would find Comment's again. The text
    // therefore runs on to the line closing the enclosing statement, which only the last
    // condition, Print, has behind it.
    swap("<CState CHidden>\n > # end of Condition\n> # end",
         "<CState CShown>\n > # end of Condition\n> # end");
    swap("<DShowAllConditions Yes>", "<DShowAllConditions No>");
    swap("<XRefDef `page\\x11 <$pagenum\\>'>", "<XRefDef `\xC3\xA9\\x11 '>");
    EXPECT_EQ(fdkReadAll(fPath("out.mif")), expected);
}

TEST_F(FdkSessionTest, SavesFailCleanlyAndNeverHalfWrite) {
    const std::string doc = fWrite("doc.mif", kDocument);
    const fdkObj handle = fOpen(doc);
    // An existing file with known contents shows that a failed save leaves what was there before:
    // status 200, and "old" is still read back.
    const std::string target = fWrite("target.mif", "old");
    session.fSetFailingSave(target, true);
    std::vector<int> status;
    EXPECT_FALSE(fSave(handle, target, &status));
    EXPECT_EQ(status, std::vector<int>{200});
    EXPECT_EQ(fdkReadAll(target), "old");
    status.clear();
    EXPECT_FALSE(fSave(handle, fPath("no/such/folder/x.mif"), &status));
    EXPECT_EQ(status, std::vector<int>{200});
    // The failure is set by path but met through the handle. F_ApiUpdateXRefs then returns -1 and
    // sets FA_errno to -1, against 0 and 0 on success.
    session.fSetFailingXRefUpdate(doc, true);
    EXPECT_EQ(F_ApiUpdateXRefs(handle, 15), -1);
    EXPECT_EQ(FA_errno, -1);
}

TEST_F(FdkSessionTest, SavingIntoAnotherFolderKeepsNamingTheSameFiles) {
    // Relative paths (down, and up a folder) name files beside the document; absolute ones
    // and names that are no paths stay as they are.
    const std::string imports =
        "<MIFFile 2015> # imports\n"
        "<ImportObject \n <ImportObFileDI `<c\\>pic.eps'>\n>\n"
        "<ImportObject <ImportObFileDI `<u\\><c\\>art<c\\>logo.eps'>>\n"
        "<ImportObject <ImportObFileDI `<r\\><c\\>abs<c\\>x.eps'>>\n"
        "<String `<c\\>not a path'>\n";
    const std::string book =
        "<Book 7.00>\n<BookComponent\n <FileName `<c\\>ch1.fm'>\n"
        " <FileNameSuffix `<c\\>TOC'>\n>\n";
    std::filesystem::create_directories(folder / "docs");
    std::filesystem::create_directories(folder / "other");
    const fdkObj doc = fOpen(fWrite("docs/imports.mif", imports));
    const fdkObj bookDoc = fOpen(fWrite("docs/guide.book", book));
    ASSERT_NE(doc, 0u);
    ASSERT_NE(bookDoc, 0u);

    // In its own folder, byte for byte, under any name.
    EXPECT_TRUE(fSave(doc, fPath("docs/same.mif")));
    EXPECT_EQ(fdkReadAll(fPath("docs/same.mif")), imports);

    const std::filesystem::path docs = std::filesystem::canonical(folder / "docs");
    std::string expected = imports;
    const auto relocate = [&expected](const std::string& from, const std::filesystem::path& to) {
        expected.replace(expected.find(from), from.size(), fdkMifPath(to));
    };
    relocate("<c\\>pic.eps", docs / "pic.eps");
    // The <u\> climbs one folder from docs, so art is looked for beside docs: from /tmp/s/docs the
    // path becomes /tmp/s/art/logo.eps.
    relocate("<u\\><c\\>art<c\\>logo.eps", docs.parent_path() / "art" / "logo.eps");
    EXPECT_TRUE(fSave(doc, fPath("other/imports.mif")));
    EXPECT_EQ(fdkReadAll(fPath("other/imports.mif")), expected);

    expected = book;
    relocate("<c\\>ch1.fm", docs / "ch1.fm");
    EXPECT_TRUE(fSave(bookDoc, fPath("other/guide.book")));
    EXPECT_EQ(fdkReadAll(fPath("other/guide.book")), expected);

    // The document itself still reads as it did: a later save beside it is unchanged.
    EXPECT_TRUE(fSave(doc, fPath("docs/again.mif")));
    EXPECT_EQ(fdkReadAll(fPath("docs/again.mif")), imports);

    // A document the user never saved has no folder of its own: its paths are kept.
    const fdkObj untitled = session.fNewUntitled(false);
    EXPECT_TRUE(fSave(untitled, fPath("other/untitled.mif")));
    EXPECT_EQ(fdkReadAll(fPath("other/untitled.mif")), "<MIFFile 7.00>\n");
}

TEST_F(FdkSessionTest, UserDocumentsAndTheSessionEnd) {
    const std::string doc = fWrite("doc.mif", kDocument);
    const fdkObj user = session.fUserOpens(doc);
    ASSERT_NE(user, 0u);
    EXPECT_TRUE(session.fIsUserOpen(user));
    EXPECT_EQ(F_ApiGetId(0, 0, 51), user);
    char* name = F_ApiGetString(0, user, 20);
    EXPECT_EQ(std::string(name), doc);
    F_Free(name);
    std::vector<int> status;
    EXPECT_EQ(fOpen(doc, &status), user);
    EXPECT_EQ(status, std::vector<int>{48});

    EXPECT_EQ(F_ApiClose(user, 1), 0);
    EXPECT_TRUE(session.aOpenDocuments().empty());
    // Closing object 0 ends the session. While quitting is refused the call gives -1 and the
    // session goes on; once accepted it gives 0, and after the next service call FA_bailout is 1,
    // the signal for a client's loop to stop.
    session.fSetRefuseQuit(true);
    EXPECT_EQ(F_ApiClose(0, 0), -1);
    session.fSetRefuseQuit(false);
    EXPECT_EQ(F_ApiClose(0, 0), 0);
    long mask = 0;
    F_ApiService(&mask);
    EXPECT_EQ(FA_bailout, 1);
}

TEST_F(FdkSessionTest, ServiceDeliversInitializationAndCommands) {
    char* error = F_ApiStartUp();
    EXPECT_EQ(error, nullptr);
    // The command is chosen before the client has been served. One F_ApiService call then delivers
    // both the initialization and the command, and the second call below brings no second
    // initialization. The recorded vectors must be empty when the test starts, or the comparisons
    // fail.
    session.fChooseCommand(1);
    long mask = 0;
    F_ApiService(&mask);
    EXPECT_EQ(FdkCallbacks::initializations, std::vector<int>{1});
    EXPECT_EQ(FdkCallbacks::commands, std::vector<int>{1});
    EXPECT_EQ(FA_bailout, 0);
    F_ApiService(&mask);
    EXPECT_EQ(FdkCallbacks::initializations.size(), 1u);
    // Every call is in the trace: client, function, arguments, result.
    EXPECT_EQ(session.aTrace().front(), "pagesmith\tF_ApiStartUp\t\t");
}

TEST_F(FdkSessionTest, MenusAndAlerts) {
    EXPECT_NE(F_ApiGetNamedObject(0, 55, "!MakerMainMenu"), 0u);
    EXPECT_EQ(F_ApiGetNamedObject(0, 55, "NoSuchMenu"), 0u);
    EXPECT_EQ(F_ApiGetNamedObject(0, 55, "VMVelmoraMenu"), 0u);
    const fdkObj menu = F_ApiDefineMenu("VMVelmoraMenu", "Velmora");
    EXPECT_EQ(F_ApiGetNamedObject(0, 55, "VMVelmoraMenu"), menu);
    const fdkObj command = F_ApiDefineCommand(1, "VMProfessional", "Professional Edition...", "");
    EXPECT_EQ(F_ApiAddCommandToMenu(menu, command), 0);
    EXPECT_EQ(F_ApiAddMenuToMenu(F_ApiGetNamedObject(0, 55, "!BookMainMenu"), menu), 0);
    EXPECT_EQ(F_ApiAddMenuToMenu(menu, command), -1);
    EXPECT_EQ(session.fMenuItems("VMVelmoraMenu"), std::vector<std::string>{"VMProfessional"});
    EXPECT_EQ(session.fMenuItems("!BookMainMenu"), std::vector<std::string>{"VMVelmoraMenu"});
    // A second client of the family finds the menu, adds its command to it and adds the menu to
    // the bar again: the menu stands there once.
    session.fSetClientName("VMACtessellon");
    EXPECT_EQ(F_ApiGetNamedObject(0, 55, "VMVelmoraMenu"), menu);
    // Both clients number their command 1: the number belongs to the client, and the names tell
    // the commands apart.
    EXPECT_EQ(F_ApiAddCommandToMenu(menu, F_ApiDefineCommand(1, "VMTessellonClient", "T", "")), 0);
    EXPECT_EQ(F_ApiAddMenuToMenu(F_ApiGetNamedObject(0, 55, "!BookMainMenu"), menu), 0);
    EXPECT_EQ(session.fMenuItems("VMVelmoraMenu"),
              (std::vector<std::string>{"VMProfessional", "VMTessellonClient"}));
    EXPECT_EQ(session.fMenuItems("!BookMainMenu"), std::vector<std::string>{"VMVelmoraMenu"});
    int bars = 0;
    for (const std::vector<std::string>& row : session.fMenuRows()) {
        bars += row.front() == "bar";
    }
    EXPECT_EQ(bars, 1);
    session.fSetClientName("pagesmith");
    F_ApiAlert("Please open a book or file to use\nVelmora Tessellon Client.", 0);
    ASSERT_EQ(session.aAlerts().size(), 1u);
    EXPECT_EQ(session.aAlerts().front().second, 0);
    EXPECT_EQ(session.aTrace().back(),
              "pagesmith\tF_ApiAlert\t\"Please open a book or file to use\\nVelmora Tessellon "
              "Client.\",0\t0");
}

// The API takes and gives paths in FrameRoman; the files are named in the locale's encoding
// (UTF-8 here: the tests run in the C locale, whose files the system names in UTF-8). A path
// whose bytes are the file system's own names another file.
TEST_F(FdkSessionTest, ApiPathsAreFrameRomanAndFilesAreNamedInTheLocalesEncoding) {
    // The literals are split because a hex escape takes in as many hex digits as follow: without
    // the break the c of "cher" would become part of \xbc.
    std::filesystem::create_directory(folder /
                                      "B\xc3\xbc"
                                      "cher");
    const std::string file = fWrite(
        "B\xc3\xbc"
        "cher/caf\xc3\xa9.mif",
        kDocument);
    // The same path in FrameRoman has one byte for each accented letter: 9f for ü and 8e for é,
    // where UTF-8 has two.
    const std::string api = fPath(
        "B\x9f"
        "cher/caf\x8e.mif");
    std::vector<int> status;
    const fdkObj doc = fOpen(api, &status);
    ASSERT_NE(doc, 0u);
    EXPECT_TRUE(status.empty());
    EXPECT_EQ(session.fPathOf(doc), file);
    char* name = F_ApiGetString(0, doc, 20);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name), api);
    F_Free(name);
    // The user's own open names the file; the API hears of it in FrameRoman, the same document.
    status.clear();
    EXPECT_EQ(session.fUserOpens(file), doc);

    // Read as FrameRoman, the UTF-8 bytes spell other characters, so file names nothing and has
    // kind 0; the open below gives 100 for the same reason.
    const struct {
        std::string path;
        int kind;
    } kinds[] = {{fPath("B\x9f"
                        "cher"),
                  2},
                 {api, 1},
                 {file, 0}};
    for (const auto& c : kinds) {
        fdkFilePath* path = F_PathNameToFilePath(c.path.c_str(), nullptr, 0);
        EXPECT_EQ(F_FilePathProperty(path, 2), c.kind) << c.path;
        F_FilePathFree(path);
    }

    status.clear();
    EXPECT_EQ(fOpen(file, &status), 0u);
    EXPECT_EQ(status, std::vector<int>{100});

    fdkPropVals settings = F_ApiGetSaveDefaultParams();
    fdkPropVals* returned = nullptr;
    const std::string copy = fPath(
        "B\x9f"
        "cher/copie-\x8e.mif");
    EXPECT_EQ(F_ApiSave(doc, copy.c_str(), &settings, &returned), doc);
    F_ApiDeallocatePropVals(returned);
    F_Free(returned);
    F_ApiDeallocatePropVals(&settings);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "B\xc3\xbc"
                                                          "cher/copie-\xc3\xa9.mif"));

    F_ApiSetInt(0, doc, 460, 1);
    F_ApiSetString(0, doc, 451,
                   fPath("B\x9f"
                         "cher/caf\x8e.ps")
                       .c_str());
    EXPECT_EQ(F_ApiSilentPrintDoc(doc), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "B\xc3\xbc"
                                                          "cher/caf\xc3\xa9.ps"));
}

TEST_F(FdkSessionTest, CallsWithoutAHostFail) {
    // With no host attached the calls report failure in their own ways: F_ApiStartUp by a text the
    // caller frees (nullptr means success), F_ApiOpen by handle 0 with FA_errno set, F_ApiClose by
    // -1.
    fdkSetHost(nullptr);
    char* error = F_ApiStartUp();
    ASSERT_NE(error, nullptr);
    F_Free(error);
    EXPECT_EQ(F_ApiOpen("/tmp/x.mif", nullptr, nullptr), 0u);
    EXPECT_NE(FA_errno, 0);
    EXPECT_EQ(F_ApiClose(0, 0), -1);
}
