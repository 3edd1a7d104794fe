// Keeping the documents' scans and pre-conversions up to date.
#include "app/bpReportScope.h"
#include "frameSyncScanInfo.h"
#include "road/frameRoad.h"
#include "road/frameRoadMessages.h"
#include "road/framepRoadSteps.h"
#include "road/framepRoadSupport.h"
#include "vdtFileSet.h"

namespace {

using DocumentStep = bool (*)(vdtFileSet&, const bInt&, bool&, bString&);

// Runs the step over the documents in row order under one progress level, polling the abort
// request before each, until one fails or the user cancels.
bool everyDocument(vdtFileSet& project, DocumentStep step, bString& error) {
    const int rows = framepRows(project);
    if (rows == 0) {
        return true;
    }
    const bpProgressLevel level(rows - 1);
    bool ok = true;
    for (int row = 1; ok && row < rows; ++row) {
        bool ran = false;
        ok = !framepCancelled(error) && step(project, bInt(row), ran, error);
    }
    return ok;
}

// The document's status text while a pass reads it: pre-conversion shows the scan's text.
bString scanningText(const vdtFile& document) {
    return framepRoadMessage(kMsgRoadScanning, document.FileInfo().basename());
}

}  // namespace

bool frameUpdateAllScan(vdtFileSet& project, bString& error) {
    return everyDocument(project, frameUpdateScan, error);
}

bool frameUpdateScan(vdtFileSet& project, const bInt& row, bool& scanned, bString& error) {
    scanned = false;
    if (!framepIsDocumentRow(project, row.aValue())) {
        error = bString();
        return false;
    }
    const bpProgressLevel level(1);
    vdtFile& document = framepDocument(project, row.aValue());
    const bool valid = document.fValidateTempFile();
    if (!valid) {
        document.fDeleteTempFile(project.fRemovalFolders());
    }
    if (valid && !document.aNeedsScan()) {
        if (document.aNeedsSync()) {
            frameSyncScanInfo(project, document);
        }
        error = bString();
        return true;
    }
    if (framepCancelled(error)) {
        return false;
    }
    const bpStatusLine status(scanningText(document));
    if (!framepRoadSteps::sfInstalled().fScan(project, row.aValue(), error)) {
        return false;
    }
    framepDocument(project, row.aValue()).fSetNeedsScan(false);
    scanned = true;
    return true;
}

bool framePreConvertAll(vdtFileSet& project, bString& error) {
    return everyDocument(project, framePreConvertFile, error);
}

bool framePreConvertFile(vdtFileSet& project, const bInt& row, bool& converted, bString& error) {
    converted = false;
    if (!framepIsDocumentRow(project, row.aValue())) {
        error = bString();
        return false;
    }
    const bpProgressLevel level(1);
    vdtFile& document = framepDocument(project, row.aValue());
    if (!document.aNeedsConvertScan()) {
        error = bString();
        return true;
    }
    const bpStatusLine status(scanningText(document));
    if (!framepRoadSteps::sfInstalled().fPreConvert(project, row.aValue(), error)) {
        return false;
    }
    framepDocument(project, row.aValue()).fSetNeedsConvertScan(false);
    converted = true;
    return true;
}
