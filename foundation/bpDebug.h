// bpDebug: a dumper bound to the root of an object tree. Dumping is switched off in this
// system: every call is accepted and writes nothing.
#pragma once

#include "RWCollectable.h"

class bpDebug {
  public:
    explicit bpDebug(const RWCollectable* root) : root_(root) {}
    ~bpDebug() = default;

    void dump(const char* title, int depth);

    const RWCollectable* aRoot() const { return root_; }

  private:
    const RWCollectable* root_;
};
