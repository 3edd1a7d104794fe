// vdtMacroOutputStack: where the template language's output goes. A stack of sinks (strings,
// spilling buffers, output file streams); whoever wants to capture output pushes a sink, lets
// text and macros expand into it, and pops it again.
//
// The stack holds its sinks by reference: the one who pushes a sink owns it, and neither
// popping, fClear nor the stack's destructor destroys one. Every user (the parser, the
// processor, the conversion pass) pushes sinks it owns and deletes them itself.
#pragma once

#include <variant>
#include <vector>

#include "RWCollectable.h"
#include "bString.h"
#include "files/bFile.h"
#include "files/bOfstream.h"
#include "files/bVBuffer.h"

class vdtMacroOutputStack {
  public:
    // `cap` 0 for none; otherwise no string sink grows beyond that many bytes through this
    // stack.
    explicit vdtMacroOutputStack(unsigned cap = 0) : cap_(cap) {}
    vdtMacroOutputStack(const vdtMacroOutputStack&) = delete;
    vdtMacroOutputStack& operator=(const vdtMacroOutputStack&) = delete;

    unsigned fEntries() const { return static_cast<unsigned>(sinks_.size()); }
    unsigned aCap() const { return cap_; }
    // Removes every sink.
    void fClear() { sinks_.clear(); }

    void fPush(bString& sink) { sinks_.emplace_back(&sink); }
    void fPush(bVBuffer& sink) { sinks_.emplace_back(&sink); }
    void fPush(bOfstream& sink) { sinks_.emplace_back(&sink); }
    // Pushes a string, a spilling buffer or an output file stream; false, with the stack
    // unchanged, for an object of any other class, so that the caller pops only what it
    // pushed.
    bool fPushOutput(RWCollectable& sink);
    // Removes the top sink and hands it back; null when the stack is empty.
    RWCollectable* fPop();
    // The top sink; null when the stack is empty.
    RWCollectable* fTop() const;

    // Appends to the top sink by its kind; nothing when the stack is empty.
    void fAppend(const bString& text);
    void fAppend(const char* bytes, unsigned length);
    void fAppend(const bVBuffer& buffer);
    // The file's content; nothing when it cannot be opened.
    void fAppend(const bFile& file);
    // A file's content, a string or a spilling buffer's content, by the object's class; any
    // other object adds nothing.
    void fAppendData(const RWCollectable& data);

  private:
    using Sink = std::variant<bString*, bVBuffer*, bOfstream*>;

    template <class... Source>
    void fAppendToTop(const Source&... source);

    std::vector<Sink> sinks_;
    unsigned cap_;
};
