// The process-wide application object: the one most recently built that still lives.
#pragma once

class bApp;

// The application object. Calling these while none exists is a programming error: the process
// ends with a message on standard error.
bApp& bAppInfo();
bApp& bAppGlobalInfo();
// True while an application object exists, for code that may run before one is built.
bool bAppExists();

extern "C" void bAppInfoUpdateNoAbort();

// Kept by the application object's constructor and destructor: a new object becomes current;
// when the current one ends, the one that was current before it, if still alive, is again.
void bpSetAppInfo(bApp& app);
void bpResetAppInfo(const bApp& app);
// Sets the abort flag of the current object, if any; safe inside a signal handler. True when
// that object had a progress level open: a long operation runs, which polls the flag and stops.
bool bpAppInfoSignalSafeAbort();
