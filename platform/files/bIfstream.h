// bIfstream: the system's input file stream, bound to a file value. A sniffing open determines
// the file's content type from its first bytes (skipping the content-type header of the
// system's own files, so that reading starts at the body) and stores it in the stream's file
// value. It also reads lines, tokens and INI files.
#pragma once

#include <istream>
#include <ostream>

#include "RWCollectable.h"
#include "RWFactory.h"
#include "bRegExp.h"
#include "bString.h"
#include "bTypedContainers.h"
#include "files/bFile.h"
#include "files/bpFileStreambuf.h"

class bIfstream : public RWCollectable, public std::istream {
    RW_DECLARE_PERSISTENT(bIfstream)

  public:
    bIfstream();
    // Opens with sniffing.
    bIfstream(const bFile& file, int mode = bpFileStreambuf::eIn,
              int protection = bpFileStreambuf::defaultProtection);
    bIfstream(bool sniff, const bFile& file, int mode = bpFileStreambuf::eIn,
              int protection = bpFileStreambuf::defaultProtection);
    // Copies the file value; opens nothing.
    bIfstream(const bIfstream& other);
    bIfstream& operator=(const bIfstream&) = delete;
    ~bIfstream() override = default;

    bool fOpen(const bFile& file, int mode = bpFileStreambuf::eIn,
               int protection = bpFileStreambuf::defaultProtection) {
        return fOpen(true, file, mode, protection);
    }
    // Opens the file (input and no-create added to `mode`) by its absolute path; a missing
    // file, a folder that cannot be entered, or a folder given as the file gives false. The
    // working directory is never changed.
    bool fOpen(bool sniff, const bFile& file, int mode = bpFileStreambuf::eIn,
               int protection = bpFileStreambuf::defaultProtection);
    // Empties `out`, then appends up to `count` bytes; true when anything was read.
    bool fRead(bString& out, unsigned count);
    // One line without its terminator (LF, CR, or CR LF); false only at the end with nothing
    // read.
    bool fGetLine(bString& line);
    // The successive matches of `expression` in the next line; false when no line was read.
    bool fGetLineTokens(bSlistbString& tokens, const bRegExp& expression);
    // The rest of the file as an INI file: section name (brackets included, the empty name
    // before the first section) to a map of keys to values. A key keeps its first value.
    void fParseAsINI(bHashbStringbHbSbS& sections);
    void fClose();
    bool aFail() const { return fail(); }
    const bFile& aFile() const { return file_; }
    bFile& aFile() { return file_; }

    static bool fLocateQuotes(const char* bytes, int length, int& first, int& second);

    // Copies the rest of `in` to `out`.
    friend std::ostream& operator<<(std::ostream& out, bIfstream& in);

  private:
    friend class bFile;

    // As fOpen; with `statusRead` the file value's status was read a moment ago by the caller,
    // and is not read again.
    bool fOpen(bool sniff, const bFile& file, int mode, int protection, bool statusRead);
    bool fOpenPath(const bString& path, int mode, int protection);

    bpFileStreambuf buffer_;
    bFile file_;
};
