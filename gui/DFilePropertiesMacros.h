// DFilePropertiesMacros: the Macros page of the file properties dialog (record 549), for
// the document's overrides of the template's user macros. Until its editing comes, the page shows
// its record, binds nothing and has nothing to commit.
#pragma once

#include "zPagedDialog.h"

class zNotebookDialog;

class DFilePropertiesMacros : public zDialogPage {
  public:
    static constexpr int pageId = 549;

    DFilePropertiesMacros(zNotebookDialog* dialog, zPageDef* page) : zDialogPage(dialog, page) {}

    // False: the page changes nothing yet.
    bool fCommittAnyChanges() { return false; }
};
