/*
 * Copies a MIF file to a reduced one without its pages other than reference pages and without the
 * text flows that end in a rectangle of a dropped page. While copying, it records which text
 * rectangles lie in each anchored frame and which frames and tables are anchored in each table and
 * text rectangle. fPrepPassThru drives a run: ScanFile takes the top-level statements in file
 * order, and each operation descends through the handler it gives to fCopy. Anchored frames and
 * tables go out as they are read, while a page or flow waits in the shared buffer until its end
 * decides its fate. Dropped text still leaves its ids in the collections, which are handed to the
 * caller last.
 */
#include "filters/frameMifPrep.h"

#include "RWSet.h"
#include "bInt.h"
#include "bPair.h"
#include "filters/frameMifFilterOutput.h"
#include "paths/bPathType.h"

const char* const frameMifPrep::PageMargin = "0.25";

namespace {

// The set and its bInt entries are allocated here and belong to the caller, which puts them
// straight into one of the result collections.
bSet* sfSetOf(const std::set<int>& ids) {
    auto* set = new bSet;
    for (int id : ids) {
        set->insert(new bInt(id));
    }
    return set;
}

// The openings the scanner does not keep, as the drain writes them back.
struct Unkept {
    int token;
    const char* opening;
};
// Page, TextFlow and fNumString write the same openings when they take these tokens, so the texts
// must stay alike, down to the blank at the end. A token added to the scanner without its opening
// needs an entry here too, or the drain would lose the opening.
constexpr Unkept kUnkept[] = {{frameMifPrepTokens::stPage, "<Page "},
                              {frameMifPrepTokens::stTextFlow, "<TextFlow "},
                              {frameMifPrepTokens::stPgfNumString, "<PgfNumString "}};

}  // namespace

frameMifPrep::frameMifPrep(const bFile& mif) : mMif(mif) {}

frameMifPrep::~frameMifPrep() = default;

// Returns true when the copy was whole and the output closed. A source that is missing, is a
// directory or is the output itself is turned down before the output is opened, so nothing is
// overwritten or removed then. The four result collections are replaced in every case; after a
// failure they hold whatever was gathered up to that point.
bool frameMifPrep::fPrepPassThru(const bFile& out, bSet& dropped, bHash& frames, bHash& tables,
                                 bHash& rects) {
    // The members keep their contents between calls, and emplace never replaces an entry, so ids
    // from an earlier run would win over those of this one.
    mDropped.clear();
    mFrameContents.clear();
    mTableAnchors.clear();
    mRectAnchors.clear();
    mWriteFailed = false;
    bool result = false;
    const bFile folder(bPathType::eNative, out.absolutePath(), bFile::directory);
    if (mMif.QueryStat() && !mMif.fIsDirectory() && !frameFilterOutputIsInput(mMif, out)) {
        mOut = std::make_unique<bOfstream>();
        if (mOut->fOpen(out)) {
            mBuffer = std::make_unique<bVBuffer>(folder, kSpillSize);
            mScanner = std::make_unique<frameMifPrepscan>();
            mScanner->fSetBufferLimit(mScannerLimit);
            bool opened = !mBuffer->aFailed() && mScanner->BeginFile(mMif.aAbsPath().data());
            // When the buffer or the scanner could not start, the scan counts as already ended:
            // nothing is read, and the failure path below removes the empty output.
            int token = opened ? ScanFile() : tkEndOfInput;
            // A token no operation took (a '>' that closed nothing at the top level): the rest
            // of the file is copied as text.
            while (token != tkEndOfInput) {
                fDrain(token);
                token = getNext();
            }
            // Text the scanner still holds after the last token goes out here. This has to happen
            // while the scanner exists, and before the failure flags are read, so that a failed
            // last write counts.
            fFlush(eOutput);
            bool copied = opened && !mScanner->aFailed() && !mBuffer->aFailed() && !mWriteFailed;
            mScanner.reset();
            mBuffer.reset();
            // Closing can fail as well, for instance when the last bytes do not fit on the disk,
            // so its result is part of the success.
            bool closed = mOut->fClose();
            mOut.reset();
            result = copied && closed;
            if (!result) {
                frameFilterRemoveOutput(out);
            }
        } else {
            mOut.reset();
        }
    }

    dropped.fClearAndDestroy();
    for (int id : mDropped) {
        dropped.insert(new bInt(id));
    }
    frames.fClearAndDestroy();
    for (const auto& [id, inside] : mFrameContents) {
        frames.fInsertReference(new bInt(id), sfSetOf(inside));
    }
    // Tables and text rectangles share one form: the id leads to a pair with the anchored frames
    // first and the anchored tables second. Readers of the two hashes depend on that order.
    for (auto [into, from] :
         {std::pair{&tables, &mTableAnchors}, std::pair{&rects, &mRectAnchors}}) {
        into->fClearAndDestroy();
        for (const auto& [id, anchors] : *from) {
            into->fInsertReference(new bInt(id),
                                   new bPair(sfSetOf(anchors.frames), sfSetOf(anchors.tables)));
        }
    }
    return result;
}

// Whether a flow stays is decided from the pages read so far, so this relies on the pages standing
// before the text flows in the file.
int frameMifPrep::ScanFile() {
    // Both are carried from page to page and from flow to flow: a page without PageType keeps
    // the type of the page before it (the first one counts as no reference page), a flow
    // without TextRectID the rectangle of the flow before it.
    int type = 0;
    // -1 means that no rectangle has been named yet; ParaLine tests for it before it files anchors
    // under the rectangle a line began in.
    int rect = -1;
    // A handler returns true when it has taken the statement and set `next` to the token to go on
    // with, and false to leave the token to fCopy. It flushes first, because text the scanner has
    // gathered stands before the statement and must be written before it.
    return fCopy(eOutput, true, [&](int token, int& next) {
        switch (token) {
            case stAFrames:
                fFlush(eOutput);
                next = AFrames();
                return true;
            case stTbls:
                fFlush(eOutput);
                next = Tbls();
                return true;
            case stPage: {
                fFlush(eOutput);
                // The buffer may still hold a dropped page or flow, which is never written out but
                // just cleared away here by the next user.
                mBuffer->fClear();
                Ids rects;
                next = Page(type, rects);
                // The type is tested after the whole page was read, since PageType may follow some
                // of the page's rectangles. For a body page with rectangles 5 and 6 the buffer is
                // not written, and 5 and 6 join mDropped.
                if (type == kwReferencePage) {
                    fPut(eOutput, *mBuffer);
                } else {
                    mDropped.insert(rects.begin(), rects.end());
                }
                return true;
            }
            case stTextFlow:
                fFlush(eOutput);
                mBuffer->fClear();
                next = TextFlow(rect);
                // TextFlow has moved `rect` on to the last TextRectID in the flow, and that one
                // decides. A flow that runs through 5 and then 9 is dropped when 9 is in mDropped,
                // whatever became of 5. Its anchors stay recorded either way.
                if (mDropped.count(rect) == 0) {
                    fPut(eOutput, *mBuffer);
                }
                return true;
            default:
                return false;
        }
    });
}

int frameMifPrep::AFrames() {
    return fCopy(eOutput, true, [&](int token, int& next) {
        if (token != stFrame) {
            return false;
        }
        fFlush(eOutput);
        int id = 0;
        bool hasId = false;
        Ids rects;
        next = Frame_Anchored(id, hasId, rects);
        // The first frame with an id wins.
        if (hasId) {
            mFrameContents.emplace(id, rects);
        }
        return true;
    });
}

// The frame's own statements go straight to the output, but Frame and TextRect, shared with Page,
// write to the buffer. Each inner object is therefore gathered there and put out at once, which
// keeps the file's order. `id` comes from this level alone: the ID of an inner frame is copied as
// plain text.
int frameMifPrep::Frame_Anchored(int& id, bool& hasId, Ids& rects) {
    return fCopy(eOutput, false, [&](int token, int& next) {
        switch (token) {
            case stID:
                fFlush(eOutput);
                next = fNumber(eOutput, id, hasId);
                return true;
            case stFrame:
            case stTextRect:
                fFlush(eOutput);
                mBuffer->fClear();
                next = token == stFrame ? Frame(rects) : TextRect(rects);
                fPut(eOutput, *mBuffer);
                return true;
            default:
                return false;
        }
    });
}

// `type` holds the previous page's type on entry and changes only when a PageType with a keyword
// is read. `rects` collects the text rectangles at every depth, including those inside the page's
// frames.
int frameMifPrep::Page(int& type, Ids& rects) {
    fPut(eBuffer, bString("<Page "));
    return fCopy(eBuffer, false, [&](int token, int& next) {
        switch (token) {
            case stPageType: {
                fFlush(eBuffer);
                bString text;
                bString word;
                next = Get_MIFWORD(text, word, type);
                fPut(eBuffer, text);
                fPut(eBuffer, word);
                return true;
            }
            case stFrame:
                fFlush(eBuffer);
                next = Frame(rects);
                return true;
            case stTextRect:
                fFlush(eBuffer);
                next = TextRect(rects);
                return true;
            default:
                return false;
        }
    });
}

// Calls itself for frames within frames and passes the same `rects` down, so a rectangle three
// levels deep still counts for the outermost frame or page.
int frameMifPrep::Frame(Ids& rects) {
    return fCopy(eBuffer, false, [&](int token, int& next) {
        if (token != stFrame && token != stTextRect) {
            return false;
        }
        fFlush(eBuffer);
        next = token == stFrame ? Frame(rects) : TextRect(rects);
        return true;
    });
}

int frameMifPrep::TextRect(Ids& rects) {
    return fCopy(eBuffer, false, [&](int token, int& next) {
        if (token != stID) {
            return false;
        }
        fFlush(eBuffer);
        bool read = false;
        int id = 0;
        next = fNumber(eBuffer, id, read);
        if (read) {
            rects.insert(id);
        }
        return true;
    });
}

// `rect` comes in as the rectangle the flow before ended in and leaves as the one this flow ended
// in. The anchors gathered since the last change of rectangle are filed under it at the end.
int frameMifPrep::TextFlow(int& rect) {
    fPut(eBuffer, bString("<TextFlow "));
    Anchors anchors;
    bool closed = false;
    int token = fCopy(
        eBuffer, false,
        [&](int token, int& next) {
            if (token != stPara) {
                return false;
            }
            fFlush(eBuffer);
            next = Para(rect, anchors);
            return true;
        },
        &closed);
    // A flow cut off by the end of the input files nothing for its last rectangle.
    if (closed) {
        mRectAnchors.emplace(rect, anchors);
    }
    return token;
}

int frameMifPrep::Para(int& rect, Anchors& anchors) {
    return fCopy(eBuffer, false, [&](int token, int& next) {
        // There is no flush here because fNumString does its own before it writes.
        if (token == stPgfNumString) {
            next = fNumString(eBuffer);
            return true;
        }
        if (token != stParaLine) {
            return false;
        }
        fFlush(eBuffer);
        next = ParaLine(rect, anchors);
        return true;
    });
}

int frameMifPrep::ParaLine(int& rect, Anchors& anchors) {
    // The rectangle as the line began, not as it is now: a second TextRectID in the same line is
    // still compared with this one.
    const int remembered = rect;
    return fCopy(eBuffer, false, [&](int token, int& next) {
        if (token != stTextRectID && token != stAFrame && token != stATbl) {
            return false;
        }
        fFlush(eBuffer);
        bool read = false;
        int id = 0;
        next = fNumber(eBuffer, id, read);
        // Without a number there is no id to record, but the scan goes on with the token fNumber
        // returned.
        if (!read) {
            return true;
        }
        if (token == stAFrame) {
            anchors.frames.insert(id);
        } else if (token == stATbl) {
            anchors.tables.insert(id);
        } else {
            rect = id;
            // What the line anchored so far belongs to the rectangle it started in, unless that
            // one has its anchors already: then they carry over to the new one.
            if (remembered >= 0 && remembered != id && mRectAnchors.count(remembered) == 0) {
                mRectAnchors.emplace(remembered, anchors);
                anchors = Anchors();
            }
        }
        return true;
    });
}

// Every table is written out, whether or not its anchor was in a dropped flow; what is recorded
// here lets the caller decide later.
int frameMifPrep::Tbls() {
    return fCopy(eOutput, true, [&](int token, int& next) {
        if (token != stTbl) {
            return false;
        }
        fFlush(eOutput);
        int id = 0;
        bool hasId = false;
        Anchors anchors;
        next = Tbl(id, hasId, anchors);
        // The first table with an id wins.
        if (hasId) {
            mTableAnchors.emplace(id, anchors);
        }
        return true;
    });
}

// One `anchors` serves the title, heading, body and footing, so the table's entry is the union of
// everything anchored in its cells and their footnotes.
int frameMifPrep::Tbl(int& id, bool& hasId, Anchors& anchors) {
    return fCopy(eOutput, false, [&](int token, int& next) {
        switch (token) {
            case stTblID:
                fFlush(eOutput);
                next = fNumber(eOutput, id, hasId);
                return true;
            case stTblTitle:
                fFlush(eOutput);
                next = TblTitle(anchors);
                return true;
            case stTblTitleContent:
                fFlush(eOutput);
                next = TblTitleAndCellContent(anchors);
                return true;
            case stTblH:
            case stTblBody:
            case stTblF:
                fFlush(eOutput);
                next = TblHBodyF(anchors);
                return true;
            default:
                return false;
        }
    });
}

// The operations between a table and its paragraphs: each descends into one statement.
int frameMifPrep::TblTitle(Anchors& anchors) {
    return fDescend(eOutput, false, stTblTitleContent,
                    [&] { return TblTitleAndCellContent(anchors); });
}

int frameMifPrep::TblHBodyF(Anchors& anchors) {
    return fDescend(eOutput, false, stRow, [&] { return Row(anchors); });
}

int frameMifPrep::Row(Anchors& anchors) {
    return fDescend(eOutput, false, stCell, [&] { return Cell(anchors); });
}

int frameMifPrep::Cell(Anchors& anchors) {
    return fDescend(eOutput, false, stCellContent, [&] { return TblTitleAndCellContent(anchors); });
}

int frameMifPrep::Notes_Tbl(Anchors& anchors) {
    return fDescend(eOutput, false, stFNote, [&] { return FNote_Tbl(anchors); });
}

int frameMifPrep::FNote_Tbl(Anchors& anchors) {
    return fDescend(eOutput, false, stPara, [&] { return Para_Tbl(anchors); });
}

// A title and a cell hold the same kinds of statement, so both come here. Footnotes are followed
// as well, since a frame can be anchored in a footnote's paragraph.
int frameMifPrep::TblTitleAndCellContent(Anchors& anchors) {
    return fCopy(eOutput, false, [&](int token, int& next) {
        if (token != stNotes && token != stPara) {
            return false;
        }
        fFlush(eOutput);
        next = token == stNotes ? Notes_Tbl(anchors) : Para_Tbl(anchors);
        return true;
    });
}

int frameMifPrep::Para_Tbl(Anchors& anchors) {
    return fCopy(eOutput, false, [&](int token, int& next) {
        if (token == stPgfNumString) {
            next = fNumString(eOutput);
            return true;
        }
        if (token != stParaLine) {
            return false;
        }
        fFlush(eOutput);
        next = ParaLine_Tbl(anchors);
        return true;
    });
}

// Unlike ParaLine, this pays no heed to TextRectID: anchors in a cell belong to the table,
// whatever rectangle the table itself stands in.
int frameMifPrep::ParaLine_Tbl(Anchors& anchors) {
    return fCopy(eOutput, false, [&](int token, int& next) {
        if (token != stAFrame && token != stATbl) {
            return false;
        }
        fFlush(eOutput);
        bool read = false;
        int id = 0;
        next = fNumber(eOutput, id, read);
        if (read) {
            (token == stAFrame ? anchors.frames : anchors.tables).insert(id);
        }
        return true;
    });
}

// Puts a PgfNumFormat with the finished number before the PgfNumString, so the number is also the
// paragraph's format. For the value 1.2 the output gets a PgfNumFormat of 1.2 and, on the next
// line, the PgfNumString of 1.2 up to its closing quote; the '>' of that second statement is not
// written here.
int frameMifPrep::fNumString(Destination to) {
    // The opening of PgfNumString is not in the text buffer.
    fFlush(to);
    bString text;
    bString value;
    bool read = false;
    int next = Get_MIFSTRING(text, value, read);
    if (!read) {
        // No string where the number's text should be: the statement goes out as it came.
        fPut(to, bString("<PgfNumString "));
        fPut(to, text);
        return next;
    }
    bString out("<PgfNumFormat `");
    out.append(value.view());
    out.append("'>\n  <PgfNumString ");
    out.append(text.view());
    out.append(value.view());
    out.append("'");
    fPut(to, out);
    return next;
}

// Without a keyword, `word` and `value` stay as they were and the token found is returned; Page
// relies on this to carry the type over. `text` receives what stood before the word, so that
// writing `text` and then `word` gives back the source.
int frameMifPrep::Get_MIFWORD(bString& text, bString& word, int& value) {
    int token = fCollect(text);
    if (token != tkKeyword) {
        return token;
    }
    // A keyword comes as two tokens: tkKeyword announces it, and the next one is its code.
    value = getNext();
    word = mScanner->rere();
    text.append(mScanner->aText().view());
    // The text was moved to the caller, so it must leave the scanner, or the next flush would
    // write it a second time.
    mScanner->fClearText();
    return getNext();
}

// `read` tells an empty string from no string at all; `value` is set only when it is true.
int frameMifPrep::Get_MIFSTRING(bString& text, bString& value, bool& read) {
    read = false;
    int token = fCollect(text);
    if (token != tkString) {
        return token;
    }
    value = mScanner->string();
    read = true;
    text.append(mScanner->aText().view());
    mScanner->fClearText();
    return getNext();
}

// The flush comes first because the scanner's text stands before this token in the file. Openings,
// numbers, strings and keywords are then put back; for other tokens nothing is added.
void frameMifPrep::fDrain(int token) {
    fFlush(eOutput);
    for (const Unkept& unkept : kUnkept) {
        if (unkept.token == token) {
            fPut(eOutput, bString(unkept.opening));
        }
    }
    if (token == tkNumber || token == tkString) {
        fPut(eOutput, mScanner->rere());
    } else if (token == tkKeyword) {
        // Steps from the announcing token to the keyword itself, so that rere gives the word.
        getNext();
        fPut(eOutput, mScanner->rere());
    }
}
