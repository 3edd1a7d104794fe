/*
 * Builds a generated-file record from its member table, deleting retired entries between the
 * members, and compares a stored record with a fresh scan. UsesImportOnly links the two: it seeds
 * CanUseImportOnly in a build and is what the scan is held against.
 */
#include "vdtExternFile_Data.h"

#include "vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtExternFile_Data, vdtClassId::vdtExternFile_Data)

namespace {

using D = vdtExternFile_Data;

// Drops an entry the format no longer has.
template <vdtFSToken::Tokens Token>
void dropRetired(D& record, const vdtpLevel&) {
    // The key serves only the look-up, so a local one is enough.
    const vdtFSToken retired(Token);
    record.removeAndDestroy(&retired);
}

}  // namespace

const vdtpMemberTable<vdtExternFile_Data>& vdtExternFile_Data::sfMembers() {
    static const vdtpMemberTable<D> table{{
        vdtpMemberOf<&D::useDOSFileInfo_>(vdtFSToken::eUseDOSFileInfo, eMemberCounts),
        vdtpMemberOf<&D::regFileInfo_>(vdtFSToken::eRegFileInfo, eMemberCounts),
        vdtpMemberOf<&D::dosFileInfo_>(vdtFSToken::eDOSFileInfo, eMemberCounts),
        vdtpStepOf<D>(&dropRetired<vdtFSToken::eUsesType>),
        vdtpMemberOf<&D::types_>(vdtFSToken::eTypes, eMemberOptional),
        vdtpMemberOf<&D::mapTo_>(vdtFSToken::eMapTo, eMemberCounts),
        vdtpStepOf<D>(&dropRetired<vdtFSToken::eGenerate>),
        vdtpMemberOf<&D::imageMap_>(vdtFSToken::eImageMap, eMemberOptional),
        vdtpStepOf<D>(&dropRetired<vdtFSToken::eIndex>),
        vdtpMemberOf<&D::usesImportOnly_>(vdtFSToken::eUsesImportOnly, eMemberOptional),
        vdtpMemberOf<&D::canUseImportOnly_>(vdtFSToken::eCanUseImportOnly, eMemberOptional,
                                            [](D& o, const vdtpLevel&) {
                                                // Runs only when the entry was missing. The
                                                // UsesImportOnly row must stay above this one, so
                                                // that its pointer is already bound; a stored 1
                                                // there gives 1 here.
                                                o.CanUseImportOnly().aValue() =
                                                    o.UsesImportOnly().aValue();
                                            }),
        vdtpMemberOf<&D::optFileInfo_>(vdtFSToken::eOptFileInfo, eMemberOptional),
        vdtpMemberOf<&D::optFacet_>(vdtFSToken::eOptFacet, eMemberOptional),
    }};
    return table;
}

// True when the scan and the record disagree. No call-outs, one imported file and a null MapTo
// with UsesImportOnly 0 give true; two imported files with 0 give false.
bool vdtExternFile_Data::fNeedsReplacement(const vdtNameTypeList& scanned) const {
    const bool qualifies = scanned.HasCallOuts().aValue() == 0 &&
                           scanned.ImportedFiles().fEntries() == 1 && MapTo().isNull();
    const bool byReference = UsesImportOnly().aValue() != 0;
    return qualifies != byReference;
}
