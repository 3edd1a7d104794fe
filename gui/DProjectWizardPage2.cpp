/*
 * Lets the user choose the files to convert and whether to map by elements. clickedBrowse stores
 * the chosen list, which the wizard adds to the project on Next, and writes the base names into
 * the edit for display only. The constructor inspects the project's first style set to decide
 * whether the check box is offered.
 */
#include "DProjectWizardPage2.h"

#include "bzFileForms.h"
#include "project/vdtFileSet.h"
#include "resourceIds.h"
#include "styles/vdtStyleSet.h"
#include "zButton.h"
#include "zEditLine.h"

namespace {

constexpr const char* kAnyFile = "*";
// A template whose styles are built for elements already maps them: the choice is not offered.
const bString kElementBlock("BZElement");

bool hasElementBlock(const vdtFileSet& project) {
    // Row 0 may be read only when the project has a style set.
    if (project.StyleSets().aRows() == 0) {
        return false;
    }
    const vdtStyleSet_Entry* blocks =
        project.StyleSets().Data().fAt(0).fEntry(vdtFSToken(vdtFSToken::eBuildingBlocks));
    return blocks != nullptr && blocks->aIsBuilt() && blocks->fRowOf(kElementBlock) >= 0;
}

}  // namespace

DProjectWizardPage2::DProjectWizardPage2(zPagedDialog* wizard, zPageDef* page,
                                         const vdtFileSet& project)
    : zDialogPage(wizard, page) {
    edit_ = new zEditLine(this, documentsEdit);
    elements_ = new zCheckBox(this, elementsCheck);
    auto* browse = new zPushButton(this, browseButton);
    browse->setNotifyClicked(this, &DProjectWizardPage2::clickedBrowse);
    if (hasElementBlock(project)) {
        elements_->disable();
    }
}

bool DProjectWizardPage2::fUsesElements() const {
    return elements_->check() != 0;
}

int DProjectWizardPage2::clickedBrowse(zNotifyEvt*) {
    const bString allFiles = zResId(resid::kStrAllFilesFilter).loadStr();
    // Label and pattern pairs closed by a null pointer. The array borrows the text of `allFiles`,
    // which must therefore outlive the call.
    const char* const filters[] = {allFiles.data(), kAnyFile, nullptr};
    bSlistbFile chosen;
    if (!bzFileOpenForm(this, filters, zResId(resid::kStrSelectFileToOpen).loadStr(),
                        bString(kAnyFile), chosen)) {
        return 0;
    }
    documents_ = chosen;
    bString shown;
    // Each name is quoted and followed by a space, so names with blanks stay distinguishable.
    for (std::size_t i = 0; i < documents_.entries(); ++i) {
        shown += "\"";
        shown += documents_.fFileAt(i).basename();
        shown += "\" ";
    }
    edit_->setFileText(shown);
    return 0;
}
