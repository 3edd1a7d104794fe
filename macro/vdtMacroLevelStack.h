// vdtMacroLevelStack: the open list and indentation levels of one conversion, innermost on
// top. The base level (no style, no padding, an empty relative set) is always there and is
// never removed.
#pragma once

#include <memory>
#include <vector>

#include "bString.h"
#include "bTypedContainers.h"
#include "vdtMacroLevelStackEntry.h"

class vdtMacroLevelStack {
  public:
    vdtMacroLevelStack() : top_(std::make_unique<vdtMacroLevelStackEntry>()) {}
    vdtMacroLevelStack(const vdtMacroLevelStack&) = delete;
    vdtMacroLevelStack& operator=(const vdtMacroLevelStack&) = delete;

    // Opens a level for the style. Its relative set is the enclosing level's, with the style's
    // name added when `relative` is true.
    void fPush(const bString& styleName, bool padding, bool relative);
    // Closes the innermost level; nothing at the base level.
    void fPop();

    // The number of levels open above the base level.
    int fLevel() const { return static_cast<int>(saved_.size()); }
    const bString& fTopPublisherStyleName() const { return top_->aStyleName(); }
    bool fTopPaddingLevel() const { return top_->aPadding(); }
    const bSetbString& fTopRelativeSet() const { return top_->aRelativeSet(); }

  private:
    // The enclosing levels, outermost first.
    std::vector<std::unique_ptr<vdtMacroLevelStackEntry>> saved_;
    std::unique_ptr<vdtMacroLevelStackEntry> top_;
};
