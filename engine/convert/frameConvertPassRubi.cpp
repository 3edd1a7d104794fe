// Rubi text: the small reading aid set over a run of base text. The "RubiComposite" marker style
// expands over the base text, with the rubi text as "RUBITEXT" during that expansion only.
#include "convert/frameConvertPass.h"
#include "document/vdtFile.h"
#include "styles/vdtStyle_Data.h"
#include "vdtMacroOutputStack.h"

namespace {

// Marker style option "Use pass through characters".
constexpr int kRubiUsePassThrough = 0x01;

}  // namespace

void frameConvertPass::RubiComposite_End(const bString& oyamoji, const bString& rubi) {
    if (!fTextIsContent() || !fContentShown()) {
        return;
    }
    const bString type("RubiComposite");
    bString styleName;
    bString macroText;
    bString base;
    fPrepareMarkerStyle(type, oyamoji, false, styleName, macroText, base);
    const vdtStyle_Data& style =
        mDocument->fTranslateStyles(vdtFSToken(vdtFSToken::eMarkers), type, styleName);
    const bool passThrough = (style.Options().aValue() & kRubiUsePassThrough) != 0;
    bString reading;
    fMapNormalCharacters(rubi, passThrough, true, reading);

    fSetSystemValue("RUBITEXT", reading, true);
    mMarkerBuffer->fClear();
    fAppendStyleData(styleName, base, true, macroText, *mMarkerBuffer);
    fSetSystemValue("RUBITEXT", bString(), true);

    // A text frame inside a graphic becomes part of the graphic's image: its rubi adds nothing.
    if (mInFrameText && !mTables.aInTextTable()) {
        mMarkerBuffer->fClear();
        return;
    }
    if (fCheckForElements()) {
        mOutput->fAppend(*mMarkerBuffer);
    } else {
        mRunContent.fAppend(*mMarkerBuffer);
    }
    mMarkerBuffer->fClear();
}
