/*
 * Fills the object factory from one fixed table that pairs creator functions with class ids. A
 * stored record names its class by number, so the entry for that number decides which creator
 * builds the object. A new class needs a declaration here and a line in the table; the call at the
 * end passes it on with the rest.
 */
#include "bpEnableRuntimeObjects.h"

#include "RWCollectableAssociation.h"
#include "RWFactory.h"
#include "bClassIds.h"

// Declared by hand, so that the table can name the creators without including the class headers.
// The order of these lines is free: a declaration registers nothing, and only the table's order
// counts. The table uses each of them, so a creator defined nowhere shows as a link error.
RWCollectable* rwCreatebInt();
RWCollectable* rwCreatebString();
RWCollectable* rwCreatebDate();
RWCollectable* rwCreatebMime();
RWCollectable* rwCreatebTime();
RWCollectable* rwCreatebVoid();
RWCollectable* rwCreatebHash();
RWCollectable* rwCreatebPair();
RWCollectable* rwCreatebSet();
RWCollectable* rwCreatebSlist();
RWCollectable* rwCreatebTable();
RWCollectable* rwCreatebVector();
RWCollectable* rwCreatebSString();
RWCollectable* rwCreatebpSubRegExp();
RWCollectable* rwCreatebRegExp();
RWCollectable* rwCreatebSlistbString();
RWCollectable* rwCreatebSlistbInt();
RWCollectable* rwCreatebHashbIntbInt();
RWCollectable* rwCreatebHashbIntRWCollectable();
RWCollectable* rwCreatebTablebString();
RWCollectable* rwCreatebSetbString();
RWCollectable* rwCreatebVectorbString();
RWCollectable* rwCreatebHashbStringbString();
RWCollectable* rwCreatebHashbStringbInt();
RWCollectable* rwCreatebHashbStringbHbIbI();
RWCollectable* rwCreatebHashbStringbRegExp();
RWCollectable* rwCreatebHashbStringRWCollectable();
RWCollectable* rwCreatebHashbIntbHbSbS();

namespace {

// The order is the order of registration: the class library's classes first, then the
// foundation's. Class-library ids without a class here stay unregistered, so a record that
// names one fails as an unknown class: no stored file of the system holds one.
const RWFactoryEntry registrations[] = {
    {rwCreateRWCollectable, rwid::RWCollectable},
    {rwCreateRWCollectableAssociation, rwid::RWCollectableAssociation},
    {rwCreateRWCollectableAssociation, rwid::RWCollectableIDAssociation},
    {rwCreatebDate, bClassId::bDate},
    {rwCreatebInt, bClassId::bInt},
    {rwCreatebMime, bClassId::bMime},
    {rwCreatebString, bClassId::bString},
    {rwCreatebTime, bClassId::bTime},
    {rwCreatebVoid, bClassId::bVoid},
    {rwCreatebHash, bClassId::bHash},
    {rwCreatebPair, bClassId::bPair},
    {rwCreatebSet, bClassId::bSet},
    {rwCreatebSlist, bClassId::bSlist},
    {rwCreatebTable, bClassId::bTable},
    {rwCreatebVector, bClassId::bVector},
    {rwCreatebSlistbString, bClassId::bSlistbString},
    {rwCreatebSlistbInt, bClassId::bSlistbInt},
    {rwCreatebHashbIntbInt, bClassId::bHashbIntbInt},
    {rwCreatebHashbIntRWCollectable, bClassId::bHashbIntRWCollectable},
    {rwCreatebTablebString, bClassId::bTablebString},
    {rwCreatebSetbString, bClassId::bSetbString},
    {rwCreatebVectorbString, bClassId::bVectorbString},
    {rwCreatebHashbStringbString, bClassId::bHashbStringbString},
    {rwCreatebHashbStringbInt, bClassId::bHashbStringbInt},
    {rwCreatebHashbStringbHbIbI, bClassId::bHashbStringbHbIbI},
    {rwCreatebHashbStringbRegExp, bClassId::bHashbStringbRegExp},
    {rwCreatebHashbStringRWCollectable, bClassId::bHashbStringRWCollectable},
    {rwCreatebpSubRegExp, bClassId::bpSubRegExp},
    {rwCreatebSString, bClassId::bSString},
    {rwCreatebRegExp, bClassId::bRegExp},
    {rwCreatebHashbIntbHbSbS, bClassId::bHashbIntbHbSbS},
};

}  // namespace

void bpEnableRuntimeObjects() {
    // The array goes over without a count or an end mark, so its length has to come from its type;
    // a plain pointer to the first entry would lose it. Repeated calls do occur: the read helper
    // of the stream tests calls this before each graph.
    rwAddToFactory(registrations);
}
