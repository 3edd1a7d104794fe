// DFilePropertiesOutput: the Output page of the file properties dialog (record 546), for
// the generated pages and graphics with their file names and styles. Until its editing comes, the
// page shows its record, binds nothing and has nothing to commit.
#pragma once

#include "zPagedDialog.h"

class zNotebookDialog;

class DFilePropertiesOutput : public zDialogPage {
  public:
    static constexpr int pageId = 546;

    DFilePropertiesOutput(zNotebookDialog* dialog, zPageDef* page) : zDialogPage(dialog, page) {}

    // False: the page changes nothing yet.
    bool fCommittAnyChanges() { return false; }
};
