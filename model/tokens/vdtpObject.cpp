#include "tokens/vdtpObject.h"

#include "RWCollectableAssociation.h"
#include "RWpstream.h"
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bLogLevel.h"
#include "tokens/vdtMessages.h"

vdtpObject::AddAggregateMessage vdtpObject::fAddAggregate(RWCollectable*& member, RWClassID id,
                                                          const vdtFSToken& token) {
    Lookup lookup{token.lookupHash()};
    const auto* found = static_cast<const RWCollectableAssociation*>(firstIndexed(&token, lookup));
    if (found == nullptr) {
        // Nothing counts as the token's equal: the new member is filed by this look-up's
        // hashes, as a new object's every member is, without looking the token up again.
        member = rwCreateFromFactory(id);
        if (member == nullptr) {
            return eAddFailed;
        }
        appendPair(new vdtFSToken(token), member, lookup);
        return eAddCreated;
    }
    // A null value is a value of the wrong class: it is never handed out as a member.
    RWCollectable* value = found->value();
    if (value != nullptr && value->isA() == id) {
        member = value;
        return eAddExisted;
    }
    removeAndDestroy(&token);
    member = rwCreateFromFactory(id);
    if (member == nullptr) {
        return eAddFailed;
    }
    auto* key = new vdtFSToken(token);
    if (insertKeyAndValue(key, member) == nullptr) {
        // Only a damaged stored object has a second key that counts as the token's equal (an
        // entry read as its own key compares by that entry's key, though the token does not
        // compare equal to it): the member has no place, and the object is built afresh.
        delete key;
        delete member;
        member = nullptr;
        return eAddFailed;
    }
    return eAddCreated;
}

vdtpObject::ConstructMessage vdtpObject::fBuild(BuildKind kind) {
    vdtpBuild build(kind);
    fBuildLevels(build);
    lastFailed_ = build.aFailed();
    lastMissing_ = std::move(build.aMissing());
    return build.aStatus();
}

vdtpObject::ConstructMessage vdtpObject::fStoredStatus() {
    vdtpBuild check(eBuildCheck);
    fBuildLevels(check);
    return check.aStatus();
}

vdtpObject::ConstructMessage vdtpObject::fHashToMembers() {
    return fBuild(eBuildConstruct);
}

vdtpObject::ConstructMessage vdtpObject::fConstruct() {
    return fBuild(eBuildConstruct);
}

vdtpObject::ConstructMessage vdtpObject::fConstructFromStream() {
    return fBuild(eBuildRead);
}

void vdtpObject::fAssign(const vdtpObject& other) {
    bHash::operator=(other);
    fBuild(eBuildCopy);
    status_ = other.status_;
}

void vdtpObject::restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) {
    // Only an entry that the dictionary is about to keep: a dropped one is forgotten by the
    // read already, and its memory may be reused by a later record.
    if (fresh && firstRead_ == nullptr) {
        auto* entry = dynamic_cast<RWCollectableAssociation*>(object);
        if (entry != nullptr && entry->key() != nullptr && find(entry->key()) == nullptr) {
            firstRead_ = entry;
        }
    }
    bHash::restoreInsert(in, object, fresh);
}

namespace {

// How many dictionaries this thread is reading the members of (an object read while none is
// is a root), and how many readers that drop an incomplete root are open.
thread_local int readsOpen = 0;
thread_local int rootDroppers = 0;

struct ReadOpen {
    ReadOpen() { ++readsOpen; }
    ~ReadOpen() { --readsOpen; }
    ReadOpen(const ReadOpen&) = delete;
    ReadOpen& operator=(const ReadOpen&) = delete;
};

}  // namespace

vdtpObject::DropsIncompleteRoot::DropsIncompleteRoot() {
    ++rootDroppers;
}

vdtpObject::DropsIncompleteRoot::~DropsIncompleteRoot() {
    --rootDroppers;
}

void vdtpObject::restoreGuts(RWvistream& in) {
    const bool root = readsOpen == 0;
    firstRead_ = nullptr;
    {
        const ReadOpen open;
        bHash::restoreGuts(in);
    }
    // The build may delete members of the wrong class, retired entries or, on a reset, the
    // whole dictionary; a later record of the stream must not reach any of them. The system
    // never writes a reference into another object's members, so nothing it wrote is lost.
    if (firstRead_ != nullptr) {
        RWCollectable::forgetRestored(in, firstRead_);
        firstRead_ = nullptr;
    }
    // A reader that drops an incomplete root drops one whose stream failed in any case, and
    // nothing reads the root in between: its build, most of it from defaults for what the
    // broken stream never gave, would be all waste. It stays as read, which its destructor
    // takes as it takes one that a throw left unbuilt.
    if (root && rootDroppers > 0 && in.fail()) {
        status_ = eConstructFailed;
        return;
    }
    // An incomplete object of a class that does not keep one is rebuilt from defaults (or, as
    // a root, dropped): the status its read would give, worked out from the members the
    // dictionary holds, spares the build that the rebuild would throw away.
    if (!fKeepsIncomplete()) {
        const ConstructMessage stored = fStoredStatus();
        if (stored != eConstructComplete) {
            if (!root || rootDroppers == 0) {
                clearAndDestroy();
                fConstruct();
            }
            status_ = stored;
            return;
        }
    }
    status_ = fConstructFromStream();
    if (status_ == eConstructComplete) {
        return;
    }
    if (lastFailed_ || !fKeepsIncomplete()) {
        if (!lastFailed_ && root && rootDroppers > 0) {
            return;
        }
        const ConstructMessage read = status_;
        clearAndDestroy();
        fConstruct();
        status_ = read;
        return;
    }
    if (in.good()) {
        fLogIncomplete();
    }
}

void vdtpObject::fLogIncomplete() const {
    if (lastMissing_.empty() || !bAppExists()) {
        return;
    }
    bString names;
    for (const int token : lastMissing_) {
        if (!names.isNull()) {
            names += ", ";
        }
        const char* name = vdtFSToken::sfName(token);
        names += name != nullptr ? bString(name) : "#" + bString(std::to_string(token));
    }
    bApp& app = bAppInfo();
    const bString message = app.fGenMessage(vdtMsg::eIncompleteObject, aClassName(), names);
    app.fLogMsg(message, bInt(eLogWarning));
}

bool vdtpLevel::fOutcome(int token, bool created) const {
    for (const Outcome& outcome : outcomes_) {
        if (outcome.token == token) {
            return outcome.created == created;
        }
    }
    return false;
}

bool vdtpLevel::fAnyExisted() const {
    for (const Outcome& outcome : outcomes_) {
        if (!outcome.created) {
            return true;
        }
    }
    return false;
}

bool vdtpLevel::fCountingCreated() const {
    for (const Outcome& outcome : outcomes_) {
        if (outcome.created && outcome.counts) {
            return true;
        }
    }
    return false;
}

void vdtpLevel::fMarkMissing() const {
    for (const Outcome& outcome : outcomes_) {
        if (outcome.created && outcome.counts) {
            missing_->push_back(outcome.token);
        }
    }
}

vdtpObject::ConstructMessage vdtpLevel::sfStatus(const vdtpLevel& level,
                                                 vdtpObject::ConstructMessage below) {
    if (level.fAnyExisted() && level.fCountingCreated()) {
        level.fMarkMissing();
        return below == vdtpObject::eConstructFailed ? below : vdtpObject::eConstructDefaulted;
    }
    return below;
}
