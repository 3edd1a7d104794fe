#include "scaninfo/framepEnableRuntimeObjects.h"

#include "RWFactory.h"
#include "frameCommand.h"
#include "scaninfo/frameClassIds.h"

RWCollectable* rwCreateframebIntAndbString();
RWCollectable* rwCreateframeHash_bIntAndbString();
RWCollectable* rwCreateframeCommand();
RWCollectable* rwCreateframeScanInfo();
RWCollectable* rwCreateframeMarker();
RWCollectable* rwCreateframeSlistframeMarker();
RWCollectable* rwCreateframeTextRectInfo();
RWCollectable* rwCreateframeHashbIntTextRectInfo();

void framepEnableRuntimeObjects() {
    // The scan records first, in their order, then the records the passes keep while reading.
    // The table is built on the call: the command object's id is a static of another library.
    const RWFactoryEntry registrations[] = {
        {rwCreateframebIntAndbString, frameClassId::framebIntAndbString},
        {rwCreateframeHash_bIntAndbString, frameClassId::frameHash_bIntAndbString},
        {rwCreateframeCommand, frameCommand::classIsA()},
        {rwCreateframeScanInfo, frameClassId::frameScanInfo},
        {rwCreateframeMarker, frameClassId::frameMarker},
        {rwCreateframeSlistframeMarker, frameClassId::frameSlistframeMarker},
        {rwCreateframeTextRectInfo, frameClassId::frameTextRectInfo},
        {rwCreateframeHashbIntTextRectInfo, frameClassId::frameHashbIntTextRectInfo},
    };
    rwAddToFactory(registrations);
}
