/*
 * Tests parameter counts against an entry's limits, orders entries by name, and saves and restores
 * them, reading the fields back in the order in which they were written.
 */
#include "vdtMacroInfoRec.h"

#include "RWpstream.h"
#include "vdtMacroClassIds.h"

RW_DEFINE_PERSISTENT(vdtMacroInfoRec, vdtMacroClassId::vdtMacroInfoRec)

bool vdtMacroInfoRec::fAccepts(unsigned count) const {
    const long n = static_cast<long>(count);
    // With a minimum of 1 and a maximum of 3, counts 1 to 3 pass; with a maximum of any, only the
    // minimum is tested.
    return n >= minimum_ && (maximum_ == any || n <= maximum_);
}

int vdtMacroInfoRec::compareTo(const RWCollectable* other) const {
    auto* entry = dynamic_cast<const vdtMacroInfoRec*>(other);
    if (entry == nullptr || other->isA() != isA()) {
        return -1;
    }
    return name_.fCompareTo(entry->name_);
}

void vdtMacroInfoRec::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    name_.recursiveSaveOn(out);
    out << id_ << minimum_ << maximum_;
}

void vdtMacroInfoRec::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    *this = vdtMacroInfoRec();
    RWCollectable::recursiveRestoreFrom(in, &name_);
    in >> id_ >> minimum_ >> maximum_;
}
