/* VMHelpBrowserInfo: what the help client knows of one browser: the command that starts it and
   whether it takes remote-control commands on its command line. A caller owns its records; the
   help client's Comm layer clears and fills them. */
#ifndef VMHELPBROWSERINFO_H
#define VMHELPBROWSERINFO_H

/* The size of a record's command path, its terminating NUL included. */
#define VMHELP_BROWSER_PATH_SIZE 4096

typedef struct VMHelpBrowserInfo {
    /* When set, help URLs would be wrapped into a script URL for the browser; no browser of
       this platform needs it, so it is never set. */
    int smartURL;
    /* 1 when the browser accepts "-remote" commands on its command line. */
    int remoteControl;
    /* The command that starts the browser, NUL-terminated; empty when none is known. A command
       without "/" is searched along PATH when it runs. */
    char browserPath[VMHELP_BROWSER_PATH_SIZE];
} VMHelpBrowserInfo;

#endif
