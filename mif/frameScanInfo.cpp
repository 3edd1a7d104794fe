/*
 * Puts a document's scan record into its run-time dictionary under one fixed key, replacing an
 * earlier one, and decides which link names the body text may take.
 */
#include "frameScanInfo.h"

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "frameClassIds.h"
#include "frameLinks.h"
#include "frameRuntimeKeys.h"
#include "vdtFile.h"

RW_DEFINE_PERSISTENT(frameScanInfo, frameClassId::frameScanInfo)

frameScanInfo::frameScanInfo(vdtFile& document) {
    // The dictionary keeps `this`, so the record must be made with new.
    bHash& runTime = document.aRunTime();
    const bString key(frameRuntimeKey::FileScanInfo);
    runTime.fDelete(key);
    // The key is absent now, so the dictionary takes the record over.
    runTime.fInsertReference(new bString(key), this);
}

void frameScanInfo::fSetFNoteNumber(const bInt& id, const bInt& number) {
    // Deleting first lets the last number win when an id comes twice.
    FNoteNumbers_.fDelete(id);
    FNoteNumbers_.fInsert(id, number);
}

bString frameScanInfo::sfOwnTarget(int unique) {
    return frameLinks::sfLinkString(frameLinks::eParagraphUnique, std::to_string(unique));
}

bool frameScanInfo::fTakesBodyLink(const bString& link) const {
    const std::string_view text = link.view();
    const bString prefix = frameLinks::sfLinkString(frameLinks::eParagraphUnique, "");
    const std::string_view kind = prefix.view();
    if (text.substr(0, kind.size()) != kind) {
        return true;
    }
    int unique = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + kind.size(), end, unique);
    // Only the exact text of a paragraph's own target stands for it.
    if (error != std::errc() || stop != end || sfOwnTarget(unique).view() != text) {
        return true;
    }
    // A body paragraph's own target is refused.
    return !BodyParaScopes_.fContains(bInt(unique));
}
