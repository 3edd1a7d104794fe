/*
 * Opens a file value through the stream's own buffer and reads it as byte runs, lines, tokens or
 * INI sections. Both public forms of open end in the five-argument fOpen, which checks the status,
 * opens the path and, when sniffing, reads up to 1024 bytes, returns to byte 0 and steps over a
 * type header if it finds one. fParseAsINI and fGetLineTokens take their lines from fGetLine. The
 * stream state carries failure between the calls.
 */
#include "files/bIfstream.h"

#include <sys/stat.h>

#include "bClassIds.h"
#include "bSeRe.h"
#include "files/bcContentType.h"
#include "files/bpFileInfo.h"

RW_DEFINE_PERSISTENT(bIfstream, bClassId::bIfstream)

namespace {

constexpr std::size_t pieceSize = 1024;
// Shared by all input streams: the system reads from one thread.
char sharedBuffer[pieceSize];

}  // namespace

bIfstream::bIfstream() : std::istream(nullptr) {}

bIfstream::bIfstream(const bFile& file, int mode, int protection) : std::istream(nullptr) {
    fOpen(true, file, mode, protection);
}

bIfstream::bIfstream(bool sniff, const bFile& file, int mode, int protection)
    : std::istream(nullptr) {
    fOpen(sniff, file, mode, protection);
}

// The copy has a null buffer and is therefore in a bad state until fOpen gives it one.
bIfstream::bIfstream(const bIfstream& other)
    : std::ios(nullptr), RWCollectable(other), std::istream(nullptr), file_(other.file_) {}

bool bIfstream::fOpenPath(const bString& path, int mode, int protection) {
    rdbuf(&buffer_);
    if (!buffer_.fOpen(path.data(), mode | bpFileStreambuf::eIn | bpFileStreambuf::eNoCreate,
                       protection)) {
        setstate(std::ios::failbit);
        return false;
    }
    return true;
}

bool bIfstream::fOpen(bool sniff, const bFile& file, int mode, int protection) {
    return fOpen(sniff, file, mode, protection, false);
}

bool bIfstream::fOpen(bool sniff, const bFile& file, int mode, int protection, bool statusRead) {
    buffer_.fClose();
    // Setting the buffer also clears the error state, so a stream that has failed, or was built on
    // a null buffer, can be opened again.
    rdbuf(&buffer_);
    file_ = file;
    // The absolute path reaches the file only through its folder, so a folder that cannot be
    // entered fails the open as it fails the status read; a folder is no input.
    if (!(statusRead ? !file_.aNotFound() : file_.QueryStat()) || file_.fIsDirectory()) {
        setstate(std::ios::failbit);
        return false;
    }
    const bString& path = file_.aAbsPath();
    if (!fOpenPath(path, mode, protection) || !sniff) {
        return !fail();
    }
    char bytes[pieceSize];
    // Reading from the buffer and not through the stream keeps a file shorter than 1024 bytes from
    // setting the end and fail bits.
    const std::size_t n = static_cast<std::size_t>(rdbuf()->sgetn(bytes, pieceSize));
    // The stream then stands at byte 0 again. Only a regular file reads the same bytes again;
    // anything else is opened anew, as it always was.
    if (!(S_ISREG(file_.aMode()) && buffer_.fRewind())) {
        buffer_.fClose();
        if (!fOpenPath(path, mode, protection)) {
            return false;
        }
    }
    bString type;
    std::size_t headerLength = 0;
    if (bcReadTypeHeader(bytes, n, type, headerLength)) {
        file_.aType() = type;
        // Reading the header a second time moves the position to the body: after a header of 40
        // bytes the caller's first read gives byte 40.
        rdbuf()->sgetn(bytes, static_cast<std::streamsize>(headerLength));
    } else {
        file_.aType() = bcSniffContentType(bytes, n, file_.extension());
    }
    return !fail();
}

// Goes in pieces of at most 1024 bytes: a count of 2500 takes 1024, 1024 and 452. A piece cut
// short by the end of the file is still appended, and the fail bit it sets ends the loop. True can
// therefore mean fewer bytes than asked for, and a count of 0 gives false.
bool bIfstream::fRead(bString& out, unsigned count) {
    out = bString();
    std::size_t left = count;
    bool any = false;
    while (left > 0 && good()) {
        const std::size_t piece = left < pieceSize ? left : pieceSize;
        read(sharedBuffer, static_cast<std::streamsize>(piece));
        const std::size_t got = static_cast<std::size_t>(gcount());
        if (got == 0) {
            break;
        }
        out.append(std::string_view(sharedBuffer, got));
        any = true;
        left -= got;
    }
    return any;
}

// The last line needs no terminator, and a terminator at the very end starts no further line: "a"
// and "a\n" both give one line and then false. An empty line gives true with empty text.
bool bIfstream::fGetLine(bString& line) {
    line = bString();
    if (fail()) {
        return false;
    }
    std::string text;
    bool any = false;
    for (;;) {
        const int c = get();
        if (c == traits_type::eof()) {
            break;
        }
        any = true;
        if (c == '\n') {
            break;
        }
        if (c == '\r') {
            // Peeking leaves the byte after a lone CR for the next line: "a\rb" keeps the b, while
            // "a\r\nb" drops the LF.
            if (peek() == '\n') {
                get();
            }
            break;
        }
        text += static_cast<char>(c);
    }
    line = bString(text);
    return any;
}

bool bIfstream::fGetLineTokens(bSlistbString& tokens, const bRegExp& expression) {
    tokens.fClearAndDestroy();
    bString line;
    if (!fGetLine(line)) {
        return false;
    }
    bSeRe cursor(static_cast<const bString&>(line));
    while (cursor.fFind(expression)) {
        tokens.fInsert(bString(cursor.fSubString()));
        cursor.fAdvance();
    }
    return true;
}

void bIfstream::fParseAsINI(bHashbStringbHbSbS& sections) {
    sections.fClearAndDestroy();
    // The unnamed section is there even when no key comes before the first heading.
    sections.fInsert(bString(), bHashbStringbString());
    bString current;
    bString line;
    while (fGetLine(line)) {
        const std::string_view text = line.view();
        if (!text.empty() && text.front() == '[' && text.back() == ']') {
            // Only the name is noted here. A section enters the map with its first key, so a
            // heading without keys leaves no entry.
            current = line;
            continue;
        }
        const std::size_t first = text.find('=');
        if (first == std::string_view::npos) {
            continue;
        }
        const bString key(text.substr(0, first));
        // The key ends at the first equals sign and the value starts after the last, so "a=b=c"
        // stores "c" under "a". Spaces are kept on both sides.
        const bString value(text.substr(text.rfind('=') + 1));
        if (sections.fLookup(current)) {
            // aValue() refers to the entry that fLookup has just found, so no other lookup may
            // come between them.
            sections.aValue().fInsert(key, value);
        } else {
            bHashbStringbString entries;
            entries.fInsert(key, value);
            sections.fInsert(current, entries);
        }
    }
}

void bIfstream::fClose() {
    buffer_.fClose();
}

bool bIfstream::fLocateQuotes(const char* bytes, int length, int& first, int& second) {
    return bcLocateQuotes(bytes, length, first, second);
}

// The last, short read sets the fail bit, so the input ends up failed even after a full copy; its
// bytes are written before the loop tests the state again.
std::ostream& operator<<(std::ostream& out, bIfstream& in) {
    while (out.good() && in.good() && !in.eof()) {
        in.read(sharedBuffer, static_cast<std::streamsize>(pieceSize));
        const std::streamsize got = in.gcount();
        if (got > 0) {
            out.write(sharedBuffer, got);
        }
    }
    return out;
}
