#include "filters/frameMifPass.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "RWSet.h"
#include "bInt.h"
#include "bPair.h"
#include "files/bcFileNames.h"
#include "files/bcFileOperations.h"
#include "files/bpStatusCache.h"
#include "filters/frameMifFilterOutput.h"
#include "filters/frameMifPrep.h"
#include "paths/bPathType.h"
#include "read/frameMifUnits.h"

namespace {

// Names tried for the reduced MIF before the writer gives up: another process may take a name
// between its choice and its creation.
constexpr int kNameAttempts = 16;

// The lines of the body page before the captured texts, and those after them up to the frame
// to print. The small rectangle frame gives the page a fixed corner, so the printed page's
// bounding box always starts there.
constexpr const char* kPageHead[] = {
    "<Page ",
    " <PageType BodyPage>",
    " <PageNum `1'>",
    " <PageTag `'>",
};
constexpr const char* kPageMiddle[] = {
    " <PageOrientation Portrait>",
    " <PageAngle 0.0>",
    " <PageBackground `Default'>",
};
constexpr const char* kPageFrames[] = {
    " <Frame",
    "  <Fill 7>",
    "  <ShapeRect 0.05\" 0.05\" 0.1\" 0.1\">",
    "  <BRect 0.05\" 0.05\" 0.1\" 0.1\">",
    "  <FrameType NotAnchored>",
    "   <Rectangle ",
    "   <Unique 1000000005>",
    "   <Pen 0>",
    "   <PenWidth  1.0 pt>",
    "   <ShapeRect  0.02865\" 0.01823\" 0.03906\" 0.03125\">",
    "   <BRect  0.02865\" 0.01823\" 0.03906\" 0.03125\">",
    "  > # end of Rectangle",
    " >",
    "# Frame to print",
};

bString sfText(const bFloat& number) {
    bString text;
    number.fAsString(text);
    return text;
}

bool sfContains(const bSet& set, int id) {
    const bInt key(id);
    return set.fContains(key);
}

void sfRemove(bSet& set, int id) {
    const bInt key(id);
    set.removeAndDestroy(&key);
}

// The ids of a set of bInt (nothing for anything else) onto a work list.
void sfAppendIds(const RWCollectable* collectable, std::vector<int>& work) {
    const auto* set = dynamic_cast<const bSet*>(collectable);
    if (set == nullptr) {
        return;
    }
    bSetIterator next(const_cast<bSet&>(*set));
    while (RWCollectable* member = next()) {
        if (const auto* id = dynamic_cast<const bInt*>(member)) {
            work.push_back(id->aValue());
        }
    }
}

const RWCollectable* sfValue(const bHash& hash, int id) {
    const bInt key(id);
    return hash.findValue(&key);
}

// Whether MIF text holds nothing but white space and comments (a '#' to the end of its line).
bool sfBlank(const std::vector<char>& text) {
    bool comment = false;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            comment = false;
        } else if (c == '#') {
            comment = true;
        } else if (!comment && c != ' ' && c != '\t') {
            return false;
        }
    }
    return true;
}

// Fills `bytes` from the file at `offset`; false when it cannot be read whole.
bool sfReadAt(int fd, std::uint64_t offset, std::vector<char>& bytes) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

frameMifPass::frameMifPass(const bFile& mif) {
    mFailed = false;
    mPageHeight = bFloat(kPageSize);
    mPageWidth = bFloat(kPageSize);
    mPageSizeText = fPageSize();
    // The work files go beside the MIF. Its folder is made into a value once for all three: a
    // name chosen from the file's own value makes the folder's value afresh each time. A
    // folder found missing chooses no name.
    bFile folder;
    const bString stem = mif.basename();
    const bool inFolder = bcFolderOf(mif, folder) && !folder.aNotFound() && folder.fIsDirectory();
    mCreatedTemp = inFolder && fCreateWorkFile(folder, stem, mTempMif);
    if (!mCreatedTemp) {
        mFailed = true;
        return;
    }
    frameMifPrep prep(mif);
    if (!prep.fPrepPassThru(mTempMif, mDroppedRects, mFrameContents, mTableAnchors, mRectAnchors)) {
        mFailed = true;
        return;
    }
    fInitializeOrigDelSets();
    if (!fCreateWorkFile(folder, stem, mSplit) || !fCreateWorkFile(folder, stem, mRequestInput) ||
        !fSplit()) {
        mFailed = true;
    }
}

frameMifPass::~frameMifPass() {
    if (mCreatedTemp) {
        frameFilterRemoveOutput(mTempMif);
    }
    for (const bFile* made : {&mSplit, &mRequestInput}) {
        if (!made->aAbsPath().isNull()) {
            frameFilterRemoveOutput(*made);
        }
    }
}

bool frameMifPass::fCreateWorkFile(const bFile& folder, const bString& stem, bFile& made) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        bFile name;
        if (!bcMakeTemp(folder, stem, bString("mif"), name)) {
            return false;
        }
        int fd = -1;
        do {
            fd = ::open(name.aAbsPath().data(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            ::close(fd);
            bcFilesChanged();
            made = name;
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

template <class Visit>
void frameMifPass::fTraverse(std::vector<int> (&work)[3], Visit visit) const {
    while (!work[eRect].empty() || !work[eFrame].empty() || !work[eTable].empty()) {
        while (!work[eRect].empty()) {
            int rect = work[eRect].back();
            work[eRect].pop_back();
            if (!visit(eRect, rect)) {
                continue;
            }
            if (const auto* anchors = dynamic_cast<const bPair*>(sfValue(mRectAnchors, rect))) {
                sfAppendIds(anchors->aFirst(), work[eFrame]);
                sfAppendIds(anchors->aSecond(), work[eTable]);
            }
        }
        while (!work[eFrame].empty()) {
            int frame = work[eFrame].back();
            work[eFrame].pop_back();
            if (visit(eFrame, frame)) {
                sfAppendIds(sfValue(mFrameContents, frame), work[eRect]);
            }
        }
        while (!work[eTable].empty()) {
            int table = work[eTable].back();
            work[eTable].pop_back();
            if (!visit(eTable, table)) {
                continue;
            }
            if (const auto* anchors = dynamic_cast<const bPair*>(sfValue(mTableAnchors, table))) {
                sfAppendIds(anchors->aFirst(), work[eFrame]);
                sfAppendIds(anchors->aSecond(), work[eTable]);
            }
        }
    }
}

void frameMifPass::fInitializeOrigDelSets() {
    bSet* sets[3] = {&mOrigDelRects, &mOrigDelFrames, &mOrigDelTables};
    for (bSet* set : sets) {
        set->fClearAndDestroy();
    }
    std::vector<int> work[3];
    sfAppendIds(&mDroppedRects, work[eRect]);
    fTraverse(work, [&](IdKind kind, int id) {
        if (sfContains(*sets[kind], id)) {
            return false;
        }
        sets[kind]->insert(new bInt(id));
        return true;
    });
}

void frameMifPass::fReach(MIFToken kind, int id) {
    for (std::unordered_set<int>& reached : mReached) {
        reached.clear();
    }
    std::vector<int>(&work)[3] = mReachWork;
    if (kind == stAFrames) {
        work[eFrame].push_back(id);
    } else if (kind == stTbls) {
        work[eTable].push_back(id);
    }
    fTraverse(work, [&](IdKind of, int each) { return mReached[of].insert(each).second; });
}

bool frameMifPass::fDeleted(IdKind kind, int id) const {
    const bSet* initial[3] = {&mOrigDelRects, &mOrigDelFrames, &mOrigDelTables};
    return mReached[kind].count(id) == 0 && sfContains(*initial[kind], id);
}

void frameMifPass::fSetDelSets(MIFToken kind, int id) {
    fReach(kind, id);
    mDelRects = mOrigDelRects;
    mDelFrames = mOrigDelFrames;
    mDelTables = mOrigDelTables;
    bSet* sets[3] = {&mDelRects, &mDelFrames, &mDelTables};
    for (int of = eRect; of <= eTable; ++of) {
        for (const int each : mReached[of]) {
            sfRemove(*sets[of], each);
        }
    }
}

bool frameMifPass::fPassThru(const bFile& out, MIFToken kind, int id, const bFloat& width,
                             const bFloat& height) {
    if (mFailed) {
        return false;
    }
    mKind = kind;
    mId = id;
    mWidth = width;
    mHeight = height;
    mPlacementText.resize(0);
    // What the request keeps is decided from the initial sets and what it reaches, without
    // copying the sets: a request costs what its page holds.
    fReach(kind, id);
    // Opening the output truncates it: an output that is one of the writer's own files would
    // lose what it reads.
    for (const bFile* own : {&mTempMif, &mSplit, &mRequestInput}) {
        if (frameFilterOutputIsInput(*own, out)) {
            return false;
        }
    }
    if (!fWriteRequestInput()) {
        return false;
    }
    mFontFixed = true;
    const bool copied = fRunWriter(mRequestInput, out);
    mFontFixed = false;
    // A request that met no frame (no table) of its id would print an empty page under the
    // frame's name; like a copy cut short, it leaves no output.
    if (!(copied && mMatched)) {
        frameFilterRemoveOutput(out);
        return false;
    }
    return true;
}

bool frameMifPass::fRunWriter(const bFile& input, const bFile& out) {
    mMatched = false;
    mWriteFailed = false;
    mOutputBytes = 0;
    // The input's status as reading it into a file value would give it: a folder, or a value
    // typed as one, is no input.
    // Read from the file system, not a status cache: the input was written just now.
    const bString& path = input.aAbsPath();
    struct stat status {};
    if (path.isNull() || path[0] != '/' || input.fIsDirectory() ||
        ::stat(path.data(), &status) != 0 || S_ISDIR(status.st_mode)) {
        return false;
    }
    mBytesScanned += static_cast<std::uint64_t>(status.st_size);
    if (!mOut) {
        mOut = std::make_unique<bOfstream>();
    }
    // A failed close of the run before must not fail this open.
    mOut->clear();
    if (!mOut->fOpen(out)) {
        return false;
    }
    // The buffers spill beside the output. Kept from the run before while that folder stays:
    // each would otherwise choose a work-file name (status reads) and take its memory again.
    bString folderText = out.absolutePath();
    if (!mBuffer || !mFrameToPrint || mBuffer->aFailed() || mFrameToPrint->aFailed() ||
        mBufferFolder != folderText) {
        mBufferFolder = std::move(folderText);
        const bFile folder(bPathType::eNative, mBufferFolder, bFile::directory);
        mBuffer = std::make_unique<bVBuffer>(folder, kSpillSize);
        mFrameToPrint = std::make_unique<bVBuffer>(folder, kSpillSize);
    } else {
        mBuffer->fClear();
        mFrameToPrint->fClear();
    }
    if (!mScanner) {
        mScanner = std::make_unique<frameMifPassscan>();
    }
    bool opened =
        !mBuffer->aFailed() && !mFrameToPrint->aFailed() && mScanner->BeginFile(path.data());
    int token = opened ? ScanFile() : tkEndOfInput;
    // A token no operation took (what follows a '>' that closed nothing at the top level): the
    // rest of the file is copied as text, so no input read is dropped.
    while (token != tkEndOfInput) {
        fFlush(eOutput);
        token = getNext();
    }
    fFlush(eOutput);
    bool copied = opened && !mScanner->aFailed() && !mBuffer->aFailed() &&
                  !mFrameToPrint->aFailed() && !mWriteFailed;
    // The input is closed now; a failed scanner is made afresh by the next run.
    if (!mScanner->fRestart()) {
        mScanner.reset();
    }
    bool closed = mOut->fClose();
    if (!(copied && closed)) {
        frameFilterRemoveOutput(out);
        return false;
    }
    return true;
}

bool frameMifPass::fSplit() {
    mParts.clear();
    mPartStart = 0;
    mFontCaptures = 0;
    mKind = tkEndOfInput;
    mSplitting = true;
    const bool split = fRunWriter(mTempMif, mSplit);
    mSplitting = false;
    // The text after the last frame, table or flow.
    fEndPart(Part{});
    // The captured texts start afresh for the requests.
    mPgfText = bString();
    mFontText = bString();
    return split && fClassifyParts();
}

bool frameMifPass::fClassifyParts() {
    const int in = ::open(mSplit.aAbsPath().data(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    mFirstFlow = -1;
    mLastFont = -1;
    mFirstMark.clear();
    std::vector<char> bytes;
    bool read = true;
    for (std::size_t at = 0; at < mParts.size() && read; ++at) {
        Part& part = mParts[at];
        switch (part.kind) {
            case PartKind::eText:
                // Short text only: a long one is never white space alone in a real document,
                // and one that is stays, which costs bytes, not the page.
                if (part.length <= kBlankTextLimit) {
                    bytes.resize(static_cast<std::size_t>(part.length));
                    read = sfReadAt(in, part.offset, bytes);
                    part.blank = read && sfBlank(bytes);
                }
                break;
            case PartKind::eFrame:
                part.dropped = part.hasId && sfContains(mOrigDelFrames, part.id);
                part.fontFrom = mLastFont;
                for (std::size_t mark = 0; mark < part.ids.size(); ++mark) {
                    mFirstMark.emplace(part.ids[mark].id, std::make_pair(at, mark));
                }
                if (part.fontSeen) {
                    mLastFont = static_cast<int>(at);
                }
                break;
            case PartKind::eTable:
                part.dropped = part.hasId && sfContains(mOrigDelTables, part.id);
                break;
            case PartKind::eFlow:
                part.dropped = sfContains(mOrigDelRects, part.id);
                if (mFirstFlow < 0) {
                    mFirstFlow = static_cast<int>(at);
                }
                break;
        }
    }
    ::close(in);
    return read;
}

void frameMifPass::fEndPart(Part part) {
    part.offset = mPartStart;
    part.length = mOutputBytes - mPartStart;
    if (part.length > 0 || part.kind != PartKind::eText) {
        mParts.push_back(std::move(part));
    }
    mPartStart = mOutputBytes;
}

void frameMifPass::fPutPart(const char* opening, Part part) {
    fEndPart(Part{});
    fPut(eOutput, bString(opening));
    fPut(eOutput, *mBuffer);
    fEndPart(std::move(part));
}

bool frameMifPass::fKept(const Part& part) const {
    if (!part.dropped) {
        return true;
    }
    // Dropped for every request but those that reach it: the requested frame or table and
    // what lies inside it.
    IdKind kind = eFrame;
    switch (part.kind) {
        case PartKind::eText:
            return true;
        case PartKind::eFrame:
            kind = eFrame;
            break;
        case PartKind::eTable:
            kind = eTable;
            break;
        case PartKind::eFlow:
            kind = eRect;
            break;
    }
    return mReached[kind].count(part.id) != 0;
}

void frameMifPass::fSetRequestFont() {
    // The font captured before the requested frame's ID: in the frame itself up to that ID, else
    // in the last frame before it that has one; with no such frame, the last of all.
    int from = mLastFont;
    const bString* font = nullptr;
    const auto first = mKind == stAFrames ? mFirstMark.find(mId) : mFirstMark.end();
    if (first != mFirstMark.end()) {
        const Part& frame = mParts[first->second.first];
        const IdMark& mark = frame.ids[first->second.second];
        from = frame.fontFrom;
        if (mark.fontSeen) {
            font = &mark.font;
        }
    }
    if (font == nullptr && from >= 0) {
        font = &mParts[static_cast<std::size_t>(from)].font;
    }
    // A request that captures none keeps the font of the request before it.
    if (font != nullptr) {
        mFontText = *font;
    }
}

bool frameMifPass::fWriteRequestInput() {
    fSetRequestFont();
    const int in = ::open(mSplit.aAbsPath().data(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    bOfstream& out = mRequestStream;
    out.clear();
    bool written = out.fOpen(mRequestInput, bpFileStreambuf::eOut | bpFileStreambuf::eTruncate);
    // The block the runs are copied through, made once for all requests.
    std::vector<char>& block = mCopyBlock;
    block.resize(kSpillSize);
    // The bytes of the split file to copy next, gathered while the parts kept lie side by side.
    std::uint64_t runStart = 0;
    std::uint64_t runEnd = 0;
    const auto copyRun = [&] {
        for (std::uint64_t at = runStart; written && at < runEnd;) {
            const std::size_t want =
                static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), runEnd - at));
            const ssize_t n = ::pread(in, block.data(), want, static_cast<off_t>(at));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            written = n > 0 && out.write(block.data(), n).good();
            at += n > 0 ? static_cast<std::uint64_t>(n) : 0;
        }
        runStart = runEnd;
    };
    for (std::size_t at = 0; at < mParts.size() && written; ++at) {
        const Part& part = mParts[at];
        bool keep = fKept(part);
        const bool firstFlow = static_cast<int>(at) == mFirstFlow;
        // White space and comments before what the page leaves out go with it: what stands
        // between two dropped frames is no text of the page.
        if (part.kind == PartKind::eText && part.blank && at + 1 < mParts.size() &&
            static_cast<int>(at + 1) != mFirstFlow && !fKept(mParts[at + 1])) {
            keep = false;
        }
        if (keep && part.offset == runEnd) {
            runEnd += part.length;
            continue;
        }
        copyRun();
        if (keep) {
            runStart = part.offset;
            runEnd = part.offset + part.length;
        } else if (firstFlow) {
            // The body page goes where the first flow stood, kept or not: a dropped one leaves
            // a flow that says only which text rectangle it lay in.
            written = written && out.fWrite(bString("<TextFlow <Para <ParaLine <TextRectID " +
                                                    std::to_string(part.id) + ">>>>"));
        }
    }
    copyRun();
    ::close(in);
    return out.fClose() && written;
}

int frameMifPass::ScanFile() {
    mFontCaptureStopped = false;
    bool pageWritten = false;
    // A flow without TextRectID lies in the rectangle of the flow before it; the first one in
    // none (-1), which no delete set holds.
    int rect = -1;
    int token = fCopy(eOutput, true, [&](int token, int& next) {
        fFlush(eOutput);
        switch (token) {
            case stDocument:
                next = Document();
                return true;
            case stTblCatalog:
                next = TblCatalog();
                return true;
            case stAFrames:
                next = AFrames();
                return true;
            case stTbls:
                next = Tbls();
                return true;
            case stPage:
                next = Page();
                return true;
            case stTextFlow:
                // The body page goes before the first flow of a request's input; the parts of
                // the reduced MIF have none.
                if (!pageWritten && !mSplitting) {
                    fWriteBodyPage(true);
                    pageWritten = true;
                }
                mBuffer->fClear();
                next = TextFlow(rect);
                if (mSplitting) {
                    Part flow;
                    flow.kind = PartKind::eFlow;
                    flow.id = rect;
                    fPutPart("<TextFlow ", std::move(flow));
                } else if (!fDeleted(eRect, rect)) {
                    fPut(eOutput, bString("<TextFlow "));
                    fPut(eOutput, *mBuffer);
                }
                return true;
            default:
                return false;
        }
    });
    if (!pageWritten && !mSplitting) {
        fFlush(eOutput);
        fWriteBodyPage(false);
    }
    return token;
}

int frameMifPass::Document() {
    return fDescend(eOutput, false, stDPageSize, [this] { return DPageSize(); });
}

int frameMifPass::DPageSize() {
    // The text buffer, written, ended with the opening of DPageSize. The document's own sizes
    // are read and dropped up to the statement's '>', whatever their number, and the page size
    // takes their place.
    int token = getNext();
    while (token != tkEnd && token != tkEndOfInput) {
        if (token == tkLength) {
            bFloat discarded;
            Get_MIFUNIT(discarded);
        }
        mScanner->fClearText();
        token = getNext();
    }
    mScanner->fClearText();
    fPut(eOutput, bString(" "));
    fPut(eOutput, mPageSizeText);
    return token == tkEnd ? getNext() : token;
}

int frameMifPass::TblCatalog() {
    return fDescend(eOutput, true, stCatalogTblFormat, [this] { return TblCatalog_TblFormat(); });
}

int frameMifPass::TblCatalog_TblFormat() {
    return fDescend(eOutput, true, stTblTitlePgf1, [this] { return TblTitlePgf1(); });
}

int frameMifPass::TblTitlePgf1() {
    return fDescend(eOutput, false, stPgf, [this] { return TblTitlePgf1_Pgf(); });
}

int frameMifPass::TblTitlePgf1_Pgf() {
    // The last title paragraph format of the catalog wins.
    mPgfText = bString("   <Pgf ");
    return fCapture(eOutput, &mPgfText);
}

int frameMifPass::fCapture(Destination to, bString* capture, bool drop) {
    int token = getNext();
    while (token == tkChunk || token == tkEnd) {
        if (capture != nullptr) {
            capture->append(mScanner->aText().view());
        }
        if (drop) {
            mScanner->fClearText();
        } else {
            fFlush(to);
        }
        if (token == tkEnd) {
            return getNext();
        }
        token = getNext();
    }
    return token;
}

int frameMifPass::AFrames() {
    return fCopy(eOutput, true, [&](int token, int& next) {
        if (token != stFrame) {
            return false;
        }
        // The frame's opening is not in the text buffer: whether it goes out is decided once
        // the frame has been read.
        fFlush(eOutput);
        mBuffer->fClear();
        int id = 0;
        bool hasId = false;
        if (mSplitting) {
            Part frame;
            frame.kind = PartKind::eFrame;
            mFrameIds = &frame.ids;
            mFrameFontBase = mFontCaptures;
            next = Frame(id, hasId);
            mFrameIds = nullptr;
            frame.id = id;
            frame.hasId = hasId;
            frame.fontSeen = mFontCaptures > mFrameFontBase;
            frame.font = frame.fontSeen ? mFontText : bString();
            fPutPart("<Frame ", std::move(frame));
            return true;
        }
        next = Frame(id, hasId);
        if (hasId && fIsRequest(stAFrames, id)) {
            // The frame leaves the catalog and moves into the body page.
            mMatched = true;
            mFrameToPrint->fClear();
            if (!mFrameToPrint->fAppend(bString(" <Frame ")) || !mFrameToPrint->fAppend(*mBuffer)) {
                mWriteFailed = true;
            }
            mBuffer->fClear();
        } else if (!(hasId && fDeleted(eFrame, id))) {
            fPut(eOutput, bString("<Frame "));
            fPut(eOutput, *mBuffer);
        }
        return true;
    });
}

int frameMifPass::Frame(int& id, bool& hasId) {
    bool keep = true;
    return fCopy(eBuffer, false, [&](int token, int& next) {
        if (token == stElement) {
            // Element statements disappear from every frame, with what stood before them.
            mScanner->fClearText();
            next = Element();
            return true;
        }
        fFlush(eBuffer);
        switch (token) {
            case stID:
                next = fNumber(eBuffer, id, hasId);
                if (hasId && mFrameIds != nullptr) {
                    const bool fontSeen = mFontCaptures > mFrameFontBase;
                    mFrameIds->push_back(IdMark{id, fontSeen, fontSeen ? mFontText : bString()});
                }
                if (hasId && fIsRequest(stAFrames, id)) {
                    // The font captured up to here is that of the last text line before the
                    // requested frame; the statements after its ID place it on the page.
                    mFontCaptureStopped = true;
                    keep = false;
                }
                return true;
            case stAnchorAlign:
                next = AnchorAlign(keep);
                return true;
            case stFrameType:
                next = FrameType(keep);
                return true;
            case stBRect:
                next = BRect(keep);
                return true;
            case stShapeRect:
                next = ShapeRect(keep);
                return true;
            case stTextLine:
                next = TextLine();
                return true;
            default:
                return false;
        }
    });
}

int frameMifPass::TextLine() {
    return fDescend(eBuffer, false, stFont, [this] { return TextLine_Font(); });
}

int frameMifPass::TextLine_Font() {
    if (mFontCaptureStopped || mFontFixed) {
        return fCapture(eBuffer, nullptr);
    }
    ++mFontCaptures;
    mFontText = bString("   <Font ");
    return fCapture(eBuffer, &mFontText);
}

int frameMifPass::fValue(bool keep, const bString& replacement) {
    if (keep) {
        return fCapture(eBuffer, nullptr);
    }
    // The old value is dropped chunk by chunk; the replacement takes the place of the rest and
    // of the '>'.
    int token = getNext();
    while (token == tkChunk) {
        mScanner->fClearText();
        token = getNext();
    }
    mScanner->fClearText();
    if (token != tkEnd) {
        return token;
    }
    fPut(eBuffer, replacement);
    return getNext();
}

int frameMifPass::AnchorAlign(bool keep) {
    return fValue(keep, bString("Left>"));
}

int frameMifPass::FrameType(bool keep) {
    return fValue(keep, bString("NotAnchored>"));
}

int frameMifPass::BRect(bool keep) {
    return keep ? fValue(true, bString()) : fValue(false, fPlacement());
}

int frameMifPass::ShapeRect(bool keep) {
    return keep ? fValue(true, bString()) : fValue(false, fPlacement());
}

int frameMifPass::TblAlignment(bool keep) {
    return fValue(keep, bString("Left>"));
}

int frameMifPass::TblPlacement(bool keep) {
    return fValue(keep, bString("PageTop>"));
}

bString frameMifPass::fPageSize() const {
    bString text(sfText(mPageWidth));
    text.append("\" ");
    text.append(sfText(mPageHeight).view());
    text.append("\">");
    return text;
}

const bString& frameMifPass::fPlacement() {
    if (!mPlacementText.isNull()) {
        return mPlacementText;
    }
    // The lower left corner of the page: a frame as high as the page or higher starts at its
    // top.
    const double top =
        mHeight.aValue() < mPageHeight.aValue() ? mPageHeight.aValue() - mHeight.aValue() : 0.0;
    bString& text = mPlacementText;
    text.append("0\" ");
    text.append(sfText(bFloat(top)).view());
    text.append("\" ");
    text.append(sfText(mWidth).view());
    text.append("\" ");
    text.append(sfText(mHeight).view());
    text.append("\">");
    return text;
}

int frameMifPass::Element() {
    return fCapture(eBuffer, nullptr, true);
}

int frameMifPass::Tbls() {
    return fCopy(eOutput, true, [&](int token, int& next) {
        if (token != stTbl) {
            return false;
        }
        // The table's opening is not in the text buffer: whether it goes out is decided once
        // the table has been read.
        fFlush(eOutput);
        mBuffer->fClear();
        int id = 0;
        bool hasId = false;
        next = Tbl(id, hasId);
        if (mSplitting) {
            Part table;
            table.kind = PartKind::eTable;
            table.id = id;
            table.hasId = hasId;
            fPutPart("<Tbl ", std::move(table));
            return true;
        }
        if (hasId && fIsRequest(stTbls, id)) {
            mMatched = true;
        }
        if (!(hasId && fDeleted(eTable, id))) {
            fPut(eOutput, bString("<Tbl "));
            fPut(eOutput, *mBuffer);
        }
        return true;
    });
}

int frameMifPass::Tbl(int& id, bool& hasId) {
    bool keep = true;
    bool formatSeen = false;
    return fCopy(eBuffer, false, [&](int token, int& next) {
        fFlush(eBuffer);
        switch (token) {
            case stTblID:
                next = fNumber(eBuffer, id, hasId);
                if (hasId && fIsRequest(stTbls, id)) {
                    keep = false;
                }
                return true;
            case stTblFormat:
                formatSeen = true;
                next = TblFormat(keep);
                return true;
            case stTblNumColumns:
                // The opening is not in the text buffer; the rest of the statement comes as
                // text. A requested table without a format of its own gets one in front.
                if (!keep && !formatSeen) {
                    fPut(eBuffer, bString(" <TblFormat \n"
                                          "  <TblAlignment Left>\n"
                                          "  <TblPlacement Anywhere>\n"
                                          " >\n"
                                          " <TblNumColumns \n"));
                } else {
                    fPut(eBuffer, bString("<TblNumColumns "));
                }
                next = getNext();
                return true;
            default:
                return false;
        }
    });
}

int frameMifPass::TblFormat(bool keep) {
    bool alignment = false;
    bool placement = false;
    int token = getNext();
    for (;;) {
        switch (token) {
            case tkChunk:
                fFlush(eBuffer);
                token = getNext();
                break;
            case stTblAlignment:
                alignment = true;
                fFlush(eBuffer);
                token = TblAlignment(keep);
                break;
            case stTblPlacement:
                placement = true;
                fFlush(eBuffer);
                token = TblPlacement(keep);
                break;
            case tkEnd: {
                if (keep || (alignment && placement)) {
                    fFlush(eBuffer);
                    return getNext();
                }
                // The format's '>' goes after the statements it lacks.
                const bString& text = mScanner->aText();
                fPut(eBuffer, bString(text.data(), text.length() - 1));
                mScanner->fClearText();
                if (!alignment) {
                    fPut(eBuffer, bString(" <TblAlignment Left>\n"));
                }
                if (!placement) {
                    fPut(eBuffer, bString("  <TblPlacement Anywhere>\n"));
                }
                fPut(eBuffer, bString(" >"));
                return getNext();
            }
            default:
                return token;
        }
    }
}

int frameMifPass::Page() {
    return fCopy(eOutput, true, [](int, int&) { return false; });
}

int frameMifPass::TextFlow(int& rect) {
    return fDescend(eBuffer, false, stPara, [&] { return Para(rect); });
}

int frameMifPass::Para(int& rect) {
    return fDescend(eBuffer, false, stParaLine, [&] { return ParaLine(rect); });
}

int frameMifPass::ParaLine(int& rect) {
    // A TextRectID's number, rewritten in decimal, is the flow's text rectangle.
    return fDescend(eBuffer, false, stTextRectID, [&] {
        bool read = false;
        return fNumber(eBuffer, rect, read);
    });
}

void frameMifPass::fWriteBodyPage(bool captured) {
    // Built in a text that keeps its memory from request to request.
    bString& page = mPageText;
    page.resize(0);
    auto line = [&page](std::string_view text) {
        page.append(text);
        page.append("\n");
    };
    for (const char* text : kPageHead) {
        line(text);
    }
    page.append("<PageSize ");
    line(mPageSizeText.view());
    for (const char* text : kPageMiddle) {
        line(text);
    }
    if (captured) {
        line(mPgfText.view());
        line(mFontText.view());
    }
    for (const char* text : kPageFrames) {
        line(text);
    }
    fPut(eOutput, page);
    fPut(eOutput, *mFrameToPrint);
    static const bString end("# end of Frame to print\n>\n");
    fPut(eOutput, end);
}

void frameMifPass::Get_MIFUNIT(bFloat& value) {
    const double number = frameMifLengthNumber(mScanner->rere());
    value = bFloat(frameMifInches(number, getNext()));
}
