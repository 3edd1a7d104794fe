/*
 * Runs the client as one loop that answers FrameMaker and the link in turn. The connection to
 * FrameMaker is made before the link is opened, and each pass of the loop then makes a service
 * step and hands a waiting connection to the command table. A command runs to its end, reply
 * included, before the next service step.
 */
#include "FM5VService.h"

#include "FM5VCommands.h"
#include "fdkApi.h"
#include "framepFdkOwners.h"

namespace {

// FrameMaker's console shows which client version serves it.
constexpr const char* kProgram = "fa.pagelink";
constexpr const char* kVersion = "7.0";

// The link's commands by value; the list commands read the whole request text.
using Operation = bool (*)(const frameComReply& link);
// The position in this table is the command's value, so moving or inserting an entry makes
// requests run a different operation.
constexpr Operation kOperations[] = {
    [](const frameComReply& link) {
        return FM5V_GeneratePSFile(link.aParam1String(), link.aParam2String());
    },
    [](const frameComReply& link) {
        return FM5V_GenerateMifFile(link.aParam1String(), link.aParam2String());
    },
    [](const frameComReply& link) { return FM5V_ViewFile(link.aParam1String()); },
    [](const frameComReply& link) { return FM5V_SetConditions(link.aParamsString()); },
    [](const frameComReply& link) { return FM5V_SetXRefFormats(link.aParamsString()); },
    [](const frameComReply&) { return FM5V_Shutdown(); },
};

}  // namespace

bool FM5V_Construct() {
    const framepApiText error(F_ApiStartUp());
    if (error != nullptr) {
        F_ApiErr(error.get());
        return false;
    }
    F_Printf(FDK_CONSOLE, "Velmora Publisher %s %s\n", kProgram, kVersion);
    return true;
}

bool FM5V_Select(long* mask) {
    F_ApiService(mask);
    if (FA_bailout) {
        F_ApiShutDown();
        return false;
    }
    return true;
}

void HandleCommand(frameComReply& link) {
    const frameMsgToks::CmdToken command = link.fOpenConnection();
    // A value outside the table runs nothing and is answered with this result.
    frameMsgToks::ErrToken result = frameMsgToks::eErrRPC;
    if (command >= 0 && static_cast<std::size_t>(command) < std::size(kOperations)) {
        result = kOperations[command](link) ? frameMsgToks::eErrNone : frameMsgToks::eErrFrame;
    }
    link.fCloseConnection(result);
}

void FM5V_Serve(frameComReply& link) {
    for (;;) {
        long mask = 0;
        link.fSetMask(&mask);
        // Before FrameMaker's first initialisation only FrameMaker is served; a pending
        // connection waits in the listen backlog.
        if (!gbInitialized) {
            // The empty mask keeps the listening descriptor out of this step. A callback served
            // here can set gbInitialized, so the flag is tested again below.
            long none = 0;
            if (!FM5V_Select(&none)) {
                return;
            }
        }
        if (!FM5V_Select(&mask)) {
            return;
        }
        // With the listener on descriptor 5, the mask goes in as 32, and a connection is taken
        // only if that bit is still set after the step.
        if (gbInitialized && link.fConnectionRequest(mask)) {
            HandleCommand(link);
        }
    }
}

int FM5V_Main() {
    frameComReply link;
    if (!FM5V_Construct()) {
        return -1;
    }
    bString message;
    if (!link.fConstruct(kFM5VBindingProperty, message)) {
        F_ApiErr(message.data());
        return -1;
    }
    FM5V_Serve(link);
    return 0;
}
