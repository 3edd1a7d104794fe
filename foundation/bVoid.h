// bVoid: a persistent holder of a plain pointer that it does not own, so that plain pointers
// can be kept in the containers. The pointer is never stored: a bVoid read back holds null.
#pragma once

#include "RWCollectable.h"
#include "RWFactory.h"

class bVoid : public RWCollectable {
    RW_DECLARE_PERSISTENT(bVoid)

  public:
    bVoid() = default;
    bVoid(void* pointer) : pointer_(pointer) {}
    bVoid(const bVoid&) = default;
    bVoid& operator=(const bVoid&) = default;

    void*& aValue() { return pointer_; }
    void* aValue() const { return pointer_; }

    // -1 for an object of another class id; else the pointers ordered as unsigned addresses.
    int compareTo(const RWCollectable* other) const override;
    unsigned hash() const override;
    bool isEqual(const RWCollectable* other) const override { return compareTo(other) == 0; }

    // The body is empty.

  private:
    void* pointer_ = nullptr;
};
