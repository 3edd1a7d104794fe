// The Output, XREFs and Macros pages of the file properties dialog on the offscreen platform,
// over the project of PropertyPagesProject.h, whose documents are MIF given directly.
#include <QLineEdit>
#include <filesystem>

#include "DFilePropertiesMacros.h"
#include "DFilePropertiesOutput.h"
#include "DFilePropertiesXREFs.h"
#include "FilePropertiesFixture.h"
#include "PropertyPagesProject.h"
#include "styles/vdtStyleSet.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zListBox.h"
#include "zTabCtrl.h"

namespace {

using T = vdtFSToken;

// Table rows and columns count from 1, so the loop runs up to and including `rows()`. Column 1 is
// read as file text and column 2 as plain text. A page on its default style reads "p1.html= ->
// Default" because the second cell itself begins with a space and an arrow; a chosen style reads
// "p1.htm=Htm".
std::vector<std::string> rowsOf(const zTable& table) {
    std::vector<std::string> shown;
    const zTableModel& model = *table.model();
    for (int row = 1; row <= model.rows(); ++row) {
        shown.push_back(std::string(model.cellFile(1, row).view()) + "=" +
                        std::string(model.cell(2, row).view()));
    }
    return shown;
}

// `first` and `last` are 1-based and both included; the range spans columns 1 and 2. The
// notification is what lets the page bring its combo in line with the new selection.
void selectRows(zTable& table, int first, int last) {
    table.setSelection(zTableRange{1, 2, first, last});
    table.notify(zNotifyEvt::selChange);
}
// `entry` counts from 0. On the Output page 0 is Unmap, 1 is Default and 2 is Htm. The entry has
// to be set before the notification, since the page applies the choice in answer to it.
void choose(zComboBoxStatic& combo, int entry) {
    combo.selection(entry);
    combo.notify(zNotifyEvt::selChange);
}
// A button 1 click on the editable cell of the row, after the kit made it active, then `text`
// typed into the editor the click opened, which stays open.
void clickAndType(TwoColumnEditTable& table, int row, const char* text) {
    const int column = table.aEditableColumn();
    // The press below is at the same point whatever the row, so the selection and active cell set
    // here are what name the cell to edit.
    table.setSelection(zTableRange{column, column, row, row});
    table.setActiveCell(column, row);
    zMouseClickEvt press(1, zPoint{1, 1}, false);
    table.mouseButtonDown(&press);
    // A failed assertion leaves only this helper; the calling test goes on with its next
    // statement.
    ASSERT_TRUE(table.aEditor()->isOpen());
    bool typed = false;
    // Only a visible line edit counts, and Qt reports one as visible only when all its parents are
    // shown. Callers therefore bring the page to the front with `selectPage` first, or nothing is
    // typed.
    for (QLineEdit* line : zKitTest::widget(&table)->findChildren<QLineEdit*>()) {
        if (line->isVisible()) {
            // `setText` replaces the whole content, so an empty `text` stands for a name the user
            // has wiped out. No Enter follows: taking over the text is left to OK.
            line->setText(QString::fromUtf8(text));
            typed = true;
        }
    }
    EXPECT_TRUE(typed) << "the page is shown";
}

// The page records of a document, as name=MapTo.
std::vector<std::string> pageRecords(const vdtFile& document) {
    // Records count from 0, unlike table rows. Only a style stored in the record appears after the
    // "=", so a page that the table shows as "p1.html= -> Default" gives "p1.html=" here.
    std::vector<std::string> records;
    const vdtExternFiles_Entry& pages = document.ExternFiles().NewFiles();
    for (int row = 0; row < pages.aRows(); ++row) {
        const vdtExternFile_Data& record = *pages.fRecordAt(row);
        records.push_back(std::string(record.aOutputFile().basename().view()) + "=" +
                          std::string(record.MapTo().view()));
    }
    return records;
}

class FilePropertiesPagesTest : public FilePropertiesTest {
  protected:
    void SetUp() override {
        FilePropertiesTest::SetUp();
        // This takes the place of the project the base class has just made in the same folder. It
        // must happen before `fOpen`, which hands the project from `disk` over to the window.
        disk = PropertyPagesProject::sfMake(folder.path());
        ASSERT_TRUE(disk->read);
    }
    // The window on the project, with the pages p1.html and p2.html present on disk.
    void fTwoPagedDocuments() {
        fOpen();
        for (const char* page : {"Output/p1.html", "Output/p2.html"}) {
            disk->touch(page);
        }
        // From here on a modified project can only be the work of the dialog.
        project().fSetModified(false);
    }
    std::string macro(int row, const char* name) {
        const vdtMacros_Entry& table = document(row).Macros().User();
        // The lookup must come before `fValue`, which gives the value of the entry just found. "-"
        // tells a missing macro from one stored with an empty text. Row 0 is the defaults row;
        // p1.mif and p2.mif are rows 1 and 2.
        return table.Hash().fLookup(name) ? std::string(table.Hash().fValue().view()) : "-";
    }
};

}  // namespace

TEST_F(FilePropertiesPagesTest, AStyleChosenForAPageGivesItsExtensionAndOkRenamesTheRecord) {
    fTwoPagedDocuments();
    ASSERT_TRUE(fProperties({"p1.mif"}, [](DFileProperties& dialog, zModalRun&) {
        DFilePropertiesOutput& page = *dialog.aOutput();
        EXPECT_TRUE(page.aShowsPages());
        EXPECT_EQ(rowsOf(*page.aPageTable()), std::vector<std::string>{"p1.html= -> Default"});
        EXPECT_EQ(entries(*page.aPageCombo()),
                  (std::vector<std::string>{"Unmap", "Default", "Htm"}));
        // The model takes the column first, then the row: the style in column 2 is locked and the
        // file name in column 1 can be typed over.
        EXPECT_TRUE(page.aPageTable()->model()->isReadOnly(2, 1));
        EXPECT_FALSE(page.aPageTable()->model()->isReadOnly(1, 1));
        EXPECT_FALSE(page.aPageTable()->rowResizing());
        EXPECT_TRUE(page.aGraphicTable()->rowResizing());
        // A default matches no entry: the combo stays as it was.
        selectRows(*page.aPageTable(), 1, 1);
        EXPECT_EQ(page.aPageCombo()->selection(), -1);
        choose(*page.aPageCombo(), 2);
        // The new extension is so far only in the table. The record and the file on disk are
        // checked after OK.
        EXPECT_EQ(rowsOf(*page.aPageTable()), std::vector<std::string>{"p1.htm=Htm"});
        // Selected again, the row now has a style of its own, which matches entry 2, where the
        // default before matched none.
        selectRows(*page.aPageTable(), 1, 1);
        EXPECT_EQ(page.aPageCombo()->selection(), 2);
        return "OK";
    }));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(project().aModified());
    EXPECT_EQ(pageRecords(document(1)), std::vector<std::string>{"p1.htm=Htm"});
    EXPECT_FALSE(std::filesystem::exists(disk->path("Output/p1.html")));
    EXPECT_TRUE(std::filesystem::exists(disk->path("Output/p2.html")));
    EXPECT_EQ(pageRecords(document(2)), std::vector<std::string>{"p2.html="});
}

// Each case works on p1.mif's only page and ends with OK: what the table shows before OK and
// the record afterwards.
TEST_F(FilePropertiesPagesTest, EditsAndChoicesOfTheOutputPageAtOk) {
    // `changed` answers three questions at once in the loop below: whether the dialog reports a
    // change, whether the project is modified, and whether p1.html has gone from the disk.
    const struct {
        const char* name;
        std::function<void(DFilePropertiesOutput&)> work;
        std::string shown;
        std::string record;
        bool changed;
    } cases[] = {
        {"unmap a page of its default style",
         [](DFilePropertiesOutput& page) {
             // The page has no style of its own yet, so Unmap leaves it as it was and OK must not
             // count it as a change.
             selectRows(*page.aPageTable(), 1, 1);
             choose(*page.aPageCombo(), 0);
         },
         "p1.html= -> Default", "p1.html=", false},
        {"a name typed, the editor left open",
         [](DFilePropertiesOutput& page) { clickAndType(*page.aPageTable(), 1, "intro.html"); },
         "p1.html= -> Default", "intro.html=", true},
        {"a name emptied",
         [](DFilePropertiesOutput& page) { clickAndType(*page.aPageTable(), 1, ""); },
         "p1.html= -> Default", "p1.html=", false},
        {"the tabs switched and back after a choice",
         [](DFilePropertiesOutput& page) {
             selectRows(*page.aPageTable(), 1, 1);
             choose(*page.aPageCombo(), 2);
             // The table must still hold the choice after the other tab has been shown, which is
             // why the expected row is "p1.htm=Htm" and not the default.
             page.aTabs()->selectTab(DFilePropertiesOutput::graphicsTab);
             page.aTabs()->notify(zNotifyEvt::selChange);
             EXPECT_FALSE(page.aShowsPages());
             // No graphics: a choice changes nothing.
             choose(*page.aGraphicCombo(), 1);
             EXPECT_EQ(page.aGraphicTable()->model()->rows(), 0);
             page.aTabs()->selectTab(DFilePropertiesOutput::pagesTab);
             page.aTabs()->notify(zNotifyEvt::selChange);
         },
         "p1.htm=Htm", "p1.htm=Htm", true},
        {"a style chosen, then the name typed",
         [](DFilePropertiesOutput& page) {
             // The style comes first and renames the row to p1.htm; the typed name then replaces
             // that name while the style stays, giving "first.htm=Htm".
             selectRows(*page.aPageTable(), 1, 1);
             choose(*page.aPageCombo(), 2);
             clickAndType(*page.aPageTable(), 1, "first.htm");
         },
         "p1.htm=Htm", "first.htm=Htm", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a project of its own: the last one was given to a window that is now
        // closed, and its p1.html may have been renamed.
        disk = PropertyPagesProject::sfMake(folder.path());
        fTwoPagedDocuments();
        ASSERT_TRUE(fProperties({"p1.mif"}, [&](DFileProperties& dialog, zModalRun&) {
            dialog.selectPage(1);
            c.work(*dialog.aOutput());
            // Read before OK, with any editor still open. A typed name is not in the table yet, so
            // "intro.html" still shows as p1.html and appears only in the record.
            EXPECT_EQ(rowsOf(*dialog.aOutput()->aPageTable()), std::vector<std::string>{c.shown});
            return "OK";
        }));
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(project().aModified(), c.changed);
        EXPECT_EQ(pageRecords(document(1)), std::vector<std::string>{c.record});
        EXPECT_EQ(std::filesystem::exists(disk->path("Output/p1.html")), !c.changed);
        // Marked unmodified so that closing has no unsaved edits to deal with. The pointer is
        // cleared because the window is done with; `fOpen` sets it for the next case.
        project().fSetModified(false);
        EXPECT_TRUE(window->close());
        window = nullptr;
    }
}

TEST_F(FilePropertiesPagesTest, TheProjectsOutputPageListsEveryDocumentsFilesInOrder) {
    fTwoPagedDocuments();
    ASSERT_TRUE(fProperties({}, [](DFileProperties& dialog, zModalRun&) {
        DFilePropertiesOutput& page = *dialog.aOutput();
        EXPECT_EQ(rowsOf(*page.aPageTable()),
                  (std::vector<std::string>{"p1.html= -> Default", "p2.html= -> Default"}));
        // Both rows become .htm with style Htm, then row 1 alone is unmapped and gets its .html
        // name back. At OK it equals its record again, so p1.html stays on disk while p2.html is
        // renamed.
        selectRows(*page.aPageTable(), 1, 2);
        choose(*page.aPageCombo(), 2);
        selectRows(*page.aPageTable(), 1, 1);
        choose(*page.aPageCombo(), 0);
        // Unmap gives the default style of the file at that place of the project's list.
        EXPECT_EQ(rowsOf(*page.aPageTable()),
                  (std::vector<std::string>{"p1.html= -> Default", "p2.htm=Htm"}));
        return "OK";
    }));
    EXPECT_TRUE(changed);
    EXPECT_EQ(pageRecords(document(1)), std::vector<std::string>{"p1.html="});
    EXPECT_EQ(pageRecords(document(2)), std::vector<std::string>{"p2.htm=Htm"});
    EXPECT_TRUE(std::filesystem::exists(disk->path("Output/p1.html")));
    EXPECT_FALSE(std::filesystem::exists(disk->path("Output/p2.html")));
}

class FilePropertiesXREFsTest : public FilePropertiesPagesTest {
  protected:
    // "-" means that the row lacks the format. As with macros, the lookup has to precede `fValue`.
    std::string format(int row, const char* name) {
        const vdtOrderedHash& formats = document(row).aXRefFormats();
        return formats.fLookup(name) ? std::string(formats.fValue().view()) : "-";
    }
};

TEST_F(FilePropertiesXREFsTest, TheProjectListsEachFormatOnceAndAnEditReachesOnlyItsHolders) {
    fOpen();
    // Clears the flags left by opening, so that the conversion flags checked at the end come from
    // the dialog.
    fSettle();
    ASSERT_TRUE(fProperties({}, [](DFileProperties& dialog, zModalRun&) {
        dialog.selectPage(2);
        DFilePropertiesXREFs& page = *dialog.aXREFs();
        // Page is held by several rows but listed once, with the text of the first holder, row 0.
        // See comes from p1.mif and Fig from p2.mif.
        EXPECT_EQ(rowsOf(*page.aTable()),
                  (std::vector<std::string>{"Page=row0 page", "See=p1 see", "Fig=p2 fig"}));
        EXPECT_TRUE(page.aTable()->model()->isReadOnly(1, 2));
        EXPECT_EQ(page.aTable()->columnWidth(1), 160);
        // Column 2 gets what remains after the 160 of column 1 and a further 16: with 500 to share
        // it is 324 wide.
        EXPECT_EQ(page.aTable()->columnWidth(2), page.aTable()->columnsWidth() - 176);
        clickAndType(*page.aTable(), 2, "See %s");
        return "OK";
    }));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(project().aModified());
    // The defaults row takes the edited format even though it had no See of its own, unlike p2.mif
    // below.
    EXPECT_EQ(format(0, "See"), "See %s");
    EXPECT_EQ(format(1, "See"), "See %s");
    EXPECT_EQ(format(2, "See"), "-") << "a document that lacks the format does not gain it";
    EXPECT_EQ(format(2, "Fig"), "p2 fig");
    // Both documents are due for conversion, p2.mif included, although its own formats did not
    // change.
    for (int row = 1; row < 3; ++row) {
        EXPECT_TRUE(document(row).aNeedsConvertScan()) << row;
    }
}

TEST_F(FilePropertiesXREFsTest, ADocumentsEditStaysInTheDocument) {
    fOpen();
    ASSERT_TRUE(fProperties({"p1.mif"}, [](DFileProperties& dialog, zModalRun&) {
        dialog.selectPage(2);
        DFilePropertiesXREFs& page = *dialog.aXREFs();
        EXPECT_EQ(rowsOf(*page.aTable()), (std::vector<std::string>{"Page=p1 page", "See=p1 see"}));
        // Column 1 is no place to type: the click opens nothing.
        page.aTable()->setActiveCell(1, 1);
        zMouseClickEvt press(1, zPoint{1, 1}, false);
        page.aTable()->mouseButtonDown(&press);
        EXPECT_FALSE(page.aTable()->aEditor()->isOpen());
        clickAndType(*page.aTable(), 2, "See page %p");
        return "OK";
    }));
    EXPECT_TRUE(changed);
    EXPECT_EQ(format(1, "See"), "See page %p");
    EXPECT_EQ(format(1, "Page"), "p1 page");
    // A document's edit leaves the defaults row alone: it neither gains See nor loses its own text
    // for Page.
    EXPECT_EQ(format(0, "See"), "-");
    EXPECT_EQ(format(0, "Page"), "row0 page");
}

TEST_F(FilePropertiesXREFsTest, OkWithoutAnEditWritesNothing) {
    fOpen();
    ASSERT_TRUE(fProperties({}, [](DFileProperties& dialog, zModalRun&) {
        // The same text typed again is no change.
        dialog.selectPage(2);
        clickAndType(*dialog.aXREFs()->aTable(), 1, "row0 page");
        return "OK";
    }));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(project().aModified());
    // The project's page showed row 0's text for Page. Had OK written it out, p1.mif would now
    // hold "row0 page" in place of its own.
    EXPECT_EQ(format(1, "Page"), "p1 page");
}

class FilePropertiesMacrosTest : public FilePropertiesPagesTest {
  protected:
    // The current macro as the page shows it: name, text, enabled, checked.
    static std::string shown(DFilePropertiesMacros& page) {
        // Needs a macro to be selected. "Banner=old" with nothing after it means a greyed text and
        // a clear box; an override ends in " enabled checked".
        const int chosen = page.aNames()->selection();
        return std::string(page.aNames()->textAt(chosen).view()) + "=" +
               std::string(page.aValue()->text().view()) +
               (page.aValue()->isEnabled() ? " enabled" : "") +
               (page.aOverride()->check() != 0 ? " checked" : "");
    }
    static void clickOverride(DFilePropertiesMacros& page) {
        // The box is flipped before the notification, as a real click does, so the page finds the
        // new state when it is told.
        page.aOverride()->check(page.aOverride()->check() == 0);
        page.aOverride()->notify(zNotifyEvt::clicked);
    }
    static void chooseMacro(DFilePropertiesMacros& page, int index) {
        page.aNames()->selection(index);
        page.aNames()->notify(zNotifyEvt::selChange);
    }
};

TEST_F(FilePropertiesMacrosTest, OverridesAreShownTakenAndGivenBack) {
    fOpen();
    ASSERT_TRUE(fProperties({"p1.mif"}, [](DFileProperties& dialog, zModalRun&) {
        DFilePropertiesMacros& page = *dialog.aMacros();
        EXPECT_EQ(entries(*page.aNames()), (std::vector<std::string>{"Banner", "Footer"}));
        EXPECT_EQ(shown(page), "Banner=old");
        clickOverride(page);
        // Checking the box drops the shown "old" and offers the template's text as the start of
        // the override.
        EXPECT_EQ(shown(page), "Banner=Template banner enabled checked");
        page.aValue()->setText("mine");
        // Choosing another macro stores the text typed for this one first.
        chooseMacro(page, 1);
        EXPECT_EQ(shown(page), "Footer=mine foot enabled checked");
        // The typed text is already in the page's working macros while the dialog is still open;
        // the document itself is checked after OK.
        EXPECT_EQ(std::string(page.aWorking().User().Hash().fLookup("Banner")
                                  ? page.aWorking().User().Hash().fValue().view()
                                  : ""),
                  "mine");
        clickOverride(page);
        EXPECT_EQ(shown(page), "Footer=Template footer");
        return "OK";
    }));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(project().aModified());
    EXPECT_EQ(macro(1, "Banner"), "mine");
    // A value that is not an override is stored with a closing NUL, which the page does not show:
    // 15 characters and the NUL make 16. The length must be given, since a plain literal would
    // stop at the NUL. An override such as "mine" has none.
    EXPECT_EQ(macro(1, "Footer"), std::string("Template footer\0", 16));
    EXPECT_EQ(macro(2, "Banner"), std::string("Template banner\0", 16));
    EXPECT_EQ(macro(0, "Banner"), std::string("Template banner\0", 16));
}

TEST_F(FilePropertiesMacrosTest, OkWithoutAChangeOrWithTheBoxClearStoresNothing) {
    fOpen();
    ASSERT_TRUE(fProperties({"p1.mif"}, [](DFileProperties& dialog, zModalRun&) {
        // A greyed value is the template's: what the box shows is not stored.
        dialog.aMacros()->aValue()->setText("typed while greyed");
        return "OK";
    }));
    EXPECT_FALSE(changed);
    // Three letters and the NUL: the value is still marked as no override, and the text put in the
    // greyed box is lost.
    EXPECT_EQ(macro(1, "Banner"), std::string("old\0", 4));
}

TEST_F(FilePropertiesMacrosTest, TheProjectsChangeReachesEveryDocumentAndIsAddedWhereMissing) {
    fOpen();
    // p2.mif has lost Footer.
    vdtMacros_Entry& second = document(2).Macros().User();
    second.fDeleteData(second.fRowOf("Footer"));
    // Makes sure Footer is really missing, or the check on row 2 would not show that it was added.
    ASSERT_EQ(macro(2, "Footer"), "-");
    ASSERT_TRUE(fProperties({}, [](DFileProperties& dialog, zModalRun&) {
        DFilePropertiesMacros& page = *dialog.aMacros();
        chooseMacro(page, 1);
        // The text has to be set after this click, because checking the box fills in the
        // template's text and would overwrite it.
        clickOverride(page);
        page.aValue()->setText("shared\nfooter");
        return "OK";
    }));
    EXPECT_TRUE(changed);
    // Row 0, the defaults, is included. p1.mif loses its own override "mine foot" to the shared
    // text, and the line break is kept as typed.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(macro(row, "Footer"), "shared\nfooter") << row;
    }
    EXPECT_EQ(macro(1, "Banner"), std::string("old\0", 4)) << "an unchanged macro stays";
}

TEST_F(FilePropertiesMacrosTest, ADocumentWithoutMacrosShowsNothingToEdit) {
    // A plain styled project replaces the one from `SetUp`, whose documents all come with macros.
    disk = std::make_unique<StyledProjectOnDisk>(folder.path());
    disk->addMif("p1.mif", {"Body"});
    fOpen();
    ASSERT_TRUE(fProperties({"p1.mif"}, [](DFileProperties& dialog, zModalRun&) {
        DFilePropertiesMacros& page = *dialog.aMacros();
        EXPECT_EQ(page.aNames()->count(), 0);
        EXPECT_FALSE(page.aValue()->isEnabled());
        // A click that arrives with no macro selected must be ignored and must not count as a
        // change.
        page.aOverride()->notify(zNotifyEvt::clicked);
        return "OK";
    }));
    EXPECT_FALSE(changed);
}
