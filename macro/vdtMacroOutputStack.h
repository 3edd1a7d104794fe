// vdtMacroOutputStack: where the template language's output goes. A stack of sinks (strings,
// spilling buffers, output file streams); whoever wants to capture output pushes a sink, lets
// text and macros expand into it, and pops it again.
//
// The stack holds its sinks by reference: the one who pushes a sink owns it, and neither
// popping, fClear nor the stack's destructor destroys one. Every user (the parser, the
// processor, the conversion pass) pushes sinks it owns and deletes them itself.
//
// An append that does not reach its sink whole (a full disk under a spilling buffer or a file,
// a source that lost bytes) is remembered until its owner takes the failure: output is captured
// through many appends deep in the macro language, and the owner of the stack judges the whole
// (a page) by whether any of them failed.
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

    // Appends to the top sink by its kind; nothing when the stack is empty. False, and the
    // failure remembered, when the sink did not receive the whole source (vdtMacroAppend).
    bool fAppend(const bString& text);
    bool fAppend(const char* bytes, unsigned length);
    bool fAppend(const bVBuffer& buffer);
    // The file's content; nothing when it cannot be opened.
    bool fAppend(const bFile& file);
    // A file's content, a string or a spilling buffer's content, by the object's class; any
    // other object adds nothing.
    bool fAppendData(const RWCollectable& data);

    // Whether an append failed since the failure was last taken.
    bool aFailed() const { return failed_; }
    // Remembers a failure of output captured elsewhere that was meant for this stack's sink.
    void fNoteFailure() { failed_ = true; }
    // Whether an append failed since the last time; forgets it.
    bool fTakeFailure() {
        const bool failed = failed_;
        failed_ = false;
        return failed;
    }

  private:
    using Sink = std::variant<bString*, bVBuffer*, bOfstream*>;

    template <class... Source>
    bool fAppendToTop(const Source&... source);

    std::vector<Sink> sinks_;
    unsigned cap_;
    bool failed_ = false;
};
