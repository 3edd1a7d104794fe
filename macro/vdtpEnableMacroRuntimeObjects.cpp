#include "vdtpEnableMacroRuntimeObjects.h"

#include "RWFactory.h"
#include "vdtMacroClassIds.h"
#include "vdtMacroInfo.h"
#include "vdtMacroParserTextCheck.h"

RWCollectable* rwCreatevdtExpression();
RWCollectable* rwCreatevdtSlistvdtExpression();
RWCollectable* rwCreatevdtMacroInfoRec();
RWCollectable* rwCreatevdtHashbStringvdtMacroInfoRec();
RWCollectable* rwCreatevdtMacroLevelStackEntry();

namespace {

// Each class also registers itself when the program is loaded. Naming the last three here as
// well keeps their object files, and so their registration objects, in every program that runs
// this step: a static library's object file that nothing names is left out of the program.
const RWFactoryEntry registrations[] = {
    {rwCreatevdtExpression, vdtMacroClassId::vdtExpression},
    {rwCreatevdtSlistvdtExpression, vdtMacroClassId::vdtSlistvdtExpression},
    {rwCreatevdtMacroInfoRec, vdtMacroClassId::vdtMacroInfoRec},
    {rwCreatevdtHashbStringvdtMacroInfoRec, vdtMacroClassId::vdtHashbStringvdtMacroInfoRec},
    {rwCreatevdtMacroLevelStackEntry, vdtMacroClassId::vdtMacroLevelStackEntry},
};

}  // namespace

void vdtpEnableMacroRuntimeObjects() {
    rwAddToFactory(registrations);
    vdtMacroInfo::sfMacroInfo();
    static vdtMacroParserTextCheck check;
    vdtMacroTextCheck::sfInstall(&check);
}
