/*
 * Hands the object factory one table that pairs each class id with the function creating an object
 * of that class.
 */
#include "bzpEnableRuntimeObjects.h"

#include "RWFactory.h"
#include "bzClassIds.h"

RWCollectable* rwCreatebzLogItem();
RWCollectable* rwCreatebzSlistbzLogItem();
RWCollectable* rwCreatebzFontSpec();

namespace {

// The tests check each pairing through isA().
const RWFactoryEntry registrations[] = {
    {rwCreatebzLogItem, bzClassId::bzLogItem},
    {rwCreatebzSlistbzLogItem, bzClassId::bzSlistbzLogItem},
    {rwCreatebzFontSpec, bzClassId::bzFontSpec},
};

}  // namespace

void bzpEnableRuntimeObjects() {
    rwAddToFactory(registrations);
}
