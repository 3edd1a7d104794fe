// The session's side of a client's "CALL": the host call it names, made on the session, and the
// "RET" that answers it (the session's error number first, then the call's results).
#pragma once

#include "fdkChannelMessage.h"
#include "fdkHost.h"

// Answers a "CALL" message; false, leaving `answer` unset, for a call that names no host call or
// whose arguments are not that call's.
bool fmhostAnswerCall(fdkHost& session, const fdkMessage& call, fdkMessage& answer);
