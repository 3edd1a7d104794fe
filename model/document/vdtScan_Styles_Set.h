// vdtScan_Styles_Set: the names of one format category (paragraph, character, marker or table
// formats, or fonts) that a scan found in a document, each once (exact equality). A set of
// bString in the form of the foundation's typed sets, under a class id of the model.
#pragma once

#include "bString.h"
#include "bTypedContainer.h"
#include "tokens/vdtClassIds.h"

class vdtScan_Styles_Set : public bTypedSet<bString, vdtClassId::vdtScan_Styles_Set> {
    B_TYPED_PERSISTENT(vdtScan_Styles_Set, vdtClassId::vdtScan_Styles_Set)

  public:
    vdtScan_Styles_Set() = default;
    vdtScan_Styles_Set(const vdtScan_Styles_Set&) = default;
    vdtScan_Styles_Set& operator=(const vdtScan_Styles_Set&) = default;

    // True when every element's class id is exactly bString's. The arguments change nothing.
    bool fSelfCheck(bool = false, int = 0) const;
};

// Walks a set's names in the set's own order. The set must not change during the walk.
class vdtScan_Styles_Set_Iterator {
  public:
    // Starts before the first name.
    explicit vdtScan_Styles_Set_Iterator(vdtScan_Styles_Set& set) : walk_(set) {}

    void fReset();
    // To the next name; false at the end, where there is no current name.
    bool fAdvance();
    // The current name. Reading it where there is none stops the program.
    const bString& fKey() const;

  private:
    bSetIterator walk_;
    const bString* current_ = nullptr;
};
