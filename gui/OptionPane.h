// OptionPane: the Options tab of a project window, which shows and edits the project's options.
// For now an empty pane: the project window already shows it, refreshes it and gives it the
// focus as it will the full pane.
#pragma once

#include "zPane.h"

class vdtFileSet;

class OptionPane : public zPane {
  public:
    // A pane on `project`, which the window owns, filling what `sizer` gives it.
    OptionPane(zWindow* parent, zSizer* sizer, vdtFileSet& project);

    vdtFileSet& aProject() const { return project_; }
    // Shows the project's last-modified information again.
    void fUpdateLastModified();
    int focus(zFocusEvt* event) override;

  private:
    vdtFileSet& project_;
};
