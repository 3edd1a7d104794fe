// vdtExternFiles: a document's generated-file tables, listed in Selection:
//   row  token  display name
//   0    16     "New Files"         one record per output page, named "0", "1", ... by position
//   1    18     "Anchored Frames"   one record per frame or graphic written as an image
// Older projects also had a Tables category (17) and a Templates category (19); every build
// drops them.
#pragma once

#include "vdtExternFiles_Entry.h"
#include "vdtSelection_FSToken.h"

class vdtSplitFilesInfo;

class vdtExternFiles : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtExternFiles, vdtpObject)

  public:
    vdtExternFiles() = default;

    VDT_MEMBER_ACCESSOR(vdtSelection_FSToken, Selection, selection_)
    VDT_MEMBER_ACCESSOR(vdtExternFiles_Entry, NewFiles, newFiles_)
    VDT_MEMBER_ACCESSOR(vdtExternFiles_Entry, AnchoredFrames, anchoredFrames_)

    // The table of token 16 or 18; null for any other.
    vdtExternFiles_Entry* fEntry(const vdtFSToken& category);
    const vdtExternFiles_Entry* fEntry(const vdtFSToken& category) const;
    // The table whose token stands in Selection row i; null for a row outside Selection.
    vdtExternFiles_Entry* fSelect(int i);
    const vdtExternFiles_Entry* fSelect(int i) const;

    // Registers, or unregisters, every record of both tables with the project's registry.
    void fAddAllToSplitFilesHashes(vdtSplitFilesInfo& registry) const;
    void fRemoveAllFromSplitFilesHashes(vdtSplitFilesInfo& registry) const;

  private:
    static void sfDropTablesRow(vdtExternFiles& files, const vdtpLevel& level);
    static void sfDropTablesEntry(vdtExternFiles& files, const vdtpLevel& level);
    static void sfDropTemplates(vdtExternFiles& files, const vdtpLevel& level);
    // Calls `visit` with every record of both tables, in Selection and row order.
    template <class Visit>
    void fEachRecord(Visit visit) const;

    vdtSelection_FSToken* selection_ = nullptr;
    vdtExternFiles_Entry* newFiles_ = nullptr;
    vdtExternFiles_Entry* anchoredFrames_ = nullptr;
};
