// Generate All and the generation of one document.
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bLogLevel.h"
#include "app/bpReportScope.h"
#include "bTime.h"
#include "files/bpStatusCache.h"
#include "project/vdtFileSet.h"
#include "road/frameRoad.h"
#include "road/frameRoadMessages.h"
#include "road/framepRoadSteps.h"
#include "road/framepRoadSupport.h"

namespace {

// Set for the length of a Generate All; the conversion pass asks for it.
bool convertAllFlag = false;

// The road has three stages: scans, pre-conversions, conversions.
constexpr int kStages = 3;

bString timeMessage(unsigned id) {
    bString now;
    bTime().fAsString(now);
    return framepRoadMessage(id, now);
}

// The scan and pre-conversion stages, with the abort poll between them and after them.
bool prepareDocuments(vdtFileSet& project, bString& error) {
    return frameUpdateAllScan(project, error) && !framepCancelled(error) &&
           framePreConvertAll(project, error) && !framepCancelled(error);
}

// One document's conversion under its status text and a progress level of its own, the support
// files copied first when the project asks for it. The error text is the pass's, success or not.
bool convertDocument(vdtFileSet& project, int row, bString& error) {
    const bpStatusLine status(
        framepRoadMessage(kMsgRoadGenerating, framepDocument(project, row).FileInfo().basename()));
    const bpProgressLevel level(1);
    if (project.Options().CopyImagesToOutput().aValue() != 0) {
        frameCopySupportFiles(project);
    }
    return framepRoadSteps::sfInstalled().fConvert(project, row, error);
}

void logFailure(bool ok, const bString& error) {
    if (!ok) {
        bAppInfo().fLogMsg(error, bInt(eLogError));
    }
}

}  // namespace

bool frameConvertAll(vdtFileSet& project, bString& error) {
    // The files' status is read once for the whole generation (every cross-reference to a page
    // reads the page's), until something writes a file; the cache goes with this call.
    const bpStatusCache statuses;
    const bString began = timeMessage(kMsgRoadGenerateAllBegan);
    convertAllFlag = true;
    bApp& app = bAppInfo();
    app.fClearLogMsg();
    app.fLogMsg(began, bInt(eLogInformation));
    bool ok = true;
    {
        const bpProgressLevel stages(kStages);
        ok = prepareDocuments(project, error);
        const int rows = framepRows(project);
        if (ok && rows >= 1) {
            const bpProgressLevel documents(rows - 1);
            for (int row = 1; ok && row < rows; ++row) {
                ok = !framepCancelled(error) && convertDocument(project, row, error);
            }
        }
        logFailure(ok, error);
    }
    app.fLogMsg(timeMessage(kMsgRoadGenerateAllFinished), bInt(eLogInformation));
    convertAllFlag = false;
    return ok;
}

bool frameConvert(vdtFileSet& project, const bInt& row, bString& error) {
    if (!framepIsDocumentRow(project, row.aValue())) {
        error = bString();
        return false;
    }
    convertAllFlag = false;
    bAppInfo().fClearLogMsg();
    const bpProgressLevel stages(kStages);
    const bool ok =
        prepareDocuments(project, error) && convertDocument(project, row.aValue(), error);
    logFailure(ok, error);
    return ok;
}

bool frameConvertAllInProgress() {
    return convertAllFlag;
}
