// What the tests of the pass base share: a project in a scratch folder with two documents, and a
// pass over it whose reading state the tests can see.
#pragma once

#include <filesystem>
#include <string>

#include "FileTestSupport.h"
#include "frameTracePass.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"

namespace passtest {

// The trace pass with its reading state in view.
class ProbePass : public frameTracePass {
  public:
    using frameTracePass::frameTracePass;

    using framePass::mCurElementAttributes;
    using framePass::mElementAttributes;
    using framePass::mElementCounters;
    using framePass::mElementScopes;
    using framePass::mElementScopeText;
    using framePass::mElementTags;
    using framePass::mEnclosingTblID;
    using framePass::mFirstBodyParaPending;
    using framePass::mFrameElementAttributes;
    using framePass::mFrameElementTags;
    using framePass::mFrameID;
    using framePass::mInBodyText;
    using framePass::mInFrameText;
    using framePass::mInnermostElementTag;
    using framePass::mInTable;
    using framePass::mMIFTextUTF8;
    using framePass::mMIFVersion;
    using framePass::mParaUnique;
    using framePass::mTblID;
    using framePass::mTblTag;
    using framePass::mTblTags;
    using framePass::mTblUnique;
    using framePass::mTblUniques;
};

inline bHashbStringbString attributes(
    std::initializer_list<std::pair<const char*, const char*>> pairs) {
    bHashbStringbString map;
    for (const auto& [name, value] : pairs) {
        map.fInsert(bString(name), bString(value));
    }
    return map;
}

// Adds an empty building block of that name to style set 0.
inline void addBuildingBlock(vdtFileSet& project, const char* name) {
    const vdtFSToken token(vdtFSToken::eBuildingBlocks);
    auto* key = new bString(name);
    auto* block = new vdtStyle_Data;
    block->fConstruct();
    if (project.StyleSets().Data().fAt(0).fEntry(token)->fInsertData(token, key, block) == 0) {
        delete key;
        delete block;
    }
}

// A built project whose folders lie in a scratch folder: documents one.fm and two.fm in rows 1
// and 2, the temporary folder "Temp" not made yet.
class PassProject : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        filetest::ScratchDir::SetUp();
        project.fConstruct();
        vdtFileSet_Options& options = project.Options();
        options.fSetProjectDir(folder());
        options.fSetTempDir(bFile(bPathType::eNative, bString(path("Temp")), bFile::directory));
        for (const char* name : {"one.fm", "two.fm"}) {
            auto* document = new vdtFile;
            document->fConstruct();
            document->FileInfo() = file(name);
            project.Files().fInsertData(bInt(project.Files().aRows()), document);
        }
        project.fSetModified(false);
    }

    vdtFile& document(int row) { return project.Files().Data().fAtIndex(row); }
    bFile none;
    vdtFileSet project;
};

}  // namespace passtest
