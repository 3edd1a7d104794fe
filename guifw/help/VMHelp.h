/* The help client's entry points: show pages of the online help, given as a context and a topic,
   in a web browser. The client is started with the URL of the help system's entry page; every
   page is that URL with the context and topic as its query. Every function returns 0 on
   success and -1 on failure; nothing is logged. The calls block while a browser is looked for
   (a few child processes per page). One client per process. */
#ifndef VMHELP_H
#define VMHELP_H

#ifdef __cplusplus
extern "C" {
#endif

/* Starts the client on a private copy of `baseURL`. -1 when it is already started (the first
   base stays in force) or the base is null or empty. */
int VMHelp_Startup(const char* baseURL);
/* Stops the client; -1 when it was not started. It counts as stopped afterwards either way. */
int VMHelp_Shutdown(void);

/* One topic as a single page; -1 for a null or empty context or topic. */
int VMHelp_DisplayHelp(const char* context, const char* topic);
/* One topic inside the help system's navigation; -1 for a null or empty context or topic. */
int VMHelp_DisplayHelpWithNav(const char* context, const char* topic);
/* The help system's entry page: the base URL itself. */
int VMHelp_DisplayHelpNavigation(void);

/* The common body: the base URL, then "?context=" CONTEXT "&topic=" TOPIC when both are
   non-empty (inserted as they are, without escaping), then "&single=true" after them or
   "?single=true" without them when `single` is set; shown in the default browser, which is
   looked for again on every call. -1 when the client is not started or no browser is found. */
int private_VMHelp_DisplayHelp(const char* context, const char* topic, int single);

#ifdef __cplusplus
}
#endif

#endif
