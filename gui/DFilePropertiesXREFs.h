// DFilePropertiesXREFs: the XREFs page of the file properties dialog (record 548), for
// the cross-reference formats and their online replacements. Until its editing comes, the page
// shows its record, binds nothing and has nothing to commit.
#pragma once

#include "zPagedDialog.h"

class zNotebookDialog;

class DFilePropertiesXREFs : public zDialogPage {
  public:
    static constexpr int pageId = 548;

    DFilePropertiesXREFs(zNotebookDialog* dialog, zPageDef* page) : zDialogPage(dialog, page) {}

    // False: the page changes nothing yet.
    bool fCommittAnyChanges() { return false; }
};
