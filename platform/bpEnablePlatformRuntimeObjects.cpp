/*
 * Gathers the create functions of the platform library's stored classes in one table and hands it
 * to the object factory in a single call. Naming the functions here also makes the linker bring in
 * the code that defines them. A further stored class needs both a declaration and a table row that
 * pairs its function with its own id.
 */
#include "bpEnablePlatformRuntimeObjects.h"

#include "RWFactory.h"
#include "bClassIds.h"

// These declarations must stay outside the unnamed namespace below: inside it they would declare
// different functions that nothing defines. The registration macro of the file containers forms
// such a name by pasting the class name after rwCreate, so the spelling must match the class
// exactly.
RWCollectable* rwCreatebFile();
RWCollectable* rwCreatebSFile();
RWCollectable* rwCreatebSFileDict();
RWCollectable* rwCreatebpFileRefCmpnts();
RWCollectable* rwCreatebHashbIntbFile();
RWCollectable* rwCreatebHashbStringbFile();
RWCollectable* rwCreatebpSlistbpFRefCs();
RWCollectable* rwCreatebIfstream();
RWCollectable* rwCreatebOfstream();
RWCollectable* rwCreatebPstream();
RWCollectable* rwCreatebVBuffer();
RWCollectable* rwCreatebPathComponent();
RWCollectable* rwCreatebPathComponentList();
RWCollectable* rwCreatebPath();
RWCollectable* rwCreatebMatchList();
RWCollectable* rwCreatebDirHierFilter();
RWCollectable* rwCreatebSlistbFile();
RWCollectable* rwCreatebSetbFile();
RWCollectable* rwCreatebVectorbFile();
RWCollectable* rwCreatebHashbStringbHbSbFile();
RWCollectable* rwCreatebSlistbPath();
RWCollectable* rwCreatebHashbStringbSlbPath();
RWCollectable* rwCreatebHashbFilebString();
RWCollectable* rwCreatebHashbFilebInt();
RWCollectable* rwCreatebSlistbVectorbFile();

namespace {

// First the classes that every program of the system registers by id at start-up, in that
// order; then the rest of the library's stored classes, so that no stored record of the
// library depends on which objects a program happened to link.
const RWFactoryEntry registrations[] = {
    {rwCreatebFile, bClassId::bFile},
    {rwCreatebSFile, bClassId::bSFile},
    {rwCreatebSFileDict, bClassId::bSFileDict},
    {rwCreatebpFileRefCmpnts, bClassId::bpFileRefCmpnts},
    {rwCreatebHashbIntbFile, bClassId::bHashbIntbFile},
    {rwCreatebHashbStringbFile, bClassId::bHashbStringbFile},
    {rwCreatebpSlistbpFRefCs, bClassId::bpSlistbpFRefCs},
    {rwCreatebIfstream, bClassId::bIfstream},
    {rwCreatebOfstream, bClassId::bOfstream},
    {rwCreatebPstream, bClassId::bPstream},
    {rwCreatebVBuffer, bClassId::bVBuffer},
    {rwCreatebPathComponent, bClassId::bPathComponent},
    {rwCreatebPathComponentList, bClassId::bPathComponentList},
    {rwCreatebPath, bClassId::bPath},
    {rwCreatebMatchList, bClassId::bMatchList},
    {rwCreatebDirHierFilter, bClassId::bDirHierFilter},
    {rwCreatebSlistbFile, bClassId::bSlistbFile},
    {rwCreatebSetbFile, bClassId::bSetbFile},
    {rwCreatebVectorbFile, bClassId::bVectorbFile},
    {rwCreatebHashbStringbHbSbFile, bClassId::bHashbStringbHbSbFile},
    {rwCreatebSlistbPath, bClassId::bSlistbPath},
    {rwCreatebHashbStringbSlbPath, bClassId::bHashbStringbSlbPath},
    {rwCreatebHashbFilebString, bClassId::bHashbFilebString},
    {rwCreatebHashbFilebInt, bClassId::bHashbFilebInt},
    {rwCreatebSlistbVectorbFile, bClassId::bSlistbVectorbFile},
};

}  // namespace

void bpEnablePlatformRuntimeObjects() {
    // The table has no end record and no count is passed, so its length comes from the array type
    // and a new row is picked up without a change here. It holds only function addresses and
    // constant ids, so no object of these classes has to exist beforehand.
    rwAddToFactory(registrations);
}
