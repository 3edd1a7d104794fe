// The value form of EXECUTE: a template's command run through the shell in the output folder,
// its standard output appended. A template is a program its user chose to run, so the command
// line reaches the shell as the template wrote it.
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bProcess.h"
#include "files/bChangeDir.h"
#include "vdtFileSet.h"
#include "vdtMacroMessages.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"
#include "vdtPatterns.h"

void vdtMacroProcessor::fAppendExecute(const vdtMacroRecord& macro) {
    const bSlistbString& parameters = macro.aParameters();
    if (parameters.entries() == 0 || !data_.fMPDExecuteMacro(vdtMacroInfo::eExecute)) {
        return;
    }
    bApp& app = bAppInfo();
    if (app.fUpdateAbort()) {
        return;
    }
    const bString& command = *static_cast<const bString*>(parameters.at(0));
    bString display = command;
    display.fReplaceAll(vdtWhiteSpaceTemplate(), " ");

    bString output;
    bool ran = false;
    bool succeeded = false;
    bString runError;
    {
        // A relative path in the command names a file of the output; run anywhere else, it
        // would name other files, so a folder that cannot be entered runs nothing.
        const bChangeDir inOutput(project_.Options().OutputDir());
        if (inOutput.fail()) {
            runError = display;
        } else {
            bProcess process;
            ran = process.fReadPipe(command, output);
            succeeded = ran && process.aExitStatus() == 0;
            runError = process.aError();
        }
    }
    app.fLogMsg(
        app.fGenMessage(succeeded ? vdtMacroMsg::eExecuted : vdtMacroMsg::eExecuteFailed, display),
        bInt(succeeded ? 0 : 2));
    if (!ran) {
        data_.fMPDSetExecuteMacroResult(false, runError);
    }
    current_->fAppend(output);
}
