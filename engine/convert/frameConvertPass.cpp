#include "convert/frameConvertPass.h"

#include <unistd.h>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "files/bcFileOperations.h"
#include "frameMifPass.h"
#include "framePassInfo.h"
#include "frameScanInfo.h"
#include "road/frameRoad.h"
#include "vdtFileSet.h"
#include "vdtMacroLevelStack.h"
#include "vdtMacroOutputStack.h"
#include "vdtMacroProcessor.h"
#include "vdtStyleLevelInfo.h"
#include "vdtStyleSet.h"

namespace {

// The buffers' memory blocks, in bytes.
constexpr unsigned long kParagraph = 8 * 1024;
constexpr unsigned long kRun = 4 * 1024;
constexpr unsigned long kPage = 16 * 1024;

// The cap of a string on the output stacks: MaxBuffer is in KB; a value that does not fit
// leaves the stacks without a cap.
unsigned outputCap(const vdtFileSet& project) {
    const long long cap = static_cast<long long>(project.Options().MaxBuffer().aValue()) * 1024;
    return cap > 0 && cap <= 0xFFFFFFFFLL ? static_cast<unsigned>(cap) : 0;
}

// Removes the files of a table the pass made, then empties it.
template <class Table>
void removeFilesOf(Table& files) {
    bHashIterator walk(files);
    while (walk() != nullptr) {
        if (const auto* file = dynamic_cast<const bFile*>(walk.value())) {
            bcRemove(*file);
        }
    }
    files.clearAndDestroy();
}

}  // namespace

frameConvertPass::frameConvertPass(vdtFileSet& project, int index)
    : frameConvertPass(project, index, false) {}

frameConvertPass::frameConvertPass(vdtFileSet& project, int index, bool preConvert)
    : framePass(project, index),
      // Resolved once the base has made the temporary folder, so that the buffers find it;
      // made in place, not copied, which would read each folder's status again.
      mFolders(project.fRemovalFolders()),
      mParaBuffer(sfFolder(mFolders, kTempFolder), kParagraph),
      mParaContent(sfFolder(mFolders, kTempFolder), kParagraph),
      mRunText(sfFolder(mFolders, kTempFolder), kRun),
      mRunContent(sfFolder(mFolders, kTempFolder), kRun),
      mMarkerBuffer(sfFolder(mFolders, kTempFolder), kRun),
      mScratchBuffer(sfFolder(mFolders, kTempFolder), kPage),
      mPageBuffer(sfFolder(mFolders, kTempFolder), kPage),
      mTableBuffer(sfFolder(mFolders, kTempFolder), kPage),
      mRowBuffer(sfFolder(mFolders, kTempFolder), kRun),
      mCellBuffer(sfFolder(mFolders, kTempFolder), kRun),
      mCurrentStyleType(static_cast<vdtFSToken::Tokens>(0)),
      mPreConvert(preConvert),
      mNewFileIndex(-1),
      mLinks(project, mDocument, preConvert),
      mCharMapping(project, mDocument, *this, *this, outputCap(project)) {
    // Assigned, not copied: a copy would read the folder's status again.
    mTempFolder = sfFolder(mFolders, kTempFolder);
    if (mPreConvert && mDocument != nullptr) {
        mProject.SplitFilesInfo().fResetVolatileAttributes(*mDocument);
    }
    mLevels = std::make_unique<vdtMacroLevelStack>();
    mStyleLevelInfo = std::make_unique<vdtStyleLevelInfo>();
    mOutput = std::make_unique<vdtMacroOutputStack>(outputCap(mProject));
    mProcessor = std::make_unique<vdtMacroProcessor>(mProject, *this);
    if (mDocument != nullptr) {
        const bString key(FileScanInfo);
        mScanInfo = dynamic_cast<frameScanInfo*>(mDocument->aRunTime().findValue(&key));
    }
    mOutput->fPush(mPageBuffer);
    int frames = 0;
    if (mDocument != nullptr) {
        frames = mDocument->ExternFiles().AnchoredFrames().aRows();
    }
    bAppInfo().fStartProgress(frames > 0 ? frames : 1);
    mProgressOpen = true;
}

frameConvertPass::~frameConvertPass() {
    removeFilesOf(mTableFiles);
    removeFilesOf(mTitleFiles);
    removeFilesOf(mTableNotesFiles);
    fClearStyleData();
    fUnwindOutput();
    mOutput->fPop();
    // A read that ended inside an image dump leaves no half-written image behind.
    fAbandonImageDump();
    fCloseStreams();
    if (mTempMifMade) {
        ::unlink(mTempMifFile.aAbsPath().data());
    }
    if (mProgressOpen) {
        bAppInfo().fEndProgress();
    }
}

void frameConvertPass::fCloseStreams() {
    for (bOfstream* stream : {&mTableStream, &mTitleStream, &mImageDumpStream}) {
        if (!stream->aFail()) {
            stream->fClose();
        }
    }
    mImageDumpOpen = false;
}

const bFile& frameConvertPass::FileToScan() {
    static const bFile none;
    return mDocument != nullptr ? mDocument->TempFile() : none;
}

// A book's components are listed by the book pass; a document's conversion meets none.
void frameConvertPass::BookComponent_FileName(const bString&) {}

void frameConvertPass::BookComponent_DeriveType(MIFKeyword) {}

bool frameConvertPass::fSetup() {
    if (!mPreConvert) {
        bcMakeDirHier(sfFolder(mFolders, kOutputFolder), bcDirMode, bString());
        bcMakeDirHier(sfFolder(mFolders, kGraphicsFolder), bcDirMode, bString());
    }
    fInit();
    return true;
}

void frameConvertPass::fInit() {
    if (mDocument == nullptr) {
        return;
    }
    const int index = mIndex.aValue();
    const int rows = mProject.Files().aRows();
    const int lastDocument = rows - 1;
    mDocument->fMarkFilesToGenerateAndSyncMacros(mFolders);

    bFile firstPage;
    bFile lastPage;
    fRetrieveNewFileInfo(index, firstPage, lastPage);
    const bFile none;
    const auto documentFile = [this, &none](int row) -> const bFile& {
        return row > 0 && row < mProject.Files().aRows()
                   ? mProject.Files().Data().fAt(row).FileInfo()
                   : none;
    };
    bFile firstOfFirst;
    bFile lastOfFirst;
    fRetrieveNewFileInfo(1, firstOfFirst, lastOfFirst);
    bFile firstOfLast;
    bFile lastOfLast;
    fRetrieveNewFileInfo(lastDocument, firstOfLast, lastOfLast);
    bFile absoluteLast;
    bInt pages;
    mProject.fGetTotalNewFilesInDoc(lastDocument, pages);
    vdtExternFile_Data* record = nullptr;
    if (pages.aValue() > 0 && mProject.fGetNewFileData(lastDocument, pages.aValue() - 1, record) &&
        record != nullptr) {
        absoluteLast = record->aOutputFile();
    }
    // The table refers to the files, and the entries are assigned from them: each copy of a
    // file value reads its status again, and only the files' names are formatted.
    const struct {
        const char* names[2];
        const bFile& file;
    } fileMacros[] = {
        {{"NEWFILEFIRST", "SPLITFIRST"}, firstPage},
        {{"NEWFILELAST", "SPLITLAST"}, lastPage},
        {{"FILE", "REFFILE"}, none},
        {{"NEWFILE", "PAGE"}, none},
        {{"NEWFILEPREV", "NEWFILENEXT"}, none},
        {{"LINKFILE", nullptr}, none},
        {{"FILE_CURRENT", "DOC"}, mDocument->FileInfo()},
        {{"FILE_FIRST", "DOCFIRST"}, documentFile(1)},
        {{"FILE_PREV", "DOCPREV"}, index - 1 > 0 ? documentFile(index - 1) : none},
        {{"FILE_NEXT", "DOCNEXT"}, index + 1 <= lastDocument ? documentFile(index + 1) : none},
        {{"FILE_LAST", "DOCLAST"}, documentFile(lastDocument)},
        {{"NEWFILE_FIRST", "PAGEFIRST"}, firstOfFirst},
        {{"NEWFILE_PREV", "PAGEPREV"}, none},
        {{"NEWFILE_NEXT", "PAGENEXT"}, none},
        {{"NEWFILE_LAST", "PAGELAST"}, lastDocument == 1 ? lastOfFirst : firstOfLast},
        {{"PAGEABSLAST", nullptr}, absoluteLast},
    };
    for (const auto& macro : fileMacros) {
        for (const char* name : macro.names) {
            if (name != nullptr) {
                mFileMacros.fDelete(bString(name));
                bcInsertFileValue(mFileMacros, bString(name), macro.file);
            }
        }
    }

    bInt firstNumber;
    mProject.fGetNewFileNumber(index, 0, firstNumber);
    bInt totalPages;
    mProject.fGetTotalNewFiles(totalPages);
    const bString entries = sfDecimal(mDocument->ExternFiles().NewFiles().aRows());
    const struct {
        const char* name;
        bString value;
    } values[] = {
        {"DOCNUMBER", sfDecimal(index)},
        {"DOCTOTAL", sfDecimal(lastDocument)},
        {"PAGENUMBER", sfDecimal(firstNumber.aValue())},
        {"PAGETOTAL", sfDecimal(totalPages.aValue())},
        {"NEWFILENUMBER", "1"},
        {"SPLITNUMBER", "1"},
        {"NEWFILETOTAL", entries},
        {"SPLITTOTAL", entries},
        {"LINKTAG", ""},
        {"LINKCONTEXT", ""},
        {"BESTDPI", "96"},
        {"TABLETAG", ""},
        {"TABLEALIGN", ""},
        {"IMAGETAG", ""},
        {"RUBITEXT", ""},
    };
    for (const auto& value : values) {
        fSetSystemValue(value.name, value.value, false);
    }

    fUpdateFileMacros(0);
    mStyleLevelInfo->fReset(mProject.StyleSets().Data().fAt(0));
    mDocument->ExternFiles().fValidate(*mDocument, mFolders);
    if (frameConvertAllInProgress() && index == 1) {
        fExecuteOnConvertAllStart();
    }
    fExecuteOnConvertFileStart();
    fExecutePreMacro();
}

bool frameConvertPass::fCleanup() {
    if (mPrintCancelled) {
        return false;
    }
    // A read that left sinks of its own on the stack (a table it never closed) does not get to
    // write the last page into them.
    fUnwindOutput();
    if (mDocument == nullptr) {
        return !mMacroFailed && !mOutputFailed;
    }
    const int index = mIndex.aValue();
    const struct {
        vdtFSToken::Tokens category;
        void (framePass::*catalog)(bHashbStringbHbSbS&, const TagSet*) const;
        bHashbStringbHbSbS& (*project)(vdtFileSet&);
    } catalogs[] = {
        {vdtFSToken::eParagraphs, &framePass::fPgfCatalog, &framePassInfo::fGetPgfCatalog},
        {vdtFSToken::eCharacters, &framePass::fFontCatalog, &framePassInfo::fGetFontCatalog},
    };
    for (const auto& catalog : catalogs) {
        bSlistbString names;
        bSlistbString styles;
        bSlistbInt isDefault;
        mProject.fGetMappingsOfType(index, vdtFSToken(catalog.category), names, styles, isDefault);
        // Only the mapped formats are recorded, so only they are turned into maps.
        TagSet mapped;
        for (std::size_t i = 0; i < names.entries(); ++i) {
            names.fAt(bInt(static_cast<int>(i)));
            mapped.emplace(names.aKey().view());
        }
        bHashbStringbHbSbS formats;
        (this->*catalog.catalog)(formats, &mapped);
        // Each format's map replaces the project's entry of its tag. The maps are made for the
        // project alone: they move over, each pair taken out of `formats`, rather than being
        // copied and destroyed.
        bHashbStringbHbSbS& recorded = catalog.project(mProject);
        bHashIterator walk(formats);
        RWCollectable* tag = nullptr;
        RWCollectable* format = nullptr;
        while (walk.fRemove(tag, format)) {
            auto* key = static_cast<bString*>(tag);
            auto* map = static_cast<bHashbStringbString*>(format);
            recorded.fDelete(*key);
            if (!recorded.fInsertReference(key, map)) {
                delete key;
                delete map;
            }
        }
    }
    const int pages = mDocument->ExternFiles().NewFiles().aRows();
    if (pages > 0) {
        fUpdateFileMacros(pages - 1);
    }
    fWriteNewFile();
    fExecuteOnConvertFileEnd();
    if (frameConvertAllInProgress() && index == mProject.Files().aRows() - 1) {
        fExecuteOnConvertAllEnd();
    }
    return !mMacroFailed && !mOutputFailed;
}

void frameConvertPass::fPushOutput(bString& sink) {
    mOutput->fPush(sink);
}
void frameConvertPass::fPushOutput(bVBuffer& sink) {
    mOutput->fPush(sink);
}
void frameConvertPass::fPushOutput(bOfstream& sink) {
    mOutput->fPush(sink);
}

bool frameConvertPass::fPopOutput(const RWCollectable& sink) {
    // The bottom entry is the page buffer and stays; so does any sink another caller pushed.
    if (mOutput->fEntries() <= 1 || mOutput->fTop() != &sink) {
        return false;
    }
    mOutput->fPop();
    return true;
}

void frameConvertPass::fUnwindOutput() {
    while (mOutput->fEntries() > 1) {
        mOutput->fPop();
    }
}

void frameConvertPass::fSetSystemValue(const char* name, const bString& value,
                                       bool onlyWhenPresent) {
    const bString key(name);
    if (mSystemValues.fLookup(key)) {
        mSystemValues.aValue() = value;
    } else if (!onlyWhenPresent) {
        mSystemValues.fInsert(key, value);
    }
}

bString& frameConvertPass::fSystemValueSlot(bString*& slot, const char* name) {
    if (slot == nullptr) {
        const bString key(name);
        if (!mSystemValues.fLookup(key)) {
            mSystemValues.fInsert(key, bString());
            mSystemValues.fLookup(key);
        }
        slot = &mSystemValues.aValue();
    }
    return *slot;
}

void frameConvertPass::fSetFileMacro(const char* name, const bFile& file) {
    const bString key(name);
    if (mFileMacros.fLookup(key)) {
        mFileMacros.aValue() = file;
    }
}

const bFile& frameConvertPass::sfFolder(const vdtRemovalFolders& folders, FolderRole role) {
    static const bFile none;
    const std::vector<bFile>& list = folders.aFolders();
    return static_cast<std::size_t>(role) < list.size() ? list[role] : none;
}

bString frameConvertPass::sfDecimal(long long value) {
    return bString(std::to_string(value));
}

bString frameConvertPass::sfAlignmentWord(MIFKeyword alignment, const char* otherwise) {
    static const struct {
        MIFKeyword keyword;
        const char* word;
    } words[] = {
        {kwLeft, "left"},
        {kwCenter, "center"},
        {kwRight, "right"},
    };
    for (const auto& entry : words) {
        if (entry.keyword == alignment) {
            return bString(entry.word);
        }
    }
    return bString(otherwise);
}
