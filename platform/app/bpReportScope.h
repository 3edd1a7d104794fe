// Scopes of the application object's nested reports: a progress level and a status text that
// are closed on every way out of the scope that opened them, so that an early return cannot
// leave the front end's progress or status stack one level too deep.
#pragma once

#include "app/bApp.h"
#include "app/bAppInfo.h"

// A progress level of `steps` steps (fewer than 1 count as 1), open while the scope lasts.
class bpProgressLevel {
  public:
    explicit bpProgressLevel(int steps) { bAppInfo().fStartProgress(steps); }
    ~bpProgressLevel() { bAppInfo().fEndProgress(); }
    bpProgressLevel(const bpProgressLevel&) = delete;
    bpProgressLevel& operator=(const bpProgressLevel&) = delete;
};

// A status text, shown while the scope lasts.
class bpStatusLine {
  public:
    explicit bpStatusLine(const bString& text) { bAppInfo().fStartStatus(text); }
    ~bpStatusLine() { bAppInfo().fEndStatus(); }
    bpStatusLine(const bpStatusLine&) = delete;
    bpStatusLine& operator=(const bpStatusLine&) = delete;
};
