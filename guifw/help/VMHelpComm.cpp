/*
 * Sits between the help client and the Platform layer: each call is refused until the layer is
 * started, then works on a record the caller owns. A URL to show passes through displayURL to the
 * shared body, which copies it, offers the copy to a running browser and, when that fails, starts
 * a browser on the caller's original bytes. The started flag is the only state kept here; nothing
 * guards it against concurrent calls.
 */
#include "VMHelpComm.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "VMHelpPlatform.h"

namespace {

// Raised by VMHelp_Comm_Startup, lowered by VMHelp_Comm_Shutdown; one per process.
bool gStarted = false;

// Resetting the first path byte is enough to make the path an empty string; the rest of the buffer
// keeps its old bytes. A record owns no memory, so there is nothing to free.
int clearRecord(VMHelpBrowserInfo* info) {
    if (!gStarted || info == nullptr) {
        return -1;
    }
    info->smartURL = 0;
    info->remoteControl = 0;
    info->browserPath[0] = '\0';
    return 0;
}

int displayURL(VMHelpBrowserInfo* info, int help, const char* url, std::size_t length) {
    if (!gStarted || info == nullptr || url == nullptr || length == 0) {
        return -1;
    }
    return private_VMHelp_Comm_SendURLOrLaunchWithURL(info, help, url, length);
}

}  // namespace

extern "C" int VMHelp_Comm_Startup(void) {
    if (VMHelp_Platform_Startup() != 0) {
        return -1;
    }
    // Set only after the Platform layer has started, so a failed start leaves every other call
    // refused.
    gStarted = true;
    return 0;
}

extern "C" int VMHelp_Comm_Shutdown(void) {
    if (!gStarted) {
        return -1;
    }
    const int result = VMHelp_Platform_Shutdown();
    // Lowered even when the Platform layer fails to stop, so a second stop returns -1.
    gStarted = false;
    return result == 0 ? 0 : -1;
}

extern "C" int VMHelp_Comm_NewBrowserInfo(VMHelpBrowserInfo* info) {
    return clearRecord(info);
}

extern "C" int VMHelp_Comm_DeleteBrowserInfo(VMHelpBrowserInfo* info) {
    return clearRecord(info);
}

extern "C" int VMHelp_Comm_ClearBrowserInfo(VMHelpBrowserInfo* info) {
    return clearRecord(info);
}

extern "C" int VMHelp_Comm_SetDefaultBrowserInfo(VMHelpBrowserInfo* info) {
    if (!gStarted || info == nullptr) {
        return -1;
    }
    return VMHelp_Platform_SetDefaultBrowserInfo(info) == 0 ? 0 : -1;
}

extern "C" int VMHelp_Comm_DisplayURL(VMHelpBrowserInfo* info, const char* url, size_t length) {
    return displayURL(info, 0, url, length);
}

extern "C" int VMHelp_Comm_DisplayHelpURL(VMHelpBrowserInfo* info, const char* url, size_t length) {
    return displayURL(info, 1, url, length);
}

extern "C" int private_VMHelp_Comm_SendURLOrLaunchWithURL(VMHelpBrowserInfo* info, int,
                                                          const char* url, size_t length) {
    if (!gStarted || info == nullptr) {
        return -1;
    }
    // A help URL would be wrapped into a script URL for a browser with the smart-URL flag; no
    // browser of this platform has it, so every URL goes to the browser as it is.
    char* copy = nullptr;
    std::size_t copyLength = 0;
    // A failed copy is no failure of the call: it skips the remote command and goes on to the
    // launch.
    if (private_VMHelp_Comm_CopyURL(url, length, &copy, &copyLength) == 0) {
        const int sent = VMHelp_Platform_SendURL(info, copy, copyLength);
        std::free(copy);
        if (sent == 0) {
            return 0;
        }
    }
    return VMHelp_Platform_LaunchWithURL(info, url, length) == 0 ? 0 : -1;
}

extern "C" int private_VMHelp_Comm_CopyURL(const char* url, size_t length, char** copy,
                                           size_t* copyLength) {
    if (copy == nullptr || copyLength == nullptr) {
        return -1;
    }
    *copy = nullptr;
    *copyLength = 0;
    // A length of SIZE_MAX would make length + 1 wrap to 0, and the copy would then run past the
    // allocation.
    if (url == nullptr || length == 0 || length == SIZE_MAX) {
        return -1;
    }
    auto* bytes = static_cast<char*>(std::malloc(length + 1));
    if (bytes == nullptr) {
        return -1;
    }
    std::memcpy(bytes, url, length);
    bytes[length] = '\0';
    *copy = bytes;
    *copyLength = length;
    return 0;
}
