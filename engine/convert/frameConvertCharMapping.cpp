#include "convert/frameConvertCharMapping.h"

#include "charmaps/vdtCharMapSet.h"
#include "convert/frameEightBitMapping.h"
#include "document/vdtFile.h"
#include "frameApp.h"
#include "project/vdtFileSet.h"
#include "vdtMacroOutputStack.h"
#include "vdtMacroProcessor.h"

namespace {

// The encoding of the set's charset, as its Unicode mappings are written out.
FTextEncodingT outputEncoding(const vdtCharMapSet& set) {
    FTextEncodingT to = FMUEncISOLatin1;
    frameAppInfo().fDetermineCharsetEncoding(set.Charset(), to);
    return to;
}

// Whether no mapping text of the table runs a macro.
bool expandsPlainly(const bHashbIntbString& charMap) {
    bTypedHashIter<bHashbIntbString> walk(const_cast<bHashbIntbString&>(charMap));
    while (walk() != nullptr) {
        const std::string_view text = static_cast<const bString*>(walk.value())->view();
        if (text.find_first_of("$@") != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

frameConvertCharMapping::frameConvertCharMapping(vdtFileSet& project, const vdtFile* document,
                                                 vdtMacroProcessorData& data, Host& host,
                                                 unsigned outputCap)
    : mProject(project),
      mDocument(document),
      mData(data),
      mHost(host),
      mCharSetOutput(std::make_unique<vdtMacroOutputStack>(outputCap)),
      mCharSetResult(std::make_unique<bString>()) {}

frameConvertCharMapping::~frameConvertCharMapping() = default;

const vdtCharMapSet& frameConvertCharMapping::fCurrentCharMapSet() const {
    const vdtSelection_CharMapSets& sets = mProject.CharMapSets();
    if (mDocument == nullptr) {
        return sets.aRows() > 0 ? sets.Data().fAt(0) : vdtCharMapSet::aDefaultCharMapSet();
    }
    bString name;
    return mDocument->fTranslateFonts(sets, mHost.aMappingFont().family, name);
}

void frameConvertCharMapping::fExpandMappingText(const bString& macroText, bString& out) {
    out = bString();
    // A mapping asked for in the middle of an expansion by the main processor (a style's text
    // applying the character maps) must not start that processor again: its parse of the
    // enclosing text is still running.
    if (mHost.fMainProcessorBusy()) {
        fExpandCharSetMacros(macroText, out);
        return;
    }
    mHost.fExpandInMainProcessor(macroText, out);
}

void frameConvertCharMapping::fMappedValue(const bString& value, bool numeric, bString& out) {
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

void frameConvertCharMapping::fMapEightBit(const vdtCharMapSet& set, const bString& text,
                                           bool passThrough, bool utf8Units, bString& out) {
    const vdtCharMapSet_Entry& normal = set.Normal();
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

void frameConvertCharMapping::fMapNormalCharacters(const bString& text, bool passThrough,
                                                   bool textForm, bString& out) {
    fMapNormalCharacters(fCurrentCharMapSet(), text, passThrough, textForm, out);
}

void frameConvertCharMapping::fMapNormalCharacters(const vdtCharMapSet& set, const bString& text,
                                                   bool passThrough, bool textForm, bString& out) {
    const Font font = mHost.aMappingFont();
    if (set.UsesUnicode().aValue() == 0) {
        // The text form makes no difference to an 8-bit set.
        fMapEightBit(set, text, passThrough, font.mifTextUTF8, out);
        return;
    }
    const bHashbIntbString& table =
        passThrough ? set.aUnicodePassThroughHash() : set.aUnicodeHash();
    if (font.mifTextUTF8) {
        frameAppInfo().fConvertMIF8ToCharset(text, font.family, set.Charset(), table, textForm,
                                             this, out);
        return;
    }
    frameAppInfo().fConvertMIFToCharset(text, font.family, !font.combinedName.isNull(),
                                        font.mifEncoding, font.encoding, set.Charset(), table,
                                        textForm, this, out);
}

void frameConvertCharMapping::fMapNormalCharacterForms(const bString& text, bool passThrough,
                                                       bString& textForm, bString& contentForm) {
    const vdtCharMapSet& set = fCurrentCharMapSet();
    if (set.UsesUnicode().aValue() == 0) {
        fMapEightBit(set, text, passThrough, mHost.aMappingFont().mifTextUTF8, textForm);
        contentForm = textForm;
        return;
    }
    fMapNormalCharacters(set, text, passThrough, true, textForm);
    // Looked up again: the text form's mapping texts may have run macros.
    fMapNormalCharacters(text, passThrough, false, contentForm);
}

bool frameConvertCharMapping::fMapsInPieces(const bString& text, bool passThrough) const {
    const vdtCharMapSet& set = fCurrentCharMapSet();
    if (set.UsesUnicode().aValue() == 0 || text.view().find('\0') != std::string_view::npos) {
        return false;
    }
    const FTextEncodingT to = outputEncoding(set);
    return to != FMUEncHZ && to != FMUEncCNSEUC &&
           expandsPlainly(passThrough ? set.aUnicodePassThroughHash() : set.aUnicodeHash());
}

void frameConvertCharMapping::fMapDisplayCharacters(const bString& text, bool passThrough,
                                                    bString& out) {
    const vdtCharMapSet& set = fCurrentCharMapSet();
    if (set.UsesUnicode().aValue() == 0) {
        // Display text is no MIF text: its bytes are mapped one by one whatever the MIF version.
        fMapEightBit(set, text, passThrough, false, out);
        return;
    }
    frameAppInfo().fConvertDisplayToCharset(
        text, set.Charset(), passThrough ? set.aUnicodePassThroughHash() : set.aUnicodeHash(), this,
        out);
}

void frameConvertCharMapping::fMapLineEnding(const bString& text, bool passThrough, bString& out) {
    const vdtCharMapSet& set = fCurrentCharMapSet();
    if (set.UsesUnicode().aValue() == 0) {
        fMapEightBit(set, text, passThrough, false, out);
        return;
    }
    // Neither the MIF encodings nor the display encodings will do: their tables take a line
    // feed for FrameMaker's end of paragraph or forced return. As UTF-8 the bytes are the
    // characters of their codes.
    frameAppInfo().fConvertEncoding(
        text, bString(), false, FMUEncUTF8, outputEncoding(set),
        passThrough ? set.aUnicodePassThroughHash() : set.aUnicodeHash(), true, this, out);
}

void frameConvertCharMapping::fMapSymbolicCharacters(bString& text, bool passThrough) {
    const vdtCharMapSet& set = fCurrentCharMapSet();
    if (set.UsesUnicode().aValue() != 0) {
        bString converted;
        frameAppInfo().fConvertMIFCharNameToCharset(
            text, mHost.aMappingFont().family, set.Charset(),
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

void frameConvertCharMapping::fExpandCharSetMacros(const bString& macroText, bString& out) {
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
        mCharSetProcessor =
            std::make_unique<vdtMacroProcessor>(mProject, mData, mHost.aMainProcessor());
    }
    mCharSetProcessorBusy = true;
    mCharSetOutput->fPush(out);
    *mCharSetResult = bString();
    mCharSetProcessor->fProcessMacros(macroText, *mCharSetOutput, *mCharSetResult);
    mCharSetOutput->fPop();
    mCharSetProcessorBusy = false;
}

void frameConvertCharMapping::fSetCurrentCharCode(int code) {
    mCurrentCharCode = bInt(code);
}

bool frameConvertCharMapping::fTakeLostOutput() {
    return mCharSetOutput->fTakeFailure();
}

bool frameConvertCharMapping::fDetermineBestCharMapSet(const bString& charset,
                                                       const vdtCharMapSet*& set) const {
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
