// bPstream: a text that carries a portable output stream writing to its end and a portable
// input stream reading from its front. Writing an object's body with one and reading it into
// another object with the other copies a persistent object by value without knowing its class.
#pragma once

#include <memory>

#include "RWFactory.h"
#include "RWpstream.h"
#include "bString.h"
#include "bpStringStreambuf.h"

class bPstream : public bString {
    RW_DECLARE_PERSISTENT(bPstream)

  public:
    bPstream();
    // A copy of the text with buffers and streams of its own.
    bPstream(const bPstream& other);
    // Takes the other's text and starts both streams afresh.
    bPstream& operator=(const bPstream& other);
    ~bPstream() override;

    // Hands every byte still waiting in the output path to the text and starts both streams
    // afresh, so that the input stream reads everything written before, in order. Bytes the
    // input side had taken from the text but not yet delivered are dropped.
    void flush();

    // The body and comparisons are those of bString; the streams start afresh after a read.
    void restoreGuts(RWvistream& in) override;

  private:
    void fCreateStreams();
    void fDestroyStreams();

    // The bytes go: writes into the output buffer, which appends to the text; the input
    // buffer takes bytes from the front of the text.
    std::unique_ptr<bpStringStreambuf> outBuffer_;
    std::unique_ptr<bpStringStreambuf> inBuffer_;

  public:
    // Both owned; valid for the life of the object and replaced by flush().
    RWpistream* mpIStream = nullptr;
    RWpostream* mpOStream = nullptr;
};
