/*
 * Keeps named targets per file, each with a text and a number, and finds them again by file and
 * name or by name across the files. Within one file's table, a name made of "2 " and a plain
 * number whose text is also a plain number goes into a compact array with a hash index of slots;
 * other targets go into the inherited dictionary. Adding and finding apply the same name test, so
 * a lookup tries the array first and falls back to the dictionary. The index is rebuilt as the
 * array grows.
 */
#include "naming/vdtTagInfo.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

#include "RWCollectableAssociation.h"

RW_DEFINE_PERSISTENT(vdtTagInfo, vdtClassId::vdtTagInfo)
RW_REGISTER_PERSISTENT(vdtHashbStringvdtTagInfo)
RW_REGISTER_PERSISTENT(vdtHashbFilevdtHbSvdtTagInfo)

namespace {

// The number a text gives when it is exactly how std::to_string writes a 32-bit number, so that
// writing the number back gives the same text.
bool fPlainNumber(std::string_view text, std::int32_t& value) {
    // Eleven characters are enough for the longest value, "-2147483648". Forms such as "007" or
    // "-05" are refused because writing the number back would lose the zeros.
    if (text.empty() || text.size() > 11 || (text[0] == '0' && text.size() > 1) || text == "-0" ||
        (text[0] == '-' && text.size() > 1 && text[1] == '0')) {
        return false;
    }
    const char* end = text.data() + text.size();
    // A number beyond 32 bits sets `error`, and trailing characters leave `stop` short of the end,
    // so both count as not plain.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// The Unique of a paragraph's own target name, "2 " and the number.
bool fParagraphName(const bString& name, std::int32_t& unique) {
    // "2 15" gives 15, while "2 015" fails and is treated as an ordinary name.
    const std::string_view text = name.view();
    return text.size() > 2 && text[0] == '2' && text[1] == ' ' &&
           fPlainNumber(text.substr(2), unique);
}

// `mask` is the slot count less one, which selects a slot evenly only while the count is a power
// of two.
std::uint32_t fSlotOf(std::int32_t unique, std::size_t mask) {
    // Uniques mostly come in runs; a multiplicative hash spreads them over the slots.
    return static_cast<std::uint32_t>(
        ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(unique)) * 0x9E3779B97F4A7C15ULL) >>
         32) &
        mask);
}

}  // namespace

// Returns the position in `paragraphs_`, or -1. Probing steps to the next slot and wraps at the
// end; it stops because fAdd keeps at least half of the slots empty.
std::int64_t vdtHashbStringvdtTagInfo::fFindParagraph(std::int32_t unique) const {
    if (slots_.empty()) {
        return -1;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = fSlotOf(unique, mask);; at = (at + 1) & mask) {
        const std::uint32_t slot = slots_[at];
        if (slot == 0) {
            return -1;
        }
        if (paragraphs_[slot - 1].unique == unique) {
            return slot - 1;
        }
    }
}

// Expects the entry to be in `paragraphs_` already, its Unique not yet indexed, and a free slot to
// exist.
void vdtHashbStringvdtTagInfo::fIndex(std::uint32_t at) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = fSlotOf(paragraphs_[at].unique, mask);
    while (slots_[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    // Stored one higher than the position, since 0 marks an empty slot.
    slots_[slot] = at + 1;
}

bool vdtHashbStringvdtTagInfo::fAdd(const bString& name, const bString& text,
                                    std::uint32_t number) {
    std::int32_t unique = 0;
    if (!fParagraphName(name, unique)) {
        return fInsert(name, vdtTagInfo(text, number));
    }
    // A name is held once, whichever of the two places holds it.
    if (fFindParagraph(unique) >= 0 || (entries() > 0 && findValue(&name) != nullptr)) {
        // The target added first stays as it was.
        return false;
    }
    std::int32_t anchor = 0;
    // Only a text that can be rebuilt exactly from its number may go into the array; any other
    // keeps its full form in the dictionary.
    if (!fPlainNumber(text.view(), anchor)) {
        return fInsert(name, vdtTagInfo(text, number));
    }
    paragraphs_.push_back({unique, anchor, number});
    // The ninth entry makes 18 > 16, so the slots double to 32. Positions depend on the mask, so
    // every entry is indexed again, the new one included.
    if (paragraphs_.size() * 2 > slots_.size()) {
        slots_.assign(std::max<std::size_t>(16, slots_.size() * 2), 0);
        for (std::uint32_t at = 0; at < paragraphs_.size(); ++at) {
            fIndex(at);
        }
    } else {
        fIndex(static_cast<std::uint32_t>(paragraphs_.size() - 1));
    }
    return true;
}

bool vdtHashbStringvdtTagInfo::fFind(const bString& name, bString& text,
                                     std::uint32_t& number) const {
    std::int32_t unique = 0;
    if (fParagraphName(name, unique)) {
        const std::int64_t at = fFindParagraph(unique);
        if (at >= 0) {
            const Paragraph& paragraph = paragraphs_[static_cast<std::size_t>(at)];
            text = bString(std::to_string(paragraph.anchor));
            number = paragraph.number;
            return true;
        }
    }
    // Also reached by a paragraph name whose text was not a plain number. When nothing is found,
    // `text` and `number` are left untouched.
    const auto* target =
        entries() > 0 ? dynamic_cast<const vdtTagInfo*>(findValue(&name)) : nullptr;
    if (target == nullptr) {
        return false;
    }
    text = target->aText();
    number = target->aNumber();
    return true;
}

// `newFile` comes back true only when this call made the file's table; false is returned when the
// name is already held.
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
            newFile = false;
            return false;
        }
    }
    return targets->fAdd(name, text, number);
}

bool vdtHashbFilevdtHbSvdtTagInfo::fLookupTagInfo(const bFile& file, const bString& name,
                                                  bool& fileMissing, bString& text,
                                                  std::uint32_t& number) const {
    const auto* targets = dynamic_cast<const vdtHashbStringvdtTagInfo*>(findValue(&file));
    // Lets the caller tell an unknown file from a known file without that name.
    fileMissing = targets == nullptr;
    return !fileMissing && targets->fFind(name, text, number);
}

bool vdtHashbFilevdtHbSvdtTagInfo::fLookupTagInfoInAllFiles(const bString& name, bFile& file,
                                                            bString& text,
                                                            std::uint32_t& number) const {
    // Tries the files one after another; if several hold the name, the first in snapshot order
    // wins. `file` is assigned only on a match.
    for (const RWCollectable* member : snapshot()) {
        const auto* entry = static_cast<const RWCollectableAssociation*>(member);
        const auto* document = dynamic_cast<const bFile*>(entry->key());
        const auto* targets = dynamic_cast<const vdtHashbStringvdtTagInfo*>(entry->value());
        if (document != nullptr && targets != nullptr && targets->fFind(name, text, number)) {
            file = *document;
            return true;
        }
    }
    return false;
}
