#include "convert/frameConvertStyleData.h"

#include <unistd.h>

#include <string>
#include <utility>

#include "files/bOfstream.h"
#include "files/bpStatusCache.h"

namespace {

// Writes the data into the work file, replacing what it held; false when the file could not be
// opened or written completely.
template <class Writer>
bool writeStyleDataFile(const bFile& file, Writer write) {
    bOfstream stream;
    if (!stream.fOpen(file, bpFileStreambuf::eOut | bpFileStreambuf::eTruncate |
                                bpFileStreambuf::eNoCreate)) {
        return false;
    }
    const bool written = write(stream) && stream.good();
    return stream.fClose() && written;
}

// A work file is one plain file made for style data: it is unlinked, never removed as a tree.
void removeStyleDataFile(const bFile& file) {
    ::unlink(file.aAbsPath().data());
    bcFilesChanged();
}

// Removes the key's work file from disk and from the table; nothing when it has none.
void forgetStyleDataFile(const bString& key, bHashbStringbFile& files) {
    if (files.fLookup(key)) {
        removeStyleDataFile(files.aValue());
        files.fDelete(key);
    }
}

// Moves the key's data to disk: its string entry goes, its work file (made on first need) is
// rewritten. A file that cannot be made or written leaves the key absent: half-written data
// would read as the style's whole text. False then.
template <class Make, class Write>
bool spillStyleData(const bString& key, bHashbStringbString& texts, bHashbStringbFile& files,
                    const Make& make, Write write) {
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
    const bool written = writeStyleDataFile(files.aValue(), write);
    texts.fDelete(key);
    if (!written) {
        forgetStyleDataFile(key, files);
    }
    return written;
}

// A held entry is assigned in place (the value may be that very entry): replacing the pair
// would free and make a key, a value and a pair for every paragraph.
template <class Table, class Value>
void insertOrReplaceStyleData(Table& table, const bString& key, const Value& value) {
    if (table.fLookup(key)) {
        table.aValue() = value;
        return;
    }
    table.fInsert(key, value);
}

}  // namespace

frameConvertStyleData::frameConvertStyleData(WorkFileMaker makeWorkFile)
    : mMakeWorkFile(std::move(makeWorkFile)) {}

frameConvertStyleData::~frameConvertStyleData() {
    fClearStyleData();
}

bool frameConvertStyleData::fSaveStyleData(const bString& key, const bVBuffer& contentForm,
                                           const bVBuffer& textForm) {
    // Both forms are saved whatever the first one lost.
    const bool content = fSaveHashData(key, contentForm, mStyleDataText, mStyleDataFiles);
    const bool text = fSaveHashData(key, textForm, mStyleData1Text, mStyleData1Files);
    return content && text;
}

bool frameConvertStyleData::fSaveStyleData(const bString& key, const bString& contentForm,
                                           const bString& textForm) {
    const bool content = fSaveHashData(key, contentForm, mStyleDataText, mStyleDataFiles);
    const bool text = fSaveHashData(key, textForm, mStyleData1Text, mStyleData1Files);
    return content && text;
}

bool frameConvertStyleData::fSaveHashData(const bString& key, const bVBuffer& data,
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
        forgetStyleDataFile(key, files);
        return whole;
    }
    // The data to be read later lacks what it lost, or all of it: what reads it is short.
    return spillStyleData(key, texts, files, mMakeWorkFile, [&data](bOfstream& stream) {
        return data.fSegment(bVBuffer::fProcessToOStream, static_cast<std::ostream*>(&stream));
    });
}

bool frameConvertStyleData::fSaveHashData(const bString& key, const bString& data,
                                          bHashbStringbString& texts, bHashbStringbFile& files) {
    // A long string obeys the same limit as a buffer, so that what a style produced is in
    // memory or on disk by its size alone.
    if (data.length() <= kInMemoryLimit) {
        insertOrReplaceStyleData(texts, key, data);
        forgetStyleDataFile(key, files);
        return true;
    }
    return spillStyleData(key, texts, files, mMakeWorkFile,
                          [&data](bOfstream& stream) { return stream.fWrite(data); });
}

void frameConvertStyleData::fClearHashData(bHashbStringbString& texts, bHashbStringbFile& files) {
    bTypedHashIter<bHashbStringbFile> walk(files);
    while (walk() != nullptr) {
        removeStyleDataFile(*static_cast<const bFile*>(walk.value()));
    }
    files.clearAndDestroy();
    texts.clearAndDestroy();
}

void frameConvertStyleData::fSaveCommonStyleData(const bString& key, const bString& sourceTag,
                                                 const bInt& pgfId, const bString& numString,
                                                 const bString& fontTag, const bFile& page) {
    insertOrReplaceStyleData(mCommonPgfId, key, bString(std::to_string(pgfId.aValue())));
    insertOrReplaceStyleData(mCommonSourceTag, key, sourceTag);
    insertOrReplaceStyleData(mCommonFontTag, key, fontTag);
    insertOrReplaceStyleData(mCommonNumString, key, numString);
    // The page changes only where a page starts, and a file value's copy reads the file's status
    // from disk: a key whose entry already names the page keeps it, and a new entry is assigned
    // from the page (which is no entry of this table).
    if (mCommonPage.fLookup(key) && mCommonPage.aValue().aAbsPath() == page.aAbsPath() &&
        mCommonPage.aValue().aPath() == page.aPath()) {
        return;
    }
    mCommonPage.fDelete(key);
    bcInsertFileValue(mCommonPage, key, page);
}

void frameConvertStyleData::fClearStyleData() {
    fClearHashData(mStyleDataText, mStyleDataFiles);
    fClearHashData(mStyleData1Text, mStyleData1Files);
    for (bHashbStringbString* table :
         {&mCommonPgfId, &mCommonSourceTag, &mCommonFontTag, &mCommonNumString}) {
        table->clearAndDestroy();
    }
    mCommonPage.clearAndDestroy();
}

RWCollectable* frameConvertStyleData::fFindStyleData(const bString& key, bool raw) {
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
