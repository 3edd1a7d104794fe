// On the X display: every dialog record of the table in force, built by the kit as the program
// shows it (form dialogs as forms, the file properties pages in their notebook, the wizard's
// pages in the wizard), with what the program's code puts into the controls it binds (tabs,
// table headings, fixed list entries); a screenshot of each
// (<build dir>/screenshots/dialog-ID-LANGUAGE.png) and a check that every label in it can be
// read and fits its control. One more test clicks every control of every dialog at its centre
// and checks that the control takes the click: all dialogs in one run, as every dialog is built
// in the same way.
//
// One program runs one table: the build names the test suite (PAGESMITH_DIALOGS_SUITE), the
// screenshots' language (PAGESMITH_DIALOGS_LANGUAGE) and the language module to bind before
// anything is looked up (PAGESMITH_DIALOGS_MODULE, empty for the built-in table).
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClickCheck.h"
#include "LabelCheck.h"
#include "TableDialogs.h"
#include "TablePictures.h"
#include "frameApp.h"
#include "zApp.h"
#include "zFormDialog.h"
#include "zKitTest.h"
#include "zListBox.h"
#include "zPagedDialog.h"
#include "zResource.h"
#include "zTabCtrl.h"
#include "zTable.h"

namespace {

// What the program's code puts into a record's control once it binds it.
struct Dressing {
    enum Kind { tabs, heading, listEntries, comboEntries };
    int dialog;
    int control;
    Kind kind;
    // Tabs: the strings of the tabs, in order. Otherwise the string list.
    std::vector<int> texts;
    // A heading's first column, in pixels: the second takes the table's width less this and
    // 16 pixels.
    int firstColumn = 0;
};

const Dressing kDressings[] = {
    {531, 232, Dressing::listEntries, {526}},
    {534, 241, Dressing::comboEntries, {527}},
    {545, 124, Dressing::tabs, {2089, 2090, 2092, 2093}},
    {545, 169, Dressing::heading, {521}, 200},
    {546, 124, Dressing::tabs, {2094, 2095}},
    {546, 175, Dressing::heading, {522}, 200},
    {546, 176, Dressing::heading, {523}, 200},
    {548, 185, Dressing::heading, {524}, 160},
    {553, 124, Dressing::tabs, {2089, 2090}},
    {553, 169, Dressing::heading, {525}, 200},
};

// The bound controls of one dialog; they go before the dialog does.
class Dressed {
  public:
    void dress(zWindow* dialog, int id) {
        for (const Dressing& dressing : kDressings) {
            if (dressing.dialog == id) {
                add(dialog, dressing);
            }
        }
    }

  private:
    void add(zWindow* dialog, const Dressing& dressing) {
        switch (dressing.kind) {
            case Dressing::tabs: {
                auto tabs = std::make_unique<zTabCtrl>(dialog, dressing.control);
                int tab = 0;
                for (int text : dressing.texts) {
                    tabs->addTab(++tab, zResId(text).loadStr());
                }
                controls_.push_back(std::move(tabs));
                break;
            }
            case Dressing::heading: {
                const zUserResource labels(zResId(dressing.texts.front()));
                models_.push_back(std::make_unique<zTableModel>(labels.entries(), 0));
                auto table =
                    std::make_unique<zTable>(dialog, dressing.control, models_.back().get());
                table->setColumnLabels(labels);
                table->setLabelHeight(24);
                table->setColumnWidth(1, dressing.firstColumn);
                table->setColumnWidth(2, table->columnsWidth() - dressing.firstColumn - 16);
                controls_.push_back(std::move(table));
                break;
            }
            case Dressing::listEntries:
            case Dressing::comboEntries: {
                std::unique_ptr<zListControl> list;
                if (dressing.kind == Dressing::listEntries) {
                    list = std::make_unique<zListBox>(dialog, dressing.control);
                } else {
                    list = std::make_unique<zComboBoxStatic>(dialog, dressing.control);
                }
                for (const bString& entry : zUserResource(zResId(dressing.texts.front()))) {
                    list->add(entry);
                }
                list->selection(0);
                controls_.push_back(std::move(list));
                break;
            }
        }
    }

    std::vector<std::unique_ptr<zTableModel>> models_;
    std::vector<std::unique_ptr<zWindow>> controls_;
};

// The module, and the display encoding its texts are written in, as the program's start-up
// sets them before its first window.
void bindModule() {
    zApp::setDisplayEncoding(frameDisplayEncodingFor(bString(PAGESMITH_DIALOGS_LANGUAGE)));
    const std::string module = PAGESMITH_DIALOGS_MODULE;
    if (!module.empty()) {
        ziSetResourceModule(bString(module.c_str()));
        ASSERT_EQ(std::string(ziResourceModulePath().data(), ziResourceModulePath().length()),
                  module)
            << "the language module did not bind";
    }
}

// What a test checks on a dialog once it is shown: `shown` is the window on the screen,
// `holder` the dialog or page that holds the record's controls.
using Check = std::function<void(zWindow* shown, zWindow* holder, int id)>;

// Shows `shown`, writes its screenshot and checks its labels.
void expectReadable(zWindow* shown, zWindow*, int id) {
    QWidget* window = zKitTest::widget(shown);
    ASSERT_TRUE(zKitTest::waitShown(window)) << "dialog " << id;
    const std::string name =
        "dialog-" + std::to_string(id) + "-" + std::string(PAGESMITH_DIALOGS_LANGUAGE);
    const std::string shot = zKitTest::screenshot(window, name);
    ASSERT_FALSE(shot.empty()) << name;
    EXPECT_GT(std::filesystem::file_size(shot), 2000u) << name;
    for (const std::string& fault : unreadableLabels(window)) {
        ADD_FAILURE() << "dialog " << id << ": " << fault;
    }
}

// The pages of one dialog of pages, in order, and where page `id` is among them.
class Pages {
  public:
    Pages(DialogKind kind, int id) {
        for (const TableDialog& dialog : kTableDialogs) {
            if (dialog.kind == kind) {
                if (dialog.id == id) {
                    index_ = static_cast<int>(ids_.size());
                }
                ids_.push_back(dialog.id);
            }
        }
        first_ = std::make_unique<zPageDef>(zResId(ids_.front()));
    }

    // What sizes the dialog's pages.
    zPageDef* first() const { return first_.get(); }
    int index() const { return index_; }

    // Builds every page into `dialog`, dressed as the program dresses it; gives page `id`.
    zWindow* build(zPagedDialog* dialog, Dressed& dressed) const {
        zWindow* wanted = nullptr;
        for (int id : ids_) {
            auto* definition = new zPageDef(zResId(id));
            dialog->addPage(definition);
            auto* page = new zDialogPage(dialog, definition);
            dressed.dress(page, id);
            if (id == ids_[index_]) {
                wanted = page;
            }
        }
        return wanted;
    }

  private:
    std::vector<int> ids_;
    int index_ = 0;
    std::unique_ptr<zPageDef> first_;
};

constexpr unsigned kPagedStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

void showForm(int id, const Check& check) {
    zFormDialog dialog(nullptr, zResId(id));
    Dressed dressed;
    dressed.dress(&dialog, id);
    dialog.show();
    check(&dialog, &dialog, id);
}

void showNotebookPage(int id, const Check& check) {
    const Pages pages(DialogKind::notebookPage, id);
    zNotebookDialog notebook(nullptr, pages.first(), kPagedStyle,
                             zResId(kNotebookCaption).loadStr());
    Dressed dressed;
    zWindow* page = pages.build(&notebook, dressed);
    notebook.selectPage(pages.index());
    notebook.show();
    check(&notebook, page, id);
}

void showWizardPage(int id, const Check& check) {
    const Pages pages(DialogKind::wizardPage, id);
    zWizardDialog wizard(nullptr, pages.first(), kPagedStyle, zResId(kWizardCaption).loadStr());
    Dressed dressed;
    zWindow* page = pages.build(&wizard, dressed);
    for (int step = 0; step < pages.index(); ++step) {
        wizard.next();
    }
    ASSERT_EQ(wizard.currentPageId(), id);
    wizard.show();
    check(&wizard, page, id);
}

void showDialog(const TableDialog& dialog, const Check& check) {
    bindModule();
    app->initIntPack();
    switch (dialog.kind) {
        case DialogKind::form:
            showForm(dialog.id, check);
            break;
        case DialogKind::notebookPage:
            showNotebookPage(dialog.id, check);
            break;
        case DialogKind::wizardPage:
            showWizardPage(dialog.id, check);
            break;
    }
}

// Every control that shows takes a click at its centre.
void expectClickable(zWindow* shown, zWindow* holder, int id) {
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(shown))) << "dialog " << id;
    for (const std::string& fault : unclickableControls(zKitTest::widget(holder))) {
        ADD_FAILURE() << "dialog " << id << ": " << fault;
    }
}

// Every test of the suite runs one body.
class TableShown : public testing::Test {
  public:
    explicit TableShown(std::function<void()> body) : body_(std::move(body)) {}
    void TestBody() override { body_(); }

  private:
    std::function<void()> body_;
};

void add(const std::string& name, std::function<void()> body) {
    testing::RegisterTest(PAGESMITH_DIALOGS_SUITE, name.c_str(), nullptr, nullptr, __FILE__,
                          __LINE__, [body]() -> TableShown* { return new TableShown(body); });
}

// One test for each dialog, named after it, one that clicks the controls of all of them, and
// one that writes the pictures.
const bool registered = [] {
    for (const TableDialog& dialog : kTableDialogs) {
        add("Dialog" + std::to_string(dialog.id), [dialog] { showDialog(dialog, expectReadable); });
    }
    add("EveryControlTakesItsClick", [] {
        for (const TableDialog& dialog : kTableDialogs) {
            showDialog(dialog, expectClickable);
        }
    });
    if (PAGESMITH_DIALOGS_PICTURES) {
        add("ToolbarAndTreeImages", [] {
            bindModule();
            writeTablePictures();
        });
    }
    return true;
}();

}  // namespace
