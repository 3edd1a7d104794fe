// frameConvertListLevels: the list levels of one document's conversion. Before a paragraph's
// text the open levels are closed and opened so that a paragraph of a list style sits at its
// style's Level, each level framed by its style's Open and Close texts; levels skipped on the
// way are named by the style's parent chain, or are padding levels framed by OpenPad and
// ClosePad where the chain ends. A style with option 0x10 is relative: it nests one level inside
// the list it follows.
//
// The texts are expanded through the expander given at construction, into whatever output is
// current there; the styles are those of style set 0 of the project.
#pragma once

#include <functional>
#include <memory>

#include "bString.h"
#include "bTypedContainers.h"

class vdtFileSet;
class vdtMacroLevelStack;
class vdtStyleLevelInfo;
class vdtStyle_Data;

class frameConvertListLevels {
  public:
    // Expands a level's Open, Close, OpenPad or ClosePad text with empty content into the
    // current output.
    using TextExpander = std::function<void(const bString& text)>;
    // The deepest list level. A template's Level is a 32-bit number; every level opened costs a
    // stack entry and an expansion, so a level beyond any real list is taken as this one.
    static constexpr int kMaxLevel = 100;

    // Levels over the paragraph styles of the project's style set 0. `reportCap` tells whether a
    // level above kMaxLevel is logged (message 4122, once per style): the pre-conversion runs
    // over the same paragraphs before the conversion, and only the conversion reports.
    frameConvertListLevels(vdtFileSet& project, bool reportCap, TextExpander expand);
    frameConvertListLevels(const frameConvertListLevels&) = delete;
    frameConvertListLevels& operator=(const frameConvertListLevels&) = delete;
    ~frameConvertListLevels();

    // Learns the parent relations of style set 0's paragraph styles afresh.
    void fResetStyleLevelInfo();
    // Before a paragraph of `styleName`: closes and opens levels so that it sits at its level.
    // A different list style at the same depth closes the list before it.
    void fExpandListText(const bString& styleName, const vdtStyle_Data& styleData);
    // Opens levels up to `n` (at most kMaxLevel), the skipped ones through the style's parent
    // chain or as padding levels.
    void fOpenLevelsTo(int n, const bString& styleName, const vdtStyle_Data& styleData);
    // Closes the top level with its closing text; nothing at level 0. A top style no longer in
    // the style set closes without text.
    void fCloseLevel();
    // Closes every level, innermost first.
    void fCloseAllLevels();
    // The number of levels open above level 0.
    int fLevel() const;

  private:
    // Tests open levels directly, to see the value that reads them apart.
    friend class frameSystemValuesProbe;

    vdtFileSet& mProject;
    bool mReportCap;
    TextExpander mExpand;
    std::unique_ptr<vdtMacroLevelStack> mLevels;
    std::unique_ptr<vdtStyleLevelInfo> mStyleLevelInfo;
    // Style names whose list level above kMaxLevel was reported in this document.
    bSetbString mLevelCapReported;
};
