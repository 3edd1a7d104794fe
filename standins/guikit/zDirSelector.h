// zDirSelector: the kit's folder chooser. A "Filter" field (string 10116) holds the folder being
// listed, "/" and a pattern; the "Directories" list (10117) shows ".." and the sub-folders of
// that folder whose names match the pattern (a leading dot only where the pattern has one);
// the buttons are OK (10000), Filter (10116), which lists the folder and pattern of the field,
// and Cancel (10001). A double click on a folder (or Return on it) lists that folder.
//
// The chooser runs its own event loop: other windows keep working while it shows. OK and
// Cancel (closing the window and Escape are Cancel) call the program's callback with the
// reason code, 31 or 32, and end the loop. The chosen folder is the folder selected in the
// list, or the listed folder when none is.
//
// Folders are file text: a folder named in the locale's codeset is listed, shown and given
// back as the same bytes, whether or not its name is valid in that codeset.
#pragma once

#include <memory>

#include "bString.h"

class zWindow;
struct zpDirSelector;

class zDirSelector {
  public:
    enum Reason { ok = 31, cancel = 32 };
    // Called once, when the user ends the chooser; the chooser stays alive meanwhile.
    using Callback = void (*)(zDirSelector* chooser, void* clientData, int reason);

    // A chooser over `parent` named `name` (the toolkit window's name), captioned `title`
    // (display text), listing `folder` (file text) with the pattern "*". Made hidden.
    zDirSelector(zWindow* parent, const char* name, const bString& title, const bString& folder);
    ~zDirSelector();
    zDirSelector(const zDirSelector&) = delete;
    zDirSelector& operator=(const zDirSelector&) = delete;

    void setCallback(Callback callback, void* clientData);

    // Shows the chooser and processes events, one at a time, until OK or Cancel has been
    // reported and no event is pending; then hides it. Gives the reason. While a modal handler
    // is set (tests), the handler runs in place of the user (zModal.h).
    int run();
    // 0 until OK or Cancel.
    int reason() const;

    // The folder listed and the pattern applied, file text.
    bString folder() const;
    bString pattern() const;
    // The chosen folder as an absolute path without a trailing "/", file text.
    bString selection() const;

  private:
    std::unique_ptr<zpDirSelector> chooser_;
};
