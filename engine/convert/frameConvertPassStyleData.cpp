// Style data: what each template style produced during the document (its content and text
// forms, its paragraph id, source tag, character format, autonumber and page), kept for macros
// that ask for another style's text or page later in the document; and the end of a character
// run, where a character style produces such data.
#include <unistd.h>

#include "convert/frameConvertPass.h"
#include "vdtFile.h"
#include "vdtStyle_Data.h"

namespace {

// Style data up to this many bytes stays in memory; longer data waits on disk, so that a
// document of long sections does not hold every section's text in memory twice.
constexpr unsigned long kInMemoryLimit = 1024;

// The paragraph option that expands character styles over the runs of its paragraphs.
constexpr int kUseCharacterStyles = 0x04;

// Writes the data into the work file, replacing what it held; false when the file could not be
// opened or written completely.
template <class Writer>
bool writeWorkFile(const bFile& file, Writer write) {
    bOfstream stream;
    if (!stream.fOpen(file, bpFileStreambuf::eOut | bpFileStreambuf::eTruncate |
                                bpFileStreambuf::eNoCreate)) {
        return false;
    }
    const bool written = write(stream) && stream.good();
    return stream.fClose() && written;
}

// A work file is one plain file the pass made: it is unlinked, never removed as a tree.
void removeWorkFile(const bFile& file) {
    ::unlink(file.aAbsPath().data());
}

// Removes the key's work file from disk and from the table; nothing when it has none.
void forgetFile(const bString& key, bHashbStringbFile& files) {
    if (files.fLookup(key)) {
        removeWorkFile(files.aValue());
        files.fDelete(key);
    }
}

// Moves the key's data to disk: its string entry goes, its work file (made on first need) is
// rewritten. A file that cannot be made or written leaves the key absent: half-written data
// would read as the style's whole text. False then.
template <class Make, class Write>
bool spill(const bString& key, bHashbStringbString& texts, bHashbStringbFile& files, Make make,
           Write write) {
    if (!files.fLookup(key)) {
        bFile made;
        if (!make(made)) {
            texts.fDelete(key);
            return false;
        }
        files.fInsert(key, made);
        files.fLookup(key);
    }
    // Written before the string entry goes: the data may be that very entry.
    const bool written = writeWorkFile(files.aValue(), write);
    texts.fDelete(key);
    if (!written) {
        forgetFile(key, files);
    }
    return written;
}

// A held entry is assigned in place (the value may be that very entry): replacing the pair
// would free and make a key, a value and a pair for every paragraph.
template <class Table, class Value>
void insertOrReplace(Table& table, const bString& key, const Value& value) {
    if (table.fLookup(key)) {
        table.aValue() = value;
        return;
    }
    table.fInsert(key, value);
}

}  // namespace

void frameConvertPass::fSaveStyleData(const bString& key, const bVBuffer& contentForm,
                                      const bVBuffer& textForm) {
    fSaveHashData(key, contentForm, mStyleDataText, mStyleDataFiles);
    fSaveHashData(key, textForm, mStyleData1Text, mStyleData1Files);
}

void frameConvertPass::fSaveStyleData(const bString& key, const bString& contentForm,
                                      const bString& textForm) {
    fSaveHashData(key, contentForm, mStyleDataText, mStyleDataFiles);
    fSaveHashData(key, textForm, mStyleData1Text, mStyleData1Files);
}

void frameConvertPass::fSaveHashData(const bString& key, const bVBuffer& data,
                                     bHashbStringbString& texts, bHashbStringbFile& files) {
    if (data.aTotal() <= kInMemoryLimit) {
        // A key's text is rewritten where it stands: a new text for every paragraph would leave
        // the freed ones behind as holes between what the document's records keep.
        bool whole = true;
        if (texts.fLookup(key)) {
            bString& text = texts.aValue();
            text.resize(0);
            whole = data.fAppendTo(text);
        } else {
            bString text;
            whole = data.fAppendTo(text);
            texts.fInsert(key, text);
        }
        forgetFile(key, files);
        if (!whole) {
            fNoteLostOutput();
        }
        return;
    }
    // The data to be read later lacks what it lost, or all of it: what reads it is short.
    if (!spill(
            key, texts, files, [this](bFile& file) { return fMakeWorkFile("macros", file); },
            [&data](bOfstream& stream) {
                return data.fSegment(bVBuffer::fProcessToOStream,
                                     static_cast<std::ostream*>(&stream));
            })) {
        fNoteLostOutput();
    }
}

void frameConvertPass::fSaveHashData(const bString& key, const bString& data,
                                     bHashbStringbString& texts, bHashbStringbFile& files) {
    // A long string obeys the same limit as a buffer, so that what a style produced is in
    // memory or on disk by its size alone.
    if (data.length() <= kInMemoryLimit) {
        insertOrReplace(texts, key, data);
        forgetFile(key, files);
        return;
    }
    if (!spill(
            key, texts, files, [this](bFile& file) { return fMakeWorkFile("macros", file); },
            [&data](bOfstream& stream) { return stream.fWrite(data); })) {
        fNoteLostOutput();
    }
}

void frameConvertPass::fClearHashData(bHashbStringbString& texts, bHashbStringbFile& files) {
    bTypedHashIter<bHashbStringbFile> walk(files);
    while (walk() != nullptr) {
        removeWorkFile(*static_cast<const bFile*>(walk.value()));
    }
    files.clearAndDestroy();
    texts.clearAndDestroy();
}

void frameConvertPass::fSaveCommonStyleData(const bString& key, const bString& sourceTag,
                                            const bInt& pgfId, const bString& numString) {
    insertOrReplace(mCommonPgfId, key, bString(std::to_string(pgfId.aValue())));
    insertOrReplace(mCommonSourceTag, key, sourceTag);
    insertOrReplace(mCommonFontTag, key, aCharFormatName());
    insertOrReplace(mCommonNumString, key, numString);
    const bString page("PAGE");
    static const bFile none;
    const bFile& current = mFileMacros.fLookup(page) ? mFileMacros.aValue() : none;
    // The page changes only where a page starts, and a file value's copy reads the file's status
    // from disk: a key whose entry already names the page keeps it, and a new entry is assigned
    // from the page (which is no entry of this table).
    if (mCommonPage.fLookup(key) && mCommonPage.aValue().aAbsPath() == current.aAbsPath() &&
        mCommonPage.aValue().aPath() == current.aPath()) {
        return;
    }
    mCommonPage.fDelete(key);
    bcInsertFileValue(mCommonPage, key, current);
}

void frameConvertPass::fClearStyleData() {
    fClearHashData(mStyleDataText, mStyleDataFiles);
    fClearHashData(mStyleData1Text, mStyleData1Files);
    for (bHashbStringbString* table :
         {&mCommonPgfId, &mCommonSourceTag, &mCommonFontTag, &mCommonNumString}) {
        table->clearAndDestroy();
    }
    mCommonPage.clearAndDestroy();
}

RWCollectable* frameConvertPass::fFindStyleData(const bString& key, bool raw) {
    bHashbStringbString& texts = raw ? mStyleData1Text : mStyleDataText;
    bHashbStringbFile& files = raw ? mStyleData1Files : mStyleDataFiles;
    if (texts.fLookup(key)) {
        return &texts.aValue();
    }
    if (files.fLookup(key)) {
        return &files.aValue();
    }
    return nullptr;
}

void frameConvertPass::fCloseFStyleBuffer() {
    const bString& format = aCharFormatName();
    bool wrap = false;
    if (!format.isNull() && mRunContent.aTotal() > 0 && mDocument != nullptr) {
        bString paragraphStyle;
        const vdtStyle_Data& paragraph = mDocument->fTranslateStyles(
            vdtFSToken(vdtFSToken::eParagraphs), CurParaScopeTag(), paragraphStyle);
        wrap = (paragraph.Options().aValue() & kUseCharacterStyles) != 0;
    }
    if (!wrap) {
        mParaContent.fAppend(mRunContent);
    } else {
        bString name;
        const vdtStyle_Data& style =
            mDocument->fTranslateStyles(vdtFSToken(vdtFSToken::eCharacters), format, name);
        // The style may be the shared default; its text is copied before the expansion.
        const bString text = style.Macro();
        fSetCurrentStyle(vdtFSToken(vdtFSToken::eCharacters), name);
        fSaveCommonStyleData(name, CurPgfTag(), mParaUnique, mPgfNumString);
        fSaveStyleData(name, mRunContent, mRunText);
        const bool outer = mInCharStyle;
        mInCharStyle = true;
        fAppendStyleData(name, mRunContent, true, text, mParaContent);
        mInCharStyle = outer;
    }
    mRunClosed = true;
    mRunContent.fClear();
    mRunText.fClear();
}
