/*
 * Ties two streams to one text through a buffer for each direction. Whatever replaces the text
 * does so between fDestroyStreams and fCreateStreams, so that neither buffer carries bytes over
 * from the old text.
 */
#include "files/bPstream.h"

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bPstream, bClassId::bPstream)

bPstream::bPstream() {
    fCreateStreams();
}

bPstream::bPstream(const bPstream& other) : bString(other) {
    fCreateStreams();
}

bPstream& bPstream::operator=(const bPstream& other) {
    if (this != &other) {
        // Pending output must go to the old text before that is replaced; released later, it would
        // land at the end of the new one.
        fDestroyStreams();
        bString::operator=(other);
        fCreateStreams();
    }
    return *this;
}

bPstream::~bPstream() {
    fDestroyStreams();
}

void bPstream::flush() {
    fDestroyStreams();
    fCreateStreams();
}

void bPstream::restoreGuts(RWvistream& in) {
    fDestroyStreams();
    bString::restoreGuts(in);
    fCreateStreams();
}

void bPstream::fCreateStreams() {
    outBuffer_ = std::make_unique<bpStringStreambuf>(*this);
    inBuffer_ = std::make_unique<bpStringStreambuf>(*this);
    mpIStream = new RWpistream(inBuffer_.get());
    mpOStream = new RWpostream(outBuffer_.get());
}

// The streams go before their buffers; the output buffer's destruction hands its pending bytes
// to the text.
void bPstream::fDestroyStreams() {
    delete mpOStream;
    mpOStream = nullptr;
    delete mpIStream;
    mpIStream = nullptr;
    outBuffer_.reset();
    inBuffer_.reset();
}
