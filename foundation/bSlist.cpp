/*
 * Implements an owning list whose operations report failure by returning false instead of raising
 * an error. Insertions either copy the object or take over the one given. Removal comes in two
 * kinds: the fRemove group passes the member to the caller, while the fDelete group goes through
 * destroyAt, which guards against an object held twice. The merging operators work on copies, so
 * two lists do not come to share members.
 */
#include "bSlist.h"

#include <string_view>

#include "bClassIds.h"
#include "bInt.h"
#include "bString.h"

RW_DEFINE_PERSISTENT(bSlist, bClassId::bSlist)

namespace {

// A position is valid for members when 0 <= position < count; compared unsigned, so a
// negative one is out of range.
bool inRange(const bInt& position, std::size_t count) {
    // The cast turns -1 into 4294967295, so one comparison rejects both ends.
    return static_cast<unsigned>(position.aValue()) < count;
}

}  // namespace

bool bSlist::fIndex(const RWCollectable& object, bInt& position) const {
    const std::size_t found = index(&object);
    const bool present = found != RW_NPOS;
    // A miss also sets 0, which is a real position too, so only the return value tells the two
    // apart.
    position = bInt(present ? static_cast<int>(found) : 0);
    return present;
}

bool bSlist::fInsert(const RWCollectable& object) {
    append(object.copy());
    return true;
}

bool bSlist::fInsertReference(RWCollectable* object) {
    append(object);
    return true;
}

bool bSlist::fInsertAt(const bInt& position, const RWCollectable& object) {
    // The test is > and not inRange because a position equal to the count is allowed. It runs
    // before the copy is made, so a refused call leaves no stray object.
    if (static_cast<unsigned>(position.aValue()) > entries()) {
        return false;
    }
    insertAt(static_cast<unsigned>(position.aValue()), object.copy());
    return true;
}

bool bSlist::fRemove(const RWCollectable& object, RWCollectable*& out) {
    const std::size_t found = index(&object);
    if (found == RW_NPOS) {
        return false;
    }
    out = removeAt(found);
    return true;
}

bool bSlist::fRemoveAt(const bInt& position, RWCollectable*& out) {
    if (!inRange(position, entries())) {
        return false;
    }
    out = removeAt(static_cast<unsigned>(position.aValue()));
    return true;
}

bool bSlist::fRemoveFirst(RWCollectable*& out) {
    if (isEmpty()) {
        return false;
    }
    out = removeFirst();
    return true;
}

bool bSlist::fRemoveLast(RWCollectable*& out) {
    if (isEmpty()) {
        return false;
    }
    out = removeLast();
    return true;
}

void bSlist::destroyAt(std::size_t i) {
    RWCollectable* member = removeAt(i);
    // The member is already out of the list here, so a hit means a second entry points to the same
    // object; deleting it now would leave that entry dangling. The last entry to go deletes it.
    if (member != nullptr && !containsReference(member)) {
        delete member;
    }
}

bool bSlist::fDelete(const RWCollectable& object) {
    const std::size_t found = index(&object);
    if (found == RW_NPOS) {
        return false;
    }
    destroyAt(found);
    return true;
}

bool bSlist::fDeleteAt(const bInt& position) {
    if (!inRange(position, entries())) {
        return false;
    }
    destroyAt(static_cast<unsigned>(position.aValue()));
    return true;
}

bool bSlist::fDeleteFirst() {
    if (isEmpty()) {
        return false;
    }
    destroyAt(0);
    return true;
}

bool bSlist::fDeleteLast() {
    if (isEmpty()) {
        return false;
    }
    destroyAt(entries() - 1);
    return true;
}

bSlist& bSlist::operator+=(const bSlist& other) {
    // Without this, the loop would append to the array it is iterating over.
    if (&other == this) {
        return *this;
    }
    // Every copy and assignment merges into an empty list: its array is taken once.
    if (members_.empty()) {
        members_.reserve(other.members_.size());
    }
    for (const RWCollectable* member : other.members_) {
        append(copyOf(member));
    }
    return *this;
}

bSlist& bSlist::operator&=(const bSlist& other) {
    if (&other == this) {
        return *this;
    }
    for (std::size_t i = 0; i < members_.size();) {
        if (other.contains(members_[i])) {
            ++i;
        } else {
            // The next member moves into position i, so i must not advance after a removal.
            destroyAt(i);
        }
    }
    return *this;
}

bSlist& bSlist::operator|=(const bSlist& other) {
    if (&other == this) {
        return *this;
    }
    for (const RWCollectable* member : other.members_) {
        if (!contains(member)) {
            append(copyOf(member));
        }
    }
    return *this;
}

void bSlist::fStringToSlist(const bString& text, bSlist& list) {
    std::string_view rest = text.view();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (!line.empty()) {
            list.fInsertReference(new bString(line));
        }
        // Needed for a last line without a newline: npos + 1 wraps to 0, so nothing would be
        // removed and the loop would not end.
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
}
