// The notation-neutral form of a path: an owning list of components and a flag that tells
// whether the path names a directory.
#pragma once

#include "bClassIds.h"
#include "bTypedContainer.h"
#include "paths/bPathComponent.h"

class bPathComponentList : public bTypedSlist<bPathComponent, bClassId::bPathComponentList> {
    RW_DECLARE_PERSISTENT(bPathComponentList)

  public:
    using Base = bTypedSlist<bPathComponent, bClassId::bPathComponentList>;

    bPathComponentList() = default;
    bPathComponentList(const bPathComponentList& other)
        : Base(other), isDirectory(other.isDirectory) {}
    // Copies the components only: the target keeps its own directory flag.
    bPathComponentList& operator=(const bPathComponentList& other) {
        Base::operator=(other);
        return *this;
    }
    ~bPathComponentList() override = default;

    // The component at `position`, which must be below fEntries().
    const bPathComponent& fComponentAt(std::size_t position) const {
        return *static_cast<const bPathComponent*>(at(position));
    }
    // Appends a new component made from notation, kind and text (see bPathComponent).
    void fAppend(int notation, bComponentType::TypeEnum kind, const bString& text = bString()) {
        fInsertReference(new bPathComponent(notation, kind, text));
    }

    bool isDirectory = false;
};
