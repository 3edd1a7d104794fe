// The binding property of the FrameMaker link: the client program publishes the address it
// listens on ("HOST:PORT", type STRING, format 8) as the property _DODAZ_BINDING of the root
// window of the display's default screen.
//
// framepBinding reads and writes it through a private Xlib connection to the display named by
// DISPLAY, never through the GUI kit's: the engine works the same under the GUI, in the tools
// and in the tests. The connection is opened on first need and closed with the object.
#pragma once

#include "bString.h"

struct _XDisplay;

class framepBinding {
  public:
    static constexpr const char* sName = "_DODAZ_BINDING";
    // The longest value read, in 32-bit units.
    static constexpr long sMaxUnits = 1024;

    framepBinding() = default;
    ~framepBinding();
    framepBinding(const framepBinding&) = delete;
    framepBinding& operator=(const framepBinding&) = delete;

    // Opens the connection unless it is open; false when there is no display (DISPLAY unset or
    // the server refuses). A failed open is tried again at the next call.
    bool fOpen();
    // The property's value when it exists with type STRING; false when it is absent, of another
    // type or there is no display. The property is never deleted by reading.
    bool fRead(bString& value);
    // Replaces the property's value; false without a display.
    bool fWrite(const bString& value);
    // Deletes the property; false without a display.
    bool fDelete();

    // Watching for changes of the root window's properties, on this connection alone: the
    // program's GUI connection is never read, so none of its events is taken or dispatched
    // here. Watching starts with an empty queue; false without a display.
    bool fWatch();
    void fUnwatch();
    // Takes the next queued property change of the root window, without blocking; false when
    // none is queued. Other events of the connection are dropped.
    bool fNextChange(unsigned long& atom);
    // Blocks until the connection has input or `ms` milliseconds have passed.
    void fAwaitInput(int ms);

    // The interned atom of the property name (0 before the first look-up).
    unsigned long aAtom() const { return atom_; }

  private:
    bool fIntern();

    _XDisplay* display_ = nullptr;
    unsigned long atom_ = 0;
};

// Splits a binding value: the host is the first and the port the second maximal run of bytes
// other than ":"; a missing run gives the empty text.
void framepSplitBinding(const bString& value, bString& host, bString& port);
