// vdtMacroAppend: appends a source (a string, bytes, a spilling buffer's content or a file's
// content) to a sink (a string, a spilling buffer or an output file stream), for every
// combination. Each append says whether the sink received the whole source: false when a write
// failed (a full disk, a stream in a failed state), when a spilling buffer could not hand its
// content over whole, or when a file's read failed part way. A file that cannot be opened adds
// nothing and is no failure; neither is what a string sink's cap drops.
#pragma once

#include "bString.h"
#include "files/bFile.h"
#include "files/bOfstream.h"
#include "files/bVBuffer.h"

// The context of one append into a string sink, handed to the callback through which a
// spilling buffer gives its content piece by piece.
struct vdtMacroAppendRec {
    bString* target;
    // 0 for none; otherwise the length the string never grows beyond.
    unsigned cap;
};

class vdtMacroAppend {
  public:
    vdtMacroAppend() = delete;

    // A string sink with a cap other than 0 takes only as many bytes as keep it at most that
    // long; the rest is dropped without notice.
    static bool fAppend(bString& sink, unsigned cap, const bString& source);
    static bool fAppend(bString& sink, unsigned cap, const char* bytes, unsigned length);
    static bool fAppend(bString& sink, unsigned cap, const bVBuffer& source);
    static bool fAppend(bString& sink, unsigned cap, const bFile& source);

    static bool fAppend(bVBuffer& sink, const bString& source);
    static bool fAppend(bVBuffer& sink, const char* bytes, unsigned length);
    static bool fAppend(bVBuffer& sink, const bVBuffer& source);
    static bool fAppend(bVBuffer& sink, const bFile& source);

    static bool fAppend(bOfstream& sink, const bString& source);
    static bool fAppend(bOfstream& sink, const char* bytes, unsigned length);
    static bool fAppend(bOfstream& sink, const bVBuffer& source);
    static bool fAppend(bOfstream& sink, const bFile& source);

    // The segment callback for a string sink: `context` is a vdtMacroAppendRec. Always asks
    // for the next segment.
    static bool fAppendToString(const void* context, const char* bytes, const int length);
};
