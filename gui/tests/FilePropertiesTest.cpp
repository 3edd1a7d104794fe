// The file properties dialog on the offscreen platform, over projects whose documents are MIF
// given directly, scanned by the engine without FrameMaker: the Properties command's scans and
// the node types it refuses, the dialog's pages and OK, the Mappings page's rows, defaults and
// combos and how the page takes the mouse, the commit scopes over two documents, the check box's
// state across dialogs, and the General page.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "DFilePropertiesGeneral.h"
#include "DFilePropertiesMappings.h"
#include "FilePropertiesFixture.h"
#include "resourceIds.h"
#include "zButton.h"
#include "zListBox.h"
#include "zStaticText.h"
#include "zTabCtrl.h"

namespace {

using T = vdtFSToken;

// The mapped value of a name in a category of a document; "-" when the name is not there.
std::string mapped(const vdtFile& document, T::Tokens category, const char* name) {
    const vdtMappings_Entry& table = *document.Mappings().fEntry(T(category));
    if (table.fRowOf(name) < 0) {
        return "-";
    }
    return table.Hash().fLookup(name) ? std::string(table.Hash().fValue().view()) : "";
}

// The cells of the Mappings page's table, column 1 and 2 joined by "=".
std::vector<std::string> rows(const DFilePropertiesMappings& page) {
    std::vector<std::string> shown;
    const zTableModel& model = *page.aTable()->model();
    for (int row = 1; row <= model.rows(); ++row) {
        shown.push_back(std::string(model.cell(1, row).view()) + "=" +
                        std::string(model.cell(2, row).view()));
    }
    return shown;
}

// What a user does on the page: each changes what the user sees and sends the notification a
// click sends.
void selectRows(DFilePropertiesMappings& page, int first, int last) {
    page.aTable()->setSelection(zTableRange{1, 2, first, last});
    page.aTable()->notify(zNotifyEvt::selChange);
}
void choose(DFilePropertiesMappings& page, int entry) {
    page.aCombo()->selection(entry);
    page.aCombo()->notify(zNotifyEvt::selChange);
}
void showTab(DFilePropertiesMappings& page, int tab) {
    page.aTabs()->selectTab(tab);
    page.aTabs()->notify(zNotifyEvt::selChange);
}
void clickGlobal(DFilePropertiesMappings& page) {
    page.aGlobal()->check(page.aGlobal()->check() == 0);
    page.aGlobal()->notify(zNotifyEvt::clicked);
}

}  // namespace

TEST_F(FilePropertiesTest, ShowsFivePagesAndOkWithoutEditsChangesNothing) {
    fTwoDocuments();
    fOpen();
    fMarkTree();
    ASSERT_TRUE(fProperties({}, [](DFileProperties& dialog, zModalRun& run) {
        auto* tabs = zKitTest::widget(run)->findChild<QTabWidget*>();
        EXPECT_NE(tabs, nullptr);
        std::vector<std::string> labels;
        for (int tab = 0; tabs != nullptr && tab < tabs->count(); ++tab) {
            labels.push_back(tabs->tabText(tab).toStdString());
        }
        EXPECT_EQ(labels,
                  (std::vector<std::string>{"Mappings", "Output", "XREFs", "Macros", "General"}));
        EXPECT_EQ(dialog.text(), "File Properties");
        return "OK";
    }));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(project().aModified());
    EXPECT_FALSE(fTreeRebuilt());
    // The scans ran: every document has its mappings from its MIF.
    EXPECT_EQ(mapped(document(1), T::eParagraphs, "Note"), "");
    EXPECT_EQ(mapped(document(2), T::eParagraphs, "Note"), "-");
    EXPECT_TRUE(messages.empty());
}

TEST_F(FilePropertiesTest, TheProjectMenusPropertiesRunsTheTreesCommand) {
    fTwoDocuments();
    fOpen();
    FileTreeCtrl& tree = *window->aTree();
    tree.select(tree.topLevelItems()[0]->children()[1]);
    std::string general;
    const zKitTest::HandlerScope scope([&](zModalRun& run) {
        if (auto* dialog = dynamic_cast<DFileProperties*>(run.window)) {
            general = dialog->aGeneral()->aNameText()->fileText().view();
        }
        return zModalRun::closeRequest;
    });
    mainWindow()->sendCommand(resid::kCmdProjectProperties);
    EXPECT_EQ(general, disk->path("b.mif"));
}

TEST_F(FilePropertiesTest, OpensOnlyForTheProjectAndItsDocuments) {
    fTwoDocuments();
    disk->touch("Support/index.HTML");
    // Not MIF: its scan fails and the engine says why.
    disk->touch("bad.mif", "not a document\n");
    disk->project().fAddNormalDocumentToEnd(disk->file("bad.mif"));
    fOpen();
    const auto never = [](DFileProperties&, zModalRun&) {
        ADD_FAILURE() << "a dialog opened";
        return "Cancel";
    };
    FileTreeCtrl& tree = *window->aTree();
    tree.select(tree.topLevelItems()[1]->children()[0]);
    tree.cmdProperties(nullptr);
    EXPECT_TRUE(messages.empty());

    EXPECT_FALSE(fProperties({"bad.mif"}, never));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].empty());
    messages.clear();
    EXPECT_FALSE(fProperties({}, never)) << "the project's scans stop at the failing document";
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(FilePropertiesTest, MappingsShowDefaultsAndOfferStylesOrCharacterMapSets) {
    fTwoDocuments();
    fOpen();
    ASSERT_TRUE(fProperties({"a.mif"}, [](DFileProperties& dialog, zModalRun&) {
        DFilePropertiesMappings& page = *dialog.aMappings();
        EXPECT_EQ(page.aCategory(), T::eParagraphs);
        // Body has a style of its name; Note falls to the first paragraph style.
        EXPECT_EQ(rows(page), (std::vector<std::string>{"Body= -> Body", "Heading= -> Heading",
                                                        "Note= -> Body"}));
        EXPECT_EQ(entries(*page.aCombo()), (std::vector<std::string>{"Unmap", "Body", "Heading"}));
        EXPECT_EQ(page.aCombo()->selection(), -1);
        EXPECT_EQ(page.aGlobal()->check(), 0);
        EXPECT_TRUE(page.aGlobal()->isEnabled());
        EXPECT_EQ(page.aTable()->columnWidth(1), 200);
        EXPECT_EQ(page.aTable()->columnWidth(2), page.aTable()->columnsWidth() - 216);
        EXPECT_TRUE(page.aTable()->model()->isReadOnly(2, 3));

        showTab(page, 5);
        EXPECT_EQ(page.aCategory(), T::eFonts);
        // A paragraph without a font of its own is in the default family.
        EXPECT_EQ(rows(page),
                  (std::vector<std::string>{"Courier= -> Western", "Times= -> Western"}));
        EXPECT_EQ(entries(*page.aCombo()),
                  (std::vector<std::string>{"Unmap", "Western", "Symbols"}));
        selectRows(page, 1, 1);
        choose(page, 2);
        EXPECT_EQ(rows(page), (std::vector<std::string>{"Courier=Symbols", "Times= -> Western"}));

        // Choosing maps, Unmap falls back to the default, and a row's mapping selects its entry.
        showTab(page, 1);
        selectRows(page, 2, 3);
        choose(page, 2);
        EXPECT_EQ(rows(page),
                  (std::vector<std::string>{"Body= -> Body", "Heading=Heading", "Note=Heading"}));
        selectRows(page, 3, 3);
        choose(page, 0);
        EXPECT_EQ(rows(page)[2], "Note= -> Body");
        selectRows(page, 2, 2);
        EXPECT_EQ(page.aCombo()->selection(), 2);
        selectRows(page, 3, 3);
        EXPECT_EQ(page.aCombo()->selection(), 0);
        return "Cancel";
    }));
    EXPECT_FALSE(changed);
    EXPECT_EQ(mapped(document(1), T::eParagraphs, "Heading"), "") << "Cancel writes nothing";
}

// The page worked with the mouse, as a user works it: shown and idle, it paints no more; a
// clicked row stays selected; the style combo opens on a click, and the style clicked in its
// list reaches the selected rows only.
TEST_F(FilePropertiesTest, TheMappingsPageTakesClicksAndRestsWhenIdle) {
    fTwoDocuments();
    fOpen();
    ASSERT_TRUE(fProperties({"a.mif"}, [](DFileProperties& dialog, zModalRun& run) {
        DFilePropertiesMappings& page = *dialog.aMappings();
        QWidget* window = zKitTest::widget(run);
        EXPECT_TRUE(zKitTest::waitShown(window));
        QTest::qWait(100);
        zKitTest::PaintCounter counter;
        zKitTest::widget(&page)->installEventFilter(&counter);
        QTest::qWait(300);
        zKitTest::widget(&page)->removeEventFilter(&counter);
        EXPECT_LE(counter.paints, 2) << "painted while idle";

        auto* table = qobject_cast<QTableView*>(zKitTest::widget(page.aTable()));
        auto* combo = qobject_cast<QComboBox*>(zKitTest::widget(page.aCombo()));
        if (table == nullptr || combo == nullptr) {
            ADD_FAILURE() << "no table view or combo box";
            return "Cancel";
        }
        const auto clickCell = [&](int row) {
            const QRect cell = table->visualRect(table->model()->index(row - 1, 0));
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              table->viewport()->mapTo(window, cell.center()));
            QTest::qWait(50);
        };
        clickCell(2);
        EXPECT_EQ(page.aTable()->selection().firstRow, 2);
        QTest::qWait(200);
        EXPECT_EQ(page.aTable()->selection().firstRow, 2) << "the selection stays";
        EXPECT_EQ(page.aTable()->selection().lastRow, 2);

        zKitTest::clickThroughWindowSystem(combo);
        EXPECT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }))
            << "the list opens";
        // "Unmap", "Body", "Heading": the click on Body chooses it. The list takes no release
        // as a choice within a double click's time of opening.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QAbstractItemView* list = combo->view();
        const QRect body = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, body.center());
        EXPECT_TRUE(QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }));
        EXPECT_EQ(rows(page),
                  (std::vector<std::string>{"Body= -> Body", "Heading=Body", "Note= -> Body"}));
        EXPECT_EQ(page.aTable()->selection().firstRow, 2);
        return "OK";
    }));
    EXPECT_TRUE(changed);
    EXPECT_EQ(mapped(document(1), T::eParagraphs, "Heading"), "Body");
    EXPECT_EQ(mapped(document(1), T::eParagraphs, "Note"), "");
}

// The commit scopes over two documents: a.mif has Body, Heading and Note; b.mif Body and
// Heading; the defaults row learnt every name from the scans. Rows 2 to 3 of a.mif's page (or
// row 2, Heading, of the project's) are mapped to Body.
TEST_F(FilePropertiesTest, OkCommitsForTheDocumentTheProjectOrEveryDocument) {
    const struct {
        const char* name;
        std::vector<const char*> node;
        bool global;
        int first;
        int last;
        // The mapping of Heading and Note afterwards in rows 0, 1 and 2.
        std::vector<std::string> heading;
        std::vector<std::string> note;
    } cases[] = {
        {"document", {"a.mif"}, false, 2, 3, {"", "Body", ""}, {"", "Body", "-"}},
        {"every document", {"a.mif"}, true, 2, 3, {"Body", "Body", "Body"}, {"Body", "Body", "-"}},
        {"a group of the document",
         {"a.mif", "Pages"},
         false,
         2,
         3,
         {"", "Body", ""},
         {"", "Body", "-"}},
        {"project", {}, false, 2, 2, {"Body", "Body", "Body"}, {"", "", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DFilePropertiesMappings::smbDefaultApplyGlobally = false;
        disk = std::make_unique<StyledProjectOnDisk>(folder.path());
        fTwoDocuments();
        if (c.node.size() > 1) {
            disk->addPage(1, "a1.html", true);
        }
        fOpen();
        fSettle();
        fMarkTree();
        ASSERT_TRUE(fProperties(c.node, [&](DFileProperties& dialog, zModalRun&) {
            DFilePropertiesMappings& page = *dialog.aMappings();
            EXPECT_EQ(page.aGlobal()->isEnabled(), !c.node.empty());
            if (c.global) {
                clickGlobal(page);
            }
            selectRows(page, c.first, c.last);
            choose(page, 1);
            return "OK";
        }));
        EXPECT_TRUE(changed);
        EXPECT_TRUE(project().aModified());
        EXPECT_TRUE(fTreeRebuilt());
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(mapped(document(row), T::eParagraphs, "Heading"), c.heading[row]) << row;
            EXPECT_EQ(mapped(document(row), T::eParagraphs, "Note"), c.note[row]) << row;
            EXPECT_EQ(mapped(document(row), T::eParagraphs, "Body"), "")
                << "an unchanged name stays as it was, row " << row;
        }
        // The rebuild rescanned and synchronised; what remains is the need to convert.
        for (int row = 1; row < 3; ++row) {
            EXPECT_TRUE(document(row).aNeedsConvertScan()) << row;
        }
        project().fSetModified(false);
        EXPECT_TRUE(window->close());
        window = nullptr;
    }
}

TEST_F(FilePropertiesTest, AChoiceWithoutASelectedRowChangesNoMappingButMarksEveryDocument) {
    fTwoDocuments();
    fOpen();
    fSettle();
    ASSERT_TRUE(fProperties({}, [](DFileProperties& dialog, zModalRun&) {
        EXPECT_FALSE(dialog.aMappings()->aGlobal()->isEnabled());
        // A selection past the rows selects none of them.
        selectRows(*dialog.aMappings(), 5, 9);
        choose(*dialog.aMappings(), 1);
        return "OK";
    }));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(project().aModified());
    EXPECT_EQ(mapped(document(1), T::eParagraphs, "Heading"), "");
    EXPECT_EQ(mapped(document(2), T::eParagraphs, "Body"), "");
}

TEST_F(FilePropertiesTest, TheCheckBoxStartsAsTheLastPageLeftIt) {
    fTwoDocuments();
    fOpen();
    std::vector<int> seen;
    for (const char* end : {"Cancel", "OK", "Cancel"}) {
        ASSERT_TRUE(fProperties({"b.mif"}, [&](DFileProperties& dialog, zModalRun&) {
            seen.push_back(dialog.aMappings()->aGlobal()->check());
            clickGlobal(*dialog.aMappings());
            return end;
        }));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0}));
    EXPECT_FALSE(changed) << "the box alone changes nothing";
    // The project's page shows the box greyed in the state left.
    ASSERT_TRUE(fProperties({}, [](DFileProperties& dialog, zModalRun&) {
        EXPECT_EQ(dialog.aMappings()->aGlobal()->check(), 1);
        return "Cancel";
    }));
}

TEST_F(FilePropertiesTest, TheGeneralPageShowsTheStoredFileValues) {
    fTwoDocuments();
    // The scan records the page of a long-named document under its 8.3 name as well as its
    // regular one.
    disk->addMif("introduction.mif", {"Body"});
    disk->project().fChangeFileNamingConvention(true);
    fOpen();
    const vdtExternFile_Data& page = *document(3).ExternFiles().NewFiles().fRecordAt(0);
    ASSERT_NE(page.DOSFileInfo().aAbsPath(), page.RegFileInfo().aAbsPath());
    const std::string shortName(page.DOSFileInfo().basename().view());
    const struct {
        std::vector<const char*> node;
        std::string name;
        const char* type;
        // The size, when the file value holds one; the time is then known too.
        std::string size;
    } cases[] = {
        // Never saved: the project's file value holds no size and no time.
        {{}, disk->path("guide.vdt"), "Velmora Publisher Project", ""},
        {{"a.mif"},
         disk->path("a.mif"),
         "FrameMaker Document",
         std::to_string(std::filesystem::file_size(disk->path("a.mif")))},
        {{"a.mif", "Pages"}, disk->path("a.mif"), "FrameMaker Document", "-"},
        // Not generated yet.
        {{"introduction.mif", "Pages", shortName.c_str()},
         std::string(page.DOSFileInfo().aAbsPath().view()),
         "Generated Page",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(fProperties(c.node, [&](DFileProperties& dialog, zModalRun&) {
            const DFilePropertiesGeneral& general = *dialog.aGeneral();
            EXPECT_EQ(general.aNameText()->fileText(), c.name);
            EXPECT_EQ(general.aTypeText()->text(), c.type);
            if (c.size != "-") {
                EXPECT_EQ(general.aSizeText()->text(), c.size.empty() ? "0" : c.size);
            }
            EXPECT_EQ(general.aTimeIsFileText(), !c.size.empty());
            if (c.size.empty()) {
                EXPECT_EQ(general.aTimeText()->text(), "Unknown");
            }
            return "OK";
        }));
    }
}
