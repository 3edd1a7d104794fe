/*
 * Gives generated files names that are unique in a regular and a short DOS form, and finds
 * attributes by DOS name. One map leads from the whole regular name to the DOS name without its
 * extension, another leads back. Generating names only reads these maps; a name is taken once fAdd
 * registers the record that carries it, and fRemove frees it again. Two more maps, keyed by source
 * file, let records that share an import share one registration by count. Replacing a path or
 * extension drops the old names, settles and registers new ones, and carries the attributes along.
 */
#include "naming/vdtSplitFilesInfo.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <utility>

#include "bPathPatterns.h"
#include "document/vdtExternFile_Data.h"
#include "document/vdtFile.h"
#include "files/bcFileNames.h"
#include "frameFileNameText.h"
#include "paths/bPathComponentList.h"
#include "paths/bcNameScan.h"
#include "paths/bcPathAlgorithms.h"
#include "paths/bcPathArithmetic.h"
#include "project/vdtFileSet.h"
#include "text/vdtPatterns.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtSplitFilesInfo, vdtClassId::vdtSplitFilesInfo)

namespace {

using R = vdtSplitFilesInfo;

// A name in the file system is at most 255 bytes, its extension included.
constexpr int regularLength = 255;
// This limits the base alone, with the extension beside it, while regularLength covers the whole
// name with its dot and extension.
constexpr int dosLength = 8;
constexpr std::size_t dosExtensionLength = 3;

// The letters of the suffixes, in counting order. The letter x has never been among them and
// z stands twice: the names already given out in stored projects follow this order.
constexpr std::string_view suffixLetters = "abcdefghijklmnopqrstuvwzyz";
constexpr std::size_t suffixDigits = 6;

// The suffixes of the name search: first none, then a to z, aa, ab and so on, the last letter
// counting fastest, up to six letters.
class SuffixCounter {
  public:
    const std::string& aSuffix() const { return suffix_; }

    // To the next suffix; false when six letters are exhausted.
    bool fAdvance() {
        // The last digit goes up first, and one that passes the final letter returns to zero and
        // carries to its left. From "b" this gives "c"; from the final "z", index 25, the digit
        // resets, the loop ends and a second digit gives "aa". With no digits yet the loop does
        // not run, and the first call gives "a".
        std::size_t digit = digits_;
        while (digit > 0) {
            --digit;
            std::size_t& value = values_[digit];
            if (++value < suffixLetters.size()) {
                fSpell();
                return true;
            }
            value = 0;
        }
        if (digits_ == suffixDigits) {
            // The suffix is not spelled again here, so aSuffix() still returns the last one tried.
            return false;
        }
        // Every digit carried: a new one, at the first letter, in front.
        for (std::size_t shift = digits_; shift > 0; --shift) {
            values_[shift] = values_[shift - 1];
        }
        values_[0] = 0;
        ++digits_;
        fSpell();
        return true;
    }

  private:
    void fSpell() {
        suffix_.clear();
        for (std::size_t digit = 0; digit < digits_; ++digit) {
            suffix_ += suffixLetters[values_[digit]];
        }
    }

    std::array<std::size_t, suffixDigits> values_{};
    std::size_t digits_ = 0;
    std::string suffix_;
};

// The part of a candidate name that stays the same over every attempt. A name that ends in a
// dot has no extension.
struct NameParts {
    bString base;
    bString extension;
    bool hasExtension = false;
};

// Splits a regular name for the search. Without a dot the whole name is the base; otherwise the
// extension is kept at full length, and fFindUniqueBasenames shortens the base to make room for
// it.
NameParts regularParts(const bString& name) {
    NameParts parts;
    if (name.view().find('.') == std::string_view::npos) {
        parts.base = name;
        return parts;
    }
    parts.base = R::sfWithoutExtension(name);
    parts.extension = bString(name(vdtEndingNotDotTemplate()));
    parts.hasExtension = !parts.extension.isNull();
    return parts;
}

NameParts dosParts(const bString& name) {
    NameParts parts;
    const std::string_view text = name.view();
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        parts.base = bString(text.substr(std::min(text.find_first_not_of('.'), text.size())));
    } else {
        parts.base = bString(name(vdtLeadingNotDotTemplate()));
        const bString extension(name(vdtEndingNotDotTemplate()));
        // Only the first three bytes of the extension stay, so "html" becomes "htm".
        parts.extension = bString(extension.view().substr(0, dosExtensionLength));
        parts.hasExtension = !parts.extension.isNull();
    }
    return parts;
}

bString withExtension(const bString& name, const NameParts& parts) {
    return parts.hasExtension ? name + "." + parts.extension : name;
}

bString lowered(const bString& text) {
    bString lower(text);
    lower.fToLower();
    return lower;
}

// The byte length of the character at the start of `bytes` under the process locale; a byte
// that starts no character, or a zero byte, is one.
std::size_t characterLength(std::string_view bytes) {
    std::mbstate_t state{};
    const std::size_t limit = std::min(bytes.size(), static_cast<std::size_t>(MB_CUR_MAX));
    const std::size_t length = std::mbrlen(bytes.data(), limit, &state);
    // The error results of mbrlen are the largest values of size_t, so they exceed the limit and
    // count as one byte. Returning at least 1 keeps the loop in fResizeDOSPath moving forward.
    return length == 0 || length > limit ? 1 : length;
}

// The room `max` leaves the base beside the postfix and the suffix (all in bytes); when there is
// none the postfix is dropped.
long roomForBase(const bString& postfix, const bString& suffix, int max, bool& keepPostfix) {
    // With a maximum of 8, postfix "12" and suffix "a", the base gets 8 - 2 - 1 = 5. A postfix of
    // eight bytes would leave nothing, so it is dropped and the base gets 7. The result can still
    // be zero or negative when the maximum is very small, and the callers then use no base at all.
    long room = static_cast<long>(max) - static_cast<long>(postfix.length()) -
                static_cast<long>(suffix.length());
    keepPostfix = room > 0;
    if (!keepPostfix) {
        room = static_cast<long>(max) - static_cast<long>(suffix.length());
    }
    return room;
}

}  // namespace

const vdtpMemberTable<vdtSplitFilesInfo>& vdtSplitFilesInfo::sfMembers() {
    // Both tables are empty by default and lose nothing when missing: they count for nothing.
    static const vdtpMemberTable<R> table{{
        vdtpMemberOf<&R::attributes_>(vdtFSToken::eAttributes, eMemberOptional),
        vdtpMemberOf<&R::defaultAttributes_>(vdtFSToken::eDefaultAttributes, eMemberOptional),
    }};
    return table;
}

void vdtSplitFilesInfo::fLoadExternFiles(const vdtFileSet& project) {
    regToDos_.clear();
    dosToReg_.clear();
    const vdtSelection_Files& documents = project.Files();
    // The walk starts at row 1, so row 0 is not asked for its files.
    for (int row = 1; row < documents.aRows(); ++row) {
        documents.Data().fAt(row).ExternFiles().fAddAllToSplitFilesHashes(*this);
    }
}

void vdtSplitFilesInfo::fCopyCleanUp(const vdtSplitFilesInfo& source) {
    // These members are not in the table of sfMembers, so they are carried over here.
    volatile_ = source.volatile_;
    regToDos_ = source.regToDos_;
    dosToReg_ = source.dosToReg_;
}

// Setting an empty extension removes the one the name has. DOS names and attribute tables are
// keyed by this form, so whoever builds such a key must go through here.
bString vdtSplitFilesInfo::sfWithoutExtension(const bString& name) {
    bString stem(name);
    bcSetPathExtension(bString(), stem);
    return stem;
}

// Tries both names with one suffix after another until each is free. Regular names are compared
// whole, DOS names without extension and in lower case. If "report.html" is registered with the
// DOS name "report", then "report.gif" keeps its regular name at the first attempt, but its DOS
// name is taken and becomes "reporta.gif". Nothing is registered here, so two calls in a row can
// return the same names.
void vdtSplitFilesInfo::fFindUniqueBasenames(const bString& regName, const bString& dosName,
                                             const bString& postfix, bString& outReg,
                                             bString& outDos) const {
    NameParts reg = regularParts(regName);
    NameParts dos = dosParts(dosName);
    if (dos.base.isNull()) {
        // A name that yields no base, such as an empty one, is searched for as "file", "filea" and
        // so on.
        dos.base = "file";
    }
    if (reg.base.isNull()) {
        reg.base = "file";
    }
    dos.base.fReplaceAll(bWSTemplate(), "_");

    // One counter for both names; a name keeps the suffix of the attempt that settled it. When
    // six letters are exhausted (hundreds of millions of attempts) the last attempt stands.
    SuffixCounter counter;
    bool regSettled = false;
    bool dosSettled = false;
    do {
        const bString suffix(counter.aSuffix());
        bString candidate;
        if (!regSettled) {
            // The dot and extension come off the 255 bytes first, so that the complete name stays
            // within the limit.
            const int extension =
                reg.hasExtension ? 1 + static_cast<int>(reg.extension.length()) : 0;
            fResizePath(reg.base, postfix, suffix, regularLength - extension, candidate);
            outReg = withExtension(candidate, reg);
            regSettled = !fRegToDOSLookup(outReg);
        }
        if (!dosSettled) {
            fResizeDOSPath(dos.base, postfix, suffix, dosLength, candidate);
            outDos = withExtension(candidate, dos);
            dosSettled = !fDOSToRegLookupIgnoreCase(outDos);
        }
    } while (!(regSettled && dosSettled) && counter.fAdvance());
    // Lowering comes last and cannot cause a clash, because the lookup above already compared in
    // lower case. "My Pic.html" thus ends as "my_pic.htm" if that is free.
    outDos.fToLower();
}

// Puts together the shortened base, then the search suffix, then the postfix. The suffix comes
// before the number: base "manual", suffix "a" and postfix "2" give "manuala2".
void vdtSplitFilesInfo::fResizePath(const bString& base, const bString& postfix,
                                    const bString& suffix, int max, bString& out) const {
    bool keepPostfix = true;
    const long room = roomForBase(postfix, suffix, max, keepPostfix);
    const std::string_view text = base.view();
    const std::size_t end =
        room <= 0 ? 0 : frameFileNameCutLength(text, static_cast<std::size_t>(room));
    out = bString(text.substr(0, end)) + suffix;
    if (keepPostfix) {
        out += postfix;
    }
}

// Same layout as fResizePath, but the base is cut by whole characters, so no multi-byte character
// is split. With a maximum of 8, "introduction", suffix "a" and postfix "2" leave room for 6
// characters and give "introda2". Since the room counts characters, a base of multi-byte
// characters can take more than eight bytes.
void vdtSplitFilesInfo::fResizeDOSPath(const bString& base, const bString& postfix,
                                       const bString& suffix, int max, bString& out) const {
    bool keepPostfix = true;
    const long room = roomForBase(postfix, suffix, max, keepPostfix);
    const std::string_view text = base.view();
    std::size_t end = 0;
    for (long count = 0; count < room && end < text.size(); ++count) {
        end += characterLength(text.substr(end));
    }
    out = bString(text.substr(0, end)) + suffix;
    if (keepPostfix) {
        out += postfix;
    }
}

void vdtSplitFilesInfo::fGenerateUniquePaths(const bFile& source, const bString& extension,
                                             const vdtFSToken&, int splitIndex, bool numbered,
                                             bString& outReg, bString& outDos) const {
    const bString name = sfNameWithExtension(source, extension);
    // The first file, index 0, gets no number and the second, index 1, gets "2". The test against
    // INT_MAX keeps the addition from overflowing.
    const bString postfix = numbered && splitIndex > 0 && splitIndex < INT_MAX
                                ? bString(std::to_string(splitIndex + 1))
                                : bString();
    fFindUniqueBasenames(name, name, postfix, outReg, outDos);
}

bString vdtSplitFilesInfo::sfNameWithExtension(const bFile& source, const bString& extension) {
    // Worked out on the path text as bcSetFileExtension does: a file value made for the new
    // name would read its status, and only the name counts here.
    if (source.fIsDirectory()) {
        // A directory keeps its name as it is, and the requested extension is not applied.
        return source.basename();
    }
    bString path = source.aPath();
    bcSetPathExtension(extension, path);
    bPathComponentList components;
    bcListComponents(bPathType::eNative, path, components, false);
    bString generated;
    bcGeneratePath(bPathType::eNative, components, generated);
    const std::size_t start = bcLastNameStart(generated.view());
    // A path without a last name gives an empty text, which fFindUniqueBasenames replaces with
    // "file".
    return start == RW_NPOS ? bString() : bString(generated.view().substr(start));
}

// A source that is already registered as an import gets the names it was given before, under the
// extension asked for, with no search for a free name. Any other source goes through the normal
// search, without a number.
void vdtSplitFilesInfo::fGenerateUniquePathsForImport(const bFile& source, const bString& extension,
                                                      const vdtFSToken& type, bString& outReg,
                                                      bString& outDos) const {
    if (!importNames_.fLookup(source)) {
        fGenerateUniquePaths(source, extension, type, 0, false, outReg, outDos);
        return;
    }
    const bString registered = importNames_.aValue();
    // The DOS name registered for that regular name.
    if (!fRegToDOSLookup(registered, outDos)) {
        outDos = bString();
    }
    outReg = sfWithoutExtension(registered);
    if (!extension.isNull()) {
        const std::string_view text = extension.view();
        const std::size_t dot = text.rfind('.');
        // Only the part after the last dot counts, so "html" and ".html" both add ".html".
        const bString last(dot == std::string_view::npos ? text : text.substr(dot + 1));
        outReg += "." + last;
        outDos += "." + last;
    }
}

// Replaces the last name of a path with a unique one and returns the path and the bare name in
// both forms. The folders stay the same in both paths. An empty path gives the names alone.
void vdtSplitFilesInfo::fGenerateValidPaths(const bString& path, bString& outRegPath,
                                            bString& outDosPath, bString& outRegName,
                                            bString& outDosName) const {
    bPathComponentList components;
    if (!path.isNull()) {
        bcListComponents(bPathType::eNative, path, components, false);
    }
    const std::size_t count = components.fEntries();
    const bool named =
        count > 0 && components.fComponentAt(count - 1).kind == bComponentType::eEntry;
    bString last;
    if (named) {
        components.fComponentAt(count - 1).fComponent(bPathType::eNative, last);
    }
    fFindUniqueBasenames(last, last, bString(), outRegName, outDosName);
    if (path.isNull()) {
        outRegPath = outRegName;
        outDosPath = outDosName;
        return;
    }
    // A path that ends in no name (a root, a parent step) gets the name as one more entry.
    if (named) {
        bPathComponent* removed = nullptr;
        components.fRemoveLast(removed);
        // The list hands the removed component over, so it is deleted here.
        delete removed;
    }
    // Copied after the old name is gone and before a new one is added, so both lists start from
    // the same folders.
    bPathComponentList dosComponents(components);
    components.fAppend(bPathType::eNative, bComponentType::eEntry, outRegName);
    dosComponents.fAppend(bPathType::eNative, bComponentType::eEntry, outDosName);
    bcGeneratePath(bPathType::eNative, components, outRegPath);
    bcGeneratePath(bPathType::eNative, dosComponents, outDosPath);
}

// Registers the names of a record. The first record of an import also starts the count for its
// source; later ones only raise that count, because the names are registered already.
void vdtSplitFilesInfo::fAdd(const vdtExternFile_Data& record) {
    const bString reg = record.RegFileInfo().basename();
    const bString dos = record.DOSFileInfo().basename();
    if (record.UsesImportOnly().aValue() != 0) {
        const bFile& source = record.OptFileInfo();
        if (importCounts_.fLookup(source)) {
            importCounts_.aValue() += 1;
            // The records that share an import follow each other into a new extension: the
            // first one back moves the shared registration under the name they now have.
            if (importNames_.fLookup(source) && importNames_.aValue().view() != reg.view()) {
                // The old pair has to go first: an insert changes nothing when its key is present,
                // so the DOS name would go on leading to the old regular name.
                fRegToDOSAndDOSToRegDelete(dos, importNames_.aValue());
                importNames_.aValue() = reg;
                fRegToDOSAndDOSToRegInsert(dos, reg);
            }
            return;
        }
        fImportedFileInsert(source, reg);
    }
    fRegToDOSAndDOSToRegInsert(dos, reg);
}

void vdtSplitFilesInfo::fRemove(const vdtExternFile_Data& record) {
    fUnregister(record, true);
}

// Takes back what fAdd registered for the record. While other records share the import, only the
// count falls and the names stay. The names are read from the record, so this must run before the
// record is changed. With `dropAttributes` off, the attribute tables stay for a caller that
// registers the file again.
void vdtSplitFilesInfo::fUnregister(const vdtExternFile_Data& record, bool dropAttributes) {
    const bString reg = record.RegFileInfo().basename();
    const bString dos = record.DOSFileInfo().basename();
    const bFile& source = record.OptFileInfo();
    const bool counted = record.UsesImportOnly().aValue() != 0 && importCounts_.fLookup(source);
    if (counted && importCounts_.aValue().aValue() != 1) {
        importCounts_.aValue() -= 1;
        return;
    }
    fRegToDOSAndDOSToRegDelete(dos, reg);
    if (dropAttributes) {
        fVolatileAttributesDelete(dos);
        fAttributesDelete(dos);
    }
    if (counted) {
        // The shared registration may still stand under the name the records had before
        // their extension changed.
        if (importNames_.fLookup(source)) {
            fRegToDOSAndDOSToRegDelete(dos, importNames_.aValue());
        }
        // Name and count of an import are inserted and deleted together; the other methods look
        // one up and expect the other.
        importNames_.fDelete(source);
        importCounts_.fDelete(source);
    }
}

// Gives a record that is currently unregistered a free regular name after its extension changed.
// If the record itself were still registered, its own name would count as taken.
void vdtSplitFilesInfo::fSettleRegularName(vdtExternFile_Data& record) const {
    bString reg = record.RegFileInfo().basename();
    const bString extension = record.RegFileInfo().extension();
    if (record.UsesImportOnly().aValue() != 0 && importCounts_.fLookup(record.OptFileInfo()) &&
        importNames_.fLookup(record.OptFileInfo())) {
        // Other records still share the import: this one takes their name, under its own
        // extension, and is no rival of theirs.
        const bString shared = importNames_.aValue();
        // If the others hold "logo.gif" and this record now has the extension "png", it becomes
        // "logo.png". fAdd then moves the shared registration to that name, and the next record to
        // change finds the name equal to the shared one.
        reg = sfWithoutExtension(shared);
        if (!extension.isNull()) {
            reg += "." + extension;
        }
        // Being equal to the shared name is no conflict. A different name held by another file is
        // one, and the search below then looks for a free variant.
        if (reg.view() == shared.view() || !fRegToDOSLookup(reg)) {
            fRenameRegular(record, reg);
            return;
        }
    } else if (!fRegToDOSLookup(reg)) {
        return;
    }
    // The regular name alone is sought again: the record's DOS name is its own still.
    bString unique;
    bString unusedDos;
    fFindUniqueBasenames(reg, reg, bString(), unique, unusedDos);
    fRenameRegular(record, unique);
}

void vdtSplitFilesInfo::fRenameRegular(vdtExternFile_Data& record, const bString& name) {
    const bString current = record.RegFileInfo().basename();
    if (current.view() == name.view()) {
        return;
    }
    // Both texts of the file keep their folders; only the last name changes, as a new
    // extension changes it.
    bFile& file = record.RegFileInfo();
    // The first list is for the absolute path and the second for the path as the file states it;
    // bFile is built again from both, with its type kept.
    bPathComponentList lists[2];
    const bString texts[2] = {file.aAbsPath(), file.aPath()};
    for (int at = 0; at < 2; ++at) {
        const std::size_t start = bcLastNameStart(texts[at].view());
        const bString renamed =
            start == RW_NPOS ? name : bString(texts[at].view().substr(0, start)) + name;
        bcListComponents(bPathType::eNative, renamed, lists[at], false);
    }
    file = bFile(lists[0], lists[1], bString(file.aType()));
}

// Moves a record to a new path under new unique names. A record that used a shared import leaves
// it and stands alone from then on, while the remaining records keep the old names and a count
// lower by one.
void vdtSplitFilesInfo::fReplaceRegAndDOSPath(const bString& newPath, const bFile& base,
                                              vdtExternFile_Data& record) {
    const bString reg = record.RegFileInfo().basename();
    const bString dos = record.DOSFileInfo().basename();
    const bFile source = record.OptFileInfo();
    const bool counted = record.UsesImportOnly().aValue() != 0 && importCounts_.fLookup(source);
    // Other records still write the shared import under the old names.
    const bool shared = counted && importCounts_.aValue().aValue() != 1;
    if (shared) {
        importCounts_.aValue() -= 1;
    } else {
        // The old names are freed before new ones are sought, so the record can keep its own name
        // when only the folder changes. Otherwise it would clash with itself and gain a suffix.
        fRegToDOSAndDOSToRegDelete(dos, reg);
        if (counted) {
            importNames_.fDelete(source);
            importCounts_.fDelete(source);
        }
    }
    if (counted) {
        // From here the record counts as an ordinary file, so a later fRemove does not touch the
        // count of the import.
        record.UsesImportOnly().aValue() = 0;
        record.OptFileInfo() = bFile();
    }

    bString regPath;
    bString dosPath;
    bString regName;
    bString dosName;
    fGenerateValidPaths(newPath, regPath, dosPath, regName, dosName);
    fRegToDOSAndDOSToRegInsert(dosName, regName);
    record.RegFileInfo() = bFile(base, bPathType::eNative, regPath, record.RegFileInfo().aType());
    record.DOSFileInfo() = bFile(base, bPathType::eNative, dosPath, record.DOSFileInfo().aType());
    // When the old DOS name is still in use by other records, they keep their attributes and this
    // record gets a copy.
    fMoveAttributes(dos, dosName, shared);
}

// Changes the extension in the order unregister, change, settle, register. Each step relies on the
// one before: the old names are read from the unchanged record, and the new name is sought while
// the record holds none.
void vdtSplitFilesInfo::fReplaceRegAndDOSExtension(const bString& extension,
                                                   vdtExternFile_Data& record) {
    const bString dos = record.DOSFileInfo().basename();
    // The regular name is registered with its extension: it is registered again under the new
    // one, which another file may hold already.
    fUnregister(record, false);
    bcSetFileExtension(extension, record.RegFileInfo());
    // The DOS file gets at most three bytes of the extension, as in dosParts.
    bcSetFileExtension(bString(extension.view().substr(0, dosExtensionLength)),
                       record.DOSFileInfo());
    fSettleRegularName(record);
    fAdd(record);
    // Attributes are keyed without the extension, so this does nothing unless the DOS name differs
    // in more than that.
    fMoveAttributes(dos, record.DOSFileInfo().basename(), false);
}

void vdtSplitFilesInfo::fResetVolatileAttributes(const vdtFile& document) {
    for (const vdtFSToken::Tokens category : {vdtFSToken::eNewFiles, vdtFSToken::eAnchoredFrames}) {
        const vdtExternFiles_Entry* table = document.ExternFiles().fEntry(vdtFSToken(category));
        for (int row = 0; table != nullptr && row < table->aRows(); ++row) {
            const vdtExternFile_Data* record = table->fRecordAt(row);
            if (record == nullptr) {
                continue;
            }
            if (bHashbStringbString* values =
                    fVolatileAttributesLookup(record->DOSFileInfo().basename())) {
                // Empties the values but leaves the table registered under the file's name, so a
                // later fSetVolatileAttribute fills the same table.
                values->clearAndDestroy();
            }
        }
    }
}

// Brings the persistent and the volatile attributes of one DOS name under another, by moving or
// copying them. A table already under the target name is replaced, but only when the source name
// has one to bring.
void vdtSplitFilesInfo::fMoveAttributes(const bString& fromDos, const bString& toDos, bool copy) {
    const bString from = sfWithoutExtension(fromDos);
    const bString to = sfWithoutExtension(toDos);
    if (from.view() == to.view()) {
        return;
    }
    for (bHashbStringbHbSbS* tables : {&Attributes(), &volatile_}) {
        bString* key = nullptr;
        bHashbStringbString* values = nullptr;
        if (copy) {
            // The lookup puts the table collection on the entry that aValue() copies below.
            if (!tables->fLookup(from)) {
                continue;
            }
            values = new bHashbStringbString(tables->aValue());
            key = new bString(to);
        } else if (!tables->fRemove(from, key, values)) {
            continue;
        }
        *key = to;
        // The target key must be free, or the insert would be refused.
        tables->fDelete(to);
        // On success the collection owns key and values; on failure they still belong to this
        // method, which deletes them.
        if (!tables->fInsertReference(key, values)) {
            delete key;
            delete values;
        }
    }
}

// Turns a file, given by its regular or DOS name, into its registered DOS name with the file's own
// extension added. The maps hold DOS names without extension, which is why it is added back. For
// an unregistered file the result is false and `out` is unchanged.
bool vdtSplitFilesInfo::fGetDOSPath(const bFile& file, bool isDos, bString& out) const {
    const bString name = file.basename();
    const bString extension = file.extension();
    bString key;
    if (isDos) {
        bString reg;
        if (!fDOSToRegLookupIgnoreCase(name, key, reg)) {
            return false;
        }
    } else if (!fRegToDOSLookup(name, key)) {
        return false;
    }
    out = extension.isNull() ? key : key + "." + extension;
    return true;
}

// An empty value removes the attribute, so no attribute is ever set to an empty text by this
// method. The result is false only when the file is not registered; removing an attribute that was
// not there also returns true.
bool vdtSplitFilesInfo::fSetVolatileAttribute(const bFile& file, bool isDos, const bString& name,
                                              const bString& value) {
    bString dosPath;
    if (!fGetDOSPath(file, isDos, dosPath)) {
        return false;
    }
    const bString key = sfWithoutExtension(dosPath);
    bHashbStringbString* table = fVolatileAttributesLookup(key);
    if (table == nullptr) {
        if (!value.isNull()) {
            auto* created = new bHashbStringbString;
            created->fInsert(name, value);
            // The collection takes over both new objects. The key is known to be absent, because
            // the lookup above found no table.
            fVolatileAttributesInsertReference(new bString(key), created);
        }
        return true;
    }
    if (value.isNull()) {
        table->fDelete(name);
    } else if (table->fLookup(name)) {
        table->aValue() = value;
    } else {
        table->fInsert(name, value);
    }
    return true;
}

// Looks in three places in order: the file's persistent attributes, its volatile ones, then the
// defaults shared by all files. `own` is true only for a value from the first, and a file that is
// not registered does not get the defaults either.
bool vdtSplitFilesInfo::fGetAttribute(const bFile& file, bool isDos, const bString& name,
                                      bString& value, bool& own) const {
    bString dosPath;
    if (!fGetDOSPath(file, isDos, dosPath)) {
        return false;
    }
    if (fGetVolatileOrPersistantAttribute(sfWithoutExtension(dosPath), name, value, own)) {
        return true;
    }
    // The default table is an optional member: a record without it has no defaults.
    if (defaultAttributes_ != nullptr && defaultAttributes_->fLookup(name)) {
        value = defaultAttributes_->aValue();
        own = false;
        return true;
    }
    return false;
}

bool vdtSplitFilesInfo::fGetVolatileOrPersistantAttribute(const bString& key, const bString& name,
                                                          bString& value, bool& own) const {
    // The order of this list decides: a persistent value hides a volatile one of the same name.
    const struct {
        const bHashbStringbHbSbS* tables;
        bool own;
    } sources[] = {{attributes_, true}, {&volatile_, false}};
    for (const auto& source : sources) {
        if (source.tables != nullptr && source.tables->fLookup(key) &&
            source.tables->aValue().fLookup(name)) {
            value = source.tables->aValue().aValue();
            own = source.own;
            return true;
        }
    }
    return false;
}

// Compares the whole name with its extension, byte for byte, so "A.html" and "a.html" are two
// different names.
bool vdtSplitFilesInfo::fRegToDOSLookup(const bString& reg) const {
    return regToDos_.fContains(reg);
}

bool vdtSplitFilesInfo::fRegToDOSLookup(const bString& reg, bString& dos) const {
    const std::string* found = regToDos_.fFind(reg);
    if (found == nullptr) {
        return false;
    }
    dos = bString(*found);
    return true;
}

// Extension and case do not count: "REPORT.HTM" is found when "report" is registered.
bool vdtSplitFilesInfo::fDOSToRegLookupIgnoreCase(const bString& dos) const {
    return dosToReg_.fContains(lowered(sfWithoutExtension(dos)));
}

bool vdtSplitFilesInfo::fDOSToRegLookupIgnoreCase(const bString& dos, bString& key,
                                                  bString& reg) const {
    // The key found is equal to the probe byte for byte.
    bString probe = lowered(sfWithoutExtension(dos));
    const std::string* found = dosToReg_.fFind(probe);
    if (found == nullptr) {
        return false;
    }
    key = std::move(probe);
    reg = bString(*found);
    return true;
}

// Stores the DOS name without extension but in the case it has. Lookups search in lower case, so a
// DOS name with capitals would not be found; names from fFindUniqueBasenames are lowered already.
void vdtSplitFilesInfo::fRegToDOSAndDOSToRegInsert(const bString& dos, const bString& reg) {
    const bString dosKey = sfWithoutExtension(dos);
    regToDos_.fInsert(reg, dosKey);
    dosToReg_.fInsert(dosKey, reg);
}

// Each map is cleared by its own key without checking that the two belong together, so a caller
// must pass a matching pair or another file loses its entry.
void vdtSplitFilesInfo::fRegToDOSAndDOSToRegDelete(const bString& dos, const bString& reg) {
    regToDos_.fDelete(reg);
    dosToReg_.fDelete(sfWithoutExtension(dos));
}

void vdtSplitFilesInfo::fImportedFileInsert(const bFile& source, const bString& reg) {
    importNames_.fInsert(source, reg);
    // The count starts at 1 for the record being added.
    importCounts_.fInsert(source, bInt(1));
}

namespace {

bHashbStringbString* lookupTable(bHashbStringbHbSbS& tables, const bString& key) {
    // The pointer leads into the collection, which still owns the table, so it must not be deleted
    // or used once the entry is gone.
    return tables.fLookup(R::sfWithoutExtension(key)) ? &tables.aValue() : nullptr;
}

bool removeTable(bHashbStringbHbSbS& tables, const bString& key, bString*& keyOut,
                 bHashbStringbString*& tableOut) {
    return tables.fRemove(R::sfWithoutExtension(key), keyOut, tableOut);
}

bool insertTable(bHashbStringbHbSbS& tables, bString* key, bHashbStringbString* table) {
    // A null key is refused before it is read. Otherwise the key's text is cut to the form without
    // extension even if the insert then fails, and a caller that gets false still owns both
    // objects.
    if (key == nullptr) {
        return false;
    }
    *key = R::sfWithoutExtension(*key);
    return tables.fInsertReference(key, table);
}

}  // namespace

bHashbStringbString* vdtSplitFilesInfo::fAttributesLookup(const bString& key) {
    return lookupTable(Attributes(), key);
}

bool vdtSplitFilesInfo::fAttributesDelete(const bString& key) {
    return Attributes().fDelete(sfWithoutExtension(key));
}

bool vdtSplitFilesInfo::fAttributesRemove(const bString& key, bString*& keyOut,
                                          bHashbStringbString*& tableOut) {
    return removeTable(Attributes(), key, keyOut, tableOut);
}

bool vdtSplitFilesInfo::fAttributesInsertReference(bString* key, bHashbStringbString* table) {
    return insertTable(Attributes(), key, table);
}

bHashbStringbString* vdtSplitFilesInfo::fVolatileAttributesLookup(const bString& key) {
    return lookupTable(volatile_, key);
}

bool vdtSplitFilesInfo::fVolatileAttributesDelete(const bString& key) {
    return volatile_.fDelete(sfWithoutExtension(key));
}

bool vdtSplitFilesInfo::fVolatileAttributesRemove(const bString& key, bString*& keyOut,
                                                  bHashbStringbString*& tableOut) {
    return removeTable(volatile_, key, keyOut, tableOut);
}

bool vdtSplitFilesInfo::fVolatileAttributesInsertReference(bString* key,
                                                           bHashbStringbString* table) {
    return insertTable(volatile_, key, table);
}
