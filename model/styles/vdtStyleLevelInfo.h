// vdtStyleLevelInfo: which paragraph style is the parent of another, for the conversion's level
// nesting. A level family is a group of paragraph styles whose names differ only in the numbers
// they hold, one style per level ("Heading1" at level 1, "Heading2" at level 2, ...): a style's
// parent is the first style one level below whose name matches its own with every number
// allowed to differ. Made once per document conversion from style set 0, read by single
// look-ups while the document is converted.
#pragma once

#include "bTypedContainers.h"

class vdtStyleSet;

class vdtStyleLevelInfo {
  public:
    vdtStyleLevelInfo() = default;
    vdtStyleLevelInfo(const vdtStyleLevelInfo&) = default;
    vdtStyleLevelInfo& operator=(const vdtStyleLevelInfo&) = default;
    virtual ~vdtStyleLevelInfo() = default;

    // The same as fSetLevelFamilyParents.
    void fReset(const vdtStyleSet& styleSet);
    // Rebuilds the parents from the Paragraphs table of the set, in its row order: a style
    // takes part when its name holds a number and its Level is above 0.
    void fSetLevelFamilyParents(const vdtStyleSet& styleSet);

    // Whether the style has a parent; when it has, the parent is remembered. A name without
    // one leaves the remembered parent as it was.
    bool fLookupParentStyleName(const bString& name);
    // The parent remembered by the last successful look-up; asking before one stops the
    // program.
    const bString& fParentStyleName() const;

  private:
    bHashbStringbString parents_;
    bString parent_;
    bool found_ = false;
};
