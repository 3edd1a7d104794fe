// The catalogs and lists of the MIF reader: colours, conditions (with the document's setting
// that shows them all), paragraph and character formats, table formats, cross-reference
// formats, element definitions, book components and the text rectangles of pages.
#include <iterator>

#include "passes/framePass.h"
#include "read/frameMif.h"
#include "read/frameWebColor.h"

namespace {

// How a value of a Pgf or Font statement is read: a text, a keyword or a length.
enum class ValueKind { eText, eKeyword, eLength };

// One row of a field table: `kind` tells which of the three member pointers is set, and the other
// two are null. readFields dereferences the pointer that `kind` names without testing it, so a row
// whose kind and pointer disagree would go through a null member pointer.
template <class Values>
struct Field {
    frameMifTokens::MIFToken token;
    ValueKind kind;
    bString Values::*text;
    frameMifTokens::MIFKeyword Values::*keyword;
    double Values::*length;
};

// The three builders below keep a row's kind and pointer in agreement, and the member's type is
// checked at compile time: a `double` member cannot be passed to `text`. Add rows through them,
// not by brace initialisation.
template <class Values>
constexpr Field<Values> text(frameMifTokens::MIFToken token, bString Values::*member) {
    return {token, ValueKind::eText, member, nullptr, nullptr};
}
template <class Values>
constexpr Field<Values> keyword(frameMifTokens::MIFToken token,
                                frameMifTokens::MIFKeyword Values::*member) {
    return {token, ValueKind::eKeyword, nullptr, member, nullptr};
}
template <class Values>
constexpr Field<Values> length(frameMifTokens::MIFToken token, double Values::*member) {
    return {token, ValueKind::eLength, nullptr, nullptr, member};
}

using T = frameMifTokens;
using F = frameFontValues;
using P = framePgfValues;

// The order of the rows does not matter for the result, since the lookup is by token. What matters
// is completeness: fFontValues handles nothing beyond this table, so a token that is not listed
// here ends the Font statement and goes back to the caller.
constexpr Field<F> kFontFields[] = {
    text<F>(T::stFTag, &F::FTag),
    length<F>(T::stFSize, &F::FSize),
    text<F>(T::stFWeight, &F::FWeight),
    text<F>(T::stFAngle, &F::FAngle),
    text<F>(T::stFColor, &F::FColor),
    keyword<F>(T::stFUnderlining, &F::FUnderlining),
    keyword<F>(T::stFStrike, &F::FStrike),
    keyword<F>(T::stFOverline, &F::FOverline),
    keyword<F>(T::stFCase, &F::FCase),
    text<F>(T::stFFamily, &F::FFamily),
    keyword<F>(T::stFPosition, &F::FPosition),
    text<F>(T::stFEncoding, &F::FEncoding),
    text<F>(T::stFCombinedFontName, &F::FCombinedFontName),
};

// PgfFont has no row because it is a nested statement and not a single value; fPgfValues handles
// it through the `other` callback of readFields.
constexpr Field<P> kPgfFields[] = {
    text<P>(T::stPgfTag, &P::PgfTag),
    keyword<P>(T::stPgfAlignment, &P::PgfAlignment),
    keyword<P>(T::stPgfAutoNum, &P::PgfAutoNum),
    length<P>(T::stPgfFIndent, &P::PgfFIndent),
    length<P>(T::stPgfSpBefore, &P::PgfSpBefore),
    length<P>(T::stPgfSpAfter, &P::PgfSpAfter),
    length<P>(T::stPgfRIndent, &P::PgfRIndent),
    length<P>(T::stPgfLIndent, &P::PgfLIndent),
    text<P>(T::stPgfNumFormat, &P::PgfNumFormat),
    keyword<P>(T::stPgfPlacementStyle, &P::PgfPlacementStyle),
    length<P>(T::stPgfLeading, &P::PgfLeading),
};

}  // namespace

// Reads the statements of `fields` into `values` until the statement's end and returns the
// token after it, or a token the statement does not hold; `other` handles the statements the
// table does not list (true when it took the token, which it replaces by the next one); `read`
// is told the statement of each value read.
template <class Values, std::size_t N, class Other, class Read>
static frameMifTokens::MIFToken readFields(frameMif& reader, const Field<Values> (&fields)[N],
                                           Values& values, frameMifTokens::MIFToken token,
                                           Other other, Read read) {
    // At the top of each turn `token` is a statement that nobody has handled yet, because the
    // value readers return the token after the value. The way out is the branch for a token that
    // is not in the table.
    for (;;) {
        const Field<Values>* field = nullptr;
        for (const Field<Values>& candidate : fields) {
            if (candidate.token == token) {
                field = &candidate;
                break;
            }
        }
        if (field == nullptr) {
            // `other` either takes the token and leaves its successor in `token`, which is then
            // looked up afresh, or returns false with the token untouched. In the second case an
            // END is consumed and the token after it returned, while a foreign token or the cancel
            // token is returned as it is.
            if (!other(token)) {
                return reader.fCloseStatement(token);
            }
            continue;
        }
        switch (field->kind) {
            case ValueKind::eText:
                token = reader.Get_MIFSTRINGINBINARY(values.*(field->text));
                break;
            case ValueKind::eKeyword:
                token = reader.Get_MIFWORD(values.*(field->keyword));
                break;
            // The reader fills a bFloat while the field is a plain double, hence the local.
            // Get_One_MIFUNIT also consumes the measurement's own end; left unread, that end would
            // be taken for the end of the Pgf or Font statement.
            case ValueKind::eLength: {
                bFloat length;
                token = reader.Get_One_MIFUNIT(length);
                values.*(field->length) = length.aValue();
                break;
            }
        }
        // By now `token` is already the next statement, so the callback gets the row's token. The
        // value is stored before the call, which lets the callback use it.
        read(field->token);
    }
}

// The token returned by the value reader is already the one after this statement, so there is no
// fCloseStatement here: it could swallow the end of an enclosing statement. The same holds for the
// other parsers of a single value.
frameMif::MIFToken frameMif::fMIFEncoding() {
    bString text;
    const MIFToken token = Get_MIFSTRING(text);
    mPass->MIFEncoding(text);
    return token;
}

frameMif::MIFToken frameMif::fConditionCatalog() {
    return fList(stCondition, &frameMif::fCondition);
}

frameMif::MIFToken frameMif::fCondition() {
    bString tag;
    // A condition without a CState is reported as shown.
    MIFKeyword state = kwCShown;
    MIFToken token = getNext();
    for (;;) {
        if (token == stCTag) {
            token = Get_MIFSTRINGINBINARY(tag);
        } else if (token == stCState) {
            token = Get_MIFWORD(state);
        } else {
            break;
        }
    }
    // The pass hears of the condition once, after the loop, so CTag and CState may come in either
    // order. The hook also runs when the loop stopped at a foreign token or the cancel token, with
    // what was read so far.
    token = fCloseStatement(token);
    mPass->Condition_End(tag, state);
    return token;
}

frameMif::MIFToken frameMif::fDocument() {
    return fPassOverReading(stDShowAllConditions, &frameMif::fDShowAllConditions);
}

frameMif::MIFToken frameMif::fDShowAllConditions() {
    MIFKeyword setting = kwNone;
    const MIFToken token = Get_MIFWORD(setting);
    mPass->Document_DShowAllConditions(setting);
    return token;
}

frameMif::MIFToken frameMif::fColorCatalog() {
    return fList(stColor, &frameMif::fColor);
}

// Collects the tag and the four ink percentages in whatever order they come, then reports one web
// colour. The conversion has to wait for the end of the statement because it needs all four inks
// together; an ink that is not given goes in with bFloat's initial value.
frameMif::MIFToken frameMif::fColor() {
    bString tag;
    bFloat cyan;
    bFloat magenta;
    bFloat yellow;
    bFloat black;
    struct Percentage {
        MIFToken token;
        bFloat* value;
    };
    const Percentage percentages[] = {{stColorCyan, &cyan},
                                      {stColorMagenta, &magenta},
                                      {stColorYellow, &yellow},
                                      {stColorBlack, &black}};
    MIFToken token = getNext();
    // Each turn handles at most one statement and ends the loop when it recognised none. With
    // ColorCyan followed by ColorMagenta, the first turn reads cyan and sets `known`, which keeps
    // the rest of the table from looking at the new token; the next turn takes magenta.
    for (bool known = true; known;) {
        known = false;
        if (token == stColorTag) {
            token = Get_MIFSTRINGINBINARY(tag);
            known = true;
        }
        for (const Percentage& percentage : percentages) {
            if (!known && token == percentage.token) {
                token = Get_MIFFIXED(*percentage.value);
                known = true;
            }
        }
    }
    token = fCloseStatement(token);
    bString web;
    frameConvertCMYKToRGBWebFormat(cyan, magenta, yellow, black, web);
    mPass->ColorCatalog_Color(tag, web);
    return token;
}

frameMif::MIFToken frameMif::fPgfCatalog() {
    return fList(stPgf, &frameMif::fCatalogPgf);
}

// The values are local to one Pgf, so nothing carries over from one catalog format to the next.
// `inPara` stays false, so the tag reaches the pass with the other values and not through
// Pgf_PgfTag.
frameMif::MIFToken frameMif::fCatalogPgf() {
    framePgfValues values;
    const MIFToken token = fPgfValues(values);
    mPass->PgfCatalog_Pgf_End(values);
    return token;
}

frameMif::MIFToken frameMif::fPgfValues(framePgfValues& values, bool inPara) {
    return readFields(
        *this, kPgfFields, values, getNext(),
        [&](MIFToken& token) {
            if (token != stPgfFont) {
                return false;
            }
            // fFontValues reads through the end of the nested PgfFont and returns the token after
            // it, so the Pgf loop continues with its next statement and does not mistake the
            // font's end for its own.
            token = fFontValues(values.PgfFont);
            return true;
        },
        [&](MIFToken read) {
            // A paragraph's own format names its tag as soon as it is read.
            if (inPara && read == stPgfTag) {
                mPass->Pgf_PgfTag(values.PgfTag);
            }
        });
}

frameMif::MIFToken frameMif::fFontCatalog() {
    return fList(stFont, &frameMif::fCatalogFont);
}

frameMif::MIFToken frameMif::fCatalogFont() {
    frameFontValues values;
    const MIFToken token = fFontValues(values);
    mPass->FontCatalog_Font_End(values);
    return token;
}

// Serves a catalog Font and the PgfFont inside a Pgf alike: both hold the same statements, and the
// caller decides what to report.
frameMif::MIFToken frameMif::fFontValues(frameFontValues& values) {
    return readFields(
        *this, kFontFields, values, getNext(), [](MIFToken&) { return false; }, [](MIFToken) {});
}

frameMif::MIFToken frameMif::fTblCatalog() {
    return fList(stTblFormat, &frameMif::fTblFormat);
}

// Unlike the condition and colour parsers, this one reports each value as soon as it is read and
// has no closing hook. The pass therefore gets tag and alignment in the order the MIF writes them.
frameMif::MIFToken frameMif::fTblFormat() {
    MIFToken token = getNext();
    for (;;) {
        if (token == stTblTag) {
            bString tag;
            token = Get_MIFSTRINGINBINARY(tag);
            mPass->TblCatalog_TblTag(tag);
        } else if (token == stTblAlignment) {
            MIFKeyword alignment = kwNone;
            token = Get_MIFWORD(alignment);
            mPass->TblCatalog_TblAlignment(alignment);
        } else {
            return fCloseStatement(token);
        }
    }
}

frameMif::MIFToken frameMif::fXRefFormats() {
    return fList(stXRefFormat, &frameMif::fXRefFormat);
}

// Name and definition are gathered first and reported as a pair, whichever comes first; one that
// is missing is reported as empty text.
frameMif::MIFToken frameMif::fXRefFormat() {
    bString name;
    bString definition;
    MIFToken token = getNext();
    for (;;) {
        if (token == stXRefName) {
            token = Get_MIFSTRINGINBINARY(name);
        } else if (token == stXRefDef) {
            token = Get_MIFSTRINGINBINARY(definition);
        } else {
            break;
        }
    }
    token = fCloseStatement(token);
    mPass->XRefFormat_End(name, definition);
    return token;
}

frameMif::MIFToken frameMif::fElementDefCatalog() {
    return fList(stElementDef, &frameMif::fElementDef);
}

frameMif::MIFToken frameMif::fElementDef() {
    bString tag;
    bString paragraph;
    bHashbStringbString definitions;
    MIFToken token = getNext();
    for (;;) {
        if (token == stEDTag) {
            token = Get_MIFSTRINGINBINARY(tag);
        } else if (token == stEDPgfFormat) {
            token = Get_MIFSTRINGINBINARY(paragraph);
        } else if (token == stEDAttrDefinitions) {
            // The same table is passed down every time, so a second EDAttrDefinitions in one
            // ElementDef adds to the attributes of the first.
            token = fEDAttrDefinitions(definitions);
        } else {
            break;
        }
    }
    token = fCloseStatement(token);
    mPass->ElementDef_End(tag, definitions, paragraph);
    return token;
}

// The first token that is not an EDAttrDef ends the list. If it is not the END either, it travels
// up to fElementDef, which takes it if it is one of its own statements and otherwise hands it on.
frameMif::MIFToken frameMif::fEDAttrDefinitions(bHashbStringbString& definitions) {
    MIFToken token = getNext();
    while (token == stEDAttrDef) {
        token = fEDAttrDef(definitions);
    }
    return fCloseStatement(token);
}

frameMif::MIFToken frameMif::fEDAttrDef(bHashbStringbString& definitions) {
    bString name;
    bString values;
    MIFToken token = getNext();
    for (;;) {
        if (token == stEDAttrName) {
            token = Get_MIFSTRINGINBINARY(name);
        } else if (token == stEDAttrDefValues) {
            token = fEDAttrDefValues(values);
        } else {
            break;
        }
    }
    token = fCloseStatement(token);
    // A name defined twice keeps its first definition.
    if (!definitions.fContains(name)) {
        definitions.fInsert(name, values);
    }
    return token;
}

// Joins the values with line breaks between them: "low" and "high" give "low\nhigh", without a
// trailing break. The text is cleared on entry, so a second EDAttrDefValues in the same definition
// replaces the first.
frameMif::MIFToken frameMif::fEDAttrDefValues(bString& values) {
    values = bString();
    // A flag is used instead of testing whether `values` is empty, because the first value may
    // itself be empty: "" followed by "b" must give "\nb", where an emptiness test would give "b".
    bool first = true;
    MIFToken token = getNext();
    while (token == stEDAttrDefValue) {
        bString value;
        token = Get_MIFSTRINGINBINARY(value);
        if (!first) {
            values.append("\n");
        }
        values.append(value.view());
        first = false;
    }
    return fCloseStatement(token);
}

frameMif::MIFToken frameMif::fBookComponent() {
    MIFToken token = getNext();
    for (;;) {
        if (token == stFileName) {
            // A path: its bytes name a file, and the pass decodes them as the MIF version says.
            bString name;
            token = Get_MIFSTRING(name);
            mPass->BookComponent_FileName(name);
        } else if (token == stDeriveType) {
            MIFKeyword type = kwNone;
            token = Get_MIFWORD(type);
            mPass->BookComponent_DeriveType(type);
        } else if (token == stFileNameSuffix || token == stDeriveTag) {
            // These values are not reported, but they must be read: otherwise their tokens would
            // reach the last branch and end the component before a later FileName or DeriveType.
            bString ignored;
            token = Get_MIFSTRING(ignored);
        } else if (token == stPgfNumbering) {
            MIFKeyword ignored = kwNone;
            token = Get_MIFWORD(ignored);
        } else {
            return fCloseStatement(token);
        }
    }
}

// The page type is reported where it stands and the text rectangles report themselves while they
// are read, so the pass sees both in file order.
frameMif::MIFToken frameMif::fPage() {
    MIFToken token = getNext();
    for (;;) {
        if (token == stPageType) {
            MIFKeyword type = kwNone;
            token = Get_MIFWORD(type);
            mPass->Page_PageType(type);
        } else if (token == stTextRect) {
            token = fTextRect();
        } else {
            return fCloseStatement(token);
        }
    }
}

frameMif::MIFToken frameMif::fTextRect() {
    // Kept across the loop so that a ShapeRect can be reported with the ID read before it. A
    // ShapeRect that comes before any ID is reported with 0.
    int id = 0;
    MIFToken token = getNext();
    for (;;) {
        if (token == stID) {
            // No `negative` is passed, so a minus sign is lost: -3 is reported as 3.
            token = Get_MIFNUMBER(id);
            mPass->TextRect_ID(id);
        } else if (token == stShapeRect) {
            bFloat left;
            bFloat top;
            bFloat width;
            bFloat height;
            // ShapeRect reads through its own end, so an END seen on the next turn belongs to the
            // TextRect.
            token = ShapeRect(left, top, width, height);
            mPass->TextRect_ShapeRect(id, left, top, width, height);
        } else {
            return fCloseStatement(token);
        }
    }
}
