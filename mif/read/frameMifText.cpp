// The text of a MIF document: text flows, footnotes, paragraphs, the content of a paragraph
// line and the elements of structured documents.
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "passes/framePass.h"
#include "read/frameMif.h"

// Only a text flow sends these two end hooks; title and cell contents share fFlowBody but end
// through fContent.
frameMif::MIFToken frameMif::fTextFlow() {
    const MIFToken token = fFlowBody();
    mPass->TextFlow_End();
    mPass->TextFlow_End2();
    return token;
}

// The common body of text flows, table titles and cells: footnotes and paragraphs in file order.
// It sends no hook itself, so each caller marks the end in its own way.
frameMif::MIFToken frameMif::fFlowBody() {
    // Only a text flow has a tag, and the scanner lets it through nowhere else.
    MIFToken token = getNext();
    for (;;) {
        if (token == stTFTag) {
            bString ignored;
            token = Get_MIFSTRING(ignored);
        } else if (token == stNotes) {
            token = fNotes();
        } else if (token == stPara) {
            token = fPara();
        } else {
            return fCloseStatement(token);
        }
    }
}

// The begin hooks run before the first token is read, so a notes list without any footnote still
// sends its begin and end.
frameMif::MIFToken frameMif::fNotes() {
    mPass->Notes_Begin();
    mPass->Notes_Begin2();
    MIFToken token = getNext();
    while (token == stFNote) {
        token = fFNote();
    }
    token = fCloseStatement(token);
    mPass->Notes_End();
    return token;
}

// The note begins for the pass when its ID is read, not when the statement opens, because
// FNote_Begin needs the id. Paragraphs and fonts after the ID are therefore reported inside the
// note.
frameMif::MIFToken frameMif::fFNote() {
    ElementRule element;
    MIFToken token = getNext();
    for (;;) {
        if (token == stID) {
            int id = 0;
            token = Get_MIFNUMBER(id);
            mPass->FNote_ID(id);
            mPass->FNote_Begin(id);
        } else if (token == stFont) {
            token = fInlineFont();
        } else if (token == stPara) {
            token = fPara();
        } else if (token == stElement) {
            token = fRuleElement(element);
        } else {
            break;
        }
    }
    token = fCloseStatement(token);
    // The note's element is closed first, so that it ends within the note that holds it.
    fRuleEnd(element, stFNote);
    mPass->FNote_End();
    mPass->FNote_End2();
    return token;
}

// Used for title and cell contents alike; the callers add the hooks that tell the two apart.
frameMif::MIFToken frameMif::fContent() {
    const MIFToken token = fFlowBody();
    mPass->TblTitleAndCellContent_End();
    return token;
}

// Reads one paragraph and sends three end hooks in a fixed order once it is closed. Whether it was
// empty or held a frame is gathered by fParaLine over all its lines, in members that both methods
// share.
frameMif::MIFToken frameMif::fPara() {
    // The user may stop the read between paragraphs: the paragraph is then not read, but its
    // end steps run as for an empty one and every enclosing statement ends in turn.
    MIFToken token = bAppInfo().fUpdateAbort() ? tkCancel : getNext();
    // Must be reset before the first line is read: the flags still hold the values of the
    // paragraph before. A paragraph whose lines hold just an anchored frame ends with both flags
    // true, and one with a frame and a string with mParaEmpty false.
    mParaEmpty = true;
    mParaHoldsFrame = false;
    for (bool known = true; known;) {
        switch (token) {
            case stUnique: {
                int unique = 0;
                bool negative = false;
                // The sign is reported apart from the number, and only Para_Unique1 is told of it.
                token = Get_MIFNUMBER(unique, &negative);
                mPass->Para_Unique1(unique, negative);
                mPass->Para_Unique2(unique);
                break;
            }
            case stPgfTag: {
                bString tag;
                token = Get_MIFSTRINGINBINARY(tag);
                mPass->Para_PgfTag(tag);
                break;
            }
            case stPgf:
                token = fParaPgf();
                break;
            case stPgfNumString: {
                bString text;
                token = Get_MIFSTRING(text);
                mPass->Para_PgfNumString(text);
                break;
            }
            case stPgfEndCond:
            case stPgfCondFullPgf: {
                // The word is read to reach the next statement; no pass is told of it.
                MIFKeyword ignored = kwNone;
                token = Get_MIFWORD(ignored);
                break;
            }
            case stParaLine:
                token = fParaLine();
                break;
            default:
                known = false;
                break;
        }
    }
    token = fCloseStatement(token);
    mPass->Para_End1(mParaEmpty, mParaHoldsFrame);
    mPass->Para_End2();
    mPass->Para_End3();
    return token;
}

// The paragraph format is gathered as a whole and reported after its statement has closed, so the
// hooks see complete values rather than one property at a time.
frameMif::MIFToken frameMif::fParaPgf() {
    framePgfValues values;
    const MIFToken token = fPgfValues(values, true);
    mPass->Pgf_End0(values);
    mPass->Pgf_End(values);
    return token;
}

// Serves fonts in a paragraph line and in a footnote. The four hooks run in order after all values
// are read; the last gets only the font's tag.
frameMif::MIFToken frameMif::fInlineFont() {
    frameFontValues values;
    const MIFToken token = fFontValues(values);
    mPass->Font_End0(values);
    mPass->Font_End1(values);
    mPass->Font_End2();
    mPass->Font_End3(values.FTag);
    return token;
}

// Reads one line of a paragraph and reports its content in file order. Strings, characters,
// tables, frames, footnote anchors and element ends call ParaLine_SetElementScope before their own
// hook, so a new kind of content must settle whether it needs that too. Fonts, conditions and
// element starts leave mParaEmpty as it is, since they hold no text themselves.
frameMif::MIFToken frameMif::fParaLine() {
    MIFToken token = getNext();
    for (bool known = true; known;) {
        switch (token) {
            case stString: {
                // Set by the statement's presence and not by its length: an empty string also
                // makes the paragraph count as not empty.
                mParaEmpty = false;
                token = Get_MIFSTRING(mLineText);
                mPass->ParaLine_SetElementScope();
                mPass->ParaLine_String(mLineText);
                break;
            }
            case stChar: {
                mParaEmpty = false;
                MIFKeyword character = kwNone;
                bString word;
                token = Get_MIFWORDANDSTRING(character, word);
                mPass->ParaLine_SetElementScope();
                mPass->ParaLine_Char(character, word);
                break;
            }
            case stATbl: {
                mParaEmpty = false;
                int id = 0;
                token = Get_MIFNUMBER(id);
                mPass->ParaLine_SetElementScope();
                // The three hooks run in this order for each anchor, and the first two get the id
                // that links the anchor to a table of the Tbls list.
                mPass->ParaLine_ATbl0(id);
                mPass->ParaLine_ATbl1(id);
                // A table anchored in a table cell is current for its own hook only.
                mPass->ParaLine_ATbl2();
                break;
            }
            case stAFrame:
                // A frame alone leaves the paragraph empty of text.
                mParaHoldsFrame = true;
                token = fLineAnchor(&framePass::ParaLine_AFrame);
                break;
            case stFNote:
                mParaEmpty = false;
                token = fLineAnchor(&framePass::ParaLine_FNote);
                break;
            case stTextRectID: {
                int id = 0;
                token = Get_MIFNUMBER(id);
                // Names a text rectangle and is no content: neither the empty flag nor the element
                // scope is touched.
                mPass->ParaLine_TextRectID(id);
                break;
            }
            case stMarker:
                mParaEmpty = false;
                token = fMarker();
                break;
            case stVariable:
                mParaEmpty = false;
                token = fVariable();
                break;
            case stXRef:
                mParaEmpty = false;
                token = fXRef();
                break;
            case stXRefEnd:
                mParaEmpty = false;
                token = fXRefEnd();
                break;
            case tkRubiCompositeStart:
                mParaEmpty = false;
                token = fRubi();
                break;
            case stConditional:
                token = fConditional();
                break;
            case stUnconditional:
                token = fUnconditional();
                break;
            case stFont:
                token = fInlineFont();
                break;
            case stElementBegin:
                token = fElementBegin();
                break;
            case stElementEnd:
                token = fElementEnd();
                break;
            case stElement:
                token = fLineElement();
                break;
            default:
                known = false;
                break;
        }
    }
    token = fCloseStatement(token);
    // Called once more for a line that ends without content after its last element start, and
    // before ParaLine_End so that the scope is set when the line ends.
    mPass->ParaLine_SetElementScope();
    mPass->ParaLine_End();
    return token;
}

// Frame and footnote anchors differ only in the hook that gets the id. Get_MIFNUMBER returns the
// token after the number, so the scanner has already moved on when the hook runs.
frameMif::MIFToken frameMif::fLineAnchor(void (framePass::*hook)(int)) {
    mPass->ParaLine_SetElementScope();
    int id = 0;
    const MIFToken token = Get_MIFNUMBER(id);
    (mPass->*hook)(id);
    return token;
}

// The parts are reported as they are read, so the pass sees them in file order and must wait for
// Marker_End before it takes the marker as complete.
frameMif::MIFToken frameMif::fMarker() {
    MIFToken token = getNext();
    for (;;) {
        // Both are made anew on each round, so a value from one statement does not carry over into
        // the next.
        int number = 0;
        bString text;
        if (token == stMType) {
            token = Get_MIFNUMBER(number);
            mPass->Marker_MType(number);
        } else if (token == stMTypeName) {
            token = Get_MIFSTRINGINBINARY(text);
            mPass->Marker_MTypeName(text);
        } else if (token == stMText) {
            token = Get_MIFSTRING(text);
            mPass->Marker_MText(text);
        } else if (token == stUnique) {
            token = Get_MIFNUMBER(number);
            mPass->Marker_Unique(number);
        } else {
            break;
        }
    }
    token = fCloseStatement(token);
    mPass->Marker_End();
    return token;
}

// Name and Unique are reported at once, but source text and source file are held until the
// statement closes. The pass thus gets the text, then the file, then the end, in whatever order
// the document writes them.
frameMif::MIFToken frameMif::fXRef() {
    bString text;
    bString file;
    MIFToken token = getNext();
    for (;;) {
        if (token == stXRefName) {
            bString name;
            token = Get_MIFSTRINGINBINARY(name);
            mPass->XRef_XRefName(name);
        } else if (token == stXRefSrcText) {
            // Undecoded, as a Cross-Ref marker's MText: the source's tag is that marker's text.
            token = Get_MIFSTRING(text);
        } else if (token == stXRefSrcFile) {
            // A path: its bytes name a file, and the passes decode them as the MIF version says.
            token = Get_MIFSTRING(file);
        } else if (token == stUnique) {
            int unique = 0;
            token = Get_MIFNUMBER(unique);
            mPass->XRef_Unique(unique);
        } else if (token == stElement) {
            token = fPassOver();
        } else {
            break;
        }
    }
    token = fCloseStatement(token);
    // Sent also when the statement was absent, with an empty string, so a pass can count on both
    // calls for each cross-reference.
    mPass->XRef_XRefSrcText(text);
    mPass->XRef_XRefSrcFile(file);
    mPass->XRef_End();
    return token;
}

// Taken as a single token without parts: there is nothing to close, and the next token is read
// directly.
frameMif::MIFToken frameMif::fXRefEnd() {
    mPass->XRefEnd_Begin();
    mPass->XRefEnd();
    return getNext();
}

// Gathers the condition tags and reports them as one set, because the conditions hold together. A
// tag written twice counts once: A, B, A gives A and B. A statement without tags reports an empty
// set.
frameMif::MIFToken frameMif::fConditional() {
    bSetbString tags;
    MIFToken token = getNext();
    while (token == stInCondition) {
        bString tag;
        token = Get_MIFSTRINGINBINARY(tag);
        if (!tags.fContains(tag)) {
            tags.fInsert(tag);
        }
    }
    token = fCloseStatement(token);
    mPass->Conditional_End(tags);
    return token;
}

// Has no tags to gather, so the hook runs at once and the next token is read without closing a
// statement.
frameMif::MIFToken frameMif::fUnconditional() {
    mPass->Unconditional();
    return getNext();
}

frameMif::MIFToken frameMif::fRubi() {
    // The base text runs up to the start of the rubi text, the rubi text from there on.
    bString base;
    bString rubi;
    // Points at the string that is being filled; text can come in several strings, which are
    // joined. With "a", "b", the start of the rubi text and "c", the base is "ab" and the rubi
    // text "c".
    bString* into = &base;
    MIFToken token = getNext();
    for (bool more = true; more;) {
        if (token == stString) {
            bString text;
            token = Get_MIFSTRING(text);
            into->append(text.view());
        } else if (token == tkRubiTextStart) {
            into = &rubi;
            token = getNext();
        } else if (token == stRubiTextEnd) {
            // The end of the rubi text does not switch back to the base: what remains is the end
            // of the composite.
            token = getNext();
        } else {
            // The composite's own end is consumed, but any other token is left for fParaLine to
            // handle. The hook below runs in both cases with what was gathered so far.
            if (token == stRubiCompositeEnd) {
                token = getNext();
            }
            more = false;
        }
    }
    mPass->RubiComposite_End(base, rubi);
    return token;
}

// Reads the tag and attributes into the caller's variables and leaves it to the caller whether an
// element begins. The attribute and Unique hooks run in here, and so before any begin hook the
// caller sends.
frameMif::MIFToken frameMif::fElement(bString& tag, bHashbStringbString& attributes) {
    MIFToken token = getNext();
    for (;;) {
        if (token == stETag) {
            token = Get_MIFSTRINGINBINARY(tag);
        } else if (token == stAttributes) {
            token = fAttributes(attributes);
            // Runs after the list is closed, so each attribute has been reported by itself before
            // the whole set is.
            mPass->Element_Attrs(attributes);
        } else if (token == stUnique) {
            int unique = 0;
            token = Get_MIFNUMBER(unique);
            mPass->Element_Unique(unique);
        } else {
            return fCloseStatement(token);
        }
    }
}

frameMif::MIFToken frameMif::fAttributes(bHashbStringbString& attributes) {
    MIFToken token = getNext();
    while (token == stAttribute) {
        token = fAttribute(attributes);
    }
    return fCloseStatement(token);
}

// Name and value may come in either order, so the pair is stored and reported only after its
// statement closes. An attribute without a value is stored with an empty one.
frameMif::MIFToken frameMif::fAttribute(bHashbStringbString& attributes) {
    bString name;
    bString value;
    MIFToken token = getNext();
    for (;;) {
        if (token == stAttrName) {
            token = Get_MIFSTRINGINBINARY(name);
        } else if (token == stAttrValue) {
            token = Get_MIFSTRINGINBINARY(value);
        } else {
            break;
        }
    }
    token = fCloseStatement(token);
    // A later attribute of the same name replaces the earlier one.
    attributes.fDelete(name);
    attributes.fInsert(name, value);
    mPass->Element_Attribute(name, value);
    return token;
}

// Opens an element whose end stands in the text as a statement of its own, read by fElementEnd. It
// may lie in a later line or paragraph, so nothing is kept here to match the two.
frameMif::MIFToken frameMif::fElementBegin() {
    bString tag;
    bHashbStringbString attributes;
    const MIFToken token = fElement(tag, attributes);
    mPass->ElementBegin_ETag(tag, attributes);
    mPass->ElementBegin_End();
    return token;
}

frameMif::MIFToken frameMif::fElementEnd() {
    // Runs before the tag is read and before the end hooks, while the element is still open for
    // the pass.
    mPass->ParaLine_SetElementScope();
    bString tag;
    const MIFToken token = Get_MIFSTRINGINBINARY(tag);
    mPass->ElementEnd_Begin0(tag);
    // The token tells the pass where the element ends; fRuleEnd passes the table part or footnote
    // in its place.
    mPass->ElementEnd_Begin(stParaLine);
    mPass->ElementEnd_End(tag);
    return token;
}

// The tag and attributes are dropped and no element begins, but the hooks inside fElement have run
// for it all the same.
frameMif::MIFToken frameMif::fLineElement() {
    bString tag;
    bHashbStringbString attributes;
    return fElement(tag, attributes);
}

// Opens the element of a table, title, row group, row, cell or footnote, which has no end
// statement: the tag is kept in the rule so that fRuleEnd can close it. Only the first element of
// a statement opens. A second is read to its end but begins nothing, since there is one end to
// match it.
frameMif::MIFToken frameMif::fRuleElement(ElementRule& rule) {
    bString tag;
    bHashbStringbString attributes;
    const MIFToken token = fElement(tag, attributes);
    if (!rule.opened) {
        rule.opened = true;
        rule.tag = tag;
        mPass->ElementBegin_ETag(tag, attributes);
        mPass->ElementBegin_End();
    }
    return token;
}

// Closes what fRuleElement opened and does nothing for a statement without an element, so callers
// need no test of their own. It has to run before the hook that ends the enclosing statement,
// which keeps the element inside it.
void frameMif::fRuleEnd(const ElementRule& rule, MIFToken enclosing) {
    if (rule.opened) {
        mPass->ElementEnd_Begin0(rule.tag);
        mPass->ElementEnd_Begin(enclosing);
        mPass->ElementEnd_End(rule.tag);
    }
}
