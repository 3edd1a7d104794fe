#include "frameScanInfo.h"

#include "frameClassIds.h"

RW_DEFINE_PERSISTENT(frameScanInfo, frameClassId::frameScanInfo)

void frameScanInfo::fSetFNoteNumber(const bInt& id, const bInt& number) {
    FNoteNumbers_.fDelete(id);
    FNoteNumbers_.fInsert(id, number);
}
