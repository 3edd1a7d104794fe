// The persistent-object base. Every stored class derives from RWCollectable, carries a fixed
// class id and writes and reads its body in the portable object stream. The record layer
// (object records, back-references, nil) lives here too.
#pragma once

#include <cstddef>
#include <cstdint>

using RWClassID = unsigned short;

class RWvostream;
class RWvistream;

// Class ids of the class library that stored files can name.
namespace rwid {
inline constexpr RWClassID RWBag = 0x801b;
inline constexpr RWClassID RWBinaryTree = 0x8001;
inline constexpr RWClassID RWBTree = 0x8003;
inline constexpr RWClassID RWBTreeDictionary = 0x8004;
inline constexpr RWClassID RWCollectable = 0x8007;
inline constexpr RWClassID RWCollectableAssociation = 0x8008;
inline constexpr RWClassID RWCollectableDate = 0x8009;
inline constexpr RWClassID RWCollectableInt = 0x800a;
inline constexpr RWClassID RWCollectableString = 0x800b;
inline constexpr RWClassID RWCollectableTime = 0x800c;
inline constexpr RWClassID RWDlistCollectables = 0x8010;
inline constexpr RWClassID RWHashDictionary = 0x8022;
inline constexpr RWClassID RWIdentityDictionary = 0x8024;
inline constexpr RWClassID RWIdentitySet = 0x8025;
inline constexpr RWClassID RWOrdered = 0x8028;
inline constexpr RWClassID RWSet = 0x802b;
inline constexpr RWClassID RWSlistCollectables = 0x8033;
inline constexpr RWClassID RWSlistCollectablesQueue = 0x8035;
inline constexpr RWClassID RWSlistCollectablesStack = 0x8036;
inline constexpr RWClassID RWSortedVector = 0x804a;
inline constexpr RWClassID RWHashTable = 0x805e;
inline constexpr RWClassID RWCollectableIDAssociation = 0x805f;
// Ids in this range name classes identified by their name in the stream.
inline constexpr RWClassID FirstNamed = 0x9000;
inline constexpr RWClassID LastNamed = 0xF000;
// Record marks of classes stored by name: a new name, and a name seen before.
inline constexpr RWClassID NewNameMark = 34959;
inline constexpr RWClassID SeenNameMark = 34958;
}  // namespace rwid

// What a record read gave the caller, for callers that must decide about ownership.
struct RWRestoreResult {
    // True when the object is the caller's to own or delete: it was created by this record, or
    // it is a copy made because the object it refers to already has another owner.
    bool fresh = false;
};

class RWCollectable {
  public:
    RWCollectable() = default;
    RWCollectable(const RWCollectable&) = default;
    RWCollectable& operator=(const RWCollectable&) = default;
    virtual ~RWCollectable() = default;

    // Small collectables (values, copies of keys, dictionary entries) are made and destroyed
    // by the hundred thousand in one generation: their memory is recycled (RWSmallBlocks).
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size) noexcept;

    virtual RWCollectable* newSpecies() const;
    virtual RWCollectable* copy() const;
    virtual RWClassID isA() const;
    virtual int compareTo(const RWCollectable* other) const;
    virtual unsigned hash() const;
    // The hash by which in-memory indexes look an object up. It must agree with isEqual as
    // hash does, but it decides no stored order, so a class whose hash is weak (one that a
    // crafted file can make collide at will) gives a stronger one. By default, hash.
    virtual std::size_t lookupHash() const { return hash(); }
    virtual bool isEqual(const RWCollectable* other) const;
    virtual void restoreGuts(RWvistream& in);
    virtual void saveGuts(RWvostream& out) const;

    static RWClassID classIsA() { return rwid::RWCollectable; }

    // The shared object that stands for a null reference in a stored graph.
    static RWCollectable* nilObject();

    // Writes one object record: a new object with its body, or a back-reference to an object
    // written before in the same graph. The outermost call opens and closes the graph.
    void recursiveSaveOn(RWvostream& out) const;

    // Reads one object record into `target`: a new object made through the factory, an object
    // read before in this graph, or null. Throws RWInternalErr for a bad reference or an unknown
    // class, RWExternalErr for a malformed string; other damage leaves the stream failed.
    static void tryRecursiveRestore(RWvistream& in, RWCollectable*& target,
                                    RWRestoreResult* result = nullptr);

    // Reads one object record into an existing object: a new-object record's body is read into
    // `target`, and a back-reference must name `target`.
    static void recursiveRestoreFrom(RWvistream& in, RWCollectable* target);

    // For a reader that drops an object it has just read (a duplicate, a wrong class): later
    // back-references to it, or to anything read inside it, become bad references.
    static void forgetRestored(RWvistream& in, const RWCollectable* object);

    // The number of object records being read around the current one; reads nested deeper
    // than this limit leave the stream failed.
    static constexpr int maxNesting = 1000;
};

RWvostream& operator<<(RWvostream& out, const RWCollectable* object);
RWvostream& operator<<(RWvostream& out, const RWCollectable& object);

// Drops an object that a typed read found to be of the wrong class: the stream is failed, the
// object forgotten by the graph and deleted when it was the caller's.
void rwRejectRestored(RWvistream& in, RWCollectable* object, bool fresh);

// A typed read: one record that must hold an object of class T (or a class derived from it),
// or nil, which gives null. Any other class leaves the stream failed and `target` null.
template <class T>
RWvistream& rwReadTyped(RWvistream& in, T*& target) {
    target = nullptr;
    RWCollectable* object = nullptr;
    RWRestoreResult result;
    RWCollectable::tryRecursiveRestore(in, object, &result);
    if (object == nullptr) {
        return in;
    }
    if (auto* typed = dynamic_cast<T*>(object)) {
        target = typed;
        return in;
    }
    rwRejectRestored(in, object, result.fresh);
    return in;
}

RWvistream& operator>>(RWvistream& in, RWCollectable*& target);

// Creates a plain base object, as the factory does for its class id.
RWCollectable* rwCreateRWCollectable();

// The persistent-object boilerplate of a class: class id, species, copy, the create function
// registered with the factory, and the typed read.
#define RW_DECLARE_PERSISTENT(Class)                                \
  public:                                                           \
    static RWClassID myAtom;                                        \
    static RWClassID classIsA() {                                   \
        return myAtom;                                              \
    }                                                               \
    RWClassID isA() const override {                                \
        return myAtom;                                              \
    }                                                               \
    RWCollectable* newSpecies() const override;                     \
    RWCollectable* copy() const override;                           \
    friend RWvistream& operator>>(RWvistream& in, Class*& target) { \
        return rwReadTyped<Class>(in, target);                      \
    }

#define RW_DEFINE_PERSISTENT(Class, id)        \
    RWClassID Class::myAtom = (id);            \
    RWCollectable* Class::newSpecies() const { \
        return new Class;                      \
    }                                          \
    RWCollectable* Class::copy() const {       \
        return new Class(*this);               \
    }                                          \
    RW_REGISTER_PERSISTENT(Class)

// A class's create function rwCreate<Class> and its registration object, which registers the
// class by id and by name during static initialisation and removes both at exit.
#define RW_REGISTER_PERSISTENT(Class, ...)                                              \
    RWCollectable* rwCreate##Class() {                                                  \
        return new Class;                                                               \
    }                                                                                   \
    namespace {                                                                         \
    struct RWInitCtor##Class {                                                          \
        RWInitCtor##Class() { rwAddToFactory(rwCreate##Class, Class::myAtom, #Class); } \
        ~RWInitCtor##Class() {                                                          \
            rwRemoveFromFactory(Class::myAtom);                                         \
            rwRemoveFromFactory(#Class);                                                \
        }                                                                               \
    } rwDummy##Class;                                                                   \
    }
