// Synchronises a scan record that arbitrary bytes fill, as a damaged or hostile MIF can make the
// scan fill it: paragraphs in several holders, holders without anchors, anchors that enclose
// each other, ids and paragraph numbers reused. Every walk must end, and every target the
// synchronisation registers must land where resolving it alone says.
//
// Each three bytes are one entry: which map, a key and a value, both small so that they meet.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "project/vdtFileSet.h"
#include "scaninfo/frameScanInfo.h"
#include "scaninfo/frameSyncScanInfo.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

const char* const tags[] = {"Body", "Head", "Chapter", "Unknown"};

vdtFileSet& fProject() {
    static vdtFileSet* const project = [] {
        bpEnableRuntimeObjects();
        bpEnablePlatformRuntimeObjects();
        vdtpEnableModelClasses();
        auto* made = new vdtFileSet;
        made->fConstruct();
        const vdtFSToken paragraphs(vdtFSToken::eParagraphs);
        vdtStyleSet& set = made->StyleSets().Data().fAt(0);
        const int options[] = {0, 0x08, 0x40};
        for (int i = 0; i < 3; ++i) {
            auto* style = new vdtStyle_Data;
            style->fConstruct();
            style->Options().aValue() = options[i];
            set.fEntry(paragraphs)->fInsertData(paragraphs, new bString(tags[i]), style);
        }
        auto* document = new vdtFile;
        document->fConstruct();
        document->FileInfo() = bFile(bPathType::eNative, "/fuzz/doc.fm", "");
        made->Files().fInsertData(bInt(1), document);
        made->fSetAliases();
        return made;
    }();
    return *project;
}

bString fName(int map, int id, int paragraph) {
    return bString(std::to_string(map) + " " + std::to_string(id) + " " +
                   std::to_string(paragraph));
}

void fTarget(bHashbIntbHbSbI& objects, int map, int id, int paragraph) {
    if (!objects.fLookup(bInt(id))) {
        objects.fInsert(bInt(id), bHashbStringbInt());
        objects.fLookup(bInt(id));
    }
    objects.aValue().fInsert(fName(map, id, paragraph), bInt(paragraph));
}

void fFill(frameScanInfo& scan, const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + 3 <= size; at += 3) {
        const int key = data[at + 1] % 24;
        const int value = data[at + 2] % 24;
        switch (data[at] % 11) {
            case 0:
                scan.BodyParaOrder().fInsert(key);
                scan.BodyParaScopes().fInsert(key, bString(tags[value % 4]));
                break;
            case 1:
                scan.FrameParas().fPut(key, value, false);
                break;
            case 2:
                scan.TableParas().fPut(key, value, false);
                break;
            case 3:
                scan.FNoteParas().fPut(key, value, false);
                break;
            case 4:
                scan.FrameAnchors().fInsert(bInt(key), bInt(value));
                break;
            case 5:
                scan.TableAnchors().fInsert(bInt(key), bInt(value));
                break;
            case 6:
                scan.FNoteAnchors().fInsert(bInt(key), bInt(value));
                break;
            case 7:
                scan.BodyLinkTargets().fInsert(fName(7, 0, value), bInt(value));
                break;
            // With the top bit of the value, a paragraph's own target instead, as the scan
            // records it: never of a frame's or a table's paragraph without a Unique.
            case 8:
                if ((data[at + 2] & 0x80) == 0) {
                    fTarget(scan.FrameLinkTargets(), 8, key, value);
                } else if (value != 0) {
                    scan.OwnFrameTargets().emplace_back(key, value);
                }
                break;
            case 9:
                if ((data[at + 2] & 0x80) == 0) {
                    fTarget(scan.TableLinkTargets(), 9, key, value);
                } else if (value != 0) {
                    scan.OwnTableTargets().emplace_back(key, value);
                }
                break;
            default:
                if ((data[at + 2] & 0x80) == 0) {
                    fTarget(scan.FNoteLinkTargets(), 10, key, value);
                } else {
                    scan.OwnFNoteTargets().emplace_back(key, value);
                }
                break;
        }
    }
}

// The registration of each target equals its resolution alone, `scan` being a record without
// paragraph places: its anchor and file when it resolves, nothing when it does not.
void fCheck(const vdtFileSet& project, const bFile& file, const frameScanInfo& scan, int frameId,
            int tableId, int paragraph, const bString& name) {
    bInt body;
    bInt anchor;
    bInt number;
    const bool resolves =
        frameResolveBodyParaInfo(scan, paragraph, frameId, tableId, body, anchor, number);
    bool missing = false;
    bString text;
    std::uint32_t found = 0;
    const bool registered = project.aLinkInfo().fLookupTagInfo(file, name, missing, text, found);
    bString expected;
    if (registered != resolves ||
        (resolves && (text != anchor.fAsString(expected) ||
                      found != static_cast<std::uint32_t>(number.aValue())))) {
        __builtin_trap();
    }
}

void fCheckObjects(const vdtFileSet& project, const bFile& file, frameScanInfo& scan,
                   bHashbIntbHbSbI& objects, int map) {
    bHashIterator walk(objects);
    while (walk() != nullptr) {
        const int id = static_cast<bInt*>(walk.key())->aValue();
        bHashIterator targets(*static_cast<bHashbStringbInt*>(walk.value()));
        while (targets() != nullptr) {
            const int paragraph = static_cast<bInt*>(targets.value())->aValue();
            fCheck(project, file, scan, map == 8 ? id : 0, map == 9 ? id : 0, paragraph,
                   *static_cast<bString*>(targets.key()));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vdtFileSet& project = fProject();
    vdtFile& document = project.Files().Data().fAt(1);
    auto* scan = new frameScanInfo(document);
    fFill(*scan, data, size);
    frameSyncScanInfo(project, document);

    // A copy whose places are dropped walks every paragraph alone; the places must agree.
    frameScanInfo walked(*scan);
    walked.ParaPages();
    scan->aParaPlaces().fEach([&walked](int paragraph, const frameParaPlace& place) {
        // Asked for paragraph 0, the resolution gives the place of a frame or table instead.
        if (paragraph == 0) {
            return;
        }
        bInt body;
        bInt anchor;
        bInt number;
        const bool resolves =
            frameResolveBodyParaInfo(walked, paragraph, bInt(0), bInt(0), body, anchor, number);
        if (!walked.aParaPlaces().empty() || resolves != place.resolved ||
            (resolves && (body.aValue() != place.body || anchor.aValue() != place.anchor ||
                          number.aValue() != place.file))) {
            __builtin_trap();
        }
    });

    const bFile& file = document.FileInfo();
    bHashIterator body(scan->BodyLinkTargets());
    while (body() != nullptr) {
        fCheck(project, file, walked, 0, 0, static_cast<bInt*>(body.value())->aValue(),
               *static_cast<bString*>(body.key()));
    }
    fCheckObjects(project, file, walked, scan->FrameLinkTargets(), 8);
    fCheckObjects(project, file, walked, scan->TableLinkTargets(), 9);
    fCheckObjects(project, file, walked, scan->FNoteLinkTargets(), 10);
    for (const auto& [frame, paragraph] : scan->OwnFrameTargets()) {
        fCheck(project, file, walked, frame, 0, paragraph, frameScanInfo::sfOwnTarget(paragraph));
    }
    for (const auto& [table, paragraph] : scan->OwnTableTargets()) {
        fCheck(project, file, walked, 0, table, paragraph, frameScanInfo::sfOwnTarget(paragraph));
    }
    for (const auto& [note, paragraph] : scan->OwnFNoteTargets()) {
        static_cast<void>(note);
        fCheck(project, file, walked, 0, 0, paragraph, frameScanInfo::sfOwnTarget(paragraph));
    }
    document.aRunTime().clearAndDestroy();
    return 0;
}
