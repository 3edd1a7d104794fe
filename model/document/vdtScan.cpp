/*
 * Builds, looks up and resets the record of a document scan. The member tables tie each pointer to
 * a token and fEntry leads from a token back to the pointer, so tables, switches and the two kind
 * arrays have to name the same members. fReset asks fMembersInPlace before fMembersEmpty, because
 * the second follows pointers that only the first has checked. If either says no, the whole record
 * is destroyed and rebuilt, and pointers or references taken from it earlier no longer hold.
 */
#include "document/vdtScan.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtScan_Styles, vdtClassId::vdtScan_Styles)
RW_DEFINE_PERSISTENT(vdtScan_Files, vdtClassId::vdtScan_Files)
RW_DEFINE_PERSISTENT(vdtScan, vdtClassId::vdtScan)

const vdtpMemberTable<vdtScan_Styles>& vdtScan_Styles::sfMembers() {
    static const vdtpMemberTable<vdtScan_Styles> table{{
        vdtpMemberOf<&vdtScan_Styles::paragraphs_>(vdtFSToken::eParagraphs, eMemberCounts),
        vdtpMemberOf<&vdtScan_Styles::characters_>(vdtFSToken::eCharacters, eMemberCounts),
        vdtpMemberOf<&vdtScan_Styles::markers_>(vdtFSToken::eMarkers, eMemberCounts),
        vdtpMemberOf<&vdtScan_Styles::tables_>(vdtFSToken::eTables, eMemberCounts),
        vdtpMemberOf<&vdtScan_Styles::fonts_>(vdtFSToken::eFonts, eMemberCounts),
    }};
    return table;
}

vdtScan_Styles_Set* vdtScan_Styles::fEntry(const vdtFSToken& category) {
    // The const overload does the lookup; the cast only takes back the const added here, as this
    // object is not const itself.
    return const_cast<vdtScan_Styles_Set*>(std::as_const(*this).fEntry(category));
}

const vdtScan_Styles_Set* vdtScan_Styles::fEntry(const vdtFSToken& category) const {
    // A known category gives null as well while its member is missing, and fMembersInPlace relies
    // on that.
    switch (category.aToken()) {
        case vdtFSToken::eParagraphs:
            return paragraphs_;
        case vdtFSToken::eCharacters:
            return characters_;
        case vdtFSToken::eMarkers:
            return markers_;
        case vdtFSToken::eTables:
            return tables_;
        case vdtFSToken::eFonts:
            return fonts_;
        default:
            return nullptr;
    }
}

const vdtpMemberTable<vdtScan_Files>& vdtScan_Files::sfMembers() {
    static const vdtpMemberTable<vdtScan_Files> table{{
        vdtpMemberOf<&vdtScan_Files::newFiles_>(vdtFSToken::eNewFiles, eMemberCounts),
        vdtpMemberOf<&vdtScan_Files::tables_>(vdtFSToken::eTables, eMemberCounts),
        vdtpMemberOf<&vdtScan_Files::anchoredFrames_>(vdtFSToken::eAnchoredFrames, eMemberCounts),
    }};
    return table;
}

vdtList_NameTypeList* vdtScan_Files::fEntry(const vdtFSToken& kind) {
    return const_cast<vdtList_NameTypeList*>(std::as_const(*this).fEntry(kind));
}

const vdtList_NameTypeList* vdtScan_Files::fEntry(const vdtFSToken& kind) const {
    switch (kind.aToken()) {
        case vdtFSToken::eNewFiles:
            return newFiles_;
        // The same token names a set in vdtScan_Styles, so what it stands for depends on the
        // object that is asked.
        case vdtFSToken::eTables:
            return tables_;
        case vdtFSToken::eAnchoredFrames:
            return anchoredFrames_;
        default:
            return nullptr;
    }
}

const vdtpMemberTable<vdtScan>& vdtScan::sfMembers() {
    // Styles and Files hold members of their own, so their rows carry a step that constructs those
    // too; the other three are plain containers.
    static const vdtpMemberTable<vdtScan> table{{
        vdtpMemberOf<&vdtScan::styles_>(
            vdtFSToken::eStyles, eMemberCounts,
            [](vdtScan& o, const vdtpLevel&) { o.Styles().fConstruct(); }),
        vdtpMemberOf<&vdtScan::files_>(
            vdtFSToken::eFiles, eMemberCounts,
            [](vdtScan& o, const vdtpLevel&) { o.Files().fConstruct(); }),
        vdtpMemberOf<&vdtScan::conditions_>(vdtFSToken::eConditions, eMemberCounts),
        vdtpMemberOf<&vdtScan::paraCounts_>(vdtFSToken::eParaCounts, eMemberCounts),
        vdtpMemberOf<&vdtScan::xRefFormats_>(vdtFSToken::eXRefFormats, eMemberCounts),
    }};
    return table;
}

namespace {

// The size of this array is also the number of entries fMembersInPlace expects in Styles. A
// category added to the class but not here would make each reset rebuild the record.
constexpr vdtFSToken::Tokens kStyleKinds[] = {vdtFSToken::eParagraphs, vdtFSToken::eCharacters,
                                              vdtFSToken::eMarkers, vdtFSToken::eTables,
                                              vdtFSToken::eFonts};
// Styles, Files, Conditions, ParaCounts and XRefFormats.
constexpr std::size_t kScanMembers = 5;
// Serves Files in the same way: three kinds to visit, and three entries expected.
constexpr vdtFSToken::Tokens kFileKinds[] = {vdtFSToken::eNewFiles, vdtFSToken::eTables,
                                             vdtFSToken::eAnchoredFrames};

}  // namespace

void vdtScan::fReset() {
    // A record that is complete and empty already (as a reset has just left it) is left as it
    // is: built again it would take memory for each of its containers, and a document is reset
    // both after a scan and before the next. One that holds anything is built afresh, so that
    // no container keeps the memory a larger document made it take.
    if (fMembersInPlace() && fMembersEmpty()) {
        return;
    }
    // The old members have to go before fConstruct sets up new ones.
    clearAndDestroy();
    fConstruct();
}

bool vdtScan::fMembersEmpty() const {
    // Precondition: fMembersInPlace holds, since neither the members nor the results of fEntry are
    // tested for null here. One entry in any of the eleven containers makes the result false.
    return std::all_of(
               std::begin(kStyleKinds), std::end(kStyleKinds),
               [this](auto kind) { return styles_->fEntry(vdtFSToken(kind))->entries() == 0; }) &&
           std::all_of(
               std::begin(kFileKinds), std::end(kFileKinds),
               [this](auto kind) { return files_->fEntry(vdtFSToken(kind))->entries() == 0; }) &&
           conditions_->entries() == 0 && paraCounts_->entries() == 0 &&
           xRefFormats_->entries() == 0;
}

bool vdtScan::fMembersInPlace() const {
    // The null tests stand before the calls through styles_ and files_, and the short circuit
    // keeps those calls from running on a null pointer.
    if (entries() != kScanMembers || styles_ == nullptr || files_ == nullptr ||
        conditions_ == nullptr || paraCounts_ == nullptr || xRefFormats_ == nullptr ||
        styles_->entries() != std::size(kStyleKinds) ||
        files_->entries() != std::size(kFileKinds)) {
        return false;
    }
    // In a const method the pointers still lead to non-const objects; these references make the
    // calls below pick the const fEntry.
    const vdtScan_Styles& styles = *styles_;
    const vdtScan_Files& files = *files_;
    // The counts alone do not tell which members are present. Together with a non-null result for
    // each kind they show that the expected ones are there and nothing else.
    return std::all_of(
               std::begin(kStyleKinds), std::end(kStyleKinds),
               [&styles](auto kind) { return styles.fEntry(vdtFSToken(kind)) != nullptr; }) &&
           std::all_of(std::begin(kFileKinds), std::end(kFileKinds),
                       [&files](auto kind) { return files.fEntry(vdtFSToken(kind)) != nullptr; });
}
