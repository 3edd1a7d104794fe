// The anchored frames of a MIF document: the AFrames list, each frame with its imported
// graphic, its facets, its text rectangles, nested frames and drawing objects.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "passes/framePass.h"
#include "read/frameMif.h"

// The list has no hook of its own: fUpdatingList runs fFrame at each stFrame and closes the list
// at the first other token.
frameMif::MIFToken frameMif::fAFrames() {
    return fUpdatingList(stFrame, &frameMif::fFrame);
}

// Reads one anchored frame and tells the pass about its parts as they come. Like the other parsers
// here, it starts with its own statement token already taken, reads until a token it does not
// know, closes the statement and returns the token that follows. The hooks carry the id read so
// far, which is 0 until the ID statement, so the parts that come after the ID are the ones tied to
// the frame.
frameMif::MIFToken frameMif::fFrame() {
    int id = 0;
    int unique = 0;
    // These two values reach Frame_End when the frame has no FrameType or AnchorAlign; they are
    // held back because the pass gets them only once the frame is complete.
    MIFKeyword type = kwBelow;
    MIFKeyword anchor = kwLeft;
    bool hasObjects = false;
    MIFToken token = getNext();
    for (bool known = true; known;) {
        switch (token) {
            case stID:
                token = Get_MIFNUMBER(id);
                mPass->Frame_ID(id);
                break;
            case stUnique:
                token = Get_MIFNUMBER(unique);
                mPass->Frame_Unique(id, unique);
                break;
            case stFrameType:
                token = Get_MIFWORD(type);
                break;
            case stAnchorAlign:
                token = Get_MIFWORD(anchor);
                break;
            case stShapeRect: {
                bFloat width;
                bFloat height;
                token = fShapeSize(width, height);
                mPass->ShapeRect(id, width, height);
                break;
            }
            case stImportObject:
                // An imported graphic does not set hasObjects: a frame that holds nothing else
                // ends with false, while text rectangles, nested frames and drawing objects set
                // it.
                token = fImportObject(id, unique);
                break;
            case stRAZImportPSFile: {
                bString path;
                token = Get_MIFSTRINGINBINARY(path);
                mPass->RAZImportPSFile(path, id);
                break;
            }
            case stObjectAttribute:
                token = fObjectAttribute();
                break;
            case stTextRect:
                hasObjects = true;
                token = fTextRect();
                break;
            case stFrame:
                hasObjects = true;
                token = fInnerFrame();
                break;
            case stElement: {
                bString tag;
                bHashbStringbString attributes;
                token = fElement(tag, attributes);
                mPass->Frame_Element(tag, attributes);
                break;
            }
            case stTextLine:
            case stArc:
            case stEllipse:
            case stPolygon:
            case stPolyLine:
            case stRectangle:
            case stRoundRect:
            case stMath:
            case stGroup:
                hasObjects = true;
                token = fDrawing();
                break;
            default:
                known = false;
                break;
        }
    }
    token = fCloseStatement(token);
    mPass->Frame_End(id, hasObjects, type, anchor);
    return token;
}

// The position is read because the statement holds all four values, but it is dropped: callers get
// the size alone.
frameMif::MIFToken frameMif::fShapeSize(bFloat& width, bFloat& height) {
    bFloat left;
    bFloat top;
    return ShapeRect(left, top, width, height);
}

// A nested frame is read for its text rectangles at whatever level they lie. Its own ID, size and
// graphic are not reported, and hasObjects was already set by the outer frame's parser.
frameMif::MIFToken frameMif::fInnerFrame() {
    // The scanner passes over frames nested deeper than its contexts reach, so this recursion
    // is bounded whatever the input.
    MIFToken token = getNext();
    for (;;) {
        if (token == stFrame) {
            token = fInnerFrame();
        } else if (token == stTextRect) {
            token = fTextRect();
        } else if (token == stElement) {
            token = fPassOver();
        } else {
            return fCloseStatement(token);
        }
    }
}

frameMif::MIFToken frameMif::fDrawing() {
    // The scanner passes over a drawing object's body: what is left is its end.
    return fCloseStatement(getNext());
}

// Tag and value may come in either order, so the pass is told once, after the statement closes; a
// part that was absent arrives as an empty string.
frameMif::MIFToken frameMif::fObjectAttribute() {
    bString tag;
    bString value;
    MIFToken token = getNext();
    for (;;) {
        if (token == stTag) {
            token = Get_MIFSTRINGINBINARY(tag);
        } else if (token == stValue) {
            token = Get_MIFSTRING(value);
        } else {
            break;
        }
    }
    token = fCloseStatement(token);
    mPass->ObjectAttribute_End(tag, value);
    return token;
}

// The frame id and Unique come from fFrame as they stood when the graphic began. Statements are
// reported at once, and facets are handled here too, since their tokens stand between the other
// statements of the graphic.
frameMif::MIFToken frameMif::fImportObject(int frame, int unique) {
    MIFToken token = getNext();
    for (bool known = true; known;) {
        switch (token) {
            case stImportObFile: {
                bString path;
                token = Get_MIFSTRINGINBINARY(path);
                mPass->ImportObject_ImportObFile(path, frame);
                break;
            }
            case stImportObFileDI: {
                // A path: its bytes name a file, and the passes decode them as the MIF version
                // says.
                bString path;
                token = Get_MIFSTRING(path);
                mPass->ImportObject_ImportObFileDI(path, frame, unique);
                break;
            }
            case stBitMapDpi: {
                int dpi = 0;
                token = Get_MIFNUMBER(dpi);
                mPass->ImportObject_BitMapDpi(frame, dpi);
                break;
            }
            case stRasterDpi: {
                bFloat dpi;
                token = Get_MIFFIXED(dpi);
                mPass->ImportObject_RasterDpi(frame, dpi);
                break;
            }
            case stShapeRect: {
                bFloat width;
                bFloat height;
                token = fShapeSize(width, height);
                mPass->ImportObject_ShapeRect(frame, width, height);
                break;
            }
            // An SVG facet is decoded without asking the pass; any other is offered to it by name
            // first.
            case tkFacetSVG:
                token = fFacetDecoder(true);
                break;
            case tkFacetOther: {
                // The token is the line that names the facet: "=" and the name.
                const std::string_view line = mScanner->rere();
                // The min keeps an empty line from making substr throw: with size 0 it starts at 0
                // and gives an empty name, while "=ABC" starts at 1 and gives "ABC".
                const bString name(line.substr(std::min<std::size_t>(1, line.size())));
                // A pass that declines the facet still needs the scanner moved beyond it, which
                // fFacetSkipper does without data or end hooks.
                token = mPass->ImportFacetDump_Begin(name) ? fFacetDecoder(false) : fFacetSkipper();
                break;
            }
            default:
                known = false;
                break;
        }
    }
    return fCloseStatement(token);
}

// Decodes one facet and hands it to the pass piece by piece, so the whole image is not gathered
// here. The begin hook is sent here for SVG alone: for other facets ImportFacetDump_Begin has
// already run in fImportObject.
frameMif::MIFToken frameMif::fFacetDecoder(bool svg) {
    // Taken before the first getNext, so that a cut facet is reported by the line it starts on and
    // not by the end of the input.
    const int facetLine = mScanner->aLine();
    if (svg) {
        mPass->ImportImageDump_Begin();
    }
    bool hex = false;
    bString buffer;
    MIFToken token = getNext();
    for (;;) {
        bool more = true;
        switch (token) {
            case tkFacetBackslash:
                buffer.append("\\");
                break;
            case tkFacetReturn:
                buffer.append("\r");
                break;
            case tkFacetNewline:
                buffer.append("\n");
                break;
            case tkFacetAmpersand:
                buffer.append("&");
                break;
            case tkFacetHex:
                // The same token opens and closes a hexadecimal stretch. The flag outlives the
                // single piece, since a stretch can span several data tokens.
                hex = !hex;
                break;
            case tkFacetData: {
                bString run;
                rere(run);
                if (hex) {
                    TranslateHex(run);
                }
                buffer.append(run.view());
                break;
            }
            case tkFacetEnd:
                more = false;
                // The token after the facet is read here because it is what the caller goes on
                // with; the loop then ends without reading another.
                token = getNext();
                break;
            default:
                more = false;
                break;
        }
        // Runs for each token, also for those that add nothing, such as a hex switch or the
        // facet's end: the data hooks must accept an empty buffer.
        if (svg) {
            mPass->ImportImageDump_Data(buffer);
        } else {
            mPass->ImportFacetDump_Data(buffer);
        }
        buffer = bString();
        if (!more) {
            break;
        }
        token = getNext();
    }
    // Input that ends inside the facet ends no dump; inside an SVG facet it fails the read: what
    // was decoded is incomplete, and the image file is written from it.
    if (fAtEnd(token)) {
        if (svg) {
            mFacetCut = true;
            mFacetCutLine = facetLine;
        }
    } else if (svg) {
        mPass->ImportImageDump_End();
    } else {
        mPass->ImportFacetDump_End();
    }
    return token;
}

// Relies on the order of the token values: those from tkFacetBackslash to tkFacetData count as
// facet content and are dropped. The end token is tested first and is consumed, while any other
// token outside that range, such as the end of the input, goes back to the caller unread.
frameMif::MIFToken frameMif::fFacetSkipper() {
    for (;;) {
        const MIFToken token = getNext();
        if (token == tkFacetEnd) {
            return getNext();
        }
        if (token < tkFacetBackslash || token > tkFacetData) {
            return token;
        }
    }
}
