#include "convert/frameConvertPass.h"

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "files/bcFileOperations.h"
#include "passes/framePassInfo.h"
#include "project/vdtFileSet.h"
#include "road/frameRoad.h"
#include "scaninfo/frameScanInfo.h"
#include "vdtMacroOutputStack.h"
#include "vdtMacroProcessor.h"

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

}  // namespace

frameConvertPass::frameConvertPass(vdtFileSet& project, int index)
    : frameConvertPass(project, index, false) {}

frameConvertPass::frameConvertPass(vdtFileSet& project, int index, bool preConvert)
    : framePass(project, index),
      // Resolved once the base has made the temporary folder, so that the buffers find it;
      // made in place, not copied, which would read each folder's status again. The base's
      // temporary folder serves unless the base made it, leaving its status out of date.
      mFolders(mTempFolderMade ? project.fRemovalFolders()
                               : project.fRemovalFolders(mResolvedTemp)),
      mParaBuffer(sfFolder(mFolders, kTempFolder), kParagraph),
      mParaContent(sfFolder(mFolders, kTempFolder), kParagraph),
      mRunText(sfFolder(mFolders, kTempFolder), kRun),
      mRunContent(sfFolder(mFolders, kTempFolder), kRun),
      mMarkerBuffer(sfFolder(mFolders, kTempFolder), kRun),
      mScratchBuffer(sfFolder(mFolders, kTempFolder), kPage),
      mPageBuffer(sfFolder(mFolders, kTempFolder), kPage),
      mStyleData([this](bFile& file) { return fMakeWorkFile(bString("macros"), file); }),
      // A level's text expands with empty content into the current output.
      mListLevels(
          project, !preConvert,
          [this](const bString& text) { fAppendStyleData(bString(), bString(), true, text); }),
      mCurrentStyleType(static_cast<vdtFSToken::Tokens>(0)),
      mPreConvert(preConvert),
      mNewFileIndex(-1),
      mLinks(project, mDocument, preConvert),
      mCharMapping(project, mDocument, *this, *this, outputCap(project)),
      mTables(sfFolder(mFolders, kTempFolder)) {
    // Assigned, not copied: a copy would read the folder's status again.
    mTempFolder = sfFolder(mFolders, kTempFolder);
    if (mPreConvert && mDocument != nullptr) {
        mProject.SplitFilesInfo().fResetVolatileAttributes(*mDocument);
    }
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
    fClearStyleData();
    fUnwindOutput();
    mOutput->fPop();
    if (mProgressOpen) {
        bAppInfo().fEndProgress();
    }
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

    const bFile none;
    const auto documentFile = [this, &none](int row) -> const bFile& {
        return row > 0 && row < mProject.Files().aRows()
                   ? mProject.Files().Data().fAt(row).FileInfo()
                   : none;
    };
    // The pages are the records' own values: nothing below changes the records, and copies
    // would take memory for each name.
    const bFile& firstPage = fDocumentPage(index, false);
    const bFile& lastPage = fDocumentPage(index, true);
    const bFile& firstOfFirst = fDocumentPage(1, false);
    const bFile& lastOfFirst = fDocumentPage(1, true);
    const bFile& firstOfLast = fDocumentPage(lastDocument, false);
    bInt pages;
    mProject.fGetTotalNewFilesInDoc(lastDocument, pages);
    vdtExternFile_Data* record = nullptr;
    const bFile& absoluteLast =
        pages.aValue() > 0 && mProject.fGetNewFileData(lastDocument, pages.aValue() - 1, record) &&
                record != nullptr
            ? record->aOutputFile()
            : none;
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
    mListLevels.fResetStyleLevelInfo();
    mDocument->ExternFiles().fValidate(*mDocument, mFolders);
    if (frameConvertAllInProgress() && index == 1) {
        fExecuteOnConvertAllStart();
    }
    fExecuteOnConvertFileStart();
    fExecutePreMacro();
}

bool frameConvertPass::fCleanup() {
    if (mFrameImages.aPrintCancelled()) {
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
