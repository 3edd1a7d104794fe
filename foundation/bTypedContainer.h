// The patterns of the typed containers: the generic containers with their element types fixed
// in the signatures, a class id of their own, and a current element (for a map a current key
// and value) that the positioning and look-up operations set, so that a found value is read or
// changed in place without a second search.
//
// The current element is unset when the container is made and is reset whenever its object
// leaves the container, by whatever operation: the typed ones, the generic ones still reachable
// through the typed class (the kit's removals, clear, the merge operators), the removal of any
// iterator over it (a typed one or the kit's own), and reading a body. Reading it while unset
// is a programming error and asserts.
//
// A stored body must hold elements of the element type (or of a class derived from it), never
// nil; anything else marks the stream failed. Maps whose values are any persistent object take
// a value of any class there, but not nil either.
//
// The classes themselves, one instantiation per element type under its own name and class id,
// are in bTypedContainers.h.
#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>

#include "RWCollectableAssociation.h"
#include "RWpstream.h"
#include "bHash.h"
#include "bInt.h"
#include "bPathPatterns.h"
#include "bSeRe.h"
#include "bSet.h"
#include "bSlist.h"
#include "bString.h"
#include "bTable.h"
#include "bVector.h"

namespace bpTyped {

// True when a stored element may stand in a container of T.
template <class T>
bool fFits(const RWCollectable* object) {
    return object != nullptr && dynamic_cast<const T*>(object) != nullptr;
}

// A position is valid for members when 0 <= position < count; compared unsigned, so a
// negative one is out of range.
inline bool fInRange(const bInt& position, std::size_t count) {
    return static_cast<unsigned>(position.aValue()) < count;
}

}  // namespace bpTyped

// The persistent-object boilerplate of a typed container: its class id, species and copy, and
// the typed read that rejects any other class. `Class` is the final class, which may derive from
// the pattern that declares this.
#define B_TYPED_PERSISTENT(Class, Id)                               \
  public:                                                           \
    static constexpr RWClassID myAtom = (Id);                       \
    static RWClassID classIsA() {                                   \
        return myAtom;                                              \
    }                                                               \
    RWClassID isA() const override {                                \
        return myAtom;                                              \
    }                                                               \
    RWCollectable* newSpecies() const override {                    \
        return new Class;                                           \
    }                                                               \
    RWCollectable* copy() const override {                          \
        return new Class(static_cast<const Class&>(*this));         \
    }                                                               \
    friend RWvistream& operator>>(RWvistream& in, Class*& target) { \
        return rwReadTyped<Class>(in, target);                      \
    }

// What the lists, sets, tables and vectors share over their generic container Base: the current
// element of type T, the removals that let go of it, and the typed read of a stored body. A copy
// starts with no current element; an assignment resets it.
template <class Base, class T>
class bpTypedMembers : public Base {
  public:
    T& aKey() {
        assert(current_ != nullptr && "no current element");
        return *static_cast<T*>(current_);
    }
    const T& aKey() const {
        assert(current_ != nullptr && "no current element");
        return *static_cast<const T*>(current_);
    }

    // The kit's removal by equality; removeAndDestroy and the merge operators pass here too.
    RWCollectable* remove(const RWCollectable* target) override {
        RWCollectable* taken = Base::remove(target);
        fForget(taken);
        return taken;
    }
    void clear() override {
        current_ = nullptr;
        Base::clear();
    }

  protected:
    bpTypedMembers() = default;
    bpTypedMembers(const bpTypedMembers& other) : Base(other) {}
    bpTypedMembers& operator=(const bpTypedMembers& other) {
        if (&other != this) {
            current_ = nullptr;
            Base::operator=(other);
        }
        return *this;
    }

    // A failed positioning or look-up leaves the current element as it was.
    bool fSetCurrent(RWCollectable* object, bool found) const {
        if (found) {
            current_ = object;
        }
        return found;
    }
    // The object has been taken out: it is no longer current unless still held (a list, table or
    // vector may hold one object twice).
    void fForget(const RWCollectable* gone) {
        if (gone != nullptr && gone == current_ && !this->containsReference(gone)) {
            current_ = nullptr;
        }
    }
    // After a removal that does not name what it took out (an intersection).
    void fRevalidate() {
        if (current_ != nullptr && !this->containsReference(current_)) {
            current_ = nullptr;
        }
    }
    // Deletes a member just taken out, unless the container still holds it.
    void fDestroy(RWCollectable* member) {
        if (member != nullptr && !this->containsReference(member)) {
            delete member;
        }
    }

    void takenByIterator(const RWCollectable* member) override { fForget(member); }

    void restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) override {
        if (!bpTyped::fFits<T>(object)) {
            in.setFail();
            RWCollection::dropRestored(in, object, fresh);
            return;
        }
        Base::restoreInsert(in, object, fresh);
    }

  private:
    mutable RWCollectable* current_ = nullptr;
};

// Walks a list, set or table of class C with the generic walk, whose removal lets go of the
// current element through the container.
template <class C, class Walk>
class bpTypedIter : public Walk {
  public:
    explicit bpTypedIter(C& container) : Walk(container) {}
};

// Lists.
template <class T, RWClassID Id>
class bTypedSlist : public bpTypedMembers<bSlist, T> {
    B_TYPED_PERSISTENT(bTypedSlist, Id)

  public:
    bool fContains(const T& object) const { return bSlist::fContains(object); }
    bool fContainsReference(const T* object) const { return bSlist::fContainsReference(object); }
    bool fIndex(const T& object, bInt& position) const { return bSlist::fIndex(object, position); }

    bool fInsert(const T& object) { return bSlist::fInsert(object); }
    bool fInsertReference(T* object) { return bSlist::fInsertReference(object); }
    bool fInsertAt(const bInt& position, const T& object) {
        return bSlist::fInsertAt(position, object);
    }

    // The remove family hands the element over; `out` is null when nothing was found (and left
    // untouched by the positional forms).
    bool fRemove(const T& object, T*& out) {
        RWCollectable* taken = nullptr;
        const bool found = bSlist::fRemove(object, taken);
        this->fForget(taken);
        out = static_cast<T*>(taken);
        return found;
    }
    bool fRemoveReference(const T* object) { return removeReference(object); }
    bool fRemoveAt(const bInt& position, T*& out) {
        return bpTyped::fInRange(position, this->entries()) &&
               fTake(static_cast<unsigned>(position.aValue()), out);
    }
    bool fRemoveFirst(T*& out) { return fTake(0, out); }
    bool fRemoveLast(T*& out) { return fTake(this->entries() - 1, out); }

    bool fDelete(const T& object) {
        std::size_t found = 0;
        return fFind(object, found) && fDrop(found);
    }
    bool fDeleteAt(const bInt& position) {
        return bpTyped::fInRange(position, this->entries()) &&
               fDrop(static_cast<unsigned>(position.aValue()));
    }
    bool fDeleteFirst() { return fDrop(0); }
    bool fDeleteLast() { return fDrop(this->entries() - 1); }

    bool fFirst() const { return this->fSetCurrent(this->first(), !this->isEmpty()); }
    bool fLast() const { return this->fSetCurrent(this->last(), !this->isEmpty()); }
    bool fAt(const bInt& position) const {
        const bool valid = bpTyped::fInRange(position, this->entries());
        return this->fSetCurrent(
            valid ? this->at(static_cast<unsigned>(position.aValue())) : nullptr, valid);
    }
    bool fLookup(const T& object) const {
        std::size_t found = 0;
        const bool present = fFind(object, found);
        return this->fSetCurrent(present ? this->at(found) : nullptr, present);
    }
    bool fLookupReference(const T* object) const {
        return this->fSetCurrent(const_cast<T*>(object), this->containsReference(object));
    }

    bTypedSlist& fAndEquals(const bTypedSlist& other) {
        bSlist::operator&=(other);
        this->fRevalidate();
        return *this;
    }
    bTypedSlist& fOrEquals(const bTypedSlist& other) {
        bSlist::operator|=(other);
        return *this;
    }
    bTypedSlist& operator&=(const bTypedSlist& other) { return fAndEquals(other); }
    bTypedSlist& operator|=(const bTypedSlist& other) { return fOrEquals(other); }

    // The text form of a list of strings: each maximal run of bytes other than LF and CR
    // becomes an element, so blank lines and line ends of every style vanish.
    void fConstruct(const bString& text) requires std::same_as<T, bString>;
    // Each element's text followed by one LF.
    void fTranslate(bString& out) const requires std::same_as<T, bString>;

    // The kit's positional removals, kept so that they also let go of the current element.
    bool removeReference(const RWCollectable* object) {
        const bool found = bSlist::removeReference(object);
        this->fForget(found ? object : nullptr);
        return found;
    }
    RWCollectable* removeAt(std::size_t i) {
        RWCollectable* taken = bSlist::removeAt(i);
        this->fForget(taken);
        return taken;
    }
    RWCollectable* removeFirst() { return removeAt(0); }
    RWCollectable* removeLast() {
        return this->isEmpty() ? nullptr : removeAt(this->entries() - 1);
    }

  private:
    // Take out, or take out and delete, the member at i; false when there is none (the last of
    // an empty list wraps to a position past the end).
    bool fTake(std::size_t i, T*& out) {
        if (i >= this->entries()) {
            return false;
        }
        out = static_cast<T*>(removeAt(i));
        return true;
    }
    bool fDrop(std::size_t i) {
        if (i >= this->entries()) {
            return false;
        }
        this->fDestroy(removeAt(i));
        return true;
    }
    // The first member equal to the object by the member's isEqual.
    bool fFind(const RWCollectable& object, std::size_t& position) const {
        for (position = 0; position < this->members_.size(); ++position) {
            if (this->members_[position] != nullptr && this->members_[position]->isEqual(&object)) {
                return true;
            }
        }
        return false;
    }
};

template <class C>
using bTypedSlistIter = bpTypedIter<C, bSlistIterator>;

// Maps.
template <class K, class V, RWClassID Id>
class bTypedHash : public bHash {
    B_TYPED_PERSISTENT(bTypedHash, Id)

  public:
    bTypedHash() = default;
    bTypedHash(const bTypedHash& other) : bHash(other) {}
    bTypedHash& operator=(const bTypedHash& other) {
        if (&other != this) {
            fReset();
            bHash::operator=(other);
        }
        return *this;
    }
    ~bTypedHash() override = default;

    bool fContains(const K& key) const { return bHash::fContains(key); }

    // Never replaces: false, with nothing changed, when an equal key is held.
    bool fInsert(const K& key, const V& value) { return bHash::fInsert(key, value); }
    // Adopts both; false, the caller keeping both, when an equal key is held or either is null
    // (a typed map never holds a null value).
    bool fInsertReference(K* key, V* value) {
        return value != nullptr && bHash::fInsertReference(key, value);
    }
    bool fRemove(const K& key, K*& keyOut, V*& valueOut) {
        RWCollectable* value = nullptr;
        RWCollectable* stored = removeKeyAndValue(&key, value);
        keyOut = stored ? static_cast<K*>(stored) : nullptr;
        valueOut = stored ? static_cast<V*>(value) : nullptr;
        return stored != nullptr;
    }
    bool fDelete(const K& key) { return bHash::fDelete(key); }

    bool fLookup(const K& key) const {
        RWCollectableAssociation* entry = findAssociation(&key);
        if (entry == nullptr) {
            return false;
        }
        currentKey_ = entry->key();
        currentValue_ = entry->value();
        return true;
    }

    // Whether a look-up has set a current pair that is still held.
    bool fHasCurrent() const { return currentKey_ != nullptr; }
    K& aKey() {
        assert(currentKey_ != nullptr && "no current pair");
        return *static_cast<K*>(currentKey_);
    }
    const K& aKey() const {
        assert(currentKey_ != nullptr && "no current pair");
        return *static_cast<const K*>(currentKey_);
    }
    V& aValue() {
        assert(currentKey_ != nullptr && "no current pair");
        return *static_cast<V*>(currentValue_);
    }
    const V& aValue() const {
        assert(currentKey_ != nullptr && "no current pair");
        return *static_cast<const V*>(currentValue_);
    }

    // The kit's removals, kept so that they also let go of the current pair. The merge
    // operator and fDelete remove through removeAndDestroy.
    RWCollectable* removeKeyAndValue(const RWCollectable* key, RWCollectable*& value) {
        RWCollectable* stored = bHash::removeKeyAndValue(key, value);
        fForget(stored);
        return stored;
    }
    RWCollectable* remove(const RWCollectable* key) override {
        RWCollectable* value = nullptr;
        return removeKeyAndValue(key, value);
    }
    void removeAndDestroy(const RWCollectable* key) override {
        fForget(find(key));
        bHash::removeAndDestroy(key);
    }
    void clear() override {
        fReset();
        bHash::clear();
    }

  protected:
    // The members of the dictionary are its entries: a key leaves with its entry.
    void takenByIterator(const RWCollectable* member) override {
        if (const auto* entry = dynamic_cast<const RWCollectableAssociation*>(member)) {
            fForget(entry->key());
        }
    }

    void restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) override {
        auto* entry = dynamic_cast<RWCollectableAssociation*>(object);
        if (entry == nullptr || !bpTyped::fFits<K>(entry->key()) ||
            !bpTyped::fFits<V>(entry->value())) {
            in.setFail();
            dropRestored(in, object, fresh);
            return;
        }
        bHash::restoreInsert(in, object, fresh);
    }

    // For maps whose failed look-up lets go of the current pair.
    void fReset() const {
        currentKey_ = nullptr;
        currentValue_ = nullptr;
    }
    // The current pair's value as stored, whatever its class: a map that checks the class of
    // what a look-up found reads it here instead of looking the key up a second time.
    const RWCollectable* aCurrentStored() const { return currentValue_; }

  private:
    // A key leaves with its pair.
    void fForget(const RWCollectable* goneKey) {
        if (goneKey != nullptr && goneKey == currentKey_) {
            fReset();
        }
    }

    mutable RWCollectable* currentKey_ = nullptr;
    mutable RWCollectable* currentValue_ = nullptr;
};

// Walks a map of class C; its removals let go of the current pair through the map.
template <class C>
class bTypedHashIter : public bHashIterator {
  public:
    explicit bTypedHashIter(C& hash) : bHashIterator(hash) {}
};

// The two hashed kinds share the typed operations; a set refuses an element equal to one held,
// a table takes duplicates.
template <class Base, class T>
class bpTypedHashed : public bpTypedMembers<Base, T> {
  public:
    bool fContains(const T& object) const { return Base::fContains(object); }

    bool fInsert(const T& object) {
        if (refusesDuplicates() && this->contains(&object)) {
            return false;
        }
        this->insert(object.copy());
        return true;
    }
    bool fInsertReference(T* object) {
        if (object == nullptr || (refusesDuplicates() && this->contains(object))) {
            return false;
        }
        this->insert(object);
        return true;
    }
    bool fRemove(const T& object, T*& out) {
        RWCollectable* taken = this->remove(&object);
        out = static_cast<T*>(taken);
        return taken != nullptr;
    }
    bool fDelete(const T& object) {
        if (!this->contains(&object)) {
            return false;
        }
        this->removeAndDestroy(&object);
        return true;
    }

    bool fLookup(const T& object) const {
        RWCollectable* found = this->find(&object);
        return this->fSetCurrent(found, found != nullptr);
    }

  private:
    static constexpr bool refusesDuplicates() { return std::same_as<Base, bSet>; }
};

template <class T, RWClassID Id>
class bTypedSet : public bpTypedHashed<bSet, T> {
    B_TYPED_PERSISTENT(bTypedSet, Id)
};

template <class T, RWClassID Id>
class bTypedTable : public bpTypedHashed<bTable, T> {
    B_TYPED_PERSISTENT(bTypedTable, Id)
};

template <class C>
using bTypedHashedIter = bpTypedIter<C, bSetIterator>;

// Sorted vectors. Every search is a binary search by compareTo that steps back over equal
// neighbours, so "equal" here means compareTo gives 0 and the one found is the first of them.
template <class T, RWClassID Id>
class bTypedVector : public bpTypedMembers<bVector, T> {
    B_TYPED_PERSISTENT(bTypedVector, Id)

  public:
    bool fContains(const T& object) const {
        std::size_t found = 0;
        return fSearch(object, found);
    }
    bool fIndex(const T& object, bInt& position) const {
        std::size_t found = 0;
        const bool present = fSearch(object, found);
        position = bInt(present ? static_cast<int>(found) : 0);
        return present;
    }

    bool fInsert(const T& object) {
        this->insert(object.copy());
        return true;
    }
    bool fInsertReference(T* object) { return this->insert(object) != nullptr; }

    bool fRemove(const T& object, T*& out) {
        std::size_t found = 0;
        if (!fSearch(object, found)) {
            out = nullptr;
            return false;
        }
        out = static_cast<T*>(removeAt(found));
        return true;
    }
    bool fRemoveAt(const bInt& position, T*& out) {
        std::size_t found = 0;
        if (!fFirstEqualAt(position, found)) {
            return false;
        }
        out = static_cast<T*>(removeAt(found));
        return true;
    }
    bool fDelete(const T& object) {
        std::size_t found = 0;
        if (!fSearch(object, found)) {
            return false;
        }
        this->fDestroy(removeAt(found));
        return true;
    }
    bool fDeleteAt(const bInt& position) {
        std::size_t found = 0;
        if (!fFirstEqualAt(position, found)) {
            return false;
        }
        this->fDestroy(removeAt(found));
        return true;
    }

    bool fAt(const bInt& position) const {
        const bool valid = bpTyped::fInRange(position, this->entries());
        return this->fSetCurrent(
            valid ? this->at(static_cast<unsigned>(position.aValue())) : nullptr, valid);
    }
    bool fLookup(const T& object) const {
        std::size_t found = 0;
        const bool present = fSearch(object, found);
        return this->fSetCurrent(present ? this->at(found) : nullptr, present);
    }

    // The kit's positional removal, kept so that it also lets go of the current element.
    RWCollectable* removeAt(std::size_t i) {
        RWCollectable* taken = bVector::removeAt(i);
        this->fForget(taken);
        return taken;
    }

  private:
    // The first member for which compareTo gives 0.
    bool fSearch(const RWCollectable& object, std::size_t& position) const {
        std::size_t low = 0;
        std::size_t high = this->members_.size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (this->members_[middle]->compareTo(&object) < 0) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        position = low;
        return low < this->members_.size() && this->members_[low]->compareTo(&object) == 0;
    }
    // The positional forms act on the first member equal to the one at the position.
    bool fFirstEqualAt(const bInt& position, std::size_t& found) const {
        if (!bpTyped::fInRange(position, this->entries())) {
            return false;
        }
        fSearch(*this->at(static_cast<unsigned>(position.aValue())), found);
        return true;
    }
};

template <class C>
class bTypedVectorIter : public bVectorIterator {
  public:
    explicit bTypedVectorIter(C& vector) : bVectorIterator(vector) {}
};

template <class T, RWClassID Id>
void bTypedSlist<T, Id>::fConstruct(const bString& text) requires std::same_as<T, bString> {
    this->clearAndDestroy();
    bSeRe cursor(text);
    while (cursor.fFind(bNotEolTemplate())) {
        this->append(new bString(cursor.fSubString()));
        cursor.fAdvance();
    }
}

template <class T, RWClassID Id>
void bTypedSlist<T, Id>::fTranslate(bString& out) const requires std::same_as<T, bString> {
    out = bString();
    for (const RWCollectable* member : this->members_) {
        if (member != nullptr) {
            out += static_cast<const bString&>(*member);
            out += '\n';
        }
    }
}
