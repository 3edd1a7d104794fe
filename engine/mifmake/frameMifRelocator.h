// frameMifRelocator: rewrites, in MIF text streamed through it, the relative file paths that
// MIF resolves against the folder of the file that holds them, so that the text still names the
// same files from another folder.
//
// FrameMaker writes the path of an imported graphic (ImportObFileDI) and of a book component or
// generated file (FileName) relative to the MIF file it saves, and every reader of a MIF file
// resolves them against that file's folder. The string of each such statement that holds a
// relative device-independent path (one whose first code is "<c\>" or "<u\>") is resolved
// against the base file and written back absolute, in MIF-string notation; every other byte is
// passed on as it stands. Other statements (FileNameSuffix and the like) are other names.
// Text inside strings, comments, and inset or facet data (lines beginning with "=" or "&") is
// never taken for a statement.
//
// The text's first statement, when it is MIFFile or Book with a version of 8 or more, makes it
// MIF 8 text: literal string bytes are UTF-8, and a path written back keeps its bytes above
// 0x7F as they are, since a "\xNN " escape would mean a FrameRoman character there.
//
// Any byte sequence is accepted: text that is no MIF is passed on unchanged. A string is taken
// as a path only when it closes on the line it opened on and within kMaxPathString bytes;
// longer or broken strings are passed on unchanged, so memory stays bounded whatever the input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/bFile.h"

class frameMifRelocator {
  public:
    // The longest string body that is examined as a path (MIF limits a string to 255
    // characters; escapes may take four bytes each).
    static constexpr std::size_t kMaxPathString = 4096;

    // Paths are resolved against `base`, the MIF file the text was read from (its folder when
    // it is a folder). Without a base (an empty file) the text passes through unchanged.
    explicit frameMifRelocator(const bFile& base);

    // Whether `text` holds the name of a statement whose string may be rewritten, followed by
    // white space and a string that opens with a relative code, or by white space up to the end
    // of `text`. Text that holds none anywhere passes through unchanged, so it may be copied as
    // it stands.
    static bool sfMayRewrite(std::string_view text);
    // The longest such name: a name split between two pieces of a text is found in the last
    // kLongestName - 1 bytes of the first piece followed by the second.
    static constexpr std::size_t kLongestName = 14;

    // Appends to `out` the relocated form of the next piece of the text. A string that may
    // still be rewritten is held back until it closes.
    void fFeed(std::string_view text, std::string& out);
    // Appends what was held back at the end of the text.
    void fFinish(std::string& out);

    // Whether the text's first statement made it MIF 8 text.
    bool aMif8() const { return mif8_; }

  private:
    enum class State {
        eText,
        // After "<": the statement name.
        eName,
        // After the name of a statement whose string may be rewritten.
        eBeforePath,
        // Inside a string that may be rewritten: held back.
        ePath,
        // After the name of the first statement, when it is MIFFile or Book.
        eVersion,
        eString,
        eComment,
        // A line of facet data ("&"), or the line that opens inset data ("=").
        eDataLine,
        // The lines of inset data, up to one that begins with "=EndInset".
        eInset,
    };

    // Handles one byte in the current state; a byte that ends a state without belonging to it
    // is handled again in the state that follows. Only a held-back string is written to `out`
    // (when it ends): every other byte passes on as it stands, which fFeed sees to.
    void fByte(char c, std::string& out);
    // How many bytes at the head of `text` the current state copies unchanged, staying as it is.
    std::size_t fPlainRun(std::string_view text) const;
    // In text after the first statement: the first byte from `at` on that the machine must
    // handle, or `end`; everything before it leaves the state as it is.
    const char* fSkipText(const char* at, const char* end) const;
    void fText(char c);
    void fEndName(char c, std::string& out);
    void fEndVersion();
    void fEndPath(std::string& out);
    // A line break inside inset data: the data ends after a line that begins with "=EndInset"
    // and a white-space character (or the break itself).
    void fInsetLineEnd();
    // Whether the line head held in pending_ is "=EndInset" followed by white space or nothing.
    bool fHeadEndsInset() const;
    // The path written back for a string body, or the body itself.
    std::string fRelocated(const std::string& body) const;

    bFile base_;
    State state_ = State::eText;
    bool lineStart_ = true;
    bool statementSeen_ = false;
    bool mif8_ = false;
    // The statement name, the version number, the held-back string body, or the head of a data
    // line: each bounded.
    std::string pending_;
    // For a line opened by "=": whether the inset data goes on after it.
    bool opensInset_ = false;
};
