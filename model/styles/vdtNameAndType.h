// vdtNameAndType: the record in which older templates stored a style set's name (token 3
// NameInfo): a list of a name and a type. It is kept as it was read, whatever it holds: a
// style set takes its name from it once and otherwise leaves it alone.
#pragma once

#include "RWFactory.h"
#include "bSlist.h"
#include "bString.h"

class vdtNameAndType : public bSlist {
    RW_DECLARE_PERSISTENT(vdtNameAndType)

  public:
    // An empty name and an empty type.
    vdtNameAndType();
    vdtNameAndType(const vdtNameAndType& other) : bSlist(other) {}
    vdtNameAndType& operator=(const vdtNameAndType& other) {
        bSlist::operator=(other);
        return *this;
    }

    // The first element when that is a text; else the empty text.
    bString Name() const;
};
