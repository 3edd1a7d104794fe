// What the client's X tests do straight through Xlib beyond the binding property, kept apart from
// the test sources: Xlib's macros and GoogleTest's names do not mix.
#pragma once

#include <string>

struct _XDisplay;

// A top-level window with a title, created unmapped and destroyed with the object.
class TitledWindow {
  public:
    explicit TitledWindow(const std::string& title);
    ~TitledWindow();
    TitledWindow(const TitledWindow&) = delete;
    TitledWindow& operator=(const TitledWindow&) = delete;

    bool aCreated() const { return window_ != 0; }
    // Whether the window is mapped, asked of the server.
    bool fMapped();
    // Whether it is the top of the root window's stack.
    bool fOnTop();

  private:
    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
};
