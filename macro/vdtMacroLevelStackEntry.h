// vdtMacroLevelStackEntry: one open list or indentation level of a conversion: the template
// style that opened it, whether it is a padding level, and the names of the styles of the
// enclosing levels that were opened as relative.
#pragma once

#include "RWCollectable.h"
#include "RWFactory.h"
#include "bString.h"
#include "bTypedContainers.h"

class vdtMacroLevelStackEntry : public RWCollectable {
    RW_DECLARE_PERSISTENT(vdtMacroLevelStackEntry)

  public:
    // The base level: no style, no padding, an empty set.
    vdtMacroLevelStackEntry() = default;
    vdtMacroLevelStackEntry(const bString& styleName, bool padding, const bSetbString& relative)
        : styleName_(styleName), padding_(padding), relative_(relative) {}
    vdtMacroLevelStackEntry(const vdtMacroLevelStackEntry&) = default;
    vdtMacroLevelStackEntry& operator=(const vdtMacroLevelStackEntry&) = default;

    const bString& aStyleName() const { return styleName_; }
    bool aPadding() const { return padding_; }
    const bSetbString& aRelativeSet() const { return relative_; }
    bSetbString& aRelativeSet() { return relative_; }

  private:
    bString styleName_;
    bool padding_ = false;
    bSetbString relative_;
};
