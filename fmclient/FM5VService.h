// fa.pagelink's start-up and service loop. FrameMaker starts the program; it connects to
// FrameMaker, listens for the link, publishes its address in the binding property, then serves
// FrameMaker's callbacks and the link's requests from one loop until FrameMaker ends the
// session. Link requests are taken only after FrameMaker's first initialisation.
#pragma once

#include "frameComReply.h"

// The name of the root window's property that publishes the link's address.
inline constexpr const char* kFM5VBindingProperty = "_DODAZ_BINDING";

// Set by FrameMaker's first initialisation (F_ApiInitialize); until then no request is taken.
extern bool gbInitialized;

// Connects to FrameMaker and greets its console; false, the error shown, when it cannot.
bool FM5V_Construct();
// One service step: serves FrameMaker's pending callbacks and reduces `mask` to the descriptors
// that are ready. False, after shutting the connection to FrameMaker down, once the session has
// ended or told the client to quit.
bool FM5V_Select(long* mask);
// Serves one connection: reads its request, runs the command and replies.
void HandleCommand(frameComReply& link);
// The loop, until a service step reports the session's end.
void FM5V_Serve(frameComReply& link);
// The program's run once its application object exists: start-up, binding, the loop, the end.
// The exit status: 0 after the session ended, -1 when the start-up failed.
int FM5V_Main();
