// frameMifXref: the cross-reference path filter. It copies a MIF file that FrameMaker wrote into
// the document's MIF and leaves every byte as it stands except the source file of each
// cross-reference of a paragraph line: the device-independent path of such an XRefSrcFile is
// resolved against the FrameMaker document and written back as that file's absolute path in
// MIF-string notation, so that later passes, which read the copy from another folder, find the
// file the document meant.
//
// The cross-references rewritten are those of the paragraphs of text flows, of their
// footnotes, and of table titles, table cells and the footnotes of table cells; an XRefSrcFile
// anywhere else (in a marker, say) is copied unchanged.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "bString.h"
#include "files/bFile.h"
#include "files/bOfstream.h"
#include "frameMifXrefscan.h"

// Whether MIF bytes, given piece by piece, may hold a statement the filter rewrites: the name of
// that one statement anywhere, other than with an empty value (which the filter writes back as
// it stands). A name split between two pieces is found.
class frameMifXrefSourceScan {
  public:
    void fFeed(std::string_view piece);
    // The answer once every piece was fed.
    bool fFinish();

  private:
    // Searches `text`, which runs to the end of the bytes when `whole`, and keeps its tail.
    void fSearch(std::string_view text, bool whole);

    // The tail of the bytes fed that may still begin a name, with a short piece fed after it.
    std::string mWindow;
    bool mFound = false;
};

// What the caller knows of the bytes of the file the filter copies.
enum class frameMifXrefContent {
    // Nothing: the filter reads the file to find out.
    eUnread,
    // They were scanned as they were written (frameMifXrefSourceScan) and hold no statement the
    // filter rewrites.
    eNoSource,
    // They may hold one.
    eMaySource,
};

class frameMifXref : public frameMifXrefTokens {
  public:
    frameMifXref();
    ~frameMifXref();
    frameMifXref(const frameMifXref&) = delete;
    frameMifXref& operator=(const frameMifXref&) = delete;

    // Copies `src` to `dst` (truncating an existing file), rewriting cross-reference source
    // paths against `base`, the FrameMaker document. True when all of `src` was copied and the
    // output written and closed without error. A copy that fails after the output was opened (a
    // write, the scanner) removes the output, so no cut-short file stays behind; a missing
    // `src`, an output that cannot be opened, or an output that is `src` itself leave the
    // output alone.
    bool fPassThru(const bFile& src, const bFile& dst, const bFile& base);
    // As fPassThru, for a `src` that is the caller's own work file: when it holds no
    // cross-reference source but empty ones, the copy would be the file as it stands, so the file
    // takes the name `dst` instead (replacing what stands there) and `moved` is set. Otherwise, or
    // when it cannot be renamed, it is copied and stays where it is.
    // `content` spares the reading of a file whose bytes the caller scanned while writing them.
    bool fPassThruOrMove(const bFile& src, const bFile& dst, const bFile& base, bool& moved,
                         frameMifXrefContent content = frameMifXrefContent::eUnread);

    // Lowers the buffer limit of the scanner the next copy makes, for tests of a scanner that
    // cannot grow its buffer.
    void fSetScannerBufferLimit(std::size_t bytes) { mScannerLimit = bytes; }

  private:
    bool fPassThru(const bFile& src, const bFile& dst, const bFile& base,
                   frameMifXrefContent content);

    // A statement a parse operation descends into: its opening token and its operation.
    struct Descent {
        int token;
        int (frameMifXref::*operation)();
    };

    // The copy rule every parse operation follows, with the statements it descends into; with
    // `update`, pending user-interface events are served before each token.
    template <std::size_t count>
    int fCopy(const Descent (&descents)[count], bool update);

    // Copies the source to the open output byte for byte, closes it, and removes it when the
    // copy failed; for a source that holds no cross-reference source but empty ones, which the
    // filter writes back as they stand.
    bool fCopyUnchanged(const bFile& dst);

    // The parse operations, one per context, each called after its statement's opening was
    // written; each returns the token that ended it.
    int ScanFile();
    int Tbls();
    int Tbl();
    int TblTitle();
    int TblRows();
    int Row();
    int Cell();
    int TblTitleAndCellContent();
    int TextFlow();
    int Notes();
    int FNote();
    int Para();
    int ParaLine();
    int XRef();
    // The rewrite of an XRefSrcFile inside XRef; returns the token after its string.
    int XRefSrcFile();
    // Reads one string value, decoded, into `value`; returns the token after it (or the token
    // that stood where the string was missing, `value` left empty).
    int Get_MIFSTRINGINBINARY(bString& value);
    // The path written back for a decoded value.
    bString fRewrittenPath(const bString& value) const;

    int getNext();
    const bString& rere();
    const bString& string();
    int line() const;
    int column() const;

    // Writes the scanner's text buffer to the output and clears it.
    void fWrite();
    void fWrite(const bString& text);
    // After a token that no operation took: writes what the scanner read up to and including
    // it, so that the rest of the file is copied as text.
    void fWriteToken(int token);

    std::unique_ptr<frameMifXrefscan> mScanner;
    bFile mSrc;
    std::unique_ptr<bOfstream> mOut;
    bFile mBase;
    // MIF 8 and later: literal bytes of strings are UTF-8.
    bool mMif8 = false;
    bool mWriteFailed = false;
    std::size_t mScannerLimit = frameMifCopyscan::kBufferLimit;
};
