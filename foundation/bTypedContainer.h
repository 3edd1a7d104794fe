// The patterns of the typed containers: the generic containers with their element types fixed
// in the signatures, a class id of their own, and a current element (for a map a current key
// and value) that the positioning and look-up operations set, so that a found value is read or
// changed in place without a second search.
//
// The current element is unset when the container is made and is reset whenever its object
// leaves the container, by whatever operation: the typed ones, the generic ones still reachable
// through the typed class (the kit's removals, clear, the merge operators), a typed iterator's
// removal, and reading a body. Reading it while unset is a programming error and asserts.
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
// the typed read that rejects any other class.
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
        return new Class(*this);                                    \
    }                                                               \
    friend RWvistream& operator>>(RWvistream& in, Class*& target) { \
        return rwReadTyped<Class>(in, target);                      \
    }

template <class T, RWClassID Id>
class bTypedSlistIter;

// Lists.
template <class T, RWClassID Id>
class bTypedSlist : public bSlist {
    B_TYPED_PERSISTENT(bTypedSlist, Id)

  public:
    bTypedSlist() = default;
    bTypedSlist(const bTypedSlist& other) : bSlist(other) {}
    bTypedSlist& operator=(const bTypedSlist& other) {
        if (&other != this) {
            current_ = nullptr;
            bSlist::operator=(other);
        }
        return *this;
    }
    ~bTypedSlist() override = default;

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
        fForget(taken);
        out = static_cast<T*>(taken);
        return found;
    }
    bool fRemoveReference(const T* object) { return removeReference(object); }
    bool fRemoveAt(const bInt& position, T*& out) {
        if (!bpTyped::fInRange(position, entries())) {
            return false;
        }
        out = static_cast<T*>(removeAt(static_cast<unsigned>(position.aValue())));
        return true;
    }
    bool fRemoveFirst(T*& out) {
        if (isEmpty()) {
            return false;
        }
        out = static_cast<T*>(removeAt(0));
        return true;
    }
    bool fRemoveLast(T*& out) {
        if (isEmpty()) {
            return false;
        }
        out = static_cast<T*>(removeAt(entries() - 1));
        return true;
    }

    bool fDelete(const T& object) {
        std::size_t found = 0;
        if (!fFind(object, found)) {
            return false;
        }
        fDestroyAt(found);
        return true;
    }
    bool fDeleteAt(const bInt& position) {
        if (!bpTyped::fInRange(position, entries())) {
            return false;
        }
        fDestroyAt(static_cast<unsigned>(position.aValue()));
        return true;
    }
    bool fDeleteFirst() {
        if (isEmpty()) {
            return false;
        }
        fDestroyAt(0);
        return true;
    }
    bool fDeleteLast() {
        if (isEmpty()) {
            return false;
        }
        fDestroyAt(entries() - 1);
        return true;
    }
    bool fClearAndDestroy() {
        clearAndDestroy();
        return true;
    }
    bool fClear() {
        clear();
        return true;
    }

    bool fFirst() const { return fSetCurrent(first(), !isEmpty()); }
    bool fLast() const { return fSetCurrent(last(), !isEmpty()); }
    bool fAt(const bInt& position) const {
        const bool valid = bpTyped::fInRange(position, entries());
        return fSetCurrent(valid ? at(static_cast<unsigned>(position.aValue())) : nullptr, valid);
    }
    bool fLookup(const T& object) const {
        std::size_t found = 0;
        const bool present = fFind(object, found);
        return fSetCurrent(present ? at(found) : nullptr, present);
    }
    bool fLookupReference(const T* object) const {
        return fSetCurrent(const_cast<T*>(object), containsReference(object));
    }

    T& aKey() {
        assert(current_ != nullptr && "no current element");
        return *static_cast<T*>(current_);
    }
    const T& aKey() const {
        assert(current_ != nullptr && "no current element");
        return *static_cast<const T*>(current_);
    }

    bTypedSlist& fAndEquals(const bTypedSlist& other) {
        bSlist::operator&=(other);
        fRevalidate();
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

    // The kit's removals, kept so that they also let go of the current element.
    RWCollectable* remove(const RWCollectable* target) override {
        RWCollectable* taken = bSlist::remove(target);
        fForget(taken);
        return taken;
    }
    bool removeReference(const RWCollectable* object) {
        const bool found = bSlist::removeReference(object);
        fForget(found ? object : nullptr);
        return found;
    }
    RWCollectable* removeAt(std::size_t i) {
        RWCollectable* taken = bSlist::removeAt(i);
        fForget(taken);
        return taken;
    }
    RWCollectable* removeFirst() { return removeAt(0); }
    RWCollectable* removeLast() { return isEmpty() ? nullptr : removeAt(entries() - 1); }
    void clear() override {
        current_ = nullptr;
        bSlist::clear();
    }

  protected:
    void restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) override {
        if (!bpTyped::fFits<T>(object)) {
            in.setFail();
            dropRestored(in, object, fresh);
            return;
        }
        bSlist::restoreInsert(in, object, fresh);
    }

  private:
    friend class bTypedSlistIter<T, Id>;

    // The first member equal to the object by the member's isEqual.
    bool fFind(const RWCollectable& object, std::size_t& position) const {
        for (position = 0; position < members_.size(); ++position) {
            if (members_[position] != nullptr && members_[position]->isEqual(&object)) {
                return true;
            }
        }
        return false;
    }
    bool fSetCurrent(RWCollectable* object, bool found) const {
        if (found) {
            current_ = object;
        }
        return found;
    }
    // The object has been taken out: it is no longer current unless the list still holds it.
    void fForget(const RWCollectable* gone) {
        if (gone != nullptr && gone == current_ && !containsReference(gone)) {
            current_ = nullptr;
        }
    }
    void fRevalidate() {
        if (current_ != nullptr && !containsReference(current_)) {
            current_ = nullptr;
        }
    }
    void fDestroyAt(std::size_t i) {
        RWCollectable* member = removeAt(i);
        if (member != nullptr && !containsReference(member)) {
            delete member;
        }
    }

    mutable RWCollectable* current_ = nullptr;
};

template <class T, RWClassID Id>
class bTypedSlistIter : public bSlistIterator {
  public:
    explicit bTypedSlistIter(bTypedSlist<T, Id>& list) : bSlistIterator(list), list_(&list) {}

    RWCollectable* remove() {
        RWCollectable* taken = bSlistIterator::remove();
        list_->fForget(taken);
        return taken;
    }

  private:
    bTypedSlist<T, Id>* list_;
};

template <class K, class V, RWClassID Id>
class bTypedHashIter;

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
    bool fClearAndDestroy() {
        clearAndDestroy();
        return true;
    }
    bool fClear() {
        clear();
        return true;
    }

    bool fLookup(const K& key) const {
        RWCollectableAssociation* entry = findAssociation(&key);
        if (entry == nullptr) {
            return false;
        }
        currentKey_ = entry->key();
        currentValue_ = entry->value();
        return true;
    }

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

  private:
    friend class bTypedHashIter<K, V, Id>;

    void fReset() {
        currentKey_ = nullptr;
        currentValue_ = nullptr;
    }
    // A key leaves with its pair.
    void fForget(const RWCollectable* goneKey) {
        if (goneKey != nullptr && goneKey == currentKey_) {
            fReset();
        }
    }

    mutable RWCollectable* currentKey_ = nullptr;
    mutable RWCollectable* currentValue_ = nullptr;
};

template <class K, class V, RWClassID Id>
class bTypedHashIter : public bHashIterator {
  public:
    explicit bTypedHashIter(bTypedHash<K, V, Id>& hash) : bHashIterator(hash), hash_(&hash) {}

    bool remove(RWCollectable*& key, RWCollectable*& value) {
        const bool found = bHashIterator::remove(key, value);
        hash_->fForget(found ? key : nullptr);
        return found;
    }
    bool fRemove(RWCollectable*& key, RWCollectable*& value) {
        if ((*this)() == nullptr) {
            return false;
        }
        return remove(key, value);
    }
    bool fDelete() {
        RWCollectable* key = nullptr;
        RWCollectable* value = nullptr;
        if (!fRemove(key, value)) {
            return false;
        }
        if (value != key) {
            delete value;
        }
        delete key;
        return true;
    }

  private:
    bTypedHash<K, V, Id>* hash_;
};

// The two hashed kinds share the typed operations; a set refuses an element equal to one held,
// a table takes duplicates.
template <class Base, class T>
class bpTypedHashed : public Base {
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
        RWCollectable* taken = remove(&object);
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
    bool fClearAndDestroy() {
        this->clearAndDestroy();
        return true;
    }
    bool fClear() {
        clear();
        return true;
    }

    bool fLookup(const T& object) const {
        RWCollectable* found = this->find(&object);
        if (found != nullptr) {
            current_ = found;
        }
        return found != nullptr;
    }
    T& aKey() {
        assert(current_ != nullptr && "no current element");
        return *static_cast<T*>(current_);
    }
    const T& aKey() const {
        assert(current_ != nullptr && "no current element");
        return *static_cast<const T*>(current_);
    }

    // Every removal of the kit, the merge operators and the iterators' included, passes here.
    RWCollectable* remove(const RWCollectable* target) override {
        RWCollectable* taken = Base::remove(target);
        fForget(taken);
        return taken;
    }
    void clear() override {
        current_ = nullptr;
        Base::clear();
    }

    // The object has been taken out: it is no longer current unless still held (a table may
    // hold one object twice).
    void fForget(const RWCollectable* gone) {
        if (gone != nullptr && gone == current_ && !this->containsReference(gone)) {
            current_ = nullptr;
        }
    }

  protected:
    bpTypedHashed() = default;
    bpTypedHashed(const bpTypedHashed& other) : Base(other) {}
    void fResetCurrent() { current_ = nullptr; }

    void restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) override {
        if (!bpTyped::fFits<T>(object)) {
            in.setFail();
            RWCollection::dropRestored(in, object, fresh);
            return;
        }
        Base::restoreInsert(in, object, fresh);
    }

  private:
    static constexpr bool refusesDuplicates() { return std::same_as<Base, bSet>; }

    mutable RWCollectable* current_ = nullptr;
};

template <class T, RWClassID Id>
class bTypedSet : public bpTypedHashed<bSet, T> {
    B_TYPED_PERSISTENT(bTypedSet, Id)

  public:
    bTypedSet() = default;
    bTypedSet(const bTypedSet& other) : bpTypedHashed<bSet, T>(other) {}
    bTypedSet& operator=(const bTypedSet& other) {
        if (&other != this) {
            this->fResetCurrent();
            bSet::operator=(other);
        }
        return *this;
    }
    ~bTypedSet() override = default;
};

template <class T, RWClassID Id>
class bTypedTable : public bpTypedHashed<bTable, T> {
    B_TYPED_PERSISTENT(bTypedTable, Id)

  public:
    bTypedTable() = default;
    bTypedTable(const bTypedTable& other) : bpTypedHashed<bTable, T>(other) {}
    bTypedTable& operator=(const bTypedTable& other) {
        if (&other != this) {
            this->fResetCurrent();
            bTable::operator=(other);
        }
        return *this;
    }
    ~bTypedTable() override = default;
};

// Walks a set or table; a removal through it lets go of the current element.
template <class C>
class bTypedHashedIter : public bSetIterator {
  public:
    explicit bTypedHashedIter(C& container) : bSetIterator(container), container_(&container) {}

    RWCollectable* remove() {
        RWCollectable* taken = bSetIterator::remove();
        container_->fForget(taken);
        return taken;
    }

  private:
    C* container_;
};

// Sorted vectors. Every search is a binary search by compareTo that steps back over equal
// neighbours, so "equal" here means compareTo gives 0 and the one found is the first of them.
template <class T, RWClassID Id>
class bTypedVector : public bVector {
    B_TYPED_PERSISTENT(bTypedVector, Id)

  public:
    bTypedVector() = default;
    bTypedVector(const bTypedVector& other) : bVector(other) {}
    bTypedVector& operator=(const bTypedVector& other) {
        if (&other != this) {
            current_ = nullptr;
            bVector::operator=(other);
        }
        return *this;
    }
    ~bTypedVector() override = default;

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
        insert(object.copy());
        return true;
    }
    bool fInsertReference(T* object) { return insert(object) != nullptr; }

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
        if (!bpTyped::fInRange(position, entries())) {
            return false;
        }
        std::size_t found = 0;
        fSearch(*at(static_cast<unsigned>(position.aValue())), found);
        out = static_cast<T*>(removeAt(found));
        return true;
    }
    bool fDelete(const T& object) {
        std::size_t found = 0;
        if (!fSearch(object, found)) {
            return false;
        }
        fDestroyAt(found);
        return true;
    }
    bool fDeleteAt(const bInt& position) {
        if (!bpTyped::fInRange(position, entries())) {
            return false;
        }
        std::size_t found = 0;
        fSearch(*at(static_cast<unsigned>(position.aValue())), found);
        fDestroyAt(found);
        return true;
    }
    bool fClearAndDestroy() {
        clearAndDestroy();
        return true;
    }
    bool fClear() {
        clear();
        return true;
    }

    bool fAt(const bInt& position) const {
        if (!bpTyped::fInRange(position, entries())) {
            return false;
        }
        current_ = at(static_cast<unsigned>(position.aValue()));
        return true;
    }
    bool fLookup(const T& object) const {
        std::size_t found = 0;
        if (!fSearch(object, found)) {
            return false;
        }
        current_ = at(found);
        return true;
    }
    T& aKey() {
        assert(current_ != nullptr && "no current element");
        return *static_cast<T*>(current_);
    }
    const T& aKey() const {
        assert(current_ != nullptr && "no current element");
        return *static_cast<const T*>(current_);
    }

    // The kit's removals, kept so that they also let go of the current element.
    RWCollectable* remove(const RWCollectable* target) override {
        RWCollectable* taken = bVector::remove(target);
        fForget(taken);
        return taken;
    }
    RWCollectable* removeAt(std::size_t i) {
        RWCollectable* taken = bVector::removeAt(i);
        fForget(taken);
        return taken;
    }
    void clear() override {
        current_ = nullptr;
        bVector::clear();
    }

  protected:
    void restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) override {
        if (!bpTyped::fFits<T>(object)) {
            in.setFail();
            dropRestored(in, object, fresh);
            return;
        }
        bVector::restoreInsert(in, object, fresh);
    }

  private:
    // The first member for which compareTo gives 0.
    bool fSearch(const RWCollectable& object, std::size_t& position) const {
        std::size_t low = 0;
        std::size_t high = members_.size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (members_[middle]->compareTo(&object) < 0) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        position = low;
        return low < members_.size() && members_[low]->compareTo(&object) == 0;
    }
    void fForget(const RWCollectable* gone) {
        if (gone != nullptr && gone == current_ && !containsReference(gone)) {
            current_ = nullptr;
        }
    }
    void fDestroyAt(std::size_t i) {
        RWCollectable* member = removeAt(i);
        if (member != nullptr && !containsReference(member)) {
            delete member;
        }
    }

    mutable RWCollectable* current_ = nullptr;
};

template <class T, RWClassID Id>
class bTypedVectorIter : public bVectorIterator {
  public:
    explicit bTypedVectorIter(bTypedVector<T, Id>& vector) : bVectorIterator(vector) {}
};

template <class T, RWClassID Id>
void bTypedSlist<T, Id>::fConstruct(const bString& text) requires std::same_as<T, bString> {
    clearAndDestroy();
    bSeRe cursor(text);
    while (cursor.fFind(bNotEolTemplate())) {
        append(new bString(cursor.fSubString()));
        cursor.fAdvance();
    }
}

template <class T, RWClassID Id>
void bTypedSlist<T, Id>::fTranslate(bString& out) const requires std::same_as<T, bString> {
    out = bString();
    for (const RWCollectable* member : members_) {
        if (member != nullptr) {
            out += static_cast<const bString&>(*member);
            out += '\n';
        }
    }
}
