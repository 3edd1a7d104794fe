// The token dictionary: the one construction pattern of every stored model object. The object is
// a bHash from vdtFSToken keys to member values and owns both; the class states its members in
// a table (token, class, default, whether the member counts toward the construct status) with
// the steps of its build, and the code here finds or creates each member, gives created ones
// their defaults, runs the steps, keeps typed pointers to the members, and reads, writes, copies
// and assigns the object. Entries under tokens a class does not build are kept and written back.
//
// A class derives from vdtpObject (or from another dictionary class, whose members then form
// the level below its own), declares VDT_DECLARE_DICTIONARY(Class, Base) and a default
// constructor, defines sfMembers() and, in its .cpp, RW_DEFINE_PERSISTENT(Class, id).
#pragma once

#include <cstddef>
#include <vector>

#include "bHash.h"
#include "tokens/vdtFSToken.h"

class RWvistream;
class vdtpBuild;

class vdtpObject : public bHash {
  public:
    // How the last build of the members went.
    enum ConstructMessage {
        eConstructFailed = 0,     // a member could not be built
        eConstructComplete = 1,   // the members are complete
        eConstructDefaulted = 2,  // at one class level some members existed and some that count
                                  // had to be created
    };
    // How finding one member went.
    enum AddAggregateMessage { eAddFailed = 0, eAddExisted = 1, eAddCreated = 2 };
    // What started a build: upgrades of stored values run only on what was read. A check only
    // works out the status that a read's build would give from the members the dictionary
    // holds: it creates, fills, binds and runs nothing.
    enum BuildKind { eBuildConstruct, eBuildRead, eBuildCopy, eBuildCheck };

    ~vdtpObject() override = default;

    // Finds the member stored under the token, or creates it through the object factory and
    // inserts it. A stored value of another class, or a null value, is deleted first and counts
    // as missing. `member` is null when the factory cannot make the class.
    AddAggregateMessage fAddAggregate(RWCollectable*& member, RWClassID id,
                                      const vdtFSToken& token);
    // Builds every member of every class level from the present dictionary, base level first.
    ConstructMessage fHashToMembers();
    // On an empty dictionary this gives every member its default.
    virtual ConstructMessage fConstruct();
    // The build after the dictionary was read.
    virtual ConstructMessage fConstructFromStream();

    // The status of the last read, copied by assignment; 1 for an object made in memory.
    ConstructMessage aConstructStatus() const { return status_; }
    virtual const char* aClassName() const = 0;

    // Reads the dictionary and builds the members. A stored object that lacks members that
    // count keeps everything it holds, the missing members get their defaults, and one warning
    // names them through the application object. An object one of whose members cannot be built
    // at all (or, for a class that does not keep incomplete objects, any incomplete one) is
    // emptied and rebuilt from defaults; the status keeps the value of the read.
    void restoreGuts(RWvistream& in) override;

    // While one lives on this thread, an incomplete object read outside any other dictionary
    // (the root of a project file) keeps what its read built instead of being emptied and
    // rebuilt from defaults: for a reader that drops an incomplete root, as the project file's
    // does, the rebuild is all waste. Its status is the read's as ever; one of whose members
    // could not be built is still rebuilt, and objects inside others are rebuilt as always. A
    // root whose stream failed (status 0: the failure alone drops it), or an incomplete one of
    // a class that does not keep incomplete objects, is not built at all.
    class DropsIncompleteRoot {
      public:
        DropsIncompleteRoot();
        ~DropsIncompleteRoot();
        DropsIncompleteRoot(const DropsIncompleteRoot&) = delete;
        DropsIncompleteRoot& operator=(const DropsIncompleteRoot&) = delete;
    };

  protected:
    vdtpObject() = default;
    // Copies nothing itself: the class's copy constructor assigns once it is complete.
    vdtpObject(const vdtpObject&) : bHash() {}
    vdtpObject& operator=(const vdtpObject&) = delete;

    // Builds the levels from the base class up; each class adds its own (VDT_DECLARE_DICTIONARY).
    virtual void fBuildLevels(vdtpBuild&) {}
    // False for a class whose incomplete stored objects are rebuilt from defaults.
    virtual bool fKeepsIncomplete() const { return true; }

    // Assignment: a copy of the other dictionary, the members rebuilt, the other's status.
    void fAssign(const vdtpObject& other);
    // The transient state of a class, outside the dictionary; a class with some hides this.
    void fCopyCleanUp(const vdtpObject&) {}

    // Remembers the first entry read, so that what the read brought in can be forgotten by the
    // graph before a build deletes part of it.
    void restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) override;

  private:
    ConstructMessage fBuild(BuildKind kind);
    // The status of a read's build, from a check of the members the dictionary holds.
    ConstructMessage fStoredStatus();
    void fLogIncomplete() const;

    ConstructMessage status_ = eConstructComplete;
    // What the last build found: whether a member could not be built, and the members that
    // count which it had to create at a level that made the object incomplete.
    bool lastFailed_ = false;
    std::vector<int> lastMissing_;
    const RWCollectable* firstRead_ = nullptr;
};

// What a class level's build saw, for its defaults, its steps and its status rule.
class vdtpLevel {
  public:
    vdtpLevel(vdtpObject::BuildKind kind, vdtpObject::ConstructMessage below,
              std::vector<int>& missing)
        : kind_(kind), below_(below), missing_(&missing) {}

    vdtpObject::BuildKind aKind() const { return kind_; }
    // The status that the levels below this one gave.
    vdtpObject::ConstructMessage aBelow() const { return below_; }
    bool fExisted(int token) const { return fOutcome(token, false); }
    bool fCreated(int token) const { return fOutcome(token, true); }
    bool fAnyExisted() const;
    bool fCountingCreated() const;
    // Records this level's created members that count as missing from the stored object.
    void fMarkMissing() const;

    // The rule of every class unless its table names another: 2 when a member of this level
    // existed and one that counts was created, else the status of the levels below.
    static vdtpObject::ConstructMessage sfStatus(const vdtpLevel& level,
                                                 vdtpObject::ConstructMessage below);

    // Room for the outcomes of a level of `members` members, taken once.
    void fExpect(std::size_t members) { outcomes_.reserve(members); }
    void fNote(int token, bool counts, bool created) {
        outcomes_.push_back({token, counts, created});
    }

  private:
    struct Outcome {
        int token;
        bool counts;
        bool created;
    };
    bool fOutcome(int token, bool created) const;

    vdtpObject::BuildKind kind_;
    vdtpObject::ConstructMessage below_;
    std::vector<int>* missing_;
    std::vector<Outcome> outcomes_;
};

// Whether a member counts toward the construct status.
enum vdtpMemberRole { eMemberCounts, eMemberOptional };

// One row of a class's member table: a member, or (token 0) a step run between two members.
template <class Class>
struct vdtpMember {
    // A default, a step between members, or the steps after the members.
    using Step = void (*)(Class&, const vdtpLevel&);

    int token = 0;
    RWClassID classId = 0;
    vdtpMemberRole role = eMemberCounts;
    // Stores the member's typed pointer.
    void (*bind)(Class&, RWCollectable*) = nullptr;
    // Run on a created member: its default (null: the value the factory made). For a step row,
    // the step.
    Step fill = nullptr;
};

template <class Class>
struct vdtpMemberTable {
    std::vector<vdtpMember<Class>> members;
    // The upgrade and registration steps after the members; run when every member was built.
    typename vdtpMember<Class>::Step finish = nullptr;
    vdtpObject::ConstructMessage (*status)(const vdtpLevel&,
                                           vdtpObject::ConstructMessage) = &vdtpLevel::sfStatus;
};

namespace vdtpDetail {
template <class>
struct FieldOf;
template <class C, class T>
struct FieldOf<T * C::*> {
    using Class = C;
    using Type = T;
};
}  // namespace vdtpDetail

// The row of the member that `Field` (a typed pointer of the class) points to; its class id is
// the pointer's class's.
template <auto Field>
vdtpMember<typename vdtpDetail::FieldOf<decltype(Field)>::Class> vdtpMemberOf(
    vdtFSToken::Tokens token, vdtpMemberRole role,
    typename vdtpMember<typename vdtpDetail::FieldOf<decltype(Field)>::Class>::Step fill =
        nullptr) {
    using Class = typename vdtpDetail::FieldOf<decltype(Field)>::Class;
    using Type = typename vdtpDetail::FieldOf<decltype(Field)>::Type;
    return {static_cast<int>(token), Type::classIsA(), role,
            [](Class& object, RWCollectable* value) { object.*Field = static_cast<Type*>(value); },
            fill};
}

// A step between two members.
template <class Class>
vdtpMember<Class> vdtpStepOf(typename vdtpMember<Class>::Step step) {
    return {0, 0, eMemberOptional, nullptr, step};
}

// One build of an object's members, level by level.
class vdtpBuild {
  public:
    explicit vdtpBuild(vdtpObject::BuildKind kind) : kind_(kind) {}

    template <class Class>
    void fLevel(Class& object, const vdtpMemberTable<Class>& table);

    vdtpObject::ConstructMessage aStatus() const { return status_; }
    bool aFailed() const { return failed_; }
    std::vector<int>& aMissing() { return missing_; }

  private:
    vdtpObject::BuildKind kind_;
    vdtpObject::ConstructMessage status_ = vdtpObject::eConstructComplete;
    bool failed_ = false;
    std::vector<int> missing_;
};

template <class Class>
void vdtpBuild::fLevel(Class& object, const vdtpMemberTable<Class>& table) {
    if (kind_ == vdtpObject::eBuildCheck) {
        // A member exists as fAddAggregate would find it: present, not null, of its class.
        vdtpLevel level(kind_, status_, missing_);
        level.fExpect(table.members.size());
        for (const vdtpMember<Class>& member : table.members) {
            if (member.bind == nullptr) {
                continue;
            }
            const vdtFSToken token(static_cast<vdtFSToken::Tokens>(member.token));
            RWCollectable* value = nullptr;
            const bool existed = object.findKeyAndValue(&token, value) != nullptr &&
                                 value != nullptr && value->isA() == member.classId;
            level.fNote(member.token, member.role == eMemberCounts, !existed);
        }
        status_ = table.status(level, status_);
        return;
    }
    std::size_t row = 0;
    if (!failed_) {
        vdtpLevel level(kind_, status_, missing_);
        level.fExpect(table.members.size());
        if (kind_ == vdtpObject::eBuildConstruct) {
            // A new object gets every member of the level: its dictionary grows once.
            std::size_t members = 0;
            for (const vdtpMember<Class>& member : table.members) {
                members += member.bind != nullptr ? 1 : 0;
            }
            object.reserve(object.entries() + members);
        }
        for (; row < table.members.size(); ++row) {
            const vdtpMember<Class>& member = table.members[row];
            if (member.bind == nullptr) {
                member.fill(object, level);
                continue;
            }
            RWCollectable* value = nullptr;
            const vdtpObject::AddAggregateMessage found = object.fAddAggregate(
                value, member.classId, vdtFSToken(static_cast<vdtFSToken::Tokens>(member.token)));
            member.bind(object, value);
            if (found == vdtpObject::eAddFailed) {
                failed_ = true;
                status_ = vdtpObject::eConstructFailed;
                ++row;
                break;
            }
            level.fNote(member.token, member.role == eMemberCounts,
                        found == vdtpObject::eAddCreated);
            if (found == vdtpObject::eAddCreated && member.fill != nullptr) {
                member.fill(object, level);
            }
        }
        if (!failed_) {
            status_ = table.status(level, status_);
            if (table.finish != nullptr) {
                table.finish(object, level);
            }
            return;
        }
    }
    // After a failure no pointer of the levels not built may keep pointing at what the
    // dictionary held before.
    for (; row < table.members.size(); ++row) {
        if (table.members[row].bind != nullptr) {
            table.members[row].bind(object, nullptr);
        }
    }
}

// The declarations every dictionary class shares: persistence, copy and assignment, its class
// name, and the build of its level on top of Base's.
#define VDT_DECLARE_DICTIONARY(Class, Base)           \
    RW_DECLARE_PERSISTENT(Class)                      \
                                                      \
  public:                                             \
    Class(const Class& other) : Class() {             \
        *this = other;                                \
    }                                                 \
    Class& operator=(const Class& other) {            \
        if (&other != this) {                         \
            fAssign(other);                           \
            fCopyCleanUp(other);                      \
        }                                             \
        return *this;                                 \
    }                                                 \
    const char* aClassName() const override {         \
        return #Class;                                \
    }                                                 \
                                                      \
  protected:                                          \
    void fBuildLevels(vdtpBuild& build) override {    \
        Base::fBuildLevels(build);                    \
        build.fLevel(*this, sfMembers());             \
    }                                                 \
                                                      \
  private:                                            \
    static const vdtpMemberTable<Class>& sfMembers(); \
                                                      \
  public:

// Both accessors of a member through its typed pointer.
#define VDT_MEMBER_ACCESSOR(Type, Name, field) \
    Type& Name() {                             \
        return *field;                         \
    }                                          \
    const Type& Name() const {                 \
        return *field;                         \
    }
