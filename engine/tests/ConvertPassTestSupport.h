// What the tests of the conversion pass's parts share: a project of one scanned document whose
// template comes from a description, a pass over it, and a probe that reaches the collections
// the hooks fill (runs, paragraph content, notes, style data) so that a test can drive one
// operation without a MIF reader.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RoadTestSupport.h"
#include "convert/frameConvertPass.h"
#include "frameTemplateDescription.h"
#include "read/frameMif.h"
#include "scaninfo/frameScanInfo.h"
#include "styles/vdtStyleSet.h"

struct frameConvertPassProbe {
    static bVBuffer& runContent(frameConvertPass& pass) { return pass.mRunContent; }
    static bVBuffer& runText(frameConvertPass& pass) { return pass.mRunText; }
    static bVBuffer& paraContent(frameConvertPass& pass) { return pass.mParaContent; }
    static bool& runClosed(frameConvertPass& pass) { return pass.mRunClosed; }
    static bSlistbInt& pageNotes(frameConvertPass& pass) { return pass.mNotes.mPageNotes; }
    static bHashbIntbString& noteTexts(frameConvertPass& pass) { return pass.mNotes.mNoteTexts; }
    static bHashbIntbString& noteElementText(frameConvertPass& pass) {
        return pass.mNotes.mNoteElementText;
    }
    static bHashbIntbString& noteElementName(frameConvertPass& pass) {
        return pass.mNotes.mNoteElementName;
    }
    static bHashbIntbHbSbS& noteElementAttrs(frameConvertPass& pass) {
        return pass.mNotes.mNoteElementAttrs;
    }
    static frameScanInfo* scanInfo(frameConvertPass& pass) { return pass.mScanInfo; }
    static bString& pgfNumString(frameConvertPass& pass) { return pass.mPgfNumString; }
    // The reader's state that the pass reads: the paragraph tag, its Unique and the character
    // format of the run.
    static void setParagraph(frameConvertPass& pass, const char* tag, int unique) {
        pass.mPgfTag = tag;
        pass.mParaUnique = unique;
    }
    static void setCharFormat(frameConvertPass& pass, const char* format) {
        pass.mCharFormatName = format;
    }
    static int openElements(frameConvertPass& pass) {
        return static_cast<int>(pass.mElementTags.entries());
    }
    // The common style data of a key: "pgfid", "source", "font", "number" or "page" (its base
    // name); "-" when the key has none.
    static std::string common(frameConvertPass& pass, const std::string& table, const char* key) {
        const bString name(key);
        if (table == "page") {
            const bHashbStringbFile& pages = pass.mStyleData.aCommonPage();
            return pages.fLookup(name) ? pages.aValue().basename().str() : "-";
        }
        const std::pair<const char*, bHashbStringbString*> tables[] = {
            {"pgfid", &pass.mStyleData.aCommonPgfId()},
            {"source", &pass.mStyleData.aCommonSourceTag()},
            {"font", &pass.mStyleData.aCommonFontTag()},
            {"number", &pass.mStyleData.aCommonNumString()},
        };
        for (const auto& [label, strings] : tables) {
            if (table == label) {
                return strings->fLookup(name) ? strings->aValue().str() : "-";
            }
        }
        return "-";
    }
    // The paragraph's text form, its last autonumber, its marker link items and the condition
    // tags of the current text.
    static bVBuffer& paraBuffer(frameConvertPass& pass) { return pass.mParaBuffer; }
    static bString& lastPgfNumString(frameConvertPass& pass) { return pass.mLastPgfNumString; }
    static frameSlistframeMarker& markerLinks(frameConvertPass& pass) {
        return pass.mLinks.mMarkerLinks;
    }
    static int& markerLinkCount(frameConvertPass& pass) { return pass.mLinks.mMarkerLinkCount; }
    static const bSetbString& textConditions(frameConvertPass& pass) {
        return pass.mTextConditions;
    }
    // The reader inside the converted footnote `id`, before its first paragraph.
    static void setFootnote(frameConvertPass& pass, int id) {
        pass.mInNotes = true;
        pass.mInFootnote = true;
        pass.mFNoteID = id;
        pass.mFootnotePrefixPending = true;
    }

    // Tables converted as text: the running width of the row's cells, in inches, and the stem
    // of the work files that are made impossible.
    static double rowWidthSoFar(frameConvertPass& pass) {
        return pass.mTables.mRowWidthSoFar.aValue();
    }
    static bString& failWorkFileStem(frameConvertPass& pass) { return pass.mFailWorkFileStem; }

    // Markers, cross-references and links: the reader in a table's cell or in the text of an
    // anchored frame, and the test of the item that anchors it.
    static void setTable(frameConvertPass& pass, int id) {
        pass.mInTable = true;
        pass.mTblID = id;
    }
    static void setFrameText(frameConvertPass& pass, int frameId) {
        pass.mInTable = false;
        pass.mInNotes = false;
        pass.mContext = frameConvertPass::stTextFlow;
        pass.mInFrameText = true;
        pass.mFrameID = frameId;
    }
    static bool anchoredItemIsContent(frameConvertPass& pass, bool& isFrame) {
        return pass.fCheckIfAnchoredItemIsContent(isFrame);
    }

    // The engine's iterators and the renaming of the output file: the tables of values they
    // set and put back, and the iterated format's property table.
    static bHashbStringbString& systemValues(frameConvertPass& pass) { return pass.mSystemValues; }
    static bHashbStringbFile& fileMacros(frameConvertPass& pass) { return pass.mFileMacros; }
    static const bHashbStringbString* iterStyleProps(frameConvertPass& pass) {
        return pass.mIterStyleProps;
    }

    // System values with parameters and the image action: the state they read.
    static bool& inCharStyle(frameConvertPass& pass) { return pass.mInCharStyle; }
    static bool& collectingNotes(frameConvertPass& pass) { return pass.mNotes.mCollectingNotes; }
    static bool& inTableCell(frameConvertPass& pass) { return pass.mTables.mInTableCell; }
    static bFloat& rowWidth(frameConvertPass& pass) { return pass.mTables.mRowWidthSoFar; }
    // The common style data of a key: "pgfid", "source", "font" or "number".
    static bHashbStringbString& commonData(frameConvertPass& pass, const std::string& table) {
        frameConvertStyleData& data = pass.mStyleData;
        return table == "pgfid"    ? data.aCommonPgfId()
               : table == "source" ? data.aCommonSourceTag()
               : table == "font"   ? data.aCommonFontTag()
                                   : data.aCommonNumString();
    }
    static bHashbStringbFile& commonPage(frameConvertPass& pass) {
        return pass.mStyleData.aCommonPage();
    }
    // A property of the current paragraph, or (`run`) of the current text run.
    static void setCurrentProperty(frameConvertPass& pass, bool run, frameProperty::Id id,
                                   const char* value) {
        auto& current = run ? pass.mCurFontProps : pass.mCurPgfProps;
        framePropertySet props(*current);
        props.fSet(id, bString(value));
        current = std::make_shared<const framePropertySet>(props);
    }
    // A property of a paragraph or (`character`) character format of the document's catalog.
    static void setCatalogProperty(frameConvertPass& pass, bool character, const char* format,
                                   frameProperty::Id id, const char* value) {
        auto& catalog = character ? pass.mFontCatalog : pass.mPgfCatalog;
        auto& entry = catalog[format];
        if (!entry) {
            entry = std::make_shared<framePropertySet>();
        }
        entry->fSet(id, bString(value));
    }
    static void setIteratedFormat(frameConvertPass& pass, const char* name, const char* type,
                                  const bHashbStringbString* props) {
        pass.mIterStyleName = name;
        pass.mIterStyleType = type;
        pass.mIterStyleProps = props;
    }
    static bHashbStringbString& curElementAttributes(frameConvertPass& pass) {
        return pass.mCurElementAttributes;
    }
    // The anchored frame being converted, and the frame sizes and object attributes the reader
    // recorded.
    static void setCurrentFrame(frameConvertPass& pass, int frameId) {
        pass.mFrameImages.mCurrentFrameId = bInt(frameId);
    }
    static void setFrameSize(frameConvertPass& pass, int frameId, double width, double height) {
        pass.mFrameImages.mFrameWidths.fInsert(bInt(frameId), bFloat(width));
        pass.mFrameImages.mFrameHeights.fInsert(bInt(frameId), bFloat(height));
    }
    // Footnotes, elements, rubi text and object attributes: the texts of the converted
    // footnotes and the object attributes of the frames, by ID.
    static bHashbIntbHbSbS& objectAttrs(frameConvertPass& pass) {
        return pass.mFrameImages.mObjectAttrs;
    }
};

namespace convertpasstest {

// A fixture file of the engine's tests.
inline std::string fixturePath(const std::string& name) {
    return std::string(PAGESMITH_SOURCE_DIR) + "/engine/tests/fixtures/" + name;
}

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string text(const bVBuffer& buffer) {
    bString out;
    buffer.fAppendTo(out);
    return out.str();
}

// A project of one document, "a.mif", whose template is the description, scanned.
class PassTest : public ::testing::Test {
  protected:
    // The document holds `mif`, or one paragraph when it is empty.
    void fMake(const std::string& description, const std::string& mif = std::string()) {
        if (mif.empty()) {
            fixture.fWriteMif("a.mif");
        } else {
            fixture.scratch.fWrite("a.mif", mif);
        }
        frameTemplateDescription reader;
        bString error;
        ASSERT_TRUE(reader.fRead(description, "t.desc", project, error)) << error.str();
        reader.fApply(project);
        project.fAddNormalDocumentToEnd(mifmaketest::file(fixture.scratch.root + "/a.mif"));
        ASSERT_TRUE(frameUpdateAllScan(project, error)) << error.str();
        app.logged.clear();
    }
    // A project of the one document "d.mif" of the MIF text given, with the template; scanned,
    // not converted.
    void fMakeDocument(const std::string& mif, const std::string& description) {
        fixture.scratch.fWrite("d.mif", mif);
        frameTemplateDescription reader;
        bString error;
        ASSERT_TRUE(reader.fRead(description, "t.desc", project, error)) << error.str();
        reader.fApply(project);
        project.fAddNormalDocumentToEnd(mifmaketest::file(fixture.scratch.root + "/d.mif"));
        ASSERT_TRUE(frameUpdateAllScan(project, error)) << error.str();
    }
    // Converts "d.mif" with the pass given and gives its page.
    std::string fConvertDocument(frameConvertPass& pass) {
        frameMif reader(project);
        EXPECT_TRUE(reader.fRunPass(pass)) << reader.error.str();
        return readAll(fixture.scratch.root + "/project/out/d.html");
    }
    std::string fTemp() const { return fixture.scratch.root + "/project/tmp"; }
    // The pass's work files in the temporary folder whose names begin with the stem.
    std::vector<std::string> fWorkFiles(const std::string& stem) const {
        std::vector<std::string> found;
        for (const std::string& name : mifmaketest::namesIn(fTemp())) {
            if (name.rfind(stem, 0) == 0) {
                found.push_back(name);
            }
        }
        return found;
    }
    // The paragraph style of style set 0.
    const vdtStyle_Data& fParagraphStyle(const char* name) {
        vdtStyleSet_Entry& paragraphs = project.StyleSets().Data().fAt(0).Paragraphs();
        EXPECT_TRUE(paragraphs.Hash().fLookup(bString(name))) << name;
        return paragraphs.Hash().fValue();
    }
    // The logged lines as "LEVEL TEXT".
    std::vector<std::string> fLog() const {
        std::vector<std::string> lines;
        for (const auto& [level, line] : app.logged) {
            lines.push_back(std::to_string(level) + " " + line);
        }
        return lines;
    }

    const bool unset = unsetenv("DISPLAY") == 0;
    LinkFixture link;
    roadtest::App app;
    roadtest::Project fixture;
    vdtFileSet& project = fixture.project;
};

}  // namespace convertpasstest
