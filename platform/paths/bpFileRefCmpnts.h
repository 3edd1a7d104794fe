// The record of one file-reference scope: the component list of the directory that relative
// file paths resolve against, and room for a second directory that paths are moved to. The
// members live in a member dictionary keyed by bInt; the public pointers point into it and are
// valid after a build, a read or an assignment.
#pragma once

#include "RWCollectable.h"
#include "app/bpObject.h"
#include "bInt.h"
#include "bTypedContainers.h"
#include "paths/bPathComponentList.h"

class bFile;

class bpFileRefCmpnts : public RWCollectable {
    RW_DECLARE_PERSISTENT(bpFileRefCmpnts)

  public:
    bpFileRefCmpnts() = default;
    bpFileRefCmpnts(const bpFileRefCmpnts& other);
    // Destroys the own members, deep-copies the other's and rebuilds the pointers.
    bpFileRefCmpnts& operator=(const bpFileRefCmpnts& other);
    ~bpFileRefCmpnts() override = default;

    // Finds the member under `key` or creates it from the factory. A member of another class
    // fails and leaves `member` null.
    bpObject::AddAggregateMessage fAddAggregate(RWCollectable*& member, unsigned short classId,
                                                long key);
    bpObject::ConstructMessage fHashToMembers();
    // A scope on the directory `dir` (on its folder when it is not a directory).
    bpObject::ConstructMessage fConstruct(const bFile& dir);
    // A re-basing scope from `dir` to `second`, each standing for its folder when it is not a
    // directory.
    bpObject::ConstructMessage fConstruct(const bFile& dir, const bFile& second);
    // A scope on `base`; the lists are copied, the members keep their own directory flags.
    bpObject::ConstructMessage fConstruct(const bPathComponentList& base);
    // A re-basing scope from `base` to `second`.
    bpObject::ConstructMessage fConstruct(const bPathComponentList& base,
                                          const bPathComponentList& second);
    bpObject::ConstructMessage fConstructFromStream();
    bpObject::ConstructMessage fConstructFromCopy(const bpFileRefCmpnts& other);

    // After the base the member dictionary as the map stores it. A read whose members cannot be
    // rebuilt marks the stream failed.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

    bPathComponentList* baseList = nullptr;    // key 0
    bPathComponentList* secondList = nullptr;  // key 1
    bInt* rebase = nullptr;                    // key 2: 1 for a re-basing scope

  private:
    bHashbIntRWCollectable members_;
};
