/* The help client's Platform layer: finds a browser among the known browser commands and runs
   it as a child process, with no shell: the URL is always one argument, unchanged. Each
   function returns 0 on success and -1 on failure. */
#ifndef VMHELPPLATFORM_H
#define VMHELPPLATFORM_H

#include <stddef.h>

#include "VMHelpBrowserInfo.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Nothing to set up or tear down on this platform: 0. */
int VMHelp_Platform_Startup(void);
int VMHelp_Platform_Shutdown(void);

/* Whether a browser runs already is not known here; the remote command tells. Always 0. */
int VMHelp_Platform_CheckBrowserRunning(void);

/* Clears the record, then runs each known browser command in turn with "-version" and takes
   the first that ends normally with status 0: its command and its remote-control flag. -1 when
   none does. */
int VMHelp_Platform_SetDefaultBrowserInfo(VMHelpBrowserInfo* info);

/* Runs the record's browser with "-raise", "-remote" and "openURL(" URL ")" and waits: 0 when
   it ended normally with status 0 (a running browser took the URL). -1 at once for a browser
   without remote control. */
int VMHelp_Platform_SendURL(VMHelpBrowserInfo* info, const char* url, size_t length);

/* Starts the record's browser with the URL as its only argument and does not wait for it; 0
   once it runs, -1 when it ends at once with a failure (bProcess::fStartArgs). The browser is
   not left as a dead child of this process when it ends. */
int VMHelp_Platform_LaunchWithURL(VMHelpBrowserInfo* info, const char* url, size_t length);

/* Runs `command` (searched along PATH when it has no "/") with the arguments that follow, up to
   a null pointer, its standard output and error appended to /dev/null. With `wait` the result
   is 0 only when it ended normally with status 0; without, 0 once it runs and has not failed
   at once. -1 when it could not be started. */
int private_VMHelp_Platform_Command(int wait, const char* command, ...);

#ifdef __cplusplus
}
#endif

#endif
