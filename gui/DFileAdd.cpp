/*
 * Lets the user choose files to add to a project and works out where documents go among the
 * existing ones. Filling the dialog turns the tree's selection into a checked radio button and a
 * selected list row. Both Browse buttons share one routine that replaces the chosen files, and OK
 * turns the list row and the place combo into a project row. The caller reads the files, the kind
 * and that row after the dialog ends.
 */
#include "DFileAdd.h"

#include "FileTreeCtrl.h"
#include "WMain.h"
#include "WProject.h"
#include "bzFileForms.h"
#include "project/vdtFileSet.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zListBox.h"
#include "zPicture.h"
#include "zRadioController.h"
#include "zResource.h"

namespace {

constexpr const char* kGraphicPattern = "*.gif;*.jpg;*.png";

// Each file's base name in double quotes, followed by a blank.
bString quotedNames(const bSlistbFile& files) {
    // Two files a.fm and b.fm give "a.fm" "b.fm" with a blank after the last one too; no files
    // give an empty string.
    bString shown;
    for (std::size_t i = 0; i < files.entries(); ++i) {
        shown = shown + "\"" + files.fFileAt(i).basename() + "\" ";
    }
    return shown;
}

}  // namespace

DFileAdd::DFileAdd(zWindow* parent, const zResId& id) : zFormDialog(parent, id) {
    setIcon(zIcon(zResId(iconId)));
    // The controller gets the address of choice_, which is declared before radio_ and is therefore
    // destroyed after it.
    radio_ = std::make_unique<zRadioController>(
        this, std::initializer_list<int>{supportRadio, documentRadio}, &choice_);
    supportEdit_ = new zEditLine(this, supportEdit);
    documentEdit_ = new zEditLine(this, documentEdit);
    auto* browseSupport = new zPushButton(this, supportBrowse);
    browseSupport->setNotifyClicked(this, &DFileAdd::clickedSupportBrowse);
    auto* browseDocument = new zPushButton(this, documentBrowse);
    browseDocument->setNotifyClicked(this, &DFileAdd::clickedDocumentBrowse);
    combo_ = new zComboBoxStatic(this, placeCombo);
    list_ = new zListBox(this, documentList);
    auto* ok = new zPushButton(this, 1);
    ok->setNotifyClicked(this, &DFileAdd::clickedOK);
    bindHelp(this, &DFileAdd::clickedHelp);

    const zResStrBlock places{zResId(placeList)};
    for (std::size_t i = 0; i < places.entries(); ++i) {
        combo_->add(places[i]);
    }
    combo_->selection(afterRow);
    fFill();
    show();
}

DFileAdd::~DFileAdd() = default;

void DFileAdd::fFill() {
    const WMain* main = mainWindow();
    const WProject* window = main != nullptr ? main->fActiveProject() : nullptr;
    if (window == nullptr) {
        // Without an active project the list stays empty, and OK on the documents choice then
        // yields row 1.
        radio_->check(documentRadio);
        return;
    }
    const vdtFileSet& project = window->aProject();
    // Project rows count from 1 and list rows from 0, so project row 3 becomes list row 2. The
    // loop keeps the project's order, on which the conversions in this method and in clickedOK
    // rely.
    for (int row = 1; row < project.Files().aRows(); ++row) {
        list_->addFile(project.Files().Data().fAt(row).FileInfo().basename());
    }
    const FileTreeItem* selected =
        window->aTree() != nullptr ? window->aTree()->aSelectedItem() : nullptr;
    const bool support = selected != nullptr &&
                         (selected->aType() == eSupportFolder || selected->aType() == eSupportFile);
    radio_->check(support ? supportRadio : documentRadio);
    // A node of a document (the document, its groups, pages and graphics) selects its row.
    const bool ofDocument =
        selected != nullptr && selected->aType() >= eDocument && selected->aType() <= eGraphic;
    const int row = ofDocument ? static_cast<int>(selected->aRow()) - 1 : 0;
    // A row outside the list falls back to the first one, as does a selection that belongs to no
    // document, for which row is already 0.
    list_->selection(row >= 0 && row < list_->count() ? row : 0);
}

bool DFileAdd::fAddsDocuments() const {
    return radio_->checked() == documentRadio;
}

int DFileAdd::clickedSupportBrowse(zNotifyEvt*) {
    const bString graphics = zResId(graphicFilesLabel).loadStr();
    const bString text = zResId(textFilesLabel).loadStr();
    const bString all = zResId(allFilesLabel).loadStr();
    const char* const filters[] = {graphics.data(), kGraphicPattern, text.data(), "*.txt",
                                   all.data(),      "*.*",           nullptr};
    fBrowse(filters, kGraphicPattern, supportRadio, supportEdit_, documentEdit_);
    return 0;
}

int DFileAdd::clickedDocumentBrowse(zNotifyEvt*) {
    const bString all = zResId(allFilesLabel).loadStr();
    const char* const filters[] = {all.data(), "*", nullptr};
    fBrowse(filters, "*", documentRadio, documentEdit_, supportEdit_);
    return 0;
}

void DFileAdd::fBrowse(const char* const* filters, const char* pattern, int radio, zEditLine* shown,
                       zEditLine* emptied) {
    // The form fills a local list, so files_ changes only once the form is confirmed.
    bSlistbFile chosen;
    if (!bzFileOpenForm(this, filters, zResId(browseTitle).loadStr(), pattern, chosen)) {
        return;
    }
    files_ = chosen;
    radio_->check(radio);
    shown->setFileText(quotedNames(files_));
    emptied->setFileText(bString());
}

int DFileAdd::clickedOK(zNotifyEvt*) {
    if (!fAddsDocuments()) {
        // Support files have no place among the documents, so insertRow_ is left as it is.
        return 0;
    }
    if (list_->count() == 0) {
        // With no documents to stand before or after, the new ones start at the first project row,
        // whatever the combo says.
        insertRow_ = 1;
        return 0;
    }
    // Project rows count from 1: the row of the selected document is its list row plus 1.
    const int selected = list_->selection() >= 0 ? list_->selection() : 0;
    // List row 2 is project row 3: Before gives 2 + 1 = 3, taking that document's place, and After
    // gives 2 + 2 = 4, the row behind it. A list without a selection counts as row 0.
    insertRow_ = selected + (combo_->selection() == beforeRow ? 1 : 2);
    return 0;
}

int DFileAdd::clickedHelp(zNotifyEvt*) {
    if (WMain* main = mainWindow()) {
        main->fDisplayHelp("user_guide", "add_file");
    }
    return 0;
}
