// Keeping the documents' scans and pre-conversions up to date.
#include "app/bpReportScope.h"
#include "project/vdtFileSet.h"
#include "road/frameRoad.h"
#include "road/frameRoadMessages.h"
#include "road/framepRoadSteps.h"
#include "road/framepRoadSupport.h"
#include "scaninfo/frameSyncScanInfo.h"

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

// Runs a pass over the document under its status text (pre-conversion shows the scan's text);
// on success the flag the pass answers is cleared and `ran` set. The error text is the pass's.
bool runPass(vdtFileSet& project, int row,
             bool (framepRoadSteps::*pass)(vdtFileSet&, int, bString&),
             void (vdtFile::*clearFlag)(bool), bool& ran, bString& error) {
    const bpStatusLine status(
        framepRoadMessage(kMsgRoadScanning, framepDocument(project, row).FileInfo().basename()));
    if (!(framepRoadSteps::sfInstalled().*pass)(project, row, error)) {
        return false;
    }
    (framepDocument(project, row).*clearFlag)(false);
    ran = true;
    return true;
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
    // A document not made into MIF yet has no temporary file to remove, and resolving the
    // project's folders for nothing costs their status reads.
    if (!valid && !document.TempFile().aAbsPath().isNull()) {
        document.fDeleteTempFile(project.fRemovalFolders());
    }
    if (valid && !document.aNeedsScan()) {
        if (document.aNeedsSync()) {
            frameSyncScanInfo(project, document);
        }
        error = bString();
        return true;
    }
    return !framepCancelled(error) && runPass(project, row.aValue(), &framepRoadSteps::fScan,
                                              &vdtFile::fSetNeedsScan, scanned, error);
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
    return runPass(project, row.aValue(), &framepRoadSteps::fPreConvert,
                   &vdtFile::fSetNeedsConvertScan, converted, error);
}
