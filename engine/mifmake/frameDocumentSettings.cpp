#include "mifmake/frameDocumentSettings.h"

#include "containers/vdtOrderedHash.h"
#include "frameApp.h"
#include "link/frameDocumentFailure.h"
#include "project/vdtFileSet.h"

namespace {

// The document of a row that holds one; null for row 0 and rows past the end.
vdtFile* documentAt(vdtFileSet& project, const bInt& row) {
    const int index = row.aValue();
    if (index < 1 || index >= project.Files().aRows()) {
        return nullptr;
    }
    return &project.Files().Data().fAt(index);
}

}  // namespace

bool frameSetConditions(vdtFileSet& project, const bInt& row, bString& message) {
    message = bString();
    vdtFile* document = documentAt(project, row);
    if (document == nullptr) {
        return false;
    }
    // The rows hold the names sorted, a fixed order the group's hash does not give.
    const vdtConditions_Entry& show = document->Conditions().Show();
    bSlistbString names;
    for (int at = 0; at < show.aRows(); ++at) {
        names.fInsert(show.fNameAt(at));
    }
    frameCommand& command = frameAppInfo().aCommand();
    const bool sent = command.fSetConditions(document->TempFile(), names);
    if (!sent) {
        message = frameDocumentFailure(document->FileInfo(), command.aMessage());
    }
    // A failed push may still have changed the MIF: it must be read again in any case.
    document->fSetNeedsScan(true);
    project.fMarkAllNeedConvertScan();
    document->TempFile().QueryStat();
    return sent;
}

bool frameSetXRefFormats(vdtFileSet& project, const bInt& row, bString& message) {
    message = bString();
    vdtFile* document = documentAt(project, row);
    if (document == nullptr) {
        return false;
    }
    bSlistbString names;
    bSlistbString definitions;
    vdtOrderedHashIter formats(document->aXRefFormats());
    while (formats.fAdvance()) {
        names.fInsert(formats.fKey());
        definitions.fInsert(formats.fValue());
    }
    frameCommand& command = frameAppInfo().aCommand();
    const bool sent = command.fSetXREFs(document->TempFile(), names, definitions);
    if (!sent) {
        message = frameDocumentFailure(document->FileInfo(), command.aMessage());
    }
    document->TempFile().QueryStat();
    return sent;
}
