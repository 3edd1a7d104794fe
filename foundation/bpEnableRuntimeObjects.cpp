#include "bpEnableRuntimeObjects.h"

#include <iterator>

#include "RWCollectableAssociation.h"
#include "RWFactory.h"
#include "bClassIds.h"
#include "bString.h"

RWCollectable* rwCreatebString();

namespace {

struct Registration {
    RWUserCreator create;
    RWClassID id;
};

// The order is the order of registration: the class library's classes first, then the
// foundation's. Class-library ids without a class here stay unregistered, so a record that
// names one fails as an unknown class: no stored file of the system holds one.
const Registration registrations[] = {
    {rwCreateRWCollectable, rwid::RWCollectable},
    {rwCreateRWCollectableAssociation, rwid::RWCollectableAssociation},
    {rwCreateRWCollectableAssociation, rwid::RWCollectableIDAssociation},
    {rwCreatebString, bClassId::bString},
};

}  // namespace

void bpEnableRuntimeObjects() {
    for (const Registration& r : registrations) {
        rwAddToFactory(r.create, r.id);
    }
}
