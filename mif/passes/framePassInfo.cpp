#include "passes/framePassInfo.h"

#include "project/vdtFileSet.h"
#include "scaninfo/frameRuntimeKeys.h"

void framePassInfo::fAddPgfFormat(vdtFileSet& project, const bString& tag,
                                  const bHashbStringbString& properties) {
    sfAdd(fGetPgfCatalog(project), tag, properties);
}

void framePassInfo::fAddFontFormat(vdtFileSet& project, const bString& tag,
                                   const bHashbStringbString& properties) {
    sfAdd(fGetFontCatalog(project), tag, properties);
}

bHashbStringbHbSbS& framePassInfo::fGetPgfCatalog(vdtFileSet& project) {
    return sfCatalog(project, frameRuntimeKey::FileSetPgfCatalog);
}

bHashbStringbHbSbS& framePassInfo::fGetFontCatalog(vdtFileSet& project) {
    return sfCatalog(project, frameRuntimeKey::FileSetFontCatalog);
}

bHashbStringbHbSbS& framePassInfo::sfCatalog(vdtFileSet& project, const char* key) {
    bHash& runTime = project.aRunTime();
    const bString name(key);
    RWCollectable* held = runTime.findValue(&name);
    if (held != nullptr && held->isA() == bHashbStringbHbSbS::classIsA()) {
        return *static_cast<bHashbStringbHbSbS*>(held);
    }
    // Absent, or the key holds something that is not a catalog (which only a fault elsewhere
    // could put there): an empty catalog takes its place rather than a cast of the wrong class.
    runTime.fDelete(name);
    auto* catalog = new bHashbStringbHbSbS;
    runTime.fInsertReference(new bString(name), catalog);
    return *catalog;
}

void framePassInfo::sfAdd(bHashbStringbHbSbS& catalog, const bString& tag,
                          const bHashbStringbString& properties) {
    catalog.fDelete(tag);
    catalog.fInsert(tag, properties);
}
