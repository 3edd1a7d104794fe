/* The help client's interface as a C program sees it: a record of its own, the entry points and
   the Comm layer, with nothing of C++ in between. */
#include <string.h>

#include "VMHelp.h"
#include "VMHelpComm.h"
#include "VMHelpPlatform.h"

/* Starts the client on `base`, fills a record with the default browser, copies its command into
   `path` (of `size` bytes), shows `url` with it and the help entry page, and stops the client.
   Returns the first non-zero result, or 0. */
int vmhelpFromC(const char* base, const char* url, char* path, size_t size) {
    VMHelpBrowserInfo info;
    int result = VMHelp_Startup(base);
    if (result == 0) {
        result = VMHelp_Comm_NewBrowserInfo(&info);
    }
    if (result == 0) {
        result = VMHelp_Comm_SetDefaultBrowserInfo(&info);
    }
    if (result == 0) {
        strncpy(path, info.browserPath, size - 1);
        path[size - 1] = '\0';
        result = VMHelp_Comm_DisplayURL(&info, url, strlen(url));
    }
    if (result == 0) {
        result = VMHelp_DisplayHelpNavigation();
    }
    if (VMHelp_Shutdown() != 0 && result == 0) {
        result = -1;
    }
    return result;
}
