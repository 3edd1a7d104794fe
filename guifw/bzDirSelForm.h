// bzDirSelForm: choosing a folder. Making the object runs the kit's folder chooser (zDirSelector:
// a filter field, the folder list and OK, Filter and Cancel) over `parent`, captioned `title`,
// and waits in the chooser's own event loop, so other windows keep working meanwhile. When the
// constructor returns the chooser is gone and the results are read from the object.
//
// The chooser starts in `start` when that is an existing folder, otherwise in the folder that
// holds it (the nearest existing one above it, when even that is missing); without a start, in
// the working folder. The chosen folder is file text, as the file system names it.
#pragma once

#include "bString.h"
#include "files/bFile.h"

class zDirSelector;
class zWindow;

class bzDirSelForm {
  public:
    bzDirSelForm(zWindow* parent, const bString& title, const bFile& start);

    // True when the user confirmed a folder with OK; false after Cancel.
    bool aChosen() const { return chosen_; }
    // The chosen folder, of content type "directory"; an empty value unless aChosen().
    const bFile& aFolder() const { return folder_; }

    // The folder the chooser starts in for `start`.
    static bFile sfStartFolder(const bFile& start);

  private:
    friend void bzDirSelFormProc(zDirSelector* chooser, void* form, int reason);

    // The reason code the chooser's OK or Cancel reported; 0 until then.
    int reason_ = 0;
    bool chosen_ = false;
    bFile folder_;
};

// The callback of the chooser's OK and Cancel: stores the reason code in the form (`form`).
void bzDirSelFormProc(zDirSelector* chooser, void* form, int reason);
