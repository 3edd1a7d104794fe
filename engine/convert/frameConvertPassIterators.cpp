// The iterators over what only the conversion knows (LINKDATA, SGML_ATTRITER, STYLEITER,
// SOURCESTYLEITER) and the renaming of the output file being written (SET_FILENAME).
//
// An iterator sets the values of one item, which the processor reads back through the value
// operations, and has the processor expand the text once per item into its current output. The
// processor has entered its recursion guard for the text's name; an item's expansion reports its
// messages in `error`, the first one kept, and every item is expanded all the same.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertMessages.h"
#include "convert/frameConvertPass.h"
#include "document/vdtExternFile_Data.h"
#include "files/bcFileNames.h"
#include "files/bcFileRelative.h"
#include "naming/vdtSplitFilesInfo.h"
#include "naming/vdtpInsideFolder.h"
#include "passes/framePassInfo.h"
#include "project/vdtFileSet.h"
#include "scaninfo/frameScanInfo.h"
#include "vdtMacroProcessor.h"

namespace {

using Id = vdtMacroInfo::MacroID;

// The names of a catalog in the container's order.
std::vector<bString> namesOf(bHashbStringbHbSbS& catalog) {
    std::vector<bString> names;
    bHashbStringbHbSbSIter walk(catalog);
    while (const auto* name = static_cast<const bString*>(walk())) {
        names.push_back(*name);
    }
    return names;
}

// An entry of a table of the pass, put back as it stood when this goes: its value again, or no
// entry when it had none. An iteration's values so leave the table as they found it, whatever
// its expansions did, and a nested iteration gives the outer one its values back.
template <class Table, class Value>
class RestoredEntry {
  public:
    RestoredEntry(Table& table, const char* name)
        : table_(table), name_(name), present_(table.fLookup(name_)) {
        if (present_) {
            value_ = table.aValue();
        }
    }
    RestoredEntry(const RestoredEntry&) = delete;
    RestoredEntry& operator=(const RestoredEntry&) = delete;
    ~RestoredEntry() {
        if (!present_) {
            table_.fDelete(name_);
        } else if (table_.fLookup(name_)) {
            table_.aValue() = value_;
        } else {
            table_.fInsert(name_, value_);
        }
    }

  private:
    Table& table_;
    const bString name_;
    const bool present_;
    Value value_;
};

using RestoredValue = RestoredEntry<bHashbStringbString, bString>;
using RestoredFile = RestoredEntry<bHashbStringbFile, bFile>;

}  // namespace

void frameConvertPass::fMPDSystemIter(vdtMacroInfo::MacroID id, const bString& text, bString& error,
                                      vdtMacroProcessor& processor) {
    using Iterator = void (frameConvertPass::*)(const bString&, bString&, vdtMacroProcessor&);
    static constexpr std::pair<int, Iterator> iterators[] = {
        {Id::eLinkData, &frameConvertPass::fIterateMarkerLinks},
        {Id::eSgml_AttrIter, &frameConvertPass::fIterateElementAttributes},
        {Id::eStyleIter, &frameConvertPass::fIterateFormats},
        {Id::eSourceStyleIter, &frameConvertPass::fIterateFormats},
    };
    for (const auto& [iteratorId, iterate] : iterators) {
        if (iteratorId == id) {
            (this->*iterate)(text, error, processor);
            return;
        }
    }
}

void frameConvertPass::fIterateMarkerLinks(const bString& text, bString& error,
                                           vdtMacroProcessor& processor) {
    const RestoredValue context(mSystemValues, "LINKCONTEXT");
    const RestoredValue tag(mSystemValues, "LINKTAG");
    const RestoredFile file(mFileMacros, "LINKFILE");
    // Only the values the document started with are set: a template reads the others as absent.
    mLinks.fForEachMarkerLink([&](const frameMarker& item) {
        fSetSystemValue("LINKCONTEXT", item.aText(), true);
        fSetFileMacro("LINKFILE", item.aFile());
        fSetSystemValue("LINKTAG", item.aTarget(), true);
        mLinkValuesSet = true;
        processor.fSubProcessMacros(text, error);
    });
}

void frameConvertPass::fIterateElementAttributes(const bString& text, bString& error,
                                                 vdtMacroProcessor& processor) {
    if (mElementTags.isEmpty() || !mElementAttributes.fLast()) {
        return;
    }
    bHashbStringbString merged;
    if (mScanInfo != nullptr && mScanInfo->ElementDefs().fLookup(mInnermostElementTag)) {
        merged = mScanInfo->ElementDefs().aValue();
    }
    // The element's own values win over its definition's defaults. The merged table is the
    // iteration's own: no expansion reaches it.
    merged += mElementAttributes.aKey();

    const char* const names[] = {"SGML_ATTRITERTOTAL", "SGML_ATTRITERNUMBER", "SGML_ATTRITERNAME",
                                 "SGML_ATTRITERVALUE"};
    const RestoredValue total(mSystemValues, names[0]);
    const RestoredValue number(mSystemValues, names[1]);
    const RestoredValue name(mSystemValues, names[2]);
    const RestoredValue value(mSystemValues, names[3]);
    for (const char* each : names) {
        fSetSystemValue(each, bString(), false);
    }
    fSetSystemValue(names[0], sfDecimal(static_cast<long long>(merged.entries())), false);
    long long position = 0;
    bHashbStringbStringIter walk(merged);
    while (const auto* attribute = static_cast<const bString*>(walk())) {
        fSetSystemValue(names[1], sfDecimal(++position), false);
        fSetSystemValue(names[2], *attribute, false);
        fSetSystemValue(names[3], *static_cast<const bString*>(walk.value()), false);
        processor.fSubProcessMacros(text, error);
    }
}

void frameConvertPass::fIterateFormats(const bString& text, bString& error,
                                       vdtMacroProcessor& processor) {
    using Catalog = bHashbStringbHbSbS& (*)(vdtFileSet&);
    static constexpr std::pair<const char*, Catalog> kinds[] = {
        {"paragraph", &framePassInfo::fGetPgfCatalog},
        {"character", &framePassInfo::fGetFontCatalog},
    };
    std::set<std::string> visited;
    long long number = 0;
    for (const auto& [type, catalogOf] : kinds) {
        mIterStyleType = type;
        for (const bString& format : namesOf(catalogOf(mProject))) {
            if (!visited.insert(format.str()).second) {
                continue;
            }
            // Found again for each item: the property table is borrowed from the catalog, and
            // nothing the pass holds may point into an entry after the catalog replaced it.
            bHashbStringbHbSbS& catalog = catalogOf(mProject);
            if (!catalog.fLookup(format)) {
                continue;
            }
            mIterStyleName = format;
            mIterStyleProps = &catalog.aValue();
            mIterStyleNumber = sfDecimal(++number);
            processor.fSubProcessMacros(text, error);
            mIterStyleName = bString();
            mIterStyleProps = nullptr;
        }
    }
}

vdtExternFile_Data* frameConvertPass::fOutputRecordInUse(bool& inFrame) {
    inFrame = mInFrameText && mScanInfo != nullptr && mScanInfo->FrameUniques().fLookup(mFrameID);
    vdtExternFile_Data* record = nullptr;
    const bool found = inFrame ? mProject.fGetAnchoredFrameDataFromObjectID(
                                     mIndex, mScanInfo->FrameUniques().aValue(), record)
                               : mProject.fGetNewFileData(mIndex, mNewFileIndex, record);
    return found ? record : nullptr;
}

void frameConvertPass::fMPDSetFilename(const bString& name) {
    bool inFrame = false;
    vdtExternFile_Data* record = fOutputRecordInUse(inFrame);
    // An empty name names no file: the output keeps the one it has.
    if (record == nullptr || name.isNull()) {
        return;
    }
    const bFile inUse = mFolders.fRecordFile(record->aOutputFile());
    const bFile& output = sfFolder(mFolders, kOutputFolder);
    const bFile& folder = inFrame ? sfFolder(mFolders, kGraphicsFolder) : output;
    // The output keeps its type whatever the name holds: a name with dots keeps them, and the
    // extension is the one the file has now.
    bFile wanted(folder, bPathType::eNative, name + ".html", bString());
    bcSetFileExtension(inUse.extension(), wanted);
    // The name often comes from document text (a heading): it may place the file in a folder
    // below its own, never outside it. A refused name leaves the file as it was named; the
    // pre-conversion, which meets it first, leaves the message to the conversion.
    if (!vdtpLiesInside(wanted, folder)) {
        if (!mPreConvert) {
            bApp& app = bAppInfo();
            app.fLogMsg(app.fGenMessage(kMsgConvertNameRefused, name), 2);
        }
        return;
    }
    if (wanted == inUse) {
        return;
    }
    // The old file goes only from the project's own folders, and a link goes, never what it
    // points to: the name in use may have come from a template that wrote elsewhere.
    record->fRemoveOutputFile(mFolders);
    // Images, like every generated file's name, are kept relative to the output folder.
    bFile relative;
    bcMakeRelative(output, wanted, relative);
    mProject.SplitFilesInfo().fReplaceRegAndDOSPath(relative.aPath(), output, *record);
    const bFile& renamed = sfRecordFile(*record);
    if (inFrame) {
        fSetFileMacro("FILE", renamed);
    } else {
        fUpdateCurrentFileMacro(renamed);
    }
}
