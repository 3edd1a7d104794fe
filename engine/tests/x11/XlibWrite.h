// What the link's X tests do straight through Xlib, kept apart from the test sources: Xlib's
// macros and GoogleTest's names do not mix.
#pragma once

#include <string>

struct _XDisplay;

// Writes the binding property with type INTEGER, as a program other than the client might.
bool writeAsInteger(const std::string& value);

// A connection standing in for the GUI's own: it selects the root window's property changes,
// so that a test sees whether anything took them from it.
class GuiConnection {
  public:
    GuiConnection() = default;
    ~GuiConnection();
    GuiConnection(const GuiConnection&) = delete;
    GuiConnection& operator=(const GuiConnection&) = delete;

    bool fOpen();
    // Takes the root window's property changes queued on this connection and counts them.
    int fTakeQueuedPropertyChanges();

  private:
    _XDisplay* display_ = nullptr;
};
