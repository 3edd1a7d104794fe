// The client side of the browsers' X11 remote-control protocol. A browser that takes remote
// commands marks its top-level window with _MOZILLA_VERSION; a client takes the window's lock
// (_MOZILLA_LOCK), writes one command at a time into _MOZILLA_COMMAND, reads the browser's
// answer from _MOZILLA_RESPONSE and gives the lock back. Every property holds 8-bit text of
// type STRING and is read from offset 0, at most 64 KiB. Another program owns the window, so
// each property is read as outside input (missing, of another type or format, of any length)
// and the window may vanish at any moment.
//
// Plain functions in the C style: each returns a result of MozillaRemoteText.h (0 success, 3
// the browser wants more, 4 and 5 its own errors, 6 a missing, vanished, silent or unreadable
// window or answer, -1 no local host name). Diagnostics go to standard error, each beginning
// "mozilla: ". X errors caused by the protocol's own requests on the given connection are
// absorbed (a vanished window is a result, not the end of the program); errors of any other
// connection go on to the handler that was in place.
//
// Each wait, for the lock and for each answer, ends at the wait limit: a hung browser or a lock
// left by a client that died must not freeze the caller.
#pragma once

#include <X11/Xlib.h>

// The wait limit in milliseconds (10 seconds unless set); a value below 1 is taken as 1.
void mozilla_remote_set_wait_limit(int milliseconds);
int mozilla_remote_wait_limit(void);

// Interns the four atoms on the connection; again only when another connection is given.
void mozilla_remote_intern_atoms(Display* display);

// The window of a browser that takes remote commands, among the root window's children (bottom
// of the stacking order first), each looked at through its client window: the first of version
// "1.1", or one carrying any version after a window of another version was seen; else the first
// window of another version; else 0.
Window mozilla_remote_find_window(Display* display);

// Runs the null-ended list of entries on `window`, or on the window found when it is 0: "-raise"
// and "-noraise" set whether the following commands raise the browser's window (they do until
// told otherwise), every other entry is sent as a command, and the first one that fails ends
// the list. The lock is held from before the first command until after the last one. The
// result is that of the last command sent, 0 when none was sent.
int mozilla_remote_commands(Display* display, Window window, const char* const* commands);

// The steps of mozilla_remote_commands.
// 0 when the window carries a version (another than "1.1" is warned about), else 6.
int mozilla_remote_verify_window(Display* display, Window window);
// Takes the window's lock, waiting while another client holds it: 0, 6 when the window vanished
// or the holder kept it past the wait limit, -1 without a host name (nothing is touched then).
int mozilla_remote_lock(Display* display, Window window);
// Sends one command and waits for the browser's final answer.
int mozilla_remote_send_command(Display* display, Window window, const char* command, int raise);
// Reads and deletes the lock, saying so when it was not this client's.
void mozilla_remote_unlock(Display* display, Window window);
