// The pass as the host of its character mapping: the reader's current font, and the main
// processor, through which a mapping text expands as a style without name and content.
#include "convert/frameConvertPass.h"

frameConvertCharMapping::Font frameConvertPass::aMappingFont() const {
    return {aCurFontFamily(), aCurFontEncoding(), aCurCombinedFontName(), aMIFEncoding(),
            aMIFTextUTF8()};
}

void frameConvertPass::fExpandInMainProcessor(const bString& macroText, bString& out) {
    fAppendStyleData(bString(), bString(), true, macroText, out);
}
