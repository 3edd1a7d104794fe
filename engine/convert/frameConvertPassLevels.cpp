// List levels: before a paragraph's text, the open levels are closed and opened so that the
// paragraph of a list style sits at its style's level, each level framed by its style's Open
// and Close texts (OpenPad and ClosePad for padding levels that stand for skipped ones).
#include <algorithm>
#include <string>
#include <vector>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "convert/frameConvertMessages.h"
#include "convert/frameConvertPass.h"
#include "vdtFileSet.h"
#include "vdtMacroLevelStack.h"
#include "vdtStyleLevelInfo.h"
#include "vdtStyleSet.h"

namespace {

// The deepest list level. A template's Level is a 32-bit number; every level opened costs a
// stack entry and an expansion, so a level beyond any real list is taken as this one.
constexpr long long kMaxLevel = 100;

// The paragraph option that places the style one level inside the previous list level.
constexpr int kRelativeLevel = 0x10;

bool isRelative(const vdtStyle_Data& style) {
    return (style.Options().aValue() & kRelativeLevel) != 0;
}

// The paragraph style of the name in style set 0; null when the set has none.
const vdtStyle_Data* paragraphStyle(vdtFileSet& project, const bString& name) {
    vdtStyleSet_Entry& paragraphs = project.StyleSets().Data().fAt(0).Paragraphs();
    return paragraphs.Hash().fLookup(name) ? &paragraphs.Hash().fValue() : nullptr;
}

}  // namespace

void frameConvertPass::fExpandListText(const bString& styleName, const vdtStyle_Data& styleData) {
    long long target = styleData.Level().aValue();
    const bool relative = isRelative(styleData);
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
        // The pre-conversion runs over the same paragraphs before the conversion: only the
        // conversion reports, so a Generate All names the style once.
        if (!mPreConvert && !mLevelCapReported.fContains(styleName)) {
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

void frameConvertPass::fOpenLevelsTo(int n, const bString& styleName,
                                     const vdtStyle_Data& styleData) {
    n = static_cast<int>(std::min<long long>(n, kMaxLevel));
    const bool relative = isRelative(styleData);
    if (!relative && mLevels->fLevel() + 1 < n) {
        // The open list stays only when the style descends from the style on top, at the level
        // that style has; otherwise the new list starts from the outside.
        if (mStyleLevelInfo->fLookupParentStyleName(styleName)) {
            bool keep = false;
            // A parent sits one level below its child, so a chain is never longer than the
            // deepest level; the bound also holds against a relation that loops.
            for (int step = 0; step < kMaxLevel; ++step) {
                const bString ancestor = mStyleLevelInfo->fParentStyleName();
                const vdtStyle_Data* style = paragraphStyle(mProject, ancestor);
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
                while (mLevels->fLevel() > 0) {
                    fCloseLevel();
                }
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
            if (const vdtStyle_Data* style = paragraphStyle(mProject, level)) {
                const bString text = style->Open();
                mLevels->fPush(level, false, false);
                fAppendStyleData(bString(), bString(), true, text);
            } else {
                const bString text = styleData.OpenPad();
                mLevels->fPush(styleName, true, false);
                fAppendStyleData(bString(), bString(), true, text);
            }
        }
    }
    if (mLevels->fLevel() < n) {
        const bString text = styleData.Open();
        mLevels->fPush(styleName, false, relative);
        fAppendStyleData(bString(), bString(), true, text);
    }
}
