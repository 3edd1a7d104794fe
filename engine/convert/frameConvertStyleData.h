// frameConvertStyleData: what each template style produced during the conversion of one
// document, kept under the style's name (or a macro's, such as "LINKHEADER") for the macros that
// ask for another style's text, paragraph or page later in the document.
//
// Two forms of text are kept per key: the content form (what "text" reads) and the text form
// (what "raw" reads). Each lives in memory up to kInMemoryLimit bytes and in a private work file
// beyond that, so that a document of long sections does not hold every section's text twice;
// a key is in at most one table of each pair. Beside them the common data records where the
// style was used: the paragraph id, the source paragraph tag, the character format in effect,
// the autonumber text and the page.
//
// The data lives for the whole document: only fClearStyleData and the destructor forget it,
// removing the work files.
#pragma once

#include <functional>

#include "bInt.h"
#include "bString.h"
#include "bTypedContainers.h"
#include "files/bFile.h"
#include "files/bFileContainers.h"
#include "files/bVBuffer.h"

class frameConvertStyleData {
  public:
    // Makes a new private work file for data beyond the limit; false when it cannot, the maker
    // having reported why.
    using WorkFileMaker = std::function<bool(bFile& file)>;
    // Data up to this many bytes stays in memory.
    static constexpr unsigned long kInMemoryLimit = 1024;

    explicit frameConvertStyleData(WorkFileMaker makeWorkFile);
    frameConvertStyleData(const frameConvertStyleData&) = delete;
    frameConvertStyleData& operator=(const frameConvertStyleData&) = delete;
    // Forgets everything, removing the work files.
    ~frameConvertStyleData();

    // Records both forms of what a style produced under `key`. False when part of it was lost:
    // a work file that could not be made or written leaves the key absent from that pair, and a
    // buffer that could not be read back whole is kept short.
    bool fSaveStyleData(const bString& key, const bVBuffer& contentForm, const bVBuffer& textForm);
    bool fSaveStyleData(const bString& key, const bString& contentForm, const bString& textForm);
    // Stores `data` under `key` in `texts` or, beyond the limit, in a work file of `files`; the
    // other table's entry of the key goes (its file removed from disk). False as above.
    bool fSaveHashData(const bString& key, const bVBuffer& data, bHashbStringbString& texts,
                       bHashbStringbFile& files);
    bool fSaveHashData(const bString& key, const bString& data, bHashbStringbString& texts,
                       bHashbStringbFile& files);
    // Removes every file of `files` from disk and empties both tables.
    void fClearHashData(bHashbStringbString& texts, bHashbStringbFile& files);
    // Records the common data of `key`: the paragraph id as decimal text, the source paragraph
    // tag, the character format `fontTag`, the autonumber text and the `page` file.
    void fSaveCommonStyleData(const bString& key, const bString& sourceTag, const bInt& pgfId,
                              const bString& numString, const bString& fontTag, const bFile& page);
    // Forgets all style data, removing the work files.
    void fClearStyleData();
    // The style data stored under `key`, content form or (`raw`) text form: the string, or the
    // work file that holds it; null when the key has none.
    RWCollectable* fFindStyleData(const bString& key, bool raw);

    // The common data by key. The macro values hand an entry back in place, so the tables are
    // given as they stand.
    bHashbStringbString& aCommonPgfId() { return mCommonPgfId; }
    const bHashbStringbString& aCommonPgfId() const { return mCommonPgfId; }
    bHashbStringbString& aCommonSourceTag() { return mCommonSourceTag; }
    const bHashbStringbString& aCommonSourceTag() const { return mCommonSourceTag; }
    bHashbStringbString& aCommonFontTag() { return mCommonFontTag; }
    const bHashbStringbString& aCommonFontTag() const { return mCommonFontTag; }
    bHashbStringbString& aCommonNumString() { return mCommonNumString; }
    const bHashbStringbString& aCommonNumString() const { return mCommonNumString; }
    bHashbStringbFile& aCommonPage() { return mCommonPage; }
    const bHashbStringbFile& aCommonPage() const { return mCommonPage; }

  private:
    // Tests set the saved texts directly, to see the values that read them apart.
    friend class frameSystemValuesProbe;

    WorkFileMaker mMakeWorkFile;
    bHashbStringbString mStyleDataText;
    bHashbStringbFile mStyleDataFiles;
    bHashbStringbString mStyleData1Text;
    bHashbStringbFile mStyleData1Files;
    bHashbStringbString mCommonPgfId;
    bHashbStringbString mCommonSourceTag;
    bHashbStringbString mCommonFontTag;
    bHashbStringbString mCommonNumString;
    bHashbStringbFile mCommonPage;
};
