// frameMifCopyFilter: what the MIF-to-MIF filters that hold statements back share (the frame
// and table preparation filter, the one-page MIF writer): the copy rule over a copying scanner,
// an output stream, and a spilling buffer for the statements whose fate is known only once they
// have been read whole.
//
// The copy rule: chunks of the scanner's text buffer go to the operation's destination, the '>'
// that closes the operation's statement goes there too and ends it, and every token that the
// operation does not handle is returned to its caller unwritten.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bString.h"
#include "files/bOfstream.h"
#include "files/bVBuffer.h"
#include "scan/frameMifCopyscan.h"

class frameMifCopyFilter {
  public:
    frameMifCopyFilter(const frameMifCopyFilter&) = delete;
    frameMifCopyFilter& operator=(const frameMifCopyFilter&) = delete;

  protected:
    // Where an operation writes: the output, or the spilling buffer.
    enum Destination { eOutput, eBuffer };

    frameMifCopyFilter();
    ~frameMifCopyFilter();

    // The copy rule from the next token on: `handle(token, next)` takes the tokens of the
    // statements the operation looks into, setting `next` to the token after each, and returns
    // false for any other. With `update`, pending user-interface events are served before each
    // token; `closed`, when given, is set when the statement's '>' ended the operation. Returns
    // the token after that '>', or the token no one handled.
    template <class Handle>
    int fCopy(Destination to, bool update, Handle handle, bool* closed = nullptr) {
        int token = getNext();
        for (;;) {
            if (update) {
                bAppInfo().fUpdateNoAbort();
            }
            if (token == frameMifCopyscan::kChunk) {
                fFlush(to);
                token = getNext();
                continue;
            }
            if (token == frameMifCopyscan::kEnd) {
                fFlush(to);
                if (closed != nullptr) {
                    *closed = true;
                }
                return getNext();
            }
            int next = token;
            if (!handle(token, next)) {
                return token;
            }
            token = next;
        }
    }

    // The copy rule of a statement that looks into one statement only: at its token, with the
    // opening written, `inner()` reads it and returns the token after it.
    template <class Inner>
    int fDescend(Destination to, bool update, int statement, Inner inner) {
        return fCopy(to, update, [&](int token, int& next) {
            if (token != statement) {
                return false;
            }
            fFlush(to);
            next = inner();
            return true;
        });
    }

    // Reads tokens, collecting the chunks into `text`, up to the first other token, which it
    // returns; the text buffer then holds what stood between the last chunk and that token.
    int fCollect(bString& text);
    // A number value: what stood before it goes to `text`, its decimal value to `value`, and
    // `read` says whether there was one (a number beyond an int reads as the largest int). The
    // token after it.
    int Get_MIFNUMBER(bString& text, int& value, bool& read);
    // A number statement's value, written back in decimal after what stood before it; `value`
    // and `read` are set only when a number was read. The token after it.
    int fNumber(Destination to, int& value, bool& read);

    // The next token; end of input once a write has failed, so the copy winds up at once.
    int getNext();
    // The scanner's text buffer to a destination, cleared.
    void fFlush(Destination to);
    void fPut(Destination to, const bString& text);
    // The whole content of a spilling buffer to a destination.
    void fPut(Destination to, const bVBuffer& buffer);

    std::unique_ptr<frameMifCopyscan> mScanner;
    std::unique_ptr<bOfstream> mOut;
    std::unique_ptr<bVBuffer> mBuffer;
    bool mWriteFailed = false;
    // The bytes written to the output so far.
    std::uint64_t mOutputBytes = 0;
};
