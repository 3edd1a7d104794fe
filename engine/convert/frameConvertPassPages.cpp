// The script events, the start and end of output pages, the expansion of generated files'
// styles around their content, and the file macros that follow the current page.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertMessages.h"
#include "convert/frameConvertPass.h"
#include "files/bcFileOperations.h"
#include "files/bpStatusCache.h"
#include "naming/vdtSplitFilesInfo.h"
#include "naming/vdtpInsideFolder.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtMessages.h"
#include "vdtMacroOutputStack.h"

namespace {

// How many taken names a work file moves past before it gives up.
constexpr int kWorkFileAttempts = 100;

// Every message logged here names a file: a message is display text, the name the file
// system's bytes.
void logMessage(unsigned id, const bString& path, int level) {
    bApp& app = bAppInfo();
    app.fLogMsg(app.fGenMessage(id, vdtMsg::sfShownPath(path)), level);
}

// A new work file in the folder, named with bcNameTemp and made by `create`, which gives 0 or
// the errno of its failure; a name taken (EEXIST) moves on to the next one. The value
// keeps the status its name had before the file was made. The pass's own work files are private
// (0600); a page's work file becomes the page, which readers of the output (a web server, other
// users) must be able to open, so it takes the mode any new file takes.
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kOutputMode = 0666;

template <class Create>
bool makeWorkFile(const bFile& folder, const bString& stem, const bString& extension, bFile& file,
                  Create create) {
    for (int attempt = 0; attempt < kWorkFileAttempts; ++attempt) {
        bFile candidate;
        if (!bcNameTemp(folder, stem, extension, candidate)) {
            return false;
        }
        const int error = create(candidate);
        if (error == 0) {
            // Assigned, not copied: a work file is used by its name only (opened, renamed,
            // removed), and whoever judges it on disk reads its status afresh; a copy would
            // read the status of the file just made.
            file = candidate;
            return true;
        }
        if (error != EEXIST) {
            return false;
        }
    }
    return false;
}

// The file is created exclusively (never replacing, never through a link) with the mode given
// (less the umask), and closed.
bool makeWorkFile(const bFile& folder, const bString& stem, const bString& extension, mode_t mode,
                  bFile& file) {
    return makeWorkFile(folder, stem, extension, file, [mode](const bFile& candidate) {
        const int fd = ::open(candidate.aAbsPath().data(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            return errno;
        }
        ::close(fd);
        bcFilesChanged();
        return 0;
    });
}

// The same, the file made by the stream's own open and left open on it for writing, rather than
// made, closed and opened again. No-replace creates exclusively, and an exclusive creation
// never follows a link; appending to the new, empty file writes what writing from its start
// would, without the status read an opening for truncation makes.
bool makeWorkStream(const bFile& folder, const bString& stem, const bString& extension, mode_t mode,
                    bFile& file, bOfstream& stream) {
    return makeWorkFile(folder, stem, extension, file, [mode, &stream](const bFile& candidate) {
        if (stream.fOpen(candidate, bpFileStreambuf::eAppend | bpFileStreambuf::eNoReplace,
                         static_cast<int>(mode))) {
            return 0;
        }
        const int error = errno;
        return error != 0 ? error : EIO;
    });
}

}  // namespace

const bFile& frameConvertPass::sfRecordFile(const vdtExternFile_Data& record) {
    return record.aOutputFile();
}

bool frameConvertPass::fMakeWorkFile(const bString& stem, bFile& file) {
    return fMakeWorkFileIn(mTempFolder, stem, "txt", false, file);
}

void frameConvertPass::fExecuteScript(const char* name) {
    vdtStyleSet_Entry& scripts = mProject.StyleSets().Data().fAt(0).Scripts();
    if (!scripts.Hash().fLookup(bString(name))) {
        return;
    }
    const bString text = scripts.Hash().fValue().Macro();
    bString dropped;
    fAppendStyleData(bString(), bString(), true, text, dropped);
}

void frameConvertPass::fExecuteOnConvertAllStart() {
    fExecuteScript("OnConvertAllStart");
}
void frameConvertPass::fExecuteOnConvertAllEnd() {
    fExecuteScript("OnConvertAllEnd");
}
void frameConvertPass::fExecuteOnConvertFileStart() {
    fExecuteScript("OnConvertFileStart");
}
void frameConvertPass::fExecuteOnConvertFileEnd() {
    fExecuteScript("OnConvertFileEnd");
}

const vdtExternFile_Data* frameConvertPass::fCurrentPageEntry(bString& key) const {
    if (mDocument == nullptr || mNewFileIndex.aValue() < 0) {
        return nullptr;
    }
    key = sfDecimal(mNewFileIndex.aValue());
    const vdtExternFiles_Entry& pages = mDocument->ExternFiles().NewFiles();
    return pages.Hash().fLookup(key) ? &pages.Hash().fValue() : nullptr;
}

void frameConvertPass::fRunPageScript(bool atStart) {
    bString styleName;
    const vdtStyle_Data& style =
        mDocument->fTranslateFiles(vdtFSToken(vdtFSToken::eNewFiles), mNewFileIndex, styleName);
    fSetCurrentStyle(vdtFSToken(vdtFSToken::eNewFiles), styleName);
    // Of a page style, Close runs when the page starts and Open after it was written.
    const bString text = atStart ? style.Close() : style.Open();
    if (text.isNull()) {
        return;
    }
    if (atStart) {
        bString dropped;
        fAppendStyleData(bString(), bString(), true, text, dropped);
    } else {
        // The text goes nowhere: what it loses on its way is no page's loss.
        const bool pending = mOutput->fTakeFailure();
        mScratchBuffer->fClear();
        fAppendStyleData(bString(), bString(), true, text, *mScratchBuffer);
        mScratchBuffer->fClear();
        mOutput->fTakeFailure();
        if (pending) {
            mOutput->fNoteFailure();
        }
    }
}

void frameConvertPass::fExecutePreMacro() {
    bString key;
    if (fCurrentPageEntry(key) == nullptr) {
        return;
    }
    // "Successfully generated page" is logged once the page was written (fWritePage).
    fRunPageScript(true);
}

void frameConvertPass::fWriteNewFile() {
    bString key;
    if (fCurrentPageEntry(key) != nullptr) {
        const bool write = !mPreConvert && mProject.Options().GenerationList().fContainsToken(
                                               vdtFSToken::eNewFiles);
        fPushOutput(mPageBuffer);
        fCloseListText();
        fPopOutput(mPageBuffer);
        if (write) {
            fWritePage(key);
        } else {
            mScratchBuffer->fClear();
            fAppendExternFiles(vdtFSToken(vdtFSToken::eNewFiles), key, mPageBuffer,
                               *mScratchBuffer);
            mScratchBuffer->fClear();
            // Nothing is written: what was lost on the way is nobody's loss.
            fTakeLostOutput();
        }
        fRunPageScript(false);
    }
    mPageBuffer.fClear();
}

bool frameConvertPass::fTakeLostOutput() {
    bool lost = mPageIncomplete || mPageBuffer.aLost();
    mPageIncomplete = false;
    lost = mOutput->fTakeFailure() || lost;
    lost = mCharMapping.fTakeLostOutput() || lost;
    return lost;
}

void frameConvertPass::fFailOutput(const bString& message) {
    // A failed template command has said why the pass fails already.
    if (!mOutputFailed && !mMacroFailed) {
        mError = message;
    }
    mOutputFailed = true;
}

bool frameConvertPass::fWritePage(const bString& key) {
    bString unused;
    const bFile& output = sfFolder(mFolders, kOutputFolder);
    // Only the page's name counts here: the values are assigned or referred to, not copied,
    // which would read the page's status each time. `before` is a value of its own because
    // the expansion may rename the page in its record.
    bFile before;
    before = fCurrentPageEntry(unused)->aOutputFile();
    // The work file is made beside the page, in a folder below the output folder that a
    // template's name may call for: a page named outside the output folder (a record no load
    // refused) gets neither.
    const bool placed = vdtpLiesInside(before, output);
    bFile work;
    bOfstream stream;
    bool made = false;
    if (!placed) {
        logMessage(kMsgConvertNameRefused, before.aAbsPath(), 2);
    } else if (bcMakeDirHier(before, bcDirMode, bString())) {
        // Made once the folder stands: the value reads its status.
        const bFile folder(bPathType::eNative, before.absolutePath(), bFile::directory);
        made = makeWorkStream(folder, "page", "tmp", kOutputMode, work, stream);
    }
    if (placed && !made) {
        logMessage(kMsgConvertCannotCreate, before.absolutePath() + "page", 2);
    }
    bool ok = made;
    if (ok) {
        fAppendExternFiles(vdtFSToken(vdtFSToken::eNewFiles), key, mPageBuffer, stream);
        if (mFailNextPageWrite) {
            mFailNextPageWrite = false;
            stream.setstate(std::ios::badbit);
        }
        const bool good = stream.good();
        ok = stream.fClose() && good;
    }
    // Output meant for the page that was lost on its way (a spilling buffer or a work file on
    // a full disk) fails the page as a failed write of its own would.
    ok = !fTakeLostOutput() && ok;
    // The page's name as it stands after the expansion: a template may have renamed it, into a
    // folder below the output folder that may not exist yet.
    const vdtExternFile_Data* entry = fCurrentPageEntry(unused);
    const bFile& page = entry != nullptr ? entry->aOutputFile() : before;
    if (ok && !vdtpLiesInside(page, output)) {
        logMessage(kMsgConvertNameRefused, page.aAbsPath(), 2);
        ok = false;
    }
    ok = ok && bcMakeDirHier(page, bcDirMode, bString()) &&
         ::rename(work.aAbsPath().data(), page.aAbsPath().data()) == 0;
    if (!ok && made) {
        ::unlink(work.aAbsPath().data());
    }
    bcFilesChanged();
    if (!ok) {
        logMessage(kMsgConvertPageFailed, page.basename(), 2);
        bApp& app = bAppInfo();
        fFailOutput(app.fGenMessage(kMsgConvertCannotCreate, vdtMsg::sfShownPath(page.aAbsPath())));
        return false;
    }
    logMessage(kMsgConvertPageGenerated, page.basename(), 0);
    return true;
}

void frameConvertPass::fAppendExternFiles(const vdtFSToken& category, const bString& key,
                                          const bString& content, bVBuffer& output) {
    fAppendExternFilesPrivate(category, key, content, &output);
}

void frameConvertPass::fAppendExternFiles(const vdtFSToken& category, const bString& key,
                                          const bVBuffer& content, bOfstream& output) {
    fAppendExternFilesPrivate(category, key, content, &output);
}

void frameConvertPass::fAppendExternFiles(const vdtFSToken& category, const bString& key,
                                          const bVBuffer& content, bVBuffer& output) {
    fAppendExternFilesPrivate(category, key, content, &output);
}

void frameConvertPass::fAppendExternFilesPrivate(const vdtFSToken& category, const bString& key,
                                                 const RWCollectable& content,
                                                 RWCollectable* output) {
    if (mDocument == nullptr) {
        return;
    }
    const vdtExternFiles_Entry* table = mDocument->ExternFiles().fEntry(category);
    if (table == nullptr || !table->Hash().fLookup(key)) {
        return;
    }
    const bFile& file = sfRecordFile(table->Hash().fValue());
    const bool isDos = table->Hash().fValue().UseDOSFileInfo().aValue() != 0;
    bInt position;
    mDocument->fGetFilePositionFromKey(category, key, position);
    bString styleName;
    const vdtStyle_Data& style = mDocument->fTranslateFiles(category, position, styleName);
    const bString text = style.Macro();

    if (category.aToken() == vdtFSToken::eNewFiles) {
        bFile notes;
        if (fCollectNotes(notes)) {
            mNotes.fClearPageNotes();
            fAddFileData("NOTES", notes);
        }
        fSetCurrentStyle(category, styleName);
        fSetFileMacro("FILE", file);
        if (table->aRows() > 1) {
            mProject.SplitFilesInfo().fSetVolatileAttribute(file, isDos, "issplit", "yes");
        }
        fAppendStyleDataPrivate(styleName, &content, true, text, output);
        fRemoveFileData("NOTES");
        if (!notes.aAbsPath().isNull()) {
            ::unlink(notes.aAbsPath().data());
            bcFilesChanged();
        }
    } else if (category.aToken() == vdtFSToken::eAnchoredFrames) {
        const bool images =
            !mPreConvert &&
            mProject.Options().GenerationList().fContainsToken(vdtFSToken::eAnchoredFrames) &&
            mFrameImages.aImageRegenerated();
        fSetCurrentStyle(category, styleName);
        const bString fileKey("FILE");
        const bool hasFile = mFileMacros.fLookup(fileKey);
        // Assigned, not copied: the macro formats the name only, and a copy would read the
        // file's status once more.
        bFile remembered;
        if (hasFile) {
            remembered = mFileMacros.aValue();
        }
        fSetFileMacro("FILE", file);
        fAppendStyleDataPrivate(styleName, &content, images, text, output);
        if (hasFile) {
            fSetFileMacro("FILE", remembered);
        }
    }
}

const bFile& frameConvertPass::fPageFileAt(const vdtFile& document, int position) const {
    // The record's own value: the file macros format a page's name only, and a copy would read
    // the page's status each time a page is selected.
    static const bFile none;
    const vdtExternFiles_Entry& pages = document.ExternFiles().NewFiles();
    if (position < 0 || position >= pages.aRows()) {
        return none;
    }
    const bString& name = pages.fNameAt(position);
    return pages.Hash().fLookup(name) ? pages.Hash().fValue().aOutputFile() : none;
}

void frameConvertPass::fUpdateFileMacros(const bInt& n) {
    if (mNewFileIndex.aValue() == n.aValue() || mDocument == nullptr) {
        return;
    }
    mNewFileIndex = n;
    const int page = n.aValue();
    const int index = mIndex.aValue();
    const int entries = mDocument->ExternFiles().NewFiles().aRows();
    fUpdateCurrentFileMacro(fPageFileAt(*mDocument, page));

    bInt number;
    mProject.fGetNewFileNumber(index, page, number);
    fSetSystemValue("NEWFILENUMBER", sfDecimal(page + 1), true);
    fSetSystemValue("SPLITNUMBER", sfDecimal(page + 1), true);
    fSetSystemValue("PAGENUMBER", sfDecimal(number.aValue()), true);

    const bFile& previous =
        page - 1 >= 0 ? fPageFileAt(*mDocument, page - 1) : fDocumentPage(index - 1, true);
    const bFile& next =
        page + 1 < entries ? fPageFileAt(*mDocument, page + 1) : fDocumentPage(index + 1, false);
    for (const char* name : {"NEWFILEPREV", "NEWFILE_PREV", "PAGEPREV"}) {
        fSetFileMacro(name, previous);
    }
    for (const char* name : {"NEWFILENEXT", "NEWFILE_NEXT", "PAGENEXT"}) {
        fSetFileMacro(name, next);
    }
}

void frameConvertPass::fUpdateCurrentFileMacro(const bFile& file) {
    for (const char* name : {"NEWFILE", "PAGE", "FILE"}) {
        fSetFileMacro(name, file);
    }
}

const bFile& frameConvertPass::fDocumentPage(int document, bool last) const {
    static const bFile none;
    if (document <= 0 || document >= mProject.Files().aRows()) {
        return none;
    }
    const vdtFile& file = mProject.Files().Data().fAt(document);
    return fPageFileAt(file, last ? file.ExternFiles().NewFiles().aRows() - 1 : 0);
}

void frameConvertPass::fAddFileData(const bString& name, const bFile& file) {
    mFileData.fDelete(name);
    // Assigned, not copied: the expansion reads the file by its name, and a copy would read
    // the status of a file the pass has just made once more.
    bcInsertFileValue(mFileData, name, file);
}

void frameConvertPass::fRemoveFileData(const bString& name) {
    mFileData.fDelete(name);
}

bool frameConvertPass::fMakeWorkStream(const bString& stem, bFile& file, bOfstream& stream) {
    if (!fWorkFileRefused(stem) &&
        makeWorkStream(mTempFolder, stem, "txt", kPrivateMode, file, stream)) {
        return true;
    }
    logMessage(kMsgConvertCannotCreate, mTempFolder.aAbsPath() + stem, 2);
    return false;
}

bool frameConvertPass::fWorkFileRefused(const bString& stem) const {
    // A test names the stem whose work file cannot be made.
    return !mFailWorkFileStem.isNull() && stem == mFailWorkFileStem;
}

bool frameConvertPass::fMakeWorkFileIn(const bFile& folder, const bString& stem,
                                       const bString& extension, bool output, bFile& file) {
    if (!fWorkFileRefused(stem) &&
        makeWorkFile(folder, stem, extension, output ? kOutputMode : kPrivateMode, file)) {
        return true;
    }
    logMessage(kMsgConvertCannotCreate, folder.aAbsPath() + stem, 2);
    return false;
}
