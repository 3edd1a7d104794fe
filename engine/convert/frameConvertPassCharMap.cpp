// Character mapping: the text of the document written in the output's character set through the
// character-map set of the current font family. An 8-bit set is applied here, table-driven,
// longest match first; a Unicode set through the engine's application object, which hands a
// mapping's macro text back to fExpandCharSetMacros.
#include "convert/frameConvertPass.h"
#include "convert/frameEightBitMapping.h"
#include "frameApp.h"
#include "vdtCharMapSet.h"
#include "vdtFile.h"
#include "vdtFileSet.h"
#include "vdtMacroOutputStack.h"
#include "vdtMacroProcessor.h"

const vdtCharMapSet& frameConvertPass::fCurrentCharMapSet() const {
    const vdtSelection_CharMapSets& sets = mProject.CharMapSets();
    if (mDocument == nullptr) {
        return sets.aRows() > 0 ? sets.Data().fAt(0) : vdtCharMapSet::aDefaultCharMapSet();
    }
    bString name;
    return mDocument->fTranslateFonts(sets, aCurFontFamily(), name);
}

void frameConvertPass::fExpandMappingText(const bString& macroText, bString& out) {
    out = bString();
    // A mapping asked for in the middle of an expansion by the main processor (a style's text
    // applying the character maps) must not start that processor again: its parse of the
    // enclosing text is still running.
    if (mProcessorBusy) {
        fExpandCharSetMacros(macroText, out);
        return;
    }
    fAppendStyleData(bString(), bString(), true, macroText, out);
}

void frameConvertPass::fMappedValue(const bString& value, bool numeric, bString& out) {
    char byte = 0;
    if (numeric && frameMappedByte(value.view(), byte)) {
        out = bString(&byte, 1);
        return;
    }
    // An empty mapping text deletes what it matched; there is nothing to expand.
    if (value.isNull()) {
        out = bString();
        return;
    }
    fExpandMappingText(value, out);
}

void frameConvertPass::fMapEightBit(const bString& text, bool passThrough, bool utf8Units,
                                    bString& out) {
    const vdtCharMapSet_Entry& normal = fCurrentCharMapSet().Normal();
    const vdtHash_bString& table = passThrough ? normal.PassThrough() : normal.Hash();
    frameMapEightBitText(
        text.view(), normal.MaxCharSize().aValue(), utf8Units,
        [&](const bString& key) { return table.fLookup(key) ? &table.fValue() : nullptr; },
        // The pass-through table's texts are never numbers: they go out as written.
        [&](const bString& value, bString& replacement) {
            fMappedValue(value, !passThrough, replacement);
        },
        out);
}

void frameConvertPass::fMapNormalCharacters(const bString& text, bool passThrough, bool textForm,
                                            bString& out) {
    const vdtCharMapSet& set = fCurrentCharMapSet();
    if (set.UsesUnicode().aValue() == 0) {
        // The text form makes no difference to an 8-bit set.
        fMapEightBit(text, passThrough, aMIFTextUTF8(), out);
        return;
    }
    const bHashbIntbString& table =
        passThrough ? set.aUnicodePassThroughHash() : set.aUnicodeHash();
    if (aMIFTextUTF8()) {
        frameAppInfo().fConvertMIF8ToCharset(text, aCurFontFamily(), set.Charset(), table, textForm,
                                             this, out);
        return;
    }
    frameAppInfo().fConvertMIFToCharset(text, aCurFontFamily(), !aCurCombinedFontName().isNull(),
                                        aMIFEncoding(), aCurFontEncoding(), set.Charset(), table,
                                        textForm, this, out);
}

void frameConvertPass::fMapNormalCharacterForms(const bString& text, bool passThrough,
                                                bString& textForm, bString& contentForm) {
    if (fCurrentCharMapSet().UsesUnicode().aValue() == 0) {
        fMapEightBit(text, passThrough, aMIFTextUTF8(), textForm);
        contentForm = textForm;
        return;
    }
    fMapNormalCharacters(text, passThrough, true, textForm);
    fMapNormalCharacters(text, passThrough, false, contentForm);
}

void frameConvertPass::fMapDisplayCharacters(const bString& text, bool passThrough, bString& out) {
    const vdtCharMapSet& set = fCurrentCharMapSet();
    if (set.UsesUnicode().aValue() == 0) {
        // Display text is no MIF text: its bytes are mapped one by one whatever the MIF version.
        fMapEightBit(text, passThrough, false, out);
        return;
    }
    frameAppInfo().fConvertDisplayToCharset(
        text, set.Charset(), passThrough ? set.aUnicodePassThroughHash() : set.aUnicodeHash(), this,
        out);
}

void frameConvertPass::fMapLineEnding(const bString& text, bool passThrough, bString& out) {
    const vdtCharMapSet& set = fCurrentCharMapSet();
    if (set.UsesUnicode().aValue() == 0) {
        fMapEightBit(text, passThrough, false, out);
        return;
    }
    // Neither the MIF encodings nor the display encodings will do: their tables take a line
    // feed for FrameMaker's end of paragraph or forced return. As UTF-8 the bytes are the
    // characters of their codes.
    FTextEncodingT to = FMUEncISOLatin1;
    frameAppInfo().fDetermineCharsetEncoding(set.Charset(), to);
    frameAppInfo().fConvertEncoding(
        text, bString(), false, FMUEncUTF8, to,
        passThrough ? set.aUnicodePassThroughHash() : set.aUnicodeHash(), true, this, out);
}

void frameConvertPass::fMapSymbolicCharacters(bString& text, bool passThrough) {
    const vdtCharMapSet& set = fCurrentCharMapSet();
    if (set.UsesUnicode().aValue() != 0) {
        bString converted;
        frameAppInfo().fConvertMIFCharNameToCharset(
            text, aCurFontFamily(), set.Charset(),
            passThrough ? set.aUnicodePassThroughHash() : set.aUnicodeHash(), this, converted);
        text = converted;
        return;
    }
    const vdtCharMapSet_Entry& symbolic = set.Symbolic();
    bString mapped;
    if (passThrough && symbolic.PassThrough().fLookup(text)) {
        fMappedValue(bString(symbolic.PassThrough().fValue()), false, mapped);
    } else if (symbolic.Hash().fLookup(text)) {
        fMappedValue(bString(symbolic.Hash().fValue()), true, mapped);
    }
    // A name the set does not map is dropped.
    text = mapped;
}

void frameConvertPass::fExpandCharSetMacros(const bString& macroText, bString& out) {
    out = bString();
    if (macroText.isNull()) {
        return;
    }
    // A mapping text that asks for the mapping again would come back here without end, and the
    // processor's parse of the enclosing text is still running: the text stands as written.
    if (mCharSetProcessorBusy) {
        out = macroText;
        return;
    }
    // Made on first need: a processor is costly to make and to destroy, and most documents
    // never expand a mapping text while an expansion runs. Nothing it takes from the project
    // and the pass at its making changes while the pass runs.
    if (!mCharSetProcessor) {
        mCharSetProcessor = std::make_unique<vdtMacroProcessor>(mProject, *this, *mProcessor);
    }
    mCharSetProcessorBusy = true;
    mCharSetOutput->fPush(out);
    *mCharSetResult = bString();
    mCharSetProcessor->fProcessMacros(macroText, *mCharSetOutput, *mCharSetResult);
    mCharSetOutput->fPop();
    mCharSetProcessorBusy = false;
}

void frameConvertPass::fSetCurrentCharCode(int code) {
    mCurrentCharCode = bInt(code);
}

bool frameConvertPass::fDetermineBestCharMapSet(const bString& charset, const vdtCharMapSet*& set) {
    const vdtSelection_CharMapSets& sets = mProject.CharMapSets();
    const vdtCharMapSet* first = nullptr;
    int candidates = 0;
    for (int row = 0; row < sets.aRows(); ++row) {
        const vdtCharMapSet& candidate = sets.Data().fAt(row);
        if (candidate.UsesUnicode().aValue() != 0 &&
            candidate.Charset().fIsEqualIgnoreCase(charset)) {
            if (first == nullptr) {
                first = &candidate;
            }
            ++candidates;
        }
    }
    if (candidates > 1) {
        const vdtCharMapSet& current = fCurrentCharMapSet();
        const bool fits =
            current.UsesUnicode().aValue() != 0 && current.Charset().fIsEqualIgnoreCase(charset);
        set = fits ? &current : first;
        return true;
    }
    if (candidates == 1) {
        set = first;
        return true;
    }
    set = sets.aRows() > 0 ? &sets.Data().fAt(0) : nullptr;
    return set != nullptr;
}
