// bSharedLibrary: a shared library loaded while the program runs, for the calls a program needs
// only on some roads (making an image, the FrameMaker link). A program that never takes the road
// never loads the library nor what it pulls in, and starts without relocating them.
#pragma once

#include <string>

#include "bString.h"

class bSharedLibrary {
  public:
    // `file` is the name the program was built against (its SONAME), so that a newer library of
    // another interface is never taken for it; `what` names the library in messages ("The gd").
    // The library is loaded at once, its calls bound now: a call missing from it is found here,
    // not in the middle of the work. It is kept for the rest of the process.
    bSharedLibrary(const char* file, const char* what);
    bSharedLibrary(const bSharedLibrary&) = delete;
    bSharedLibrary& operator=(const bSharedLibrary&) = delete;

    // Fills `call` with the function of that name; the library counts as not loaded when it
    // lacks it.
    template <typename Function>
    void fResolve(Function& call, const char* name) {
        call = reinterpret_cast<Function>(fSymbol(name));
    }

    bool aLoaded() const { return handle_ != nullptr; }
    // Why the library is not loaded, naming it; empty while it is.
    const bString& aMessage() const { return message_; }

  private:
    void* fSymbol(const char* name);
    void fFail(const std::string& what, const char* detail);

    const char* file_;
    const char* what_;
    void* handle_ = nullptr;
    bString message_;
};
