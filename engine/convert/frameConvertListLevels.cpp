#include "convert/frameConvertListLevels.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertMessages.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleLevelInfo.h"
#include "styles/vdtStyleSet.h"
#include "vdtMacroLevelStack.h"

namespace {

// The paragraph option that places the style one level inside the previous list level.
constexpr int kRelativeLevel = 0x10;

bool isRelativeLevel(const vdtStyle_Data& style) {
    return (style.Options().aValue() & kRelativeLevel) != 0;
}

// The paragraph style of the name in style set 0; null when the set has none.
const vdtStyle_Data* levelStyle(vdtFileSet& project, const bString& name) {
    vdtStyleSet_Entry& paragraphs = project.StyleSets().Data().fAt(0).Paragraphs();
    return paragraphs.Hash().fLookup(name) ? &paragraphs.Hash().fValue() : nullptr;
}

}  // namespace

frameConvertListLevels::frameConvertListLevels(vdtFileSet& project, bool reportCap,
                                               TextExpander expand)
    : mProject(project),
      mReportCap(reportCap),
      mExpand(std::move(expand)),
      mLevels(std::make_unique<vdtMacroLevelStack>()),
      mStyleLevelInfo(std::make_unique<vdtStyleLevelInfo>()) {}

frameConvertListLevels::~frameConvertListLevels() = default;

void frameConvertListLevels::fResetStyleLevelInfo() {
    mStyleLevelInfo->fReset(mProject.StyleSets().Data().fAt(0));
}

int frameConvertListLevels::fLevel() const {
    return mLevels->fLevel();
}

void frameConvertListLevels::fExpandListText(const bString& styleName,
                                             const vdtStyle_Data& styleData) {
    long long target = styleData.Level().aValue();
    const bool relative = isRelativeLevel(styleData);
    if (relative) {
        if (target == 0) {
            target = mLevels->fLevel();
        } else if (mLevels->fTopRelativeSet().fContains(styleName)) {
            while (mLevels->fLevel() > 0 && mLevels->fTopPublisherStyleName() != styleName) {
                fCloseLevel();
            }
            target = mLevels->fLevel();
        } else {
            target = mLevels->fLevel() + 1;
        }
    }
    if (target > kMaxLevel) {
        if (mReportCap && !mLevelCapReported.fContains(styleName)) {
            mLevelCapReported.fInsert(styleName);
            bApp& app = bAppInfo();
            app.fLogMsg(app.fGenMessage(kMsgConvertLevelAbove100, bString(std::to_string(target)),
                                        styleName),
                        1);
        }
        target = kMaxLevel;
    }
    while (mLevels->fLevel() > target) {
        fCloseLevel();
    }
    // A different list style at the same depth starts a list of its own.
    if (mLevels->fLevel() == target && !relative && !mLevels->fTopPaddingLevel() &&
        mLevels->fTopPublisherStyleName() != styleName) {
        fCloseLevel();
    }
    if (mLevels->fLevel() < target) {
        fOpenLevelsTo(static_cast<int>(target), styleName, styleData);
    }
}

void frameConvertListLevels::fOpenLevelsTo(int n, const bString& styleName,
                                           const vdtStyle_Data& styleData) {
    n = std::min(n, kMaxLevel);
    const bool relative = isRelativeLevel(styleData);
    if (!relative && mLevels->fLevel() + 1 < n) {
        // The open list stays only when the style descends from the style on top, at the level
        // that style has; otherwise the new list starts from the outside.
        if (mStyleLevelInfo->fLookupParentStyleName(styleName)) {
            bool keep = false;
            // A parent sits one level below its child, so a chain is never longer than the
            // deepest level; the bound also holds against a relation that loops.
            for (int step = 0; step < kMaxLevel; ++step) {
                const bString ancestor = mStyleLevelInfo->fParentStyleName();
                const vdtStyle_Data* style = levelStyle(mProject, ancestor);
                if (ancestor == mLevels->fTopPublisherStyleName() && style != nullptr &&
                    style->Level().aValue() == mLevels->fLevel()) {
                    keep = true;
                    break;
                }
                if (!mStyleLevelInfo->fLookupParentStyleName(ancestor)) {
                    break;
                }
            }
            if (!keep) {
                fCloseAllLevels();
            }
        }
        // The skipped levels, outermost first: the style's ancestors while its chain lasts,
        // then empty names, which become padding levels.
        std::vector<bString> skipped;
        bString name = styleName;
        for (int step = n - mLevels->fLevel() - 1; step > 0; --step) {
            name = !name.isNull() && mStyleLevelInfo->fLookupParentStyleName(name)
                       ? mStyleLevelInfo->fParentStyleName()
                       : bString();
            skipped.insert(skipped.begin(), name);
        }
        for (const bString& level : skipped) {
            if (const vdtStyle_Data* style = levelStyle(mProject, level)) {
                const bString text = style->Open();
                mLevels->fPush(level, false, false);
                mExpand(text);
            } else {
                const bString text = styleData.OpenPad();
                mLevels->fPush(styleName, true, false);
                mExpand(text);
            }
        }
    }
    if (mLevels->fLevel() < n) {
        const bString text = styleData.Open();
        mLevels->fPush(styleName, false, relative);
        mExpand(text);
    }
}

void frameConvertListLevels::fCloseLevel() {
    if (mLevels->fLevel() <= 0) {
        return;
    }
    if (const vdtStyle_Data* style = levelStyle(mProject, mLevels->fTopPublisherStyleName())) {
        const bString text = mLevels->fTopPaddingLevel() ? style->ClosePad() : style->Close();
        mExpand(text);
    }
    mLevels->fPop();
}

void frameConvertListLevels::fCloseAllLevels() {
    while (mLevels->fLevel() > 0) {
        fCloseLevel();
    }
}
