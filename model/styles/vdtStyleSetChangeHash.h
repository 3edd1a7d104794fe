// vdtStyleSetChangeHash: what the last merge into a style set changed, for the project to act
// on: the names of the anchored-frame styles (whose generated images are stale) and of the user
// macros (whose document overrides must be synchronised) that it added or replaced, and
// whether anything changed at all. Lives only in memory.
#pragma once

#include "bTypedContainers.h"
#include "tokens/vdtFSToken.h"

class vdtStyleSetChangeHash {
  public:
    vdtStyleSetChangeHash() = default;
    vdtStyleSetChangeHash(const vdtStyleSetChangeHash&) = default;
    vdtStyleSetChangeHash& operator=(const vdtStyleSetChangeHash&) = default;
    virtual ~vdtStyleSetChangeHash() = default;

    // Records that the merge changed the style `name` of the category.
    void fRecordChange(const vdtFSToken& category, const bString& name);
    // Forgets every change.
    void fReset();

    const bSetbString& aAnchoredFrames() const { return anchoredFrames_; }
    const bSetbString& aUserMacros() const { return userMacros_; }
    bool aChanged() const { return changed_; }

  private:
    bSetbString anchoredFrames_;
    bSetbString userMacros_;
    bool changed_ = false;
};
