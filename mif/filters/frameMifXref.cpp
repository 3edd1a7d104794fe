#include "filters/frameMifXref.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bFloat.h"
#include "files/bpStatusCache.h"
#include "filters/frameMifFilterOutput.h"
#include "frameApp.h"
#include "paths/bPathType.h"
#include "read/frameDIString.h"

namespace {

// The version a MIF file states in its first statement: after white space and '#' comment
// lines, "<MIFFile", white space and a number. 0 when the file does not begin so.
double sfMifVersion(const bString& path) {
    // The statement stands at the head of the file; comment lines before it are short.
    constexpr std::size_t kHead = 64 * 1024;
    std::FILE* file = std::fopen(path.data(), "rb");
    if (file == nullptr) {
        return 0;
    }
    std::string head(kHead, '\0');
    head.resize(std::fread(head.data(), 1, kHead, file));
    std::fclose(file);
    std::size_t at = 0;
    for (;;) {
        at = head.find_first_not_of(" \t\r\n\v\f", at);
        if (at == std::string::npos || head[at] != '#') {
            break;
        }
        at = head.find_first_of("\r\n", at);
    }
    constexpr std::string_view kOpening = "<MIFFile";
    if (at == std::string::npos || head.compare(at, kOpening.size(), kOpening) != 0) {
        return 0;
    }
    at += kOpening.size();
    std::size_t number = head.find_first_not_of(" \t\r\n\v\f", at);
    if (number == at || number == std::string::npos) {
        return 0;
    }
    std::size_t end = head.find_first_not_of("0123456789.", number);
    std::string_view text(head.data() + number,
                          (end == std::string::npos ? head.size() : end) - number);
    return bFloat(bString(text)).aValue();
}

bool isMifSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// How the name at the head of `text` stands, where `text` runs to the end of the file when
// `whole`: eUnchanged when it is followed by an empty string value, alone or after one
// white-space character (the filter writes such a statement back as it stands); eUnknown when
// more bytes are needed to tell.
enum class NameUse { eUnchanged, eMayChange, eUnknown };

NameUse nameUse(std::string_view text, std::size_t nameSize, bool whole) {
    std::string_view after = text.substr(nameSize);
    if (!after.empty() && isMifSpace(after.front())) {
        after.remove_prefix(1);
    }
    constexpr std::string_view kEmpty = "`'";
    if (after.size() < kEmpty.size()) {
        return whole ? NameUse::eMayChange : NameUse::eUnknown;
    }
    return after.substr(0, kEmpty.size()) == kEmpty ? NameUse::eUnchanged : NameUse::eMayChange;
}

constexpr std::string_view kSourceName = "XRefSrcFile";

// How the first name in `text` that starts before `before` and is not left unchanged is used,
// with its place in `at`; eUnchanged when there is none.
NameUse firstUse(std::string_view text, bool whole, std::size_t before, std::size_t& at) {
    at = text.find(kSourceName);
    NameUse use = NameUse::eUnchanged;
    while (at != std::string_view::npos && at < before && use == NameUse::eUnchanged) {
        use = nameUse(text.substr(at), kSourceName.size(), whole);
        if (use == NameUse::eUnchanged) {
            at = text.find(kSourceName, at + 1);
        }
    }
    return use;
}

// Whether the file's bytes may hold a statement the filter rewrites. A file that cannot be read
// counts as holding one, so that the scanner reports the failure.
bool sfMayHoldXRefSource(const bString& path) {
    constexpr std::size_t kBlock = 64 * 1024;
    std::FILE* file = std::fopen(path.data(), "rb");
    if (file == nullptr) {
        return true;
    }
    frameMifXrefSourceScan scan;
    const std::unique_ptr<char[]> block = std::make_unique_for_overwrite<char[]>(kBlock);
    bool failed = false;
    for (;;) {
        const std::size_t got = std::fread(block.get(), 1, kBlock, file);
        scan.fFeed(std::string_view(block.get(), got));
        if (got < kBlock) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    return failed || scan.fFinish();
}

}  // namespace

void frameMifXrefSourceScan::fFeed(std::string_view piece) {
    if (mFound) {
        return;
    }
    // The most bytes from a name's start that tell how it is used: the name, one white-space
    // character and an empty string.
    constexpr std::size_t kTelling = kSourceName.size() + 3;
    if (piece.size() < kTelling) {
        mWindow.append(piece);
        fSearch(mWindow, false);
        return;
    }
    // A name that begins in the tail kept is judged with the head of the piece; the piece
    // itself is searched where it stands, not copied.
    if (!mWindow.empty()) {
        const std::size_t tail = mWindow.size();
        mWindow.append(piece.substr(0, kTelling));
        std::size_t at = 0;
        if (firstUse(mWindow, false, tail, at) == NameUse::eMayChange) {
            mFound = true;
            return;
        }
    }
    fSearch(piece, false);
}

bool frameMifXrefSourceScan::fFinish() {
    if (!mFound) {
        fSearch(mWindow, true);
    }
    return mFound;
}

void frameMifXrefSourceScan::fSearch(std::string_view text, bool whole) {
    std::size_t at = 0;
    const NameUse use = firstUse(text, whole, std::string_view::npos, at);
    mFound = use == NameUse::eMayChange;
    if (mFound || whole) {
        return;
    }
    // A name whose value the text cuts is judged again with the next piece; otherwise only
    // what may begin a name is kept, which is shorter than the name with an empty value.
    const std::size_t keep =
        std::min(text.size(), use == NameUse::eUnknown ? text.size() - at : kSourceName.size() - 1);
    if (text.data() == mWindow.data()) {
        mWindow.erase(0, mWindow.size() - keep);
    } else {
        mWindow.assign(text.substr(text.size() - keep));
    }
}

frameMifXref::frameMifXref() = default;

frameMifXref::~frameMifXref() = default;

bool frameMifXref::fPassThru(const bFile& src, const bFile& dst, const bFile& base) {
    return fPassThru(src, dst, base, frameMifXrefContent::eUnread);
}

bool frameMifXref::fPassThru(const bFile& src, const bFile& dst, const bFile& base,
                             frameMifXrefContent content) {
    mBase = base;
    mSrc = src;
    if (!mSrc.QueryStat() || mSrc.fIsDirectory()) {
        return false;
    }
    // Opening the output truncates it: a copy onto its own input would lose the input.
    if (frameFilterOutputIsInput(mSrc, dst)) {
        return false;
    }
    mOut = std::make_unique<bOfstream>();
    if (!mOut->fOpen(dst)) {
        mOut.reset();
        return false;
    }
    mWriteFailed = false;
    if (content == frameMifXrefContent::eNoSource ||
        (content == frameMifXrefContent::eUnread && !sfMayHoldXRefSource(mSrc.aAbsPath()))) {
        // Nothing to rewrite: the copy is the file as it stands.
        return fCopyUnchanged(dst);
    }
    mMif8 = sfMifVersion(mSrc.aAbsPath()) >= 8.0;

    mScanner = std::make_unique<frameMifXrefscan>();
    mScanner->fSetBufferLimit(mScannerLimit);
    bool opened = mScanner->BeginFile(mSrc.aAbsPath().data());
    int token = opened ? ScanFile() : tkEndOfInput;
    // A token that no operation took (a '>' that closed nothing at the top level): the rest of
    // the file is copied as text, so no input read is dropped.
    while (token != tkEndOfInput) {
        fWriteToken(token);
        token = getNext();
    }
    fWrite();
    bool copied = opened && !mScanner->aFailed() && !mWriteFailed;
    mScanner.reset();
    bool closed = mOut->fClose();
    mOut.reset();
    if (!(copied && closed)) {
        frameFilterRemoveOutput(dst);
        return false;
    }
    return true;
}

bool frameMifXref::fPassThruOrMove(const bFile& src, const bFile& dst, const bFile& base,
                                   bool& moved, frameMifXrefContent content) {
    if (content == frameMifXrefContent::eUnread) {
        content = sfMayHoldXRefSource(src.aAbsPath()) ? frameMifXrefContent::eMaySource
                                                      : frameMifXrefContent::eNoSource;
    }
    moved = content == frameMifXrefContent::eNoSource && src.aAbsPath().length() != 0 &&
            dst.aAbsPath().length() != 0 && !frameFilterOutputIsInput(src, dst) &&
            std::rename(src.aAbsPath().data(), dst.aAbsPath().data()) == 0;
    if (moved) {
        bcFilesChanged();
    }
    return moved || fPassThru(src, dst, base, content);
}

bool frameMifXref::fCopyUnchanged(const bFile& dst) {
    constexpr std::size_t kBlock = 64 * 1024;
    std::FILE* in = std::fopen(mSrc.aAbsPath().data(), "rb");
    bool copied = in != nullptr;
    std::string block(kBlock, '\0');
    while (copied) {
        const std::size_t got = std::fread(block.data(), 1, kBlock, in);
        if (got != 0 && !mOut->fWrite(bString(std::string_view(block.data(), got)))) {
            copied = false;
        }
        if (got < kBlock) {
            copied = copied && std::ferror(in) == 0;
            break;
        }
    }
    if (in != nullptr) {
        std::fclose(in);
    }
    const bool closed = mOut->fClose();
    mOut.reset();
    if (!(copied && closed)) {
        frameFilterRemoveOutput(dst);
        return false;
    }
    return true;
}

template <std::size_t count>
int frameMifXref::fCopy(const Descent (&descents)[count], bool update) {
    int token = getNext();
    for (;;) {
        if (update) {
            bAppInfo().fUpdateNoAbort();
        }
        if (token == tkChunk) {
            fWrite();
            token = getNext();
            continue;
        }
        if (token == tkEnd) {
            fWrite();
            return getNext();
        }
        const Descent* descent = nullptr;
        for (const Descent& each : descents) {
            if (each.token == token) {
                descent = &each;
                break;
            }
        }
        if (descent == nullptr) {
            return token;
        }
        fWrite();
        token = (this->*descent->operation)();
    }
}

int frameMifXref::ScanFile() {
    static constexpr Descent kDescents[] = {{stTbls, &frameMifXref::Tbls},
                                            {stTextFlow, &frameMifXref::TextFlow}};
    return fCopy(kDescents, true);
}

int frameMifXref::Tbls() {
    static constexpr Descent kDescents[] = {{stTbl, &frameMifXref::Tbl}};
    return fCopy(kDescents, true);
}

int frameMifXref::Tbl() {
    static constexpr Descent kDescents[] = {
        {stTblTitle, &frameMifXref::TblTitle},
        {stTblTitleContent, &frameMifXref::TblTitleAndCellContent},
        {stTblH, &frameMifXref::TblRows},
        {stTblBody, &frameMifXref::TblRows},
        {stTblF, &frameMifXref::TblRows}};
    return fCopy(kDescents, false);
}

int frameMifXref::TblTitle() {
    static constexpr Descent kDescents[] = {
        {stTblTitleContent, &frameMifXref::TblTitleAndCellContent}};
    return fCopy(kDescents, false);
}

int frameMifXref::TblRows() {
    static constexpr Descent kDescents[] = {{stRow, &frameMifXref::Row}};
    return fCopy(kDescents, false);
}

int frameMifXref::Row() {
    static constexpr Descent kDescents[] = {{stCell, &frameMifXref::Cell}};
    return fCopy(kDescents, false);
}

int frameMifXref::Cell() {
    static constexpr Descent kDescents[] = {{stCellContent, &frameMifXref::TblTitleAndCellContent}};
    return fCopy(kDescents, false);
}

int frameMifXref::TblTitleAndCellContent() {
    static constexpr Descent kDescents[] = {{stNotes, &frameMifXref::Notes},
                                            {stPara, &frameMifXref::Para}};
    return fCopy(kDescents, false);
}

int frameMifXref::TextFlow() {
    static constexpr Descent kDescents[] = {{stPara, &frameMifXref::Para},
                                            {stNotes, &frameMifXref::Notes}};
    return fCopy(kDescents, false);
}

int frameMifXref::Notes() {
    static constexpr Descent kDescents[] = {{stFNote, &frameMifXref::FNote}};
    return fCopy(kDescents, false);
}

int frameMifXref::FNote() {
    static constexpr Descent kDescents[] = {{stPara, &frameMifXref::Para}};
    return fCopy(kDescents, false);
}

int frameMifXref::Para() {
    static constexpr Descent kDescents[] = {{stParaLine, &frameMifXref::ParaLine}};
    return fCopy(kDescents, false);
}

int frameMifXref::ParaLine() {
    static constexpr Descent kDescents[] = {{stXRef, &frameMifXref::XRef}};
    return fCopy(kDescents, false);
}

int frameMifXref::XRef() {
    static constexpr Descent kDescents[] = {{stXRefSrcFile, &frameMifXref::XRefSrcFile}};
    return fCopy(kDescents, false);
}

int frameMifXref::XRefSrcFile() {
    // The opening with its one white-space character has been written; what stood between it
    // and the string goes, and the rewritten path takes the string's place.
    bString value;
    int token = Get_MIFSTRINGINBINARY(value);
    fWrite(bString("`"));
    fWrite(fRewrittenPath(value));
    fWrite(bString("'"));
    return token;
}

int frameMifXref::Get_MIFSTRINGINBINARY(bString& value) {
    int token = getNext();
    // White space longer than a chunk before the string is copied as it stands.
    while (token == tkChunk) {
        fWrite();
        token = getNext();
    }
    if (token != tkString) {
        return token;
    }
    if (mMif8) {
        frameAppInfo().fRemoveMIF8EscapeEncoding(string(), value);
    } else {
        frameAppInfo().fRemoveMIFEscapeEncoding(FMUEncFrameRoman, string(), value);
    }
    mScanner->fClearText();
    return getNext();
}

bString frameMifXref::fRewrittenPath(const bString& value) const {
    if (value.length() == 0) {
        return bString();
    }
    // The decoded value is the path in MIF notation as the document holds it: its bytes stay
    // as they are, since the path goes back into a string of the same file.
    const bFile file(mBase, bPathType::eMIFNative, value, bString());
    if (file.aAbsPath().length() != 0) {
        return frameMifStringPath(bPathType::eNative, file.aAbsPath(), mMif8);
    }
    // A relative path without a usable base stays relative.
    return frameMifStringPath(bPathType::eMIFNative, value, mMif8);
}

int frameMifXref::getNext() {
    // After a failed write nothing more can reach the output: the copy winds up at once.
    return mWriteFailed ? static_cast<int>(tkEndOfInput) : mScanner->getNext();
}

const bString& frameMifXref::rere() {
    return mScanner->rere();
}

const bString& frameMifXref::string() {
    return mScanner->string();
}

int frameMifXref::line() const {
    return mScanner->line();
}

int frameMifXref::column() const {
    return mScanner->column();
}

void frameMifXref::fWrite() {
    fWrite(mScanner->aText());
    mScanner->fClearText();
}

void frameMifXref::fWrite(const bString& text) {
    if (!mWriteFailed && text.length() != 0 && !mOut->fWrite(text)) {
        mWriteFailed = true;
    }
}

void frameMifXref::fWriteToken(int token) {
    fWrite();
    if (token == tkNumber || token == tkString) {
        fWrite(rere());
    } else if (token == tkKeyword) {
        getNext();
        fWrite(rere());
    }
}
