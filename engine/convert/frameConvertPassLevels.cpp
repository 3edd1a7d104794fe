// List levels: before a paragraph's text, the open levels are closed and opened so that the
// paragraph of a list style sits at its style's level; mListLevels (frameConvertListLevels)
// keeps the levels and expands their texts into the current output.
#include "convert/frameConvertPass.h"

void frameConvertPass::fExpandListText(const bString& styleName, const vdtStyle_Data& styleData) {
    mListLevels.fExpandListText(styleName, styleData);
}

void frameConvertPass::fOpenLevelsTo(int n, const bString& styleName,
                                     const vdtStyle_Data& styleData) {
    mListLevels.fOpenLevelsTo(n, styleName, styleData);
}

void frameConvertPass::fCloseLevel() {
    mListLevels.fCloseLevel();
}
