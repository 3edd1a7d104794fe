/*
 * Places a new scan record in its document's run-time dictionary, and keeps footnote numbers and
 * paragraph link strings.
 */
#include "scaninfo/frameScanInfo.h"

#include <string>

#include "document/vdtFile.h"
#include "passes/frameLinks.h"
#include "scaninfo/frameClassIds.h"
#include "scaninfo/frameRuntimeKeys.h"

RW_DEFINE_PERSISTENT(frameScanInfo, frameClassId::frameScanInfo)

frameScanInfo::frameScanInfo(vdtFile& document) {
    bHash& runTime = document.aRunTime();
    const bString key(frameRuntimeKey::FileScanInfo);
    // Destroys the document's earlier record, so pointers to it must not be used after this.
    runTime.fDelete(key);
    // The key is absent now, so the dictionary takes the record over.
    runTime.fInsertReference(new bString(key), this);
}

void frameScanInfo::fSetFNoteNumber(const bInt& id, const bInt& number) {
    // Removing the old entry first lets the later number win.
    FNoteNumbers_.fDelete(id);
    FNoteNumbers_.fInsert(id, number);
}

bString frameScanInfo::sfOwnTarget(int unique) {
    return frameLinks::sfLinkString(frameLinks::eParagraphUnique, std::to_string(unique));
}
