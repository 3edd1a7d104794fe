/*
 * Lets the user start a project from a template or open a recent one, and keeps the choice for the
 * caller. The constructor builds the controls, reads the options, then fills the template combo
 * and the recent list. Positions link controls and data: combo row i is templates_ entry i, and
 * list row i is recent_ entry i - 1, since a head row comes first. The selection handlers check
 * the matching radio button, and fTemplateOrFilename uses that button to decide which list to
 * read.
 */
#include "DProjectLauncher.h"

#include <vector>

#include "WMain.h"
#include "WMainOptions.h"
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bzFileForms.h"
#include "files/bDirHierFilter.h"
#include "files/bIfstream.h"
#include "files/bcFileNames.h"
#include "paths/bcPathArithmetic.h"
#include "resourceIds.h"
#include "text/vdtEol.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zListBox.h"
#include "zPicture.h"
#include "zRadioController.h"

namespace {

constexpr const char* kTemplatePattern = "*.vdt";
// A project's backup copy (guide.bak.vdt) is no template.
constexpr const char* kBackupPattern = "*.bak.vdt";

const bString kTemplateDirOption("templatedir");
const bString kTemplateDefOption("templatedef");
const bString kRecentOption("recentlyset");

// `text` (a path or a file name) without its last extension.
bString withoutExtension(const bString& text) {
    bString stripped = text;
    bcSetPathExtension(bString(), stripped);
    return stripped;
}

// The description file of `templateFile`, in the folder "Support" beside it: the one of the
// interface language when there is one, else the language-neutral one.
bFile descriptionFile(const bFile& templateFile) {
    // The folder is joined without a separator, so absolutePath has to end in one. For language
    // code de the first try is Support/readme.de.txt.
    const bString support = templateFile.absolutePath() + "Support/";
    const bString code = WInstalledLanguageCode(bAppInfo());
    bFile localised(bPathType::eNative, support + "readme." + code + ".txt", bString());
    if (!localised.aNotFound()) {
        return localised;
    }
    return bFile(bPathType::eNative, support + "readme.txt", bString());
}

// At most `limit` bytes of `file` with its line endings made those of an edit box; false when
// the file cannot be opened.
bool readDescription(const bFile& file, unsigned limit, bString& text) {
    text = bString();
    // No sniffing: the text is shown from its first byte.
    bIfstream in;
    if (!in.fOpen(false, file)) {
        return false;
    }
    // The limit counts bytes as read; changing the line endings afterwards can make the text
    // longer.
    in.fRead(text, limit);
    in.fClose();
    vdtEol::Normalize(text);
    vdtEol::DisplayConvert(text);
    return true;
}

}  // namespace

DProjectLauncher::DProjectLauncher(zWindow* parent, const zResId& id) : zFormDialog(parent, id) {
    // The fill steps below use combo_, list_ and radio_, so the controls have to exist first.
    fBuildControls();
    setIcon(zIcon(zResId(iconId)));

    const zResStrBlock head{zResId(recentHeadList)};
    for (std::size_t i = 0; i < head.entries(); ++i) {
        list_->add(head[i]);
    }
    list_->selection(0);

    bFile folder;
    bString templateDef;
    bSlistbFile stored;
    bAppInfo().fGetOption(kTemplateDirOption, folder);
    // Read before the combo is filled: selChangeTemplate below overwrites this option with the
    // selected row's text.
    bAppInfo().fGetOption(kTemplateDefOption, templateDef);
    bAppInfo().fGetOption(kRecentOption, stored);

    fFillTemplates(folder);
    if (combo_->count() > 0) {
        int row = 0;
        for (int i = 0; i < combo_->count(); ++i) {
            if (combo_->fileTextAt(i) == templateDef) {
                row = i;
                break;
            }
        }
        combo_->selection(row);
        // Called directly, with the event it ignores left null, to store the row's name, check the
        // new-project radio and show the description.
        selChangeTemplate(nullptr);
    }

    fFillRecent(stored);
    // With no row selected, fBrowseForFile is true if the user turns to existing projects without
    // picking one.
    list_->selection(-1);
    show();
}

DProjectLauncher::~DProjectLauncher() = default;

void DProjectLauncher::fBuildControls() {
    radio_ = std::make_unique<zRadioController>(
        this, std::initializer_list<int>{newProjectRadio, existingProjectRadio}, &radioSelection_);
    combo_ = new zComboBoxStatic(this, templateCombo);
    combo_->setNotifySelChange(this, &DProjectLauncher::selChangeTemplate);
    auto* browse = new zPushButton(this, browseButton);
    browse->setNotifyClicked(this, &DProjectLauncher::clickedBrowse);
    description_ = new zEditBox(this, descriptionBox);
    list_ = new zListBox(this, recentList);
    list_->setNotifySelChange(this, &DProjectLauncher::selChangeExisting);
    list_->setNotifyDoubleClick(this, &DProjectLauncher::doubleClickExisting);
    bindHelp(this, &DProjectLauncher::clickedHelp);
}

void DProjectLauncher::fFillTemplates(const bFile& folder) {
    bSlistbFile roots;
    roots.fInsert(folder);
    bSlistbString types;
    bSlistbString excludes;
    bSlistbString includes;
    excludes.fInsert(bString(kBackupPattern));
    includes.fInsert(bString(kTemplatePattern));
    bDirHierFilter walk(roots, types, excludes, includes);
    while (walk.fAdvance()) {
        // A folder named like a template is walked into, never offered; nor is a dangling link.
        const bFile& current = walk.aCurrent();
        if (walk.fIsValid() && !current.fIsDirectory() && !current.aNotFound()) {
            templates_.fInsert(walk.aCurrent());
        }
    }
    // The combo is filled after the walk, from templates_ itself, so its rows follow the
    // container's order and not the order of discovery.
    for (std::size_t i = 0; i < templates_.entries(); ++i) {
        const bFile& file = *static_cast<const bFile*>(templates_.at(i));
        combo_->addFile(withoutExtension(file.basename()));
    }
}

// Lists the projects that still exist and drops the others from the stored option. With three
// stored and the second missing, list rows 1 and 2 stand for recent_ entries 0 and 1.
void DProjectLauncher::fFillRecent(const bSlistbFile& stored) {
    for (std::size_t i = 0; i < stored.entries(); ++i) {
        bFile project = stored.fFileAt(i);
        if (project.QueryStat()) {
            bString shown;
            list_->addFile(bcGetFileDisplayName(project, shown));
            recent_.fInsert(project);
            continue;
        }
        // The stored option is read afresh for each missing entry, so what another part of
        // the program stored meanwhile is kept.
        bSlistbFile current;
        bAppInfo().fGetOption(kRecentOption, current);
        current.fDelete(project);
        bAppInfo().fSetOption(kRecentOption, current);
        bAppInfo().fSaveOptions();
    }
}

bool DProjectLauncher::fBrowseForFile() const {
    // Below 1 covers both no selection (-1) and the head row (0).
    return aCheckedRadio() != newProjectRadio && list_->selection() < 1;
}

// Returns chosen_ itself, so the reference lasts as long as the dialog and the next call may
// change its content. Without a valid row, chosen_ keeps what it held.
bFile& DProjectLauncher::fTemplateOrFilename() {
    if (aCheckedRadio() == newProjectRadio) {
        const int row = combo_->selection();
        if (row >= 0 && static_cast<std::size_t>(row) < templates_.entries()) {
            chosen_ = *static_cast<const bFile*>(templates_.at(static_cast<std::size_t>(row)));
        }
        return chosen_;
    }
    const int row = list_->selection() - 1;
    if (row >= 0 && static_cast<std::size_t>(row) < recent_.entries()) {
        chosen_ = recent_.fFileAt(static_cast<std::size_t>(row));
    }
    return chosen_;
}

int DProjectLauncher::aCheckedRadio() const {
    return radio_->checked();
}

int DProjectLauncher::selChangeTemplate(zNotifyEvt*) {
    const int row = combo_->selection();
    bAppInfo().fSetOption(kTemplateDefOption, combo_->fileTextAt(row));
    radio_->check(newProjectRadio);
    fShowDescription(row);
    return 0;
}

void DProjectLauncher::fShowDescription(int index) {
    // The text stays empty for an index out of range or a file that cannot be opened, which clears
    // the previous template's description.
    bString text;
    if (index >= 0 && static_cast<std::size_t>(index) < templates_.entries()) {
        const bFile& file =
            *static_cast<const bFile*>(templates_.at(static_cast<std::size_t>(index)));
        readDescription(descriptionFile(file), descriptionLimit, text);
    }
    description_->setText(text);
    description_->scrollToFirstLine();
}

int DProjectLauncher::clickedBrowse(zNotifyEvt*) {
    radio_->check(newProjectRadio);
    const bString projectFiles = zResId(resid::kStrProjectFilesFilter).loadStr();
    const bString allFiles = zResId(resid::kStrAllFilesFilter).loadStr();
    // Label and pattern alternate up to the null end mark. The pointers reach into projectFiles
    // and allFiles, which therefore have to outlive the call below.
    const char* const filters[] = {projectFiles.data(), kTemplatePattern, allFiles.data(), "*.*",
                                   nullptr};
    bFile folder;
    bAppInfo().fGetOption(kTemplateDirOption, folder);
    bFile chosen;
    if (!bzFileOpenForm(this, filters, zResId(resid::kStrSelectProjectOrTemplate).loadStr(),
                        kTemplatePattern, folder, chosen)) {
        return 0;
    }
    fAddBrowsedTemplate(chosen);
    selChangeTemplate(nullptr);
    return 0;
}

void DProjectLauncher::fAddBrowsedTemplate(const bFile& chosen) {
    bInt found;
    // A template already listed is just selected, so it does not appear twice.
    if (templates_.fIndex(chosen, found)) {
        combo_->selection(found.aValue());
        return;
    }
    const bFile absolute(bPathType::eNative, chosen.aAbsPath(), bString());
    templates_.fInsert(absolute);
    // The container decides the position, so it is asked for after the insertion; the new row has
    // to go to that same index.
    templates_.fIndex(absolute, found);
    const int index = found.aValue();
    // The kit inserts display text only, and a path is file text: the rows are laid again in
    // the vector's order.
    std::vector<bString> rows;
    for (int i = 0; i < combo_->count(); ++i) {
        rows.push_back(combo_->fileTextAt(i));
    }
    // A browsed template is shown with its full path, not the base name as in fFillTemplates.
    // Index 1 in rows a, c gives a, new, c.
    rows.insert(rows.begin() + index, withoutExtension(absolute.aAbsPath()));
    combo_->clear();
    for (const bString& row : rows) {
        combo_->addFile(row);
    }
    combo_->selection(index);
}

int DProjectLauncher::selChangeExisting(zNotifyEvt*) {
    radio_->check(existingProjectRadio);
    return 0;
}

int DProjectLauncher::doubleClickExisting(zNotifyEvt*) {
    radio_->check(existingProjectRadio);
    // The head row also closes the dialog; fBrowseForFile then tells the caller that no listed
    // project was picked.
    if (list_->selection() >= 0) {
        endOk();
    }
    return 0;
}

int DProjectLauncher::clickedHelp(zNotifyEvt*) {
    if (WMain* main = mainWindow()) {
        main->fDisplayHelp("user_guide", "launcher");
    }
    return 0;
}
