// The kit's file dialogs and folder chooser through the modal handler, on a temporary tree: what
// each shows, the answers it confirms or refuses, the folder list and its filter, and paths kept
// as their bytes.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zApp.h"
#include "zDirSelector.h"
#include "zFileForm.h"
#include "zKitTest.h"

namespace fs = std::filesystem;

namespace {

// Pairs of a label and its patterns, closed by a null. Several patterns in one entry are separated
// by semicolons. The two pairs here are the two filters the open dialog is expected to offer.
const char* const kFilters[] = {"Projects", "*.vdt", "FrameMaker files", "*.mif;*.book", nullptr};

// A tree of the test's own: T with the folders p, p/deep, p/.hidden and q, the files p/a.vdt and
// notes.txt.
class zFileFormTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string made = (fs::temp_directory_path() / "filedialogs.XXXXXX").string();
        // mkdtemp writes the final name over the six X characters, so it needs a writable buffer,
        // and the path may be stored only after the call.
        ASSERT_NE(mkdtemp(made.data()), nullptr);
        top_ = made;
        for (const char* folder : {"p/deep", "p/.hidden", "q"}) {
            // Creates missing parents as well, so p comes into being with p/deep and needs no
            // entry of its own.
            fs::create_directories(top_ / folder);
        }
        for (const char* file : {"p/a.vdt", "notes.txt"}) {
            std::ofstream(top_ / file) << "x";
        }
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw for file system errors, so a failed
        // cleanup does not fail the test.
        fs::remove_all(top_, ignored);
    }
    std::string at(const char* relative = "") const {
        // Joining a path with an empty name would add a trailing slash. The top folder is
        // therefore returned as it is, since the results are compared as plain strings.
        return *relative == '\0' ? top_.string() : (top_ / relative).string();
    }

    fs::path top_;
};

// What a folder chooser run reported to its callback.
struct Reported {
    int calls = 0;
    int reason = 0;
    std::string folder;
};

// Takes the test's Reported through the untyped data pointer, so both must be registered together
// with setCallback. Counting the calls lets a test check that a run reports exactly once.
void report(zDirSelector* chooser, void* data, int reason) {
    auto* reported = static_cast<Reported*>(data);
    ++reported->calls;
    reported->reason = reason;
    reported->folder = std::string(chooser->selection().view());
}

// Reads the folder names in the order shown. A dialog without a list gives an empty vector.
std::vector<std::string> listed(const zModalRun& run) {
    std::vector<std::string> names;
    auto* list = zKitTest::widget(run)->findChild<QListWidget*>();
    for (int i = 0; list != nullptr && i < list->count(); ++i) {
        names.push_back(list->item(i)->text().toStdString());
    }
    return names;
}

// Looks among push buttons only, because "Filter" is also the text of a label in the folder
// chooser. Gives null when no button has exactly this text.
QPushButton* labelled(const zModalRun& run, const char* text) {
    for (auto* button : zKitTest::widget(run)->findChildren<QPushButton*>()) {
        if (button->text() == QString::fromLatin1(text)) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

TEST_F(zFileFormTest, OpenDialogShowsItsFolderAndPatternAndConfirmsOnlyExistingFiles) {
    // Only confirm together with an existing file completes the form. A missing file, a folder,
    // another reply such as 2 and a close request all leave it cancelled, even when the path
    // itself would do.
    const struct {
        const char* answer;  // relative to p, or absolute under T when it starts with '/'
        int reply;
        const char* chosen;  // relative to T; null when the dialog is cancelled
    } kCases[] = {
        {"a.vdt", zModalRun::confirm, "p/a.vdt"},
        {"/notes.txt", zModalRun::confirm, "notes.txt"},
        {"missing.vdt", zModalRun::confirm, nullptr},
        {"deep", zModalRun::confirm, nullptr},
        {"a.vdt", 2, nullptr},
        {"a.vdt", zModalRun::closeRequest, nullptr},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.answer);
        zModalRun seen;
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            seen = run;
            // A leading slash marks a file under the top folder and is replaced by that folder's
            // path. Other answers are passed on as relative names, which the form resolves against
            // the folder it shows: "a.vdt" becomes p/a.vdt.
            run.path = test.answer[0] == '/' ? at(test.answer + 1) : test.answer;
            return test.reply;
        });
        // The constructor runs the dialog, so the handler must be in place before it, and seen is
        // filled by the time it returns. The start path is split at its last slash into the folder
        // p and the pattern *.vdt.
        zFileOpenForm form(nullptr, "Open Project", kFilters, bString(at("p") + "/*.vdt"));
        EXPECT_EQ(seen.kind, zModalRun::Kind::fileOpen);
        EXPECT_EQ(seen.caption, "Open Project");
        EXPECT_EQ(seen.folder, at("p"));
        EXPECT_EQ(seen.pattern, "*.vdt");
        EXPECT_EQ(form.completed(), test.chosen != nullptr);
        EXPECT_EQ(form.name(), test.chosen != nullptr ? at(test.chosen) : std::string());
    }
}

TEST_F(zFileFormTest, OpenDialogSelectsTheFilterOfItsPatternOrAddsOne) {
    // The first two patterns match an entry of kFilters, which is selected and leaves two filters.
    // "*.txt" matches neither, so it is added as a third and selected.
    const struct {
        const char* pattern;
        const char* selected;
        int filters;
    } kCases[] = {
        {"*.vdt", "Projects (*.vdt)", 2},
        {"*.mif;*.book", "FrameMaker files (*.mif *.book)", 2},
        {"*.txt", "*.txt", 3},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.pattern);
        QString selected;
        qsizetype filters = 0;
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            auto* dialog = static_cast<QFileDialog*>(zKitTest::widget(run));
            selected = dialog->selectedNameFilter();
            filters = dialog->nameFilters().size();
            // The user's way: the name typed into the field and the dialog's own OK.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("notes.txt"));
            // accept is protected in QFileDialog, so it is invoked by name as a slot. The dialog
            // has then ended by itself, and the 0 returned below does not undo its answer.
            QMetaObject::invokeMethod(dialog, "accept");
            return 0;
        });
        zFileOpenForm form(nullptr, "Open", kFilters, bString(at() + "/" + test.pattern));
        EXPECT_EQ(selected.toStdString(), test.selected);
        EXPECT_EQ(filters, test.filters);
        EXPECT_TRUE(form.completed());
        EXPECT_EQ(form.name(), at("notes.txt"));
    }
}

TEST_F(zFileFormTest, SaveDialogProposesItsNameAndRefusesFolders) {
    // A new name and an existing file are both accepted. Refused are a name that is a folder,
    // "deep", and a file whose folder does not exist, "nowhere/new.vdt".
    const struct {
        const char* name;
        const char* answer;
        const char* chosen;
    } kCases[] = {
        {"new.vdt", "new.vdt", "p/new.vdt"},
        {"a.vdt", "a.vdt", "p/a.vdt"},
        {"", "deep", nullptr},
        {"", "nowhere/new.vdt", nullptr},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.answer);
        zModalRun seen;
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            seen = run;
            run.path = test.answer;
            return zModalRun::confirm;
        });
        zFileSaveAsForm form(nullptr, "Save Project As", kFilters, bString(at("p")), test.name);
        EXPECT_EQ(seen.kind, zModalRun::Kind::fileSave);
        EXPECT_EQ(seen.folder, at("p"));
        EXPECT_EQ(seen.name, test.name);
        EXPECT_EQ(form.completed(), test.chosen != nullptr);
        EXPECT_EQ(form.name(), test.chosen != nullptr ? at(test.chosen) : std::string());
    }
}

TEST_F(zFileFormTest, FolderChooserReportsOkWithTheFolderAndCancel) {
    // The relative "deep" is resolved against the shown folder p. Confirming a file ends as
    // cancel, since only a folder can be chosen.
    const struct {
        const char* name;
        int reply;
        const char* answer;
        int reason;
        const char* chosen;
    } kCases[] = {
        {"OK on p", zModalRun::confirm, "p", zDirSelector::ok, "p"},
        {"OK on a relative folder", zModalRun::confirm, "deep", zDirSelector::ok, "p/deep"},
        {"OK on a file", zModalRun::confirm, "a.vdt", zDirSelector::cancel, nullptr},
        {"Cancel", 2, "p", zDirSelector::cancel, nullptr},
        {"closed", zModalRun::closeRequest, "", zDirSelector::cancel, nullptr},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        zModalRun seen;
        std::vector<std::string> names;
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            seen = run;
            names = listed(run);
            // An answer starting with p is made absolute under the top folder; the others,
            // including the empty one, are handed over unchanged.
            run.path = test.answer[0] == 'p' ? at(test.answer) : test.answer;
            return test.reply;
        });
        Reported reported;
        zDirSelector chooser(nullptr, "bzDirSelForm", "Select Output Directory", bString(at("p")));
        // Unlike the file forms, the chooser shows its dialog in run and not in its constructor,
        // so the callback can still be set here.
        chooser.setCallback(&report, &reported);
        EXPECT_EQ(chooser.run(), test.reason);
        EXPECT_EQ(seen.kind, zModalRun::Kind::folder);
        EXPECT_EQ(seen.caption, "Select Output Directory");
        EXPECT_EQ(seen.folder, at("p"));
        EXPECT_EQ(seen.pattern, "*");
        EXPECT_EQ(names, (std::vector<std::string>{"..", "deep"})) << "folders only, no dot";
        EXPECT_EQ(reported.calls, 1);
        EXPECT_EQ(reported.reason, test.reason);
        // On a cancel only the reason and the single call are checked, not the folder.
        if (test.chosen != nullptr) {
            EXPECT_EQ(reported.folder, at(test.chosen));
        }
    }
}

TEST_F(zFileFormTest, FolderChooserWalksFoldersThroughItsListAndFilter) {
    Reported reported;
    zKitTest::HandlerScope handler([&](zModalRun& run) {
        QWidget* chooser = zKitTest::widget(run);
        EXPECT_EQ(chooser->objectName(), "bzDirSelForm");
        QStringList labels;
        for (auto* text : chooser->findChildren<QLabel*>()) {
            labels << text->text();
        }
        EXPECT_EQ(labels, (QStringList{"Filter", "Directories"}));
        EXPECT_NE(labelled(run, "OK"), nullptr);
        EXPECT_NE(labelled(run, "Cancel"), nullptr);

        auto* list = chooser->findChild<QListWidget*>();
        auto* filter = chooser->findChild<QLineEdit*>();
        EXPECT_EQ(filter->text().toStdString(), at("p") + "/*");
        // Up through "..", then into q by a double click.
        emit list->itemActivated(list->item(0));
        // The list now shows the top folder. The file notes.txt is left out, and q is in row 2,
        // which the next activation opens.
        EXPECT_EQ(listed(run), (std::vector<std::string>{"..", "p", "q"}));
        emit list->itemActivated(list->item(2));
        EXPECT_EQ(filter->text().toStdString(), at("q") + "/*");
        EXPECT_EQ(listed(run), std::vector<std::string>{".."});
        // A pattern with a leading dot lists the hidden folder.
        filter->setText(QString::fromStdString(at("p") + "/.*"));
        // The typed filter takes effect with this click. Its pattern matches .hidden and not deep,
        // while ".." stays in the list whatever the pattern.
        labelled(run, "Filter")->click();
        EXPECT_EQ(listed(run), (std::vector<std::string>{"..", ".hidden"}));
        list->setCurrentRow(1);
        // OK takes the selected row, so the result is p/.hidden and not the folder p named in the
        // filter field.
        labelled(run, "OK")->click();
        return 0;
    });
    zDirSelector chooser(nullptr, "bzDirSelForm", "Choose", bString(at("p")));
    chooser.setCallback(&report, &reported);
    EXPECT_EQ(chooser.run(), zDirSelector::ok);
    EXPECT_EQ(reported.folder, at("p/.hidden"));
    EXPECT_EQ(chooser.reason(), zDirSelector::ok);
}

// The chooser runs its own loop, so its parent can go while it shows: it ends as cancelled.
TEST_F(zFileFormTest, FolderChooserEndsAsCancelledWhenItsParentGoes) {
    // Allocated with new because the handler deletes it in the middle of the run; a local object
    // would be destroyed a second time at the end of the test.
    auto* parent = new zWindow(nullptr);
    Reported reported;
    zKitTest::HandlerScope handler([&](zModalRun& run) {
        delete parent;
        // A valid folder and a confirm are still given, to show that the loss of the parent
        // outweighs them. The chooser keeps the folder it started with.
        run.path = at("p");
        return zModalRun::confirm;
    });
    zDirSelector chooser(parent, "bzDirSelForm", "Choose", bString(at("p")));
    chooser.setCallback(&report, &reported);
    EXPECT_EQ(chooser.run(), zDirSelector::cancel);
    EXPECT_EQ(reported.calls, 1);
    EXPECT_EQ(reported.reason, zDirSelector::cancel);
    EXPECT_EQ(chooser.folder(), at("p"));
}

// A folder name that is no valid text in the locale's codeset: listed, chosen and given back as
// its bytes.
TEST_F(zFileFormTest, FolderChooserKeepsUndecodableNamesWhole) {
    // The literal is split because a hex escape takes in every hex digit that follows, and the b
    // and e of the name are such digits.
    const std::string odd = at("p") +
                            "/\xDC"
                            "bersicht";
    ASSERT_TRUE(fs::create_directory(odd));
    Reported reported;
    zKitTest::HandlerScope handler([&](zModalRun& run) {
        auto* list = zKitTest::widget(run)->findChild<QListWidget*>();
        EXPECT_EQ(list->count(), 3) << "\"..\", deep and the odd name, in byte order";
        // In byte order 0xDC comes after the d of "deep", which puts the odd name in row 2, behind
        // "..". The hidden folder is not listed.
        list->setCurrentRow(2);
        labelled(run, "OK")->click();
        return 0;
    });
    zDirSelector chooser(nullptr, "bzDirSelForm", "Choose", bString(at("p")));
    chooser.setCallback(&report, &reported);
    EXPECT_EQ(chooser.run(), zDirSelector::ok);
    // Compares raw bytes, so a path rebuilt from a label with replacement characters would fail.
    EXPECT_EQ(reported.folder, odd);
}

TEST_F(zFileFormTest, PathsKeepTheirBytesUnderAUtf8Locale) {
    // Copied into a string because the next setlocale call may overwrite the storage this pointer
    // refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "en_US.UTF-8") == nullptr) {
        GTEST_SKIP() << "the locale en_US.UTF-8 is not installed";
    }
    const std::string folder = at() +
                               "/\xC3\x9C"
                               "bersicht";
    fs::create_directory(folder);
    std::ofstream(folder + "/a.vdt") << "x";

    zModalRun seen;
    // One handler serves both dialogs and picks its answer by the kind of run. The second run
    // overwrites seen, so the file form's folder is checked before the chooser starts.
    zKitTest::HandlerScope handler([&](zModalRun& run) {
        seen = run;
        run.path = run.kind == zModalRun::Kind::folder ? folder : folder + "/a.vdt";
        return zModalRun::confirm;
    });
    zFileOpenForm open(nullptr, "Open", kFilters, bString(folder + "/*.vdt"));
    EXPECT_EQ(seen.folder, folder) << "shown as the same UTF-8";
    EXPECT_EQ(open.name(), folder + "/a.vdt");

    Reported reported;
    zDirSelector chooser(nullptr, "bzDirSelForm", "Choose", bString(folder));
    chooser.setCallback(&report, &reported);
    EXPECT_EQ(chooser.run(), zDirSelector::ok);
    EXPECT_EQ(seen.folder, folder);
    EXPECT_EQ(reported.folder, folder);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
}
