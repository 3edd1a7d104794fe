#include "RWCollection.h"

#include <unordered_set>
#include <vector>

#include "RWpstream.h"

namespace {

struct Gathered {
    std::vector<RWCollectable*> members;
};

void gather(RWCollectable* member, void* data) {
    static_cast<Gathered*>(data)->members.push_back(member);
}

}  // namespace

bool RWCollection::contains(const RWCollectable* target) const {
    return find(target) != nullptr;
}

bool RWCollection::containsReference(const RWCollectable* object) const {
    Gathered all;
    apply(gather, &all);
    for (const RWCollectable* member : all.members) {
        if (member == object) {
            return true;
        }
    }
    return false;
}

void RWCollection::removeAndDestroy(const RWCollectable* target) {
    RWCollectable* removed = remove(target);
    if (removed != nullptr && !containsReference(removed)) {
        delete removed;
    }
}

void RWCollection::clearAndDestroy() {
    Gathered all;
    apply(gather, &all);
    clear();
    std::unordered_set<RWCollectable*> destroyed;
    for (RWCollectable* member : all.members) {
        if (member != nullptr && destroyed.insert(member).second) {
            delete member;
        }
    }
}

bool RWCollection::sameMembersInOrder(const RWCollection& other) const {
    if (entries() != other.entries()) {
        return false;
    }
    Gathered mine;
    Gathered theirs;
    apply(gather, &mine);
    other.apply(gather, &theirs);
    for (std::size_t i = 0; i < mine.members.size(); ++i) {
        const RWCollectable* a = mine.members[i];
        const RWCollectable* b = theirs.members[i];
        if (a == nullptr || b == nullptr ? a != b : !a->isEqual(b)) {
            return false;
        }
    }
    return true;
}

namespace {

struct SaveState {
    RWvostream* out;
};

void saveMember(RWCollectable* member, void* data) {
    RWvostream& out = *static_cast<SaveState*>(data)->out;
    if (out.good()) {
        out << member;
    }
}

}  // namespace

void RWCollection::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    out << static_cast<unsigned>(entries());
    SaveState state{&out};
    apply(saveMember, &state);
}

void RWCollection::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    clearAndDestroy();
    unsigned count = 0;
    in >> count;
    // The count is not trusted: reading stops as soon as the records run out.
    for (unsigned i = 0; i < count && in.good(); ++i) {
        RWCollectable* object = nullptr;
        RWRestoreResult result;
        RWCollectable::tryRecursiveRestore(in, object, &result);
        if (object == nullptr && !in.good()) {
            break;
        }
        restoreInsert(in, object, result.fresh);
    }
}

void RWCollection::restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) {
    // A nil member cannot be hashed or compared: the stream is malformed.
    if (object == nullptr) {
        in.setFail();
        return;
    }
    if (insert(object) == nullptr) {
        in.setFail();
        dropRestored(in, object, fresh);
    }
}

void RWCollection::dropRestored(RWvistream& in, RWCollectable* object, bool fresh) {
    if (fresh && object != nullptr) {
        RWCollectable::forgetRestored(in, object);
        delete object;
    }
}
