// The framework's file dialogs and folder chooser on the offscreen platform, every dialog
// answered by the modal handler, on a temporary tree that is also the working folder: where each
// dialog starts and what it proposes, what OK and Cancel give back, the remembered folders, the
// list forms, and paths kept as their bytes under the locale's codeset.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>

#include "DialogTree.h"
#include "bzApp.h"
#include "bzDirSelForm.h"
#include "bzFileForms.h"
#include "bzFileStart.h"
#include "files/bSlistbFile.h"
#include "zKitTest.h"

namespace fs = std::filesystem;

namespace {

// A label followed by its pattern, with a null pointer closing the list.
const char* const kFilters[] = {"Projects", "*.vdt", nullptr};

// The application object that declares "opendir" and "savedir", without an option store.
class DialogApp : public bzApp {
  public:
    DialogApp()
        : bzApp("Velmora", "Pagesmith", "7.0.4", "", static_cast<const bpOption*>(nullptr), true,
                false) {}
};

// Built from the view, so the bytes are taken as they are and no codec touches them.
std::string text(const bString& value) {
    return std::string(value.view());
}

// The tree is the working folder while the test runs.
class FileDialogsTest : public DialogTree {
  protected:
    void SetUp() override {
        DialogTree::SetUp();
        // The old working folder is noted before the change, and the tree has to exist first,
        // which is why the base SetUp runs ahead of this.
        saved_ = fs::current_path();
        fs::current_path(top_);
    }
    void TearDown() override {
        // The process leaves the tree before the base class deletes it; otherwise it would be left
        // standing in a folder that no longer exists.
        fs::current_path(saved_);
        DialogTree::TearDown();
    }
    // Checks on the way that the option exists and is typed as a folder, so each comparison with
    // the result covers that too.
    std::string option(const char* name) const {
        bFile value;
        EXPECT_TRUE(app_.fGetOption(name, value)) << name;
        EXPECT_TRUE(value.fIsDirectory()) << name;
        return text(value.aAbsPath());
    }

    fs::path saved_;
    // Built with the fixture, before SetUp changes the working folder, and anew for each test, so
    // remembered folders do not carry over.
    DialogApp app_;
};

// Keeps what a dialog showed in `seen` and confirms `answer`, or cancels when it is null.
zModalHandler answering(zModalRun& seen, const std::string* answer) {
    // The handler keeps a reference to `seen` and the bare pointer `answer`, so both must outlive
    // the scope in which it is installed.
    return [&seen, answer](zModalRun& run) {
        // Copied before the answer is written into `run`, so `seen` holds what the dialog proposed
        // and not what the test chose.
        seen = run;
        if (answer == nullptr) {
            return 2;
        }
        run.path = *answer;
        return zModalRun::confirm;
    };
}

}  // namespace

TEST_F(FileDialogsTest, DialogsStartWhereTheirStartLeads) {
    // Saving from an existing file or a new name in an existing folder gives that folder and the
    // name; a folder gives itself and no name. When the parent is missing (q/new.vdt) or is a file
    // (p/a.vdt/x.vdt), the working folder T is used and the name is dropped. Opening from a file
    // gives its folder without a name, and from a missing path T.
    const struct {
        const char* start;  // relative to T
        bool save;
        const char* folder;  // relative to T
        const char* name;
    } kCases[] = {
        {"p/a.vdt", true, "p", "a.vdt"},     {"p", true, "p", ""},
        {"p/new.vdt", true, "p", "new.vdt"}, {"q/new.vdt", true, "", ""},
        {"p/a.vdt/x.vdt", true, "", ""},     {"p", false, "p", ""},
        {"missing", false, "", ""},          {"p/a.vdt", false, "p", ""},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(std::string(test.save ? "save " : "open ") + test.start);
        zModalRun seen;
        zKitTest::HandlerScope handler(answering(seen, nullptr));
        // A path no dialog here would give, so any write to `chosen` on Cancel is noticed.
        bFile chosen = native("/kept");
        if (test.save) {
            EXPECT_FALSE(bzFileSaveAsForm(nullptr, kFilters, "Save As", "*.vdt",
                                          native(at(test.start)), chosen));
            EXPECT_EQ(seen.kind, zModalRun::Kind::fileSave);
        } else {
            EXPECT_FALSE(
                bzFileOpenForm(nullptr, kFilters, "Open", "*.vdt", native(at(test.start)), chosen));
            EXPECT_EQ(seen.kind, zModalRun::Kind::fileOpen);
            EXPECT_EQ(seen.pattern, "*.vdt");
        }
        EXPECT_EQ(seen.folder, at(test.folder));
        EXPECT_EQ(seen.name, test.name);
        EXPECT_EQ(text(chosen.aAbsPath()), "/kept") << "Cancel leaves the chosen file";

        // The derivation the dialogs use, as the probe prints it.
        bFile folder;
        // Filled beforehand so that the rows with an empty name prove the function clears it
        // rather than leaving it untouched.
        bString name("stale");
        if (test.save) {
            bzcSaveAsStart(native(at(test.start)), folder, name);
            EXPECT_EQ(text(name), test.name);
        } else {
            bzcOpenStart(native(at(test.start)), folder);
        }
        EXPECT_EQ(text(folder.aAbsPath()), at(test.folder));
        EXPECT_TRUE(folder.fIsDirectory());
    }
}

// Without a readable working folder the open dialog falls back to the program folder, which this
// program leaves empty: the file system root.
TEST_F(FileDialogsTest, OpenDialogWithoutAWorkingFolderStartsAtTheRoot) {
    fs::create_directory(at("gone"));
    fs::current_path(at("gone"));
    // Linux lets a process remove the folder it stands in; from then on getcwd fails, which the
    // next line makes sure of before the fallback is tried.
    fs::remove(at("gone"));
    ASSERT_EQ(getcwd(nullptr, 0), nullptr);
    bFile folder;
    bzcOpenStart(native(at("missing")), folder);
    EXPECT_EQ(text(folder.aAbsPath()), "/");
    bString name;
    bzcSaveAsStart(native(at("q/new.vdt")), folder, name);
    EXPECT_EQ(text(folder.aAbsPath()), "/");
}

TEST_F(FileDialogsTest, OkGivesTheChosenFile) {
    zModalRun seen;
    const std::string file = at("p/a.vdt");
    zKitTest::HandlerScope handler(answering(seen, &file));
    bFile chosen;
    EXPECT_TRUE(bzFileOpenForm(nullptr, kFilters, "Open", "*.vdt", native(at("p")), chosen));
    EXPECT_EQ(seen.caption, "Open");
    EXPECT_EQ(text(chosen.aAbsPath()), file);
    // The value knows whether the file exists: a.vdt is in the tree, while new.vdt below is not
    // and is reported as not found, although choosing it to save is valid.
    EXPECT_FALSE(chosen.aNotFound());

    const std::string fresh = at("p/new.vdt");
    // Installed while the first handler is still in scope; the newer one answers, as the fresh
    // path below shows.
    zKitTest::HandlerScope saving(answering(seen, &fresh));
    EXPECT_TRUE(bzFileSaveAsForm(nullptr, kFilters, "Save As", "*.vdt", native(at("p")), chosen));
    EXPECT_EQ(text(chosen.aAbsPath()), fresh);
    EXPECT_TRUE(chosen.aNotFound());
}

TEST_F(FileDialogsTest, RememberingDialogsKeepTheChosenFilesFolderOnOkOnly) {
    for (const char* name : {"opendir", "savedir"}) {
        SCOPED_TRACE(name);
        const bool open = std::string(name) == "opendir";
        // Both options are set to T first, so a change to p can only come from the dialog.
        app_.fSetOption(name, bFile(bPathType::eNative, bString(at()), bFile::directory));
        const std::string answer = open ? at("p/a.vdt") : at("p/new.vdt");
        zModalRun seen;
        bFile chosen;
        {
            // The Cancel handler lives in its own block, so it is gone before the one that
            // confirms is installed.
            zKitTest::HandlerScope handler(answering(seen, nullptr));
            // The forms without a start argument take their start from the remembered option.
            EXPECT_FALSE(open ? bzFileOpenForm(nullptr, kFilters, "Open", "*.vdt", chosen)
                              : bzFileSaveAsForm(nullptr, kFilters, "Save As", "*.vdt", chosen));
            EXPECT_EQ(seen.folder, at());
            EXPECT_EQ(option(name), at()) << "Cancel leaves it";
        }
        zKitTest::HandlerScope handler(answering(seen, &answer));
        EXPECT_TRUE(open ? bzFileOpenForm(nullptr, kFilters, "Open", "*.vdt", chosen)
                         : bzFileSaveAsForm(nullptr, kFilters, "Save As", "*.vdt", chosen));
        EXPECT_EQ(text(chosen.aAbsPath()), answer);
        EXPECT_EQ(option(name), at("p")) << "the folder, not the file";
        // The next dialog starts there.
        EXPECT_TRUE(open ? bzFileOpenForm(nullptr, kFilters, "Open", "*.vdt", chosen)
                         : bzFileSaveAsForm(nullptr, kFilters, "Save As", "*.vdt", chosen));
        // `seen` was overwritten by the last dialog, so this is the start of the second confirmed
        // run, not of the first.
        EXPECT_EQ(seen.folder, at("p"));
    }
}

TEST_F(FileDialogsTest, ListFormsGiveExactlyOneFileOnOkAndNoneOnCancel) {
    app_.fSetOption("opendir", bFile(bPathType::eNative, bString(at("p")), bFile::directory));
    const std::string file = at("p/a.vdt");
    for (const bool remembering : {false, true}) {
        SCOPED_TRACE(remembering ? "remembering" : "with a start folder");
        bSlistbFile chosen;
        // Two entries go in beforehand: OK has to replace them and not append to them, or the
        // count would be 3.
        chosen.fInsert(native(at("p")));
        chosen.fInsert(native("/elsewhere"));
        zModalRun seen;
        // The argument count chooses the form: without native(at()) the remembered folder is the
        // start. The list is captured by reference, so the Cancel run below meets the entry left
        // by the OK run.
        auto run = [&] {
            return remembering
                       ? bzFileOpenForm(nullptr, kFilters, "Open", "*.vdt", chosen)
                       : bzFileOpenForm(nullptr, kFilters, "Open", "*.vdt", native(at()), chosen);
        };
        {
            zKitTest::HandlerScope handler(answering(seen, &file));
            EXPECT_TRUE(run());
            ASSERT_EQ(chosen.entries(), 1u);
            EXPECT_EQ(text(chosen.fFileAt(0).aAbsPath()), file);
        }
        zKitTest::HandlerScope handler(answering(seen, nullptr));
        EXPECT_FALSE(run());
        // Cancel empties the list, unlike the single-file forms, which leave the chosen file as it
        // was.
        EXPECT_EQ(chosen.entries(), 0u);
    }
    EXPECT_EQ(option("opendir"), at("p"));
}

// Folders are shown through the file-name codec and given back as the same bytes: "Übersicht"
// in UTF-8 under a UTF-8 locale, in one byte under a Latin-1 one.
TEST_F(FileDialogsTest, RememberedFoldersKeepTheirBytesUnderTheLocale) {
    // The same name in two encodings: its first letter is the two bytes C3 9C in UTF-8 and the
    // single byte DC in Latin-1. The literals are split because the following b is a hex digit and
    // would otherwise be read as part of the escape.
    const struct {
        const char* locale;
        const char* folder;
    } kCases[] = {
        {"en_US.UTF-8",
         "\xC3\x9C"
         "bersicht"},
        {"de_DE.ISO-8859-1",
         "\xDC"
         "bersicht"},
    };
    // Copied into a string, because a later setlocale call may overwrite the text it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const auto& test : kCases) {
        // Every locale is tried before any folder is made, so the test runs for both or not at
        // all.
        if (std::setlocale(LC_ALL, test.locale) == nullptr) {
            GTEST_SKIP() << "the locale " << test.locale << " is not installed";
        }
    }
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.locale);
        std::setlocale(LC_ALL, test.locale);
        const std::string folder = at() + "/" + test.folder;
        fs::create_directory(folder);
        std::ofstream(folder + "/a.vdt") << "x";
        app_.fSetOption("opendir", bFile(bPathType::eNative, bString(folder), bFile::directory));

        zModalRun seen;
        // A bare name, so the folder part of the result must come from the dialog's own folder,
        // converted back from the shown text.
        const std::string answer = "a.vdt";
        zKitTest::HandlerScope handler(answering(seen, &answer));
        bFile chosen;
        EXPECT_TRUE(bzFileOpenForm(nullptr, kFilters, "Open", "*.vdt", chosen));
        // The shown text is UTF-8 under both locales. Under Latin-1 the byte DC is shown as C3 9C,
        // and the chosen path below must have DC again.
        EXPECT_EQ(seen.folder, at() +
                                   "/\xC3\x9C"
                                   "bersicht")
            << "shown as Übersicht";
        EXPECT_EQ(text(chosen.aAbsPath()), folder + "/a.vdt");
        EXPECT_EQ(option("opendir"), folder);
        std::setlocale(LC_ALL, saved.c_str());
    }
}

TEST_F(FileDialogsTest, FolderChooserStartsInTheFolderOfItsStartAndGivesTheChoice) {
    fs::create_directory(at("p/deep"));
    // A file, or a missing name in an existing folder, starts the chooser in that folder, and a
    // folder starts it in itself. For q/missing/deeper, where no parent exists below T, it starts
    // in T.
    const struct {
        const char* start;  // relative to T
        const char* shown;
        const char* answer;  // null: Cancel
    } kCases[] = {
        {"p/a.vdt", "p", "p"},         {"p", "p", "p/deep"},      {"p/missing", "p", nullptr},
        {"q/missing/deeper", "", "p"}, {"p/a.vdt", "p", nullptr},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.start);
        zModalRun seen;
        std::string name;
        // Declared outside the handler, which is given only a pointer to it.
        const std::string answer = test.answer != nullptr ? at(test.answer) : std::string();
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            // The name is read while the chooser is open, as its widget no longer exists once the
            // dialog has been answered.
            name = zKitTest::widget(run)->objectName().toStdString();
            return answering(seen, test.answer != nullptr ? &answer : nullptr)(run);
        });
        // The constructor itself runs the dialog and returns after the answer, so the handler must
        // be in place before this line and everything can be checked right after it.
        const bzDirSelForm form(nullptr, "Select Output Directory", native(at(test.start)));
        EXPECT_EQ(seen.kind, zModalRun::Kind::folder);
        EXPECT_EQ(seen.caption, "Select Output Directory");
        EXPECT_EQ(seen.folder, at(test.shown));
        EXPECT_EQ(name, "bzDirSelForm");
        EXPECT_EQ(form.aChosen(), test.answer != nullptr);
        if (test.answer != nullptr) {
            EXPECT_EQ(text(form.aFolder().aAbsPath()), answer);
            EXPECT_EQ(text(form.aFolder().aType()), "directory");
        } else {
            // After Cancel the folder is a null path, so callers should ask aChosen() first.
            EXPECT_TRUE(form.aFolder().aAbsPath().isNull());
        }
        // The chooser is gone once the constructor has returned.
        for (const QWidget* widget : QApplication::allWidgets()) {
            // Searched for by object name among all widgets, hidden ones included, while `form`
            // itself is still alive: it keeps the answer but no window.
            EXPECT_NE(widget->objectName().toStdString(), "bzDirSelForm");
        }
    }
}
