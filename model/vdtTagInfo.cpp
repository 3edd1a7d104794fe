/*
 * Keeps link targets in a two-level table: document file to target name, target name to text and
 * number. Insertion makes a document's inner table on its first target. Both look-ups read the
 * same tables, one within a given document and one across all of them, and assign what they find
 * to the caller's variables.
 */
#include "vdtTagInfo.h"

#include "RWCollectableAssociation.h"

RW_DEFINE_PERSISTENT(vdtTagInfo, vdtClassId::vdtTagInfo)
RW_REGISTER_PERSISTENT(vdtHashbStringvdtTagInfo)
RW_REGISTER_PERSISTENT(vdtHashbFilevdtHbSvdtTagInfo)

namespace {

// The target of a name in one document's table.
const vdtTagInfo* targetIn(const vdtHashbStringvdtTagInfo& targets, const bString& name) {
    return dynamic_cast<const vdtTagInfo*>(targets.findValue(&name));
}

}  // namespace

bool vdtHashbFilevdtHbSvdtTagInfo::fInsertTagInfo(const bFile& file, const bString& name,
                                                  const bString& text, std::uint32_t number,
                                                  bool& newFile) {
    auto* targets = dynamic_cast<vdtHashbStringvdtTagInfo*>(findValue(&file));
    newFile = targets == nullptr;
    if (newFile) {
        targets = new vdtHashbStringvdtTagInfo;
        // Assigned, not copied: a copy would read the file's status again.
        auto* key = new bFile;
        *key = file;
        if (!fInsertReference(key, targets)) {
            // Only a key of another class under an equal file can stand in the way.
            delete targets;
            // The file does have an entry, so the caller must not be told that a table was made
            // for it.
            newFile = false;
            return false;
        }
    }
    // Registering "intro" with number 3 and then with number 5 under one file gives true, then
    // false, and 3 stays.
    return targets->fInsert(name, vdtTagInfo(text, number));
}

bool vdtHashbFilevdtHbSvdtTagInfo::fLookupTagInfo(const bFile& file, const bString& name,
                                                  bool& fileMissing, bString& text,
                                                  std::uint32_t& number) const {
    const auto* targets = dynamic_cast<const vdtHashbStringvdtTagInfo*>(findValue(&file));
    fileMissing = targets == nullptr;
    // A missing file and a missing name both end in false; only fileMissing tells them apart.
    const vdtTagInfo* target = fileMissing ? nullptr : targetIn(*targets, name);
    if (target == nullptr) {
        return false;
    }
    text = target->aText();
    number = target->aNumber();
    return true;
}

bool vdtHashbFilevdtHbSvdtTagInfo::fLookupTagInfoInAllFiles(const bString& name, bFile& file,
                                                            bString& text,
                                                            std::uint32_t& number) const {
    for (const RWCollectable* member : snapshot()) {
        const auto* entry = static_cast<const RWCollectableAssociation*>(member);
        const auto* document = dynamic_cast<const bFile*>(entry->key());
        const auto* targets = dynamic_cast<const vdtHashbStringvdtTagInfo*>(entry->value());
        // An entry whose key or value is of another class casts to null and is passed over like a
        // document without the name.
        const vdtTagInfo* target =
            document != nullptr && targets != nullptr ? targetIn(*targets, name) : nullptr;
        if (target != nullptr) {
            file = *document;
            text = target->aText();
            number = target->aNumber();
            return true;
        }
    }
    return false;
}
