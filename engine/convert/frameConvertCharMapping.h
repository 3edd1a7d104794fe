// frameConvertCharMapping: the character mapping of a conversion pass. Text of the document is
// written in the output's character set through the character-map set of the current font
// family: an 8-bit set is applied here, table-driven, longest match first; a Unicode set through
// the engine's application object, which hands a mapping's macro text back to
// fExpandCharSetMacros.
//
// A mapping's macro text is expanded by the pass's main processor, as a style without name and
// content; while that processor is expanding (a style's text applying the maps) it goes to a
// second processor kept here, apart from the main processor's state, so that neither is ever
// re-entered.
#pragma once

#include <memory>

#include "bInt.h"
#include "bString.h"
#include "frameCharMapPass.h"

class vdtCharMapSet;
class vdtFile;
class vdtFileSet;
class vdtMacroOutputStack;
class vdtMacroProcessor;
class vdtMacroProcessorData;

class frameConvertCharMapping : public frameCharMapPass {
  public:
    // The font of the text being mapped, as the MIF reader last set it, and the document's
    // encoding of its text; the names are referred to, for the length of one mapping.
    struct Font {
        const bString& family;
        const bString& encoding;
        const bString& combinedName;
        const bString& mifEncoding;
        // MIF 8 and later: the text is UTF-8 with FrameRoman escapes.
        bool mifTextUTF8;
    };

    // What the mapping asks of the pass that owns it.
    class Host {
      public:
        virtual Font aMappingFont() const = 0;
        // Whether the main processor is expanding: it must not be started again then.
        virtual bool fMainProcessorBusy() const = 0;
        // A mapping text expanded by the main processor into `out`, as a style without name
        // and content.
        virtual void fExpandInMainProcessor(const bString& macroText, bString& out) = 0;
        // The main processor, whose known values the second one takes over when it is made.
        virtual const vdtMacroProcessor& aMainProcessor() const = 0;

      protected:
        ~Host() = default;
    };

    // The mapping of the document `document` of the project (none: the project's first set).
    // The second processor asks `data` for values; its output stack holds at most
    // `outputCap` bytes of a string (0: no cap), as the main one does.
    frameConvertCharMapping(vdtFileSet& project, const vdtFile* document,
                            vdtMacroProcessorData& data, Host& host, unsigned outputCap);
    frameConvertCharMapping(const frameConvertCharMapping&) = delete;
    frameConvertCharMapping& operator=(const frameConvertCharMapping&) = delete;
    ~frameConvertCharMapping() override;

    // MIF text (in the MIF encoding; for MIF 8 and later UTF-8 with FrameRoman escapes).
    // textForm asks for the text form (titles, numbers, text copies) rather than the content.
    void fMapNormalCharacters(const bString& text, bool passThrough, bool textForm, bString& out);
    // Both forms of a piece of document text. An 8-bit set maps them alike, so its mapping
    // (and any macro text a mapping expands) runs once.
    void fMapNormalCharacterForms(const bString& text, bool passThrough, bString& textForm,
                                  bString& contentForm);
    // Whether a MIF 8 string may be mapped in pieces cut by frameMIF8PieceEnd, each piece's two
    // forms in turn, and give what mapping it whole gives: through a Unicode set whose mappings
    // run no macro (an expansion then neither changes nor reads anything the conversion keeps),
    // into an encoding that keeps no state from one character to the next (HZ and CNS-EUC are
    // encoded through another as a whole), and without a NUL byte, which ends the text that the
    // conversion of the whole string reads.
    bool fMapsInPieces(const bString& text, bool passThrough) const;
    // Text already in the display encoding (cross-reference and marker texts).
    void fMapDisplayCharacters(const bString& text, bool passThrough, bString& out);
    // The output's own control text (the project's line ending): its bytes are the characters
    // of the same codes in every MIF version and every language.
    void fMapLineEnding(const bString& text, bool passThrough, bString& out);
    // A MIF special-character name, replaced in place by its mapping; a name the set does not
    // map gives the empty text.
    void fMapSymbolicCharacters(bString& text, bool passThrough);
    // The set for an output charset name: among the Unicode sets of that charset the current
    // font's set when it is one of them, else the first; with none the project's first set;
    // false, set null, when the project has no sets.
    bool fDetermineBestCharMapSet(const bString& charset, const vdtCharMapSet*& set) const;
    // The character-map set of the current font family.
    const vdtCharMapSet& fCurrentCharMapSet() const;

    // frameCharMapPass: a mapping's macro text expanded by the second processor. Called while
    // that processor is expanding, the text is copied unexpanded: a mapping that asks for
    // mapping again would recurse without end.
    void fExpandCharSetMacros(const bString& macroText, bString& out) override;
    void fSetCurrentCharCode(int code) override;
    // The character code the engine's application object is mapping; 0 between texts.
    const bInt& aCurrentCharCode() const { return mCurrentCharCode; }

    // Whether output of the second processor did not reach its sink whole since last asked.
    bool fTakeLostOutput();

  private:
    // A mapping text expanded into out: through the second processor while the main processor
    // is expanding, else through the main one.
    void fExpandMappingText(const bString& macroText, bString& out);
    // A mapping value: with `numeric`, a value that reads as a number from 1 to 255 gives that
    // byte; an empty value gives nothing; any other is expanded.
    void fMappedValue(const bString& value, bool numeric, bString& out);
    // The table-driven mapping of an 8-bit set's Normal table. With `utf8Units` a well-formed
    // UTF-8 character is one unit: no candidate ends inside it and it is named by its FrameRoman
    // code in the second look-up. It takes the set its caller has just looked up, as does the
    // second fMapNormalCharacters: finding the current set costs a look-up of the font's mapping.
    void fMapEightBit(const vdtCharMapSet& set, const bString& text, bool passThrough,
                      bool utf8Units, bString& out);
    void fMapNormalCharacters(const vdtCharMapSet& set, const bString& text, bool passThrough,
                              bool textForm, bString& out);

    vdtFileSet& mProject;
    const vdtFile* mDocument;
    vdtMacroProcessorData& mData;
    Host& mHost;
    std::unique_ptr<vdtMacroOutputStack> mCharSetOutput;
    // Made on first need: see fExpandCharSetMacros.
    std::unique_ptr<vdtMacroProcessor> mCharSetProcessor;
    std::unique_ptr<bString> mCharSetResult;
    bInt mCurrentCharCode;
    // Whether mCharSetProcessor is expanding.
    bool mCharSetProcessorBusy = false;
};
