// EXECUTE: a template's command run through the shell in the output folder, its standard output
// appended (the value form) or left to the command (the action). A template is a program its
// user chose to run, so the command line reaches the shell as the template wrote it.
#include <cstddef>
#include <cstdint>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bProcess.h"
#include "files/bChangeDir.h"
#include "project/vdtFileSet.h"
#include "text/vdtPatterns.h"
#include "vdtMacroMessages.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"

void vdtMacroProcessor::fRunCommand(const bString& command, bString* output, std::uint64_t limit) {
    bApp& app = bAppInfo();
    if (app.fUpdateAbort()) {
        return;
    }
    bString display = command;
    display.fReplaceAll(vdtWhiteSpaceTemplate(), " ");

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
            ran = output != nullptr
                      ? process.fReadPipe(command, *output, static_cast<std::size_t>(limit))
                      : process.fExecute(command, true);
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
}

void vdtMacroProcessor::fAppendExecute(const vdtMacroRecord& macro, bString& error) {
    if (macro.aParameters().entries() == 0 || !data_.fMPDExecuteMacro(vdtMacroInfo::eExecute)) {
        return;
    }
    // An output past the room left under the bound on bytes would stop the expansion anyway:
    // one byte more than that room is read, never the rest of a command that writes without
    // end.
    const std::uint64_t room = fRoomForValue();
    bString output;
    fRunCommand(macro.aParameter(0), &output, room == UINT64_MAX ? room : room + 1);
    if (fAdmitValue(output.length(), error)) {
        current_->fAppend(output);
    }
}

void vdtMacroProcessor::fActionExecute(const vdtMacroRecord& macro, bString&) {
    if (macro.aParameters().entries() != 0) {
        fRunCommand(macro.aParameter(0), nullptr, 0);
    }
}
