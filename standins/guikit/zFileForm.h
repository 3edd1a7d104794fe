// The kit's file dialogs: zFileOpenForm chooses one existing file, zFileSaveAsForm a name to
// write. Each runs modally when it is made and keeps the answer.
//
// A filter list is a null-ended array of C strings, pairs of a label (display text) and a
// pattern; a pattern may hold several wildcards separated by ";" ("*.vdt;*.VDT"). Folders,
// proposed names and the chosen path are file text: a folder named in the locale's codeset is
// shown as such and the chosen path comes back as the same bytes.
#pragma once

#include "bString.h"

class zWindow;

class zFileForm {
  public:
    virtual ~zFileForm() = default;

    // True when the user confirmed a file.
    bool completed() const { return completed_; }
    // The chosen path, absolute, as file text; empty when the dialog was cancelled.
    const bString& name() const { return name_; }

  protected:
    zFileForm() = default;
    void chosen(const bString& path) {
        name_ = path;
        completed_ = true;
    }

  private:
    bool completed_ = false;
    bString name_;
};

class zFileOpenForm : public zFileForm {
  public:
    // `fileSpec` is the folder to list, "/" and the pattern to apply ("/home/me/*.vdt"); the
    // filter whose pattern it is starts selected, and a pattern no filter has is offered as a
    // filter of its own. Without a "/" the whole text is the pattern, in the current folder.
    zFileOpenForm(zWindow* parent, const bString& title, const char* const* filters,
                  const bString& fileSpec);
};

class zFileSaveAsForm : public zFileForm {
  public:
    // Opens in `folder` with `name` in the name field (empty: an empty field). Choosing an
    // existing file asks before it is replaced.
    zFileSaveAsForm(zWindow* parent, const bString& title, const char* const* filters,
                    const bString& folder, const bString& name);
};
