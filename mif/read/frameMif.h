// frameMif: the MIF reader. It reads one MIF file (a document or a book) through the reading
// scanner and reports what it reads to one pass: for every statement it knows, the pass base's
// statement step first, then the pass's hook of the same name.
//
// The conversion engine makes a reader on the project for each step, calls one driver, copies
// the reader's error text and deletes the reader.
//
// The token discipline every parser keeps: a parser is entered with its statement's opening
// token consumed and returns the first token after its statement; a token it does not handle
// is handed back to its caller; the cancel token stops every parser, which returns it after
// running its own closing steps. A value reader is entered before the value's token is read
// and returns the token after the value.
#pragma once

#include <cstddef>
#include <memory>

#include "bFloat.h"
#include "bString.h"
#include "bTypedContainers.h"
#include "frameMifTokens.h"
#include "passes/frameFormatProps.h"
#include "scan/frameMifscan.h"

class bFile;
class bSlistbFile;
class framePass;
class vdtFile;
class vdtFileSet;

class frameMif : public frameMifTokens {
  public:
    // No token grows the scanner's buffer beyond this: a longer one fails the read, so hostile
    // input cannot make the reader hold more than this of one token.
    static constexpr std::size_t kTokenLimit = std::size_t{64} << 20;

    explicit frameMif(vdtFileSet& project);
    ~frameMif();
    frameMif(const frameMif&) = delete;
    frameMif& operator=(const frameMif&) = delete;

    // The scan step for the document at `index` of the project's file list: the scan pass
    // over its temporary MIF. When the document's conditions or cross-reference formats must
    // then be set in its MIF, the installed engine sets them and the document is scanned again;
    // the step's result is the second scan's. A failure to set them fails the step with the
    // engine's message, and no second scan runs. A document given as MIF keeps its own
    // cross-reference formats: each that differs is logged (4123, level 1) and none is set.
    // Its conditions go to FrameMaker; when FrameMaker cannot set them the step goes on with
    // the MIF as it is (4127, level 1): the second scan and the conversion show and hide its
    // conditional text as the document's settings say. Each condition the settings show whose
    // text the MIF holds out of its flows is logged (4128, level 1): only FrameMaker can bring
    // it back.
    bool ScanMIF(int index);

    // The drivers: the conversion pass of the installed engine over the document at `index`,
    // in pre-conversion mode or not, run through fRunPass. False when the engine makes no pass.
    bool PreConvertMIF(int index);
    bool ConvertFinishMIF(int index);
    // The book driver: the book pass over `book` appends the book's component files to `files`,
    // each once, in book order as the project's book options leave it.
    bool ScanMIFBook(const bFile& book, bSlistbFile& files);

    // Runs one pass: fSetup, the read of its file, fCleanup. True only when every stage
    // succeeded; the error text is the pass's when fSetup or fCleanup fails, the reader's own
    // when the read fails. The pass stays the caller's.
    bool fRunPass(framePass& pass);

    // Reads the pass's file (the two are one procedure). A file marked not found, an empty file
    // and one without MIFFile or Book read as an empty document.
    bool ScanOneFile();
    bool ConvertOneFile() { return ScanOneFile(); }

    // For tests: a token limit below kTokenLimit for the reads that follow.
    void fSetTokenLimit(std::size_t bytes) {
        mTokenLimit = bytes < kTokenLimit ? bytes : kTokenLimit;
    }

    // The value readers. Each returns the token after the value; a value that is missing keeps
    // its default (0, 0.0, kwNone, the empty text) and the token read instead is returned.

    // An integer, without its sign; beyond the int range it is 2147483647. `negative`, when
    // given, tells whether the MIF wrote a minus sign.
    MIFToken Get_MIFNUMBER(int& value, bool* negative = nullptr);
    // A decimal; "," and "$" separate its fraction as "." does.
    MIFToken Get_MIFFIXED(bFloat& value);
    // A keyword, only where the scanner read it as one.
    MIFToken Get_MIFWORD(MIFKeyword& keyword);
    // A string's body, escapes left in place.
    MIFToken Get_MIFSTRING(bString& text);
    // A string's body decoded into the display encoding.
    MIFToken Get_MIFSTRINGINBINARY(bString& text);
    // A keyword and its word (empty when the keyword is kwNone).
    MIFToken Get_MIFWORDANDSTRING(MIFKeyword& keyword, bString& word);
    // One length of a measurement, in inches. Once the measurement has ended, this and every
    // further length is 0.0 and the end stays unread for the one that closes the measurement.
    void Get_MIFUNIT(bFloat& value);
    // A measurement of one length, read to its own end: surplus lengths are dropped, and the
    // token after its '>' is returned.
    MIFToken Get_One_MIFUNIT(bFloat& value);
    // A ShapeRect of four lengths, read in the same way.
    MIFToken ShapeRect(bFloat& left, bFloat& top, bFloat& width, bFloat& height);
    // Hex text into the bytes it spells, two digits a byte (an odd last digit is the high half
    // of the last byte); a character that is no hex digit counts 0.
    static void TranslateHex(bString& text);
    // The text a variable's definition (a VariableDef's string, escapes left in place) stands
    // for: the definition without its character-format building blocks ("<Emphasis\>"), the
    // escapes kept for the pass to decode. False when it holds a building block that only
    // FrameMaker can fill in ("<$" ... "\>").
    static bool sfVariableText(const bString& definition, bString& text);

    // Token access: the next token (one handed back by a measurement first), and the text of
    // the last one as it stands and without its last character.
    MIFToken getNext() {
        // Inline: every token of the read passes here.
        if (mHeld >= 0) {
            const int held = mHeld;
            mHeld = -1;
            return static_cast<MIFToken>(held);
        }
        return static_cast<MIFToken>(mScanner->GetToken());
    }
    void rere(bString& text) const;
    void string(bString& text) const;

    // The token after a statement whose parser stopped at `token`: the one after its END, or
    // the token itself when it is none (handed back to the caller).
    MIFToken fCloseStatement(MIFToken token) { return token == tkEnd ? getNext() : token; }

    // The text of a step that failed; the caller copies it after a driver returns.
    bString error;

    // The paragraph flags of the last paragraph read: its lines held no content, and they
    // held an anchored frame.
    bool aParaEmpty() const { return mParaEmpty; }
    bool aParaHoldsFrame() const { return mParaHoldsFrame; }

  protected:
    // The top-level loops: each returns the token that ended it.
    MIFToken ScanFile(MIFToken token);
    MIFToken ScanBook(MIFToken token);

    // The catalogs and lists, and what they hold.
    MIFToken fMIFEncoding();
    MIFToken fConditionCatalog();
    // Of the document's settings only DShowAllConditions decides what is published: it is
    // reported, the others are passed over.
    MIFToken fDocument();
    MIFToken fDShowAllConditions();
    MIFToken fCondition();
    MIFToken fColorCatalog();
    MIFToken fColor();
    MIFToken fPgfCatalog();
    MIFToken fCatalogPgf();
    // The values of a Pgf; one inside a paragraph reports its tag as read.
    MIFToken fPgfValues(framePgfValues& values, bool inPara = false);
    MIFToken fFontCatalog();
    MIFToken fCatalogFont();
    MIFToken fFontValues(frameFontValues& values);
    MIFToken fTblCatalog();
    MIFToken fTblFormat();
    MIFToken fXRefFormats();
    MIFToken fXRefFormat();
    MIFToken fVariableFormats();
    MIFToken fVariableFormat();
    MIFToken fElementDefCatalog();
    MIFToken fElementDef();
    MIFToken fEDAttrDefinitions(bHashbStringbString& definitions);
    MIFToken fEDAttrDef(bHashbStringbString& definitions);
    MIFToken fEDAttrDefValues(bString& values);
    MIFToken fBookComponent();
    MIFToken fPage();
    MIFToken fTextRect();
    // A statement whose content is read and not reported, to its end.
    MIFToken fPassOver();

    // Text flows, paragraphs and what a paragraph line holds.
    MIFToken fTextFlow();
    // The footnotes and paragraphs of a text flow, a table title or a cell, to its end.
    MIFToken fFlowBody();
    MIFToken fNotes();
    MIFToken fFNote();
    MIFToken fContent();
    MIFToken fPara();
    MIFToken fParaPgf();
    MIFToken fInlineFont();
    MIFToken fParaLine();
    // An anchored frame or a footnote reference in a line: its id, reported after the line's
    // element scope is fixed.
    MIFToken fLineAnchor(void (framePass::*hook)(int));
    MIFToken fMarker();
    // A variable is handed to the pass as the String its definition stands for, or reported
    // as unexpanded (Variable_Unexpanded) when FrameMaker alone can fill it in or the catalog
    // read so far does not define it.
    MIFToken fVariable();
    MIFToken fXRef();
    MIFToken fXRefEnd();
    MIFToken fConditional();
    MIFToken fUnconditional();
    MIFToken fRubi();

    // Elements: the element parser gives the tag and attributes it read to its caller.
    MIFToken fElement(bString& tag, bHashbStringbString& attributes);
    MIFToken fAttributes(bHashbStringbString& attributes);
    MIFToken fAttribute(bHashbStringbString& attributes);
    MIFToken fElementBegin();
    MIFToken fElementEnd();
    MIFToken fLineElement();

    // The element a footnote, table, table title, row group, row or cell opens with its first
    // Element; later ones are read and ignored.
    struct ElementRule {
        bool opened = false;
        bString tag;
    };
    MIFToken fRuleElement(ElementRule& rule);
    // Closes the element the rule opened, if any, for the statement `enclosing`.
    void fRuleEnd(const ElementRule& rule, MIFToken enclosing);

    // Tables.
    MIFToken fTbls();
    MIFToken fTbl();
    MIFToken fTblOwnFormat();
    MIFToken fTblTitle();
    MIFToken fTitleContent();
    MIFToken fRowGroup(MIFToken group);
    MIFToken fRow();
    MIFToken fCell();

    // Anchored frames and what they hold.
    MIFToken fAFrames();
    MIFToken fFrame();
    MIFToken fInnerFrame();
    MIFToken fDrawing();
    // A ShapeRect of which only the size is wanted.
    MIFToken fShapeSize(bFloat& width, bFloat& height);
    MIFToken fObjectAttribute();
    MIFToken fImportObject(int frame, int unique);
    // Decodes the facet that begins here: an SVG facet (`svg`) to the image dump, any other to
    // the facet dump.
    MIFToken fFacetDecoder(bool svg);
    MIFToken fFacetSkipper();

  private:
    // One scan pass over the document at `index`, with its condition settings applied or not
    // (frameScanPass).
    bool fScanOnce(int index, bool applyConditions = false);
    // Logs each cross-reference format of the document that differs from the project's.
    void fReportKeptXRefFormats(const vdtFile& document);
    // Logs that the document's conditions stay as its MIF holds them for FrameMaker, and each
    // condition whose text stays hidden for it.
    void fReportConditionsKept(const vdtFile& document);

    using Parser = MIFToken (frameMif::*)();
    struct Statement {
        MIFToken token;
        Parser parser;
    };
    // Runs the parser of `token` in the table; false when the table has none.
    bool fDispatch(const Statement* table, std::size_t count, MIFToken& token);
    // The loop of a list: each `item` statement by its parser, until the list's end.
    MIFToken fList(MIFToken item, Parser parser);
    // fPassOver, with each `wanted` statement met on the way read by its parser.
    MIFToken fPassOverReading(MIFToken wanted, Parser parser);
    // The same with the user interface let catch up before each token of the loop.
    MIFToken fUpdatingList(MIFToken item, Parser parser);
    // The loop shared by the two top-level loops.
    MIFToken fTopLevel(MIFToken token, const Statement* table, std::size_t count);
    // The read's failure messages.
    void fReadFailure(const bString& reason);
    void fStrayEnd();
    // A measurement's lengths are read; its remaining content up to its end is dropped.
    MIFToken fEndMeasurement();
    // A value statement's value is read (`token` is the one after it): further values of the
    // same statement are dropped, so that they never reach a parser that would take them for
    // the end of its statement. Gives the first token after the statement's values.
    MIFToken fDropSurplus(MIFToken token, int context, MIFToken kind);
    // Whether a token 0 is the end of the input, not a word that is no keyword.
    bool fAtEnd(MIFToken token) const {
        return token == tkEndOfInput && (mScanner->aFailed() || mScanner->aOpenFiles() == 0);
    }
    // A keyword value; its word goes to `word` when one is given.
    MIFToken fKeyword(MIFKeyword& keyword, bString* word);

    // Whether the last scan found the document displaying all its conditional text.
    bool mShowsAllConditions = false;
    // The paragraph flags the paragraph parser keeps.
    bool mParaEmpty = false;
    bool mParaHoldsFrame = false;
    // The text of a line's String, kept so that its buffer serves every String of the read.
    bString mLineText;
    // The document's variables read so far: name to definition (escapes left in place).
    bHashbStringbString mVariableDefinitions;

    vdtFileSet& mProject;
    framePass* mPass = nullptr;
    std::unique_ptr<frameMifscan> mScanner;
    // The absolute path of the file being read, for the messages.
    bString mPath;
    std::size_t mTokenLimit = kTokenLimit;

    // A token a measurement reader read and handed back, to be returned by getNext; -1: none.
    int mHeld = -1;
    // Set by a stray '>' at top level, with its place.
    bool mStray = false;
    int mStrayLine = 0;
    int mStrayColumn = 0;
    // Set when the input ended inside an SVG facet, with the line the facet began at: the read
    // fails, since what the facet decoded is incomplete.
    bool mFacetCut = false;
    int mFacetCutLine = 0;
};
