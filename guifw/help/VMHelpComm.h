/* The help client's Comm layer: browser records, and the choice between handing a URL to a
   running browser and starting a new one on it. Each function returns 0 on success and -1 on
   failure, always -1 while the layer is not started or for a null record. URLs are given as
   bytes and a length, not read to a NUL. */
#ifndef VMHELPCOMM_H
#define VMHELPCOMM_H

#include <stddef.h>

#include "VMHelpBrowserInfo.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Starts the layer (and the Platform layer below it). */
int VMHelp_Comm_Startup(void);
/* Stops the Platform layer, then this one; -1 when it was not started. */
int VMHelp_Comm_Shutdown(void);

/* A record made, given back or reset: each of the three clears it (both flags 0, no path). */
int VMHelp_Comm_NewBrowserInfo(VMHelpBrowserInfo* info);
int VMHelp_Comm_DeleteBrowserInfo(VMHelpBrowserInfo* info);
int VMHelp_Comm_ClearBrowserInfo(VMHelpBrowserInfo* info);
/* Fills the record with the first known browser that answers on this machine; -1 when none
   does (the record is then clear). */
int VMHelp_Comm_SetDefaultBrowserInfo(VMHelpBrowserInfo* info);

/* Shows a plain URL, or a page of the help, with the record's browser; -1 also for a null URL
   or a length of 0. */
int VMHelp_Comm_DisplayURL(VMHelpBrowserInfo* info, const char* url, size_t length);
int VMHelp_Comm_DisplayHelpURL(VMHelpBrowserInfo* info, const char* url, size_t length);

/* The common body of the two: hands a copy of the URL to a running browser through its remote
   control, and otherwise starts the browser on the URL. */
int private_VMHelp_Comm_SendURLOrLaunchWithURL(VMHelpBrowserInfo* info, int help, const char* url,
                                               size_t length);
/* A copy of the URL's bytes, NUL-terminated, for the caller to release with free(); -1 for a
   null URL, a length of 0 or no memory (`copy` is then null). */
int private_VMHelp_Comm_CopyURL(const char* url, size_t length, char** copy, size_t* copyLength);

#ifdef __cplusplus
}
#endif

#endif
