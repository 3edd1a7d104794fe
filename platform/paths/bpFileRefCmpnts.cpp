/*
 * Keeps two path lists and an integer flag in a dictionary and derives three raw pointers into it.
 * Building, copying and reading all go through fHashToMembers, which finds or creates the members
 * by key. The fConstruct overloads call it first and then fill the members, while assignment and
 * restoreGuts replace the dictionary first and call it to find what arrived. Saving writes no
 * pointers, since the keys are enough to rebuild them.
 */
#include "paths/bpFileRefCmpnts.h"

#include "RWFactory.h"
#include "RWpstream.h"
#include "bClassIds.h"
#include "files/bFile.h"
#include "paths/bcPathAlgorithms.h"
#include "paths/bcPathArithmetic.h"

RW_DEFINE_PERSISTENT(bpFileRefCmpnts, bClassId::bpFileRefCmpnts)

bpFileRefCmpnts::bpFileRefCmpnts(const bpFileRefCmpnts& other) : RWCollectable(other) {
    *this = other;
}

bpFileRefCmpnts& bpFileRefCmpnts::operator=(const bpFileRefCmpnts& other) {
    // Assigning the dictionary destroys the members held so far, which in a self-assignment would
    // be the source as well.
    if (&other == this) {
        return *this;
    }
    baseList = nullptr;
    secondList = nullptr;
    rebase = nullptr;
    members_ = other.members_;
    // The copied dictionary holds objects of its own, so the pointers are looked up again; taking
    // the other record's would tie this one to its lifetime.
    fConstructFromCopy(other);
    return *this;
}

bpObject::AddAggregateMessage bpFileRefCmpnts::fAddAggregate(RWCollectable*& member,
                                                             unsigned short classId, long key) {
    member = nullptr;
    const bInt memberKey(static_cast<int>(key));
    if (members_.fLookup(memberKey)) {
        RWCollectable& present = members_.aValue();
        // The class check is what the static casts in fHashToMembers rely on.
        if (present.isA() != classId) {
            return bpObject::eAddFailed;
        }
        member = &present;
        return bpObject::eAddExisted;
    }
    RWCollectable* created = rwCreateFromFactory(classId);
    if (created == nullptr) {
        return bpObject::eAddFailed;
    }
    // On success the dictionary owns the new object; a refused one still belongs to this method
    // and is deleted.
    if (!members_.fInsertReference(new bInt(memberKey), created)) {
        delete created;
        return bpObject::eAddFailed;
    }
    member = created;
    return bpObject::eAddCreated;
}

bpObject::ConstructMessage bpFileRefCmpnts::fHashToMembers() {
    baseList = nullptr;
    secondList = nullptr;
    rebase = nullptr;
    // Row order matters: row i fills found[i], which is cast to a fixed type after the loop.
    const struct {
        unsigned short classId;
        long key;
    } members[] = {
        {bClassId::bPathComponentList, 0}, {bClassId::bPathComponentList, 1}, {bClassId::bInt, 2}};
    RWCollectable* found[3] = {nullptr, nullptr, nullptr};
    bool existed = false;
    bool created = false;
    for (int i = 0; i < 3; ++i) {
        switch (fAddAggregate(found[i], members[i].classId, members[i].key)) {
            case bpObject::eAddFailed:
                // The pointers are still null here, although members created in earlier rounds
                // stay in the dictionary.
                return bpObject::eConstructFailed;
            case bpObject::eAddExisted:
                existed = true;
                break;
            case bpObject::eAddCreated:
                created = true;
                break;
        }
    }
    baseList = static_cast<bPathComponentList*>(found[0]);
    secondList = static_cast<bPathComponentList*>(found[1]);
    rebase = static_cast<bInt*>(found[2]);
    // A mix means a partly filled dictionary, such as keys 0 and 1 present and 2 missing. All
    // found or all created counts as complete.
    return existed && created ? bpObject::eConstructDefaulted : bpObject::eConstructComplete;
}

namespace {

// The components of the absolute path of `dir`, less the last name when `dir` is not a
// directory, so that a file stands for its folder.
void folderList(const bFile& dir, bPathComponentList& out) {
    bcListComponents(bPathType::eNative, dir.aAbsPath(), out, false);
    if (!dir.fIsDirectory()) {
        bPathComponent removed;
        bcTrimLastComponent(out, removed);
    }
}

}  // namespace

bpObject::ConstructMessage bpFileRefCmpnts::fConstruct(const bFile& dir) {
    const bpObject::ConstructMessage result = fHashToMembers();
    if (result != bpObject::eConstructFailed) {
        folderList(dir, *baseList);
        // This flag, not an empty second list, marks a scope with one directory; secondList exists
        // but is left as it was.
        rebase->aValue() = 0;
    }
    return result;
}

bpObject::ConstructMessage bpFileRefCmpnts::fConstruct(const bFile& dir, const bFile& second) {
    const bpObject::ConstructMessage result = fHashToMembers();
    if (result != bpObject::eConstructFailed) {
        folderList(dir, *baseList);
        folderList(second, *secondList);
        rebase->aValue() = 1;
    }
    return result;
}

bpObject::ConstructMessage bpFileRefCmpnts::fConstruct(const bPathComponentList& base) {
    const bpObject::ConstructMessage result = fHashToMembers();
    if (result != bpObject::eConstructFailed) {
        *baseList = base;
        rebase->aValue() = 0;
    }
    return result;
}

bpObject::ConstructMessage bpFileRefCmpnts::fConstruct(const bPathComponentList& base,
                                                       const bPathComponentList& second) {
    const bpObject::ConstructMessage result = fHashToMembers();
    if (result != bpObject::eConstructFailed) {
        *baseList = base;
        *secondList = second;
        rebase->aValue() = 1;
    }
    return result;
}

bpObject::ConstructMessage bpFileRefCmpnts::fConstructFromStream() {
    return fHashToMembers();
}

bpObject::ConstructMessage bpFileRefCmpnts::fConstructFromCopy(const bpFileRefCmpnts&) {
    return fHashToMembers();
}

void bpFileRefCmpnts::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    members_.recursiveSaveOn(out);
}

void bpFileRefCmpnts::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    // Cleared before the dictionary is emptied, as the objects they point to are destroyed with
    // it.
    baseList = nullptr;
    secondList = nullptr;
    rebase = nullptr;
    members_.fClearAndDestroy();
    RWCollectable::recursiveRestoreFrom(in, &members_);
    // A member of the wrong class under one of the keys fails the read, while a missing one is
    // created with its default value.
    if (fConstructFromStream() == bpObject::eConstructFailed) {
        in.setFail();
    }
}
