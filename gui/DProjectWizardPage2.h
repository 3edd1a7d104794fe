// DProjectWizardPage2: the FrameMaker document or book to convert, and whether the content is
// mapped by its elements in place of its formats. The chosen file is kept on the page; the
// read-only edit only shows its base name.
#pragma once

#include "files/bSlistbFile.h"
#include "resourceIds.h"
#include "zPagedDialog.h"

class zCheckBox;
class zEditLine;
class vdtFileSet;

class DProjectWizardPage2 : public zDialogPage {
  public:
    static constexpr int pageId = resid::kDlgWizardPage2;
    static constexpr int documentsEdit = 186;
    static constexpr int browseButton = 219;
    static constexpr int elementsCheck = 223;

    DProjectWizardPage2(zPagedDialog* wizard, zPageDef* page, const vdtFileSet& project);

    // The open dialog that remembers its folder; a confirmed file replaces the chosen one, a
    // cancelled dialog keeps it.
    int clickedBrowse(zNotifyEvt* event);

    const bSlistbFile& aDocuments() const { return documents_; }
    bool fUsesElements() const;
    zEditLine* aDocumentsEdit() const { return edit_; }
    zCheckBox* aElementsCheck() const { return elements_; }

  private:
    bSlistbFile documents_;
    zEditLine* edit_ = nullptr;
    zCheckBox* elements_ = nullptr;
};
