// vdtMacroInfoRec: one entry of the macro table, a built-in name with its id and the number of
// parameters it accepts.
#pragma once

#include "RWCollectable.h"
#include "RWFactory.h"
#include "bString.h"

class vdtMacroInfoRec : public RWCollectable {
    RW_DECLARE_PERSISTENT(vdtMacroInfoRec)

  public:
    // The maximum of a macro that takes any number of parameters.
    static constexpr int any = -1;

    vdtMacroInfoRec() = default;
    vdtMacroInfoRec(const bString& name, int id, int minimum, int maximum)
        : name_(name), id_(id), minimum_(minimum), maximum_(maximum) {}
    vdtMacroInfoRec(const vdtMacroInfoRec&) = default;
    vdtMacroInfoRec& operator=(const vdtMacroInfoRec&) = default;

    const bString& aName() const { return name_; }
    int aID() const { return id_; }
    int aMinimum() const { return minimum_; }
    // `any` for no upper limit.
    int aMaximum() const { return maximum_; }
    // Whether `count` parameters lie within the entry's limits.
    bool fAccepts(unsigned count) const;

    // Entries are ordered and hashed by their names; an object of another class sorts first.
    int compareTo(const RWCollectable* other) const override;
    bool isEqual(const RWCollectable* other) const override { return compareTo(other) == 0; }
    unsigned hash() const override { return name_.hash(); }

    // The body: the name as an object record, then id, minimum and maximum as integers.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    bString name_;
    int id_ = -1;
    int minimum_ = 0;
    int maximum_ = any;
};
