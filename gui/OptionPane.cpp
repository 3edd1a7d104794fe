#include "OptionPane.h"

OptionPane::OptionPane(zWindow* parent, zSizer* sizer, vdtFileSet& project)
    : zPane(parent, sizer), project_(project) {}

void OptionPane::fUpdateLastModified() {}

int OptionPane::focus(zFocusEvt*) {
    return 0;
}
