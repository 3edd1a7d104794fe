/*
 * Forwards each request of the pass interface, arguments unchanged, to a free function or the
 * conversion pass's constructor; the class holds no state, so results and message texts are
 * whatever those callees give.
 */
#include "mifmake/framepPassEngine.h"

#include "convert/frameConvertPass.h"
#include "mifmake/frameCreateMifFile.h"
#include "mifmake/frameDocumentSettings.h"
#include "passes/framePass.h"

bool framepPassEngine::fCreateMifFile(const bFile& source, const bFile& folder, bFile& mif,
                                      bString& message) {
    return frameCreateMifFile(source, folder, mif, message);
}

bool framepPassEngine::fSetConditions(vdtFileSet& project, const bInt& row, bString& message) {
    return frameSetConditions(project, row, message);
}

bool framepPassEngine::fSetXRefFormats(vdtFileSet& project, const bInt& row, bString& message) {
    return frameSetXRefFormats(project, row, message);
}

std::unique_ptr<framePass> framepPassEngine::fNewConvertPass(vdtFileSet& project, int index,
                                                             bool preConvert) {
    // The caller becomes the sole owner through the base type; no pointer is kept here.
    return std::make_unique<frameConvertPass>(project, index, preConvert);
}
