// The key-value entry of the stored dictionaries. It owns its key and value: destroying or
// copying an entry destroys or copies both; release() hands them over without destroying.
#pragma once

#include "RWCollectable.h"
#include "RWFactory.h"

class RWCollectableAssociation : public RWCollectable {
    RW_DECLARE_PERSISTENT(RWCollectableAssociation)
    friend RWCollectable* rwCreateRWCollectableAssociation();

  public:
    RWCollectableAssociation() = default;
    RWCollectableAssociation(RWCollectable* key, RWCollectable* value) : key_(key), value_(value) {}
    RWCollectableAssociation(const RWCollectableAssociation& other);
    RWCollectableAssociation& operator=(const RWCollectableAssociation&) = delete;
    ~RWCollectableAssociation() override;

    // Gives up key and value without destroying them.
    void release() {
        key_ = nullptr;
        value_ = nullptr;
    }

    RWCollectable* key() const { return key_; }
    RWCollectable* value() const { return value_; }
    // Puts a new value in place and hands the old one to the caller.
    RWCollectable* value(RWCollectable* replacement) {
        RWCollectable* old = value_;
        value_ = replacement;
        return old;
    }

    // Entries compare, hash and equal by their keys.
    int compareTo(const RWCollectable* other) const override;
    unsigned hash() const override;
    std::size_t lookupHash() const override { return key_ ? key_->lookupHash() : 0; }
    bool isEqual(const RWCollectable* other) const override;

    // The body: the key's record, then the value's record.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    RWCollectable* key_ = nullptr;
    RWCollectable* value_ = nullptr;
};
RWCollectable* rwCreateRWCollectableAssociation();
