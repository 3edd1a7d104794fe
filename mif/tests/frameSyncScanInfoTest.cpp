// Scan synchronisation: the output file of every body paragraph, the paragraphs that start a
// file, and the link targets a scanned document registers in its project, walked out of table
// cells, footnotes and anchored frames to the body paragraphs that place them.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ModelDocumentFixtures.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "project/vdtFileSet.h"
#include "scaninfo/frameScanInfo.h"
#include "scaninfo/frameSyncScanInfo.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

using modeltest::addStyle;
using modeltest::newDocument;
using T = vdtFSToken;

// Where a registered target landed: anchor paragraph and file number.
struct Landing {
    // The anchor paragraph as the link information holds it, a number in text form: "50" for
    // paragraph 50.
    std::string anchor;
    unsigned file;
    // Whole maps of landings are compared with EXPECT_EQ, which needs this equality.
    bool operator==(const Landing&) const = default;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Landing. Without it a failed comparison would not show the anchor and file in readable form.
void PrintTo(const Landing& landing, std::ostream* out) {
    *out << "\"" << landing.anchor << "\" in file " << landing.file;
}

// A project whose style set maps "Body" to a style that never splits, "Head" to one that starts
// a file at every paragraph but the document's first, and "Chapter" to one that starts a file
// only after plain text; with two documents, the first of which has a fresh scan record.
class frameSyncScanInfoTest : public ::testing::Test {
  protected:
    // Registers the runtime and model classes first, because fConstruct() and the documents made
    // below build objects through the factory.
    frameSyncScanInfoTest() {
        // Documents build their members through the object factory.
        bpEnableRuntimeObjects();
        bpEnablePlatformRuntimeObjects();
        vdtpEnableModelClasses();
        project.fConstruct();
        vdtStyleSet& set = project.StyleSets().Data().fAt(0);
        for (const auto& [name, options] :
             std::map<const char*, int>{{"Body", 0}, {"Head", 0x08}, {"Chapter", 0x40}}) {
            addStyle(set, T::eParagraphs, name);
            // The lookup leaves the hash standing on the entry for this name, and fValue() on the
            // next line works on that entry. Another lookup between the two would set the options
            // of a different style.
            set.Paragraphs().Hash().fLookup(name);
            set.Paragraphs().Hash().fValue().Options().aValue() = options;
        }
        // document() reads row 1, where this one goes in, so /docs/one.fm is the document under
        // test and /docs/two.fm is a bystander that must still be marked.
        project.Files().fInsertData(bInt(1), newDocument("/docs/one.fm"));
        project.Files().fInsertData(bInt(2), newDocument("/docs/two.fm"));
        project.fSetAliases();
        // Constructing the record attaches it to the document, which owns it. That is why nothing
        // in the fixture deletes it.
        scan = new frameScanInfo(document());
    }

    vdtFile& document() { return project.Files().Data().fAt(1); }
    const bFile& file() { return document().FileInfo(); }

    // Adds paragraphs in reading order, with the tag that decides where files split. The order of
    // the pairs matters, not the size of the numbers, and a second call adds to the first.
    void body(const std::vector<std::pair<int, const char*>>& paragraphs) {
        for (const auto& [paragraph, tag] : paragraphs) {
            scan->BodyParaOrder().fInsert(paragraph);
            scan->BodyParaScopes().fInsert(paragraph, bString(tag));
        }
    }
    // The record keeps its anchors in one kind of map and paragraph data in another. The two
    // overloads let the tests fill both in the same way, the type of the map choosing between
    // them.
    static void put(bHashbIntbInt& map, int key, int value) { map.fInsert(bInt(key), bInt(value)); }
    static void put(frameParaMap<int>& map, int key, int value) { map.fPut(key, value, false); }
    // The outer map goes from a table, frame or footnote id to an inner map of target name to
    // paragraph. A second target for the same id joins the first: 7 with "2 50" and then 7 with "2
    // 51" gives one entry holding both names.
    static void target(bHashbIntbHbSbI& map, int id, const char* name, int paragraph) {
        if (!map.fLookup(bInt(id))) {
            map.fInsert(bInt(id), bHashbStringbInt());
            // aValue() below refers to the entry last looked up, so the entry just inserted has to
            // be looked up before a name can go into it.
            map.fLookup(bInt(id));
        }
        map.aValue().fInsert(bString(name), bInt(paragraph));
    }

    // The documents every mark reaches, their conversion-scan flags cleared.
    std::vector<vdtFile*> unmarkedDocuments() {
        // The two defaults documents lie outside the rows of Files(), so they are listed by hand
        // before the loop adds the rows.
        std::vector<vdtFile*> documents{&project.DefaultsFirstFile(), &project.DefaultsLastFile()};
        for (int row = 0; row < project.Files().aRows(); ++row) {
            documents.push_back(&project.Files().Data().fAt(row));
        }
        // Call this before the synchronisation under test. A flag that was already set would let
        // the later check pass without the synchronisation having done anything.
        for (vdtFile* each : documents) {
            each->fSetNeedsConvertScan(false);
        }
        return documents;
    }

    // A name that is not registered gets no entry in the result. Comparing the whole map therefore
    // checks two things at once: where the found names landed, and that the other names asked for
    // are not there.
    std::map<std::string, Landing> registered(const std::vector<std::string>& names) {
        std::map<std::string, Landing> found;
        for (const std::string& name : names) {
            bool missing = false;
            bString text;
            std::uint32_t number = 0;
            if (project.aLinkInfo().fLookupTagInfo(file(), bString(name), missing, text, number)) {
                found[name] = {std::string(text.view()), number};
            }
        }
        return found;
    }

    // Probes the paragraph numbers 0 to 199, so a test that wants to see a paragraph here has to
    // number it below 200. A paragraph without a file number is left out instead of being shown as
    // file 0.
    std::map<int, int> files() const {
        std::map<int, int> found;
        for (int paragraph = 0; paragraph < 200; ++paragraph) {
            if (const int* file = scan->ParaPages().fFind(paragraph)) {
                found[paragraph] = *file;
            }
        }
        return found;
    }
    // Probes the same range as files(), so paragraphs from 200 up would go unseen here too.
    std::set<int> splits() const {
        std::set<int> found;
        for (int paragraph = 0; paragraph < 200; ++paragraph) {
            if (scan->PageStartParas().fContains(bInt(paragraph))) {
                found.insert(paragraph);
            }
        }
        return found;
    }

    vdtFileSet project;
    frameScanInfo* scan = nullptr;  // owned by the document
};

// The first three names are put in by no test; the synchronisation registers them itself for the
// start and the last file of a document. The others are targets that single tests record, and "0
// gone" is the leftover that has to disappear.
const std::vector<std::string> allNames{"0 ",   "0 firstpage", "0 lastpage", "2 1",
                                        "2 50", "2 60",        "2 70",       "0 gone"};

// Covers one target of each kind in a single run: body paragraph 1, a cell of table 7 anchored in
// 3, the text of frame 5 anchored in 4, and footnote 9 referenced from 2.
TEST_F(frameSyncScanInfoTest, ADocumentSplitsItsFilesAndRegistersEveryTarget) {
    body({{1, "Body"}, {2, "Head"}, {3, "Body"}, {4, "Head"}});
    put(scan->TableAnchors(), 7, 3);
    put(scan->TableParas(), 50, 7);
    target(scan->TableLinkTargets(), 7, "2 50", 50);
    put(scan->FrameAnchors(), 5, 4);
    put(scan->FrameParas(), 60, 5);
    target(scan->FrameLinkTargets(), 5, "2 60", 60);
    put(scan->FNoteAnchors(), 9, 2);
    put(scan->FNoteParas(), 70, 9);
    target(scan->FNoteLinkTargets(), 9, "2 70", 70);
    scan->BodyLinkTargets().fInsert(bString("2 1"), bInt(1));
    // What an earlier synchronisation left goes.
    scan->ParaPages().fPut(99, 7, true);
    // 99 lies in the range that files() and splits() probe, and "0 gone" is among allNames, so a
    // leftover of either kind would show up in the comparisons below.
    scan->PageStartParas().fInsert(bInt(99));
    project.fLinkInfoInsert(file(), "0 gone", "99", bInt(7));
    const std::vector<vdtFile*> documents = unmarkedDocuments();

    frameSyncScanInfo(project, document());

    // The file number goes up at each "Head": 1 is in file 0, 2 starts file 1, 3 stays there, and
    // 4 starts file 2.
    EXPECT_EQ(files(), (std::map<int, int>{{1, 0}, {2, 1}, {3, 1}, {4, 2}}));
    EXPECT_EQ(splits(), (std::set<int>{2, 4}));
    // A target takes the file of the body paragraph that places it. "2 50" goes from table 7 to
    // paragraph 3 and so to file 1, while "2 60" goes from frame 5 to paragraph 4 and so to file
    // 2. "0 lastpage" names the paragraph that starts the last file.
    EXPECT_EQ(registered(allNames), (std::map<std::string, Landing>{
                                        {"0 ", {"1", 0}},
                                        {"0 firstpage", {"1", 0}},
                                        {"0 lastpage", {"4", 2}},
                                        {"2 1", {"1", 0}},
                                        {"2 50", {"50", 1}},  // converted in place in its cell
                                        {"2 60", {"4", 2}},   // part of the frame's image
                                        {"2 70", {"70", 1}},  // in place in its footnote
                                    }));
    EXPECT_FALSE(document().aNeedsSync());
    for (const vdtFile* each : documents) {
        EXPECT_TRUE(each->aNeedsConvertScan());
    }
}

// Checks the splitting alone. No targets are recorded, so just the file numbers and the starting
// paragraphs count.
TEST_F(frameSyncScanInfoTest, FilesSplitWhereTheParagraphStylesSay) {
    struct Case {
        std::vector<const char*> tags;
        std::map<int, int> files;
        std::set<int> splits;
    };
    // In the third case paragraph 2 follows plain text and starts file 1, paragraph 3 follows
    // another chapter heading and stays in it, and paragraph 5 follows the plain paragraph 4 and
    // starts file 2.
    const Case cases[] = {
        {{"Body", "Head", "Body", "Head"}, {{1, 0}, {2, 1}, {3, 1}, {4, 2}}, {2, 4}},
        // The first paragraph never starts a file, whatever its style.
        {{"Head", "Head", "Body", "Head"}, {{1, 0}, {2, 1}, {3, 1}, {4, 2}}, {2, 4}},
        // A run of chapter headings starts one file, after plain text.
        {{"Body", "Chapter", "Chapter", "Body", "Chapter"},
         {{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}},
         {2, 5}},
        // A tag the scan did not record maps as any unmapped name does: to the first style.
        {{"Body", "", "Unknown"}, {{1, 0}, {2, 0}, {3, 0}}, {}},
    };
    for (const Case& c : cases) {
        // A new record for each case keeps the paragraphs of the case before out of the result.
        // `scan` has to follow it, since files() and splits() read through that pointer.
        scan = new frameScanInfo(document());
        for (std::size_t i = 0; i < c.tags.size(); ++i) {
            const int paragraph = static_cast<int>(i) + 1;
            scan->BodyParaOrder().fInsert(paragraph);
            // An empty tag stands for a paragraph that is in the reading order but has no recorded
            // tag, which differs from a recorded tag that no style knows, such as "Unknown".
            if (*c.tags[i] != '\0') {
                scan->BodyParaScopes().fInsert(paragraph, bString(c.tags[i]));
            }
        }
        frameSyncScanInfo(project, document());
        EXPECT_EQ(files(), c.files) << ::testing::PrintToString(c.tags);
        EXPECT_EQ(splits(), c.splits) << ::testing::PrintToString(c.tags);
    }
}

// Body paragraphs 1 (file 0) and 2 (file 1). Table 7 in paragraph 2 holds 50 and 51; footnote
// 9, referenced from cell paragraph 51, holds 70; frame 5 in paragraph 1 holds 60, in whose
// text frame 6 holds 61 and table 8 holds 80; frame 4 is anchored in cell paragraph 50 and
// holds 40.
class frameResolveBodyParaInfoTest : public frameSyncScanInfoTest {
  protected:
    // The base constructor has already made the project and an empty record. This one fills in the
    // nesting and synchronises at the end, so each test starts with file numbers and paragraph
    // places already set.
    frameResolveBodyParaInfoTest() {
        body({{1, "Body"}, {2, "Head"}});
        for (const auto& [paragraph, table] : {std::pair{50, 7}, {51, 7}, {80, 8}}) {
            put(scan->TableParas(), paragraph, table);
        }
        for (const auto& [paragraph, frame] : {std::pair{60, 5}, {61, 6}, {40, 4}}) {
            put(scan->FrameParas(), paragraph, frame);
        }
        put(scan->FNoteParas(), 70, 9);
        // With these anchors, paragraph 80 leads to table 8, then 60, frame 5 and body paragraph
        // 1; paragraph 70 leads to footnote 9, then 51, table 7 and body paragraph 2.
        put(scan->TableAnchors(), 7, 2);
        put(scan->TableAnchors(), 8, 60);
        put(scan->FNoteAnchors(), 9, 51);
        put(scan->FrameAnchors(), 5, 1);
        put(scan->FrameAnchors(), 6, 60);
        put(scan->FrameAnchors(), 4, 50);
        frameSyncScanInfo(project, document());
    }
};

TEST_F(frameResolveBodyParaInfoTest, AParagraphResolvesToTheBodyParagraphThatPlacesIt) {
    // `paragraph`, `frame` and `table` go into the call. `body` is the body paragraph reached at
    // the end, `anchor` the paragraph a link should land on, and `file` the file of `body`.
    struct Case {
        const char* what;
        int paragraph, frame, table;
        bool resolves;
        int body, anchor, file;
    };
    // Stepping out of a table or footnote keeps the anchor, and stepping out of a frame moves it
    // to the paragraph that holds the frame. So 40 in frame 4 gives anchor 50 and then, through
    // table 7, body 2. A paragraph other than 0 is used alone; with 0 the frame is tried first and
    // then the table.
    const Case cases[] = {
        {"a body paragraph", 2, 0, 0, true, 2, 2, 1},
        {"a table cell", 50, 0, 0, true, 2, 50, 1},
        {"a footnote in a table cell", 70, 0, 0, true, 2, 70, 1},
        {"a frame's text", 60, 0, 0, true, 1, 1, 0},
        {"a frame in a frame's text", 61, 0, 0, true, 1, 1, 0},
        {"a table in a frame's text", 80, 0, 0, true, 1, 1, 0},
        {"a frame in a table cell", 40, 0, 0, true, 2, 50, 1},
        {"ids beside a paragraph are not used", 50, 5, 8, true, 2, 50, 1},
        {"the frame itself", 0, 5, 0, true, 1, 1, 0},
        {"the table itself", 0, 0, 7, true, 2, 2, 1},
        {"the frame before the table", 0, 5, 7, true, 1, 1, 0},
        {"a frame without anchor, then the table", 0, 3, 7, true, 2, 2, 1},
        {"the frame in a table cell itself", 0, 4, 0, true, 2, 50, 1},
        {"the table in a frame's text itself", 0, 0, 8, true, 1, 1, 0},
        {"paragraph 0 without ids", 0, 0, 0, false, 0, 0, 0},
        {"an object without anchor", 0, 3, 3, false, 0, 0, 0},
        {"a paragraph that lies nowhere", 90, 0, 0, false, 0, 0, 0},
    };
    // The places the synchronisation set answer as the walk of a record without them does.
    ASSERT_FALSE(scan->aParaPlaces().empty());
    // The round with stored places has to come first, because the second round drops them and
    // nothing in this test sets them again.
    for (const bool placed : {true, false}) {
        if (!placed) {
            // Calling this accessor is enough to empty the stored places, as the next line checks.
            // The second round then has to follow the anchors itself.
            scan->FrameParas();
            ASSERT_TRUE(scan->aParaPlaces().empty());
        }
        for (const Case& c : cases) {
            // -1 is no valid answer in these cases, so a failed call that still wrote to one of
            // its results would be noticed.
            bInt body(-1), anchor(-1), file(-1);
            EXPECT_EQ(
                frameResolveBodyParaInfo(*scan, c.paragraph, c.frame, c.table, body, anchor, file),
                c.resolves)
                << c.what << (placed ? "" : ", walked");
            const std::vector<int> expected = c.resolves
                                                  ? std::vector<int>{c.body, c.anchor, c.file}
                                                  : std::vector<int>{-1, -1, -1};
            EXPECT_EQ((std::vector<int>{body.aValue(), anchor.aValue(), file.aValue()}), expected)
                << c.what << (placed ? "" : ", walked");
        }
    }
}

// One synchronisation registers them all, sharing the walks of paragraphs they pass through.
TEST_F(frameResolveBodyParaInfoTest, SynchronisingRegistersEveryTargetWhereItResolves) {
    // Paragraph 0 marks a target that belongs to the table or frame itself. "0 t7" thus lands
    // where table 7 is anchored, in paragraph 2, and "0 f4" in cell paragraph 50.
    const struct {
        bHashbIntbHbSbI* map;
        int id;
        const char* name;
        int paragraph;
    } targets[] = {
        {&scan->TableLinkTargets(), 7, "2 50", 50}, {&scan->TableLinkTargets(), 7, "2 51", 51},
        {&scan->TableLinkTargets(), 7, "0 t7", 0},  {&scan->TableLinkTargets(), 8, "2 80", 80},
        {&scan->TableLinkTargets(), 8, "0 t8", 0},  {&scan->FrameLinkTargets(), 5, "2 60", 60},
        {&scan->FrameLinkTargets(), 6, "2 61", 61}, {&scan->FrameLinkTargets(), 4, "2 40", 40},
        {&scan->FrameLinkTargets(), 4, "0 f4", 0},  {&scan->FNoteLinkTargets(), 9, "2 70", 70},
    };
    for (const auto& t : targets) {
        target(*t.map, t.id, t.name, t.paragraph);
    }
    scan->BodyLinkTargets().fInsert(bString("2 2"), bInt(2));
    // The run in the constructor saw no targets, so a second one is needed to register those added
    // here.
    frameSyncScanInfo(project, document());
    // "2 61" goes from frame 6 to 60, then from frame 5 to paragraph 1, and lands there in file 0.
    // "2 40" stops moving its anchor at 50, because the table around 50 keeps it, and takes file 1
    // from paragraph 2.
    EXPECT_EQ(registered({"2 2", "2 50", "2 51", "0 t7", "2 80", "0 t8", "2 60", "2 61", "2 40",
                          "0 f4", "2 70"}),
              (std::map<std::string, Landing>{{"2 2", {"2", 1}},
                                              {"2 50", {"50", 1}},
                                              {"2 51", {"51", 1}},
                                              {"0 t7", {"2", 1}},
                                              {"2 80", {"1", 0}},
                                              {"0 t8", {"1", 0}},
                                              {"2 60", {"1", 0}},
                                              {"2 61", {"1", 0}},
                                              {"2 40", {"50", 1}},
                                              {"0 f4", {"50", 1}},
                                              {"2 70", {"70", 1}}}));
}

TEST_F(frameResolveBodyParaInfoTest, AHolderWithoutAnchorFailsTheWalk) {
    struct Case {
        const char* what;
        // A reference into the scan record, so that deleting through it breaks the nesting the
        // call walks.
        bHashbIntbInt& anchors;
        int id;
        int paragraph;
    };
    const Case cases[] = {
        {"a table without anchor", scan->TableAnchors(), 7, 50},
        {"a footnote without reference", scan->FNoteAnchors(), 9, 70},
        {"a frame without anchor", scan->FrameAnchors(), 5, 60},
        // Frame 6 lies in frame 5's text, so it fails with it.
        {"an enclosing frame without anchor", scan->FrameAnchors(), 5, 61},
    };
    // Each case removes one anchor, expects the walk to fail, and puts the anchor back, so that
    // the next case has a single break as well.
    for (const Case& c : cases) {
        c.anchors.fLookup(bInt(c.id));
        // Has to be read before the deletion, which takes away the entry the lookup found.
        const int kept = c.anchors.aValue().aValue();
        c.anchors.fDelete(bInt(c.id));
        bInt body, anchor, file;
        EXPECT_FALSE(frameResolveBodyParaInfo(*scan, c.paragraph, 0, 0, body, anchor, file))
            << c.what;
        put(c.anchors, c.id, kept);
    }
}

TEST_F(frameResolveBodyParaInfoTest, TheThreeFormsRegisterWhatResolves) {
    // Removes what the synchronisation in the constructor registered, so that the names found at
    // the end come from the calls below.
    project.fLinkInfoDelete(file());
    EXPECT_TRUE(frameRegisterLinkTarget(*scan, file(), "2 50", 50, project));
    EXPECT_TRUE(frameRegisterLinkTarget(*scan, file(), "0 pic", 0, project, frameInFrame{5}));
    EXPECT_TRUE(frameRegisterLinkTarget(*scan, file(), "0 tbl", 0, project, frameInTable{7}));
    EXPECT_FALSE(frameRegisterLinkTarget(*scan, file(), "0 none", 0, project));
    // Frame 5 has an anchor and would resolve alone, but a paragraph other than 0 takes
    // precedence, and 90 lies nowhere.
    EXPECT_FALSE(frameRegisterLinkTarget(*scan, file(), "2 90", 90, project, frameInFrame{5}));
    EXPECT_EQ(registered({"2 50", "0 pic", "0 tbl", "0 none", "2 90"}),
              (std::map<std::string, Landing>{
                  {"2 50", {"50", 1}}, {"0 pic", {"1", 0}}, {"0 tbl", {"2", 1}}}));
}

TEST_F(frameSyncScanInfoTest, AnchorsThatEncloseEachOtherResolveNothing) {
    body({{1, "Body"}, {2, "Body"}});
    // Table 7 sits in a cell of table 8 and table 8 in a cell of table 7; frame 5 is anchored
    // in its own text.
    put(scan->TableParas(), 50, 7);
    // This closes the circle: 50 leads to table 7, its anchor 80 to table 8, and that anchor back
    // to 50, without ever meeting a body paragraph.
    put(scan->TableParas(), 80, 8);
    put(scan->TableAnchors(), 7, 80);
    put(scan->TableAnchors(), 8, 50);
    put(scan->FrameParas(), 60, 5);
    put(scan->FrameAnchors(), 5, 60);
    // Footnote 9, referenced from a body paragraph, resolves beside them.
    put(scan->FNoteParas(), 70, 9);
    put(scan->FNoteAnchors(), 9, 2);
    target(scan->TableLinkTargets(), 7, "2 50", 50);
    target(scan->TableLinkTargets(), 8, "2 80", 80);
    target(scan->TableLinkTargets(), 7, "0 tbl", 0);
    target(scan->FrameLinkTargets(), 5, "2 60", 60);
    target(scan->FNoteLinkTargets(), 9, "2 70", 70);

    bInt body(-1), anchor(-1), file(-1);
    // These calls run before the synchronisation and follow the anchors themselves. They have to
    // recognise the circle and return false instead of going round forever.
    EXPECT_FALSE(frameResolveBodyParaInfo(*scan, 50, 0, 0, body, anchor, file));
    EXPECT_FALSE(frameResolveBodyParaInfo(*scan, 60, 0, 0, body, anchor, file));
    EXPECT_FALSE(frameResolveBodyParaInfo(*scan, 0, 0, 8, body, anchor, file));
    EXPECT_EQ(body.aValue(), -1);

    // The synchronisation shares walks between targets, so it has to cope with the circles as well
    // and still register footnote 9, which lies outside them.
    frameSyncScanInfo(project, document());
    EXPECT_EQ(registered({"2 50", "2 60", "2 70", "2 80", "0 tbl", "0 lastpage"}),
              (std::map<std::string, Landing>{{"2 70", {"70", 0}}, {"0 lastpage", {"2", 0}}}));
}

// No call of body() here. Without a reading order even the document's own names, such as "0
// firstpage", are not registered, and the earlier "0 gone" is still removed.
TEST_F(frameSyncScanInfoTest, ADocumentWithoutBodyTextRegistersNothing) {
    put(scan->TableParas(), 50, 7);
    put(scan->TableAnchors(), 7, 3);
    target(scan->TableLinkTargets(), 7, "2 50", 50);
    scan->BodyLinkTargets().fInsert(bString("2 1"), bInt(1));
    project.fLinkInfoInsert(file(), "0 gone", "99", bInt(7));
    const std::vector<vdtFile*> documents = unmarkedDocuments();

    frameSyncScanInfo(project, document());
    EXPECT_EQ(registered(allNames), (std::map<std::string, Landing>{}));
    EXPECT_EQ(scan->ParaPages().size(), 0u);
    for (const vdtFile* each : documents) {
        EXPECT_TRUE(each->aNeedsConvertScan());
    }
}

TEST_F(frameSyncScanInfoTest, WithoutAScanRecordTheDocumentIsOnlyReconciledAndMarked) {
    document().aRunTime().clearAndDestroy();
    // The record was destroyed with the document's runtime data, so the pointer would dangle.
    scan = nullptr;
    project.fLinkInfoInsert(file(), "0 gone", "99", bInt(7));
    const std::vector<vdtFile*> documents = unmarkedDocuments();
    // Makes sure the flag is set beforehand, so that finding it cleared afterwards is the work of
    // the call.
    ASSERT_TRUE(document().aNeedsSync());

    frameSyncScanInfo(project, document());
    EXPECT_FALSE(document().aNeedsSync());
    // Unlike in the tests with a record, the earlier entry stays: no scan has supplied targets to
    // put in its place.
    EXPECT_EQ(registered({"0 gone"}), (std::map<std::string, Landing>{{"0 gone", {"99", 7}}}));
    for (const vdtFile* each : documents) {
        EXPECT_TRUE(each->aNeedsConvertScan());
    }
}

}  // namespace

TEST(frameParaPlacesTest, EveryParagraphPutIsFoundAgainAsTheTableGrows) {
    frameParaPlaces places;
    EXPECT_EQ(places.fFind(1), nullptr);
    // Numbers in steps and below zero, through several growths, and the extremes a damaged
    // document may give.
    std::vector<int> paragraphs{INT_MIN, INT_MAX};
    // Gives the multiples of 16 from -640 to 15984, which are 1040 numbers, 0 among them. With the
    // two extremes the table holds 1042 entries.
    for (int i = -40; i < 1000; ++i) {
        paragraphs.push_back(i * 16);
    }
    for (const int paragraph : paragraphs) {
        // The body field repeats the paragraph number, so an entry found under the wrong key would
        // be recognised.
        places.fPut(paragraph, frameParaPlace{paragraph, paragraph / 2, 2, true}, false);
    }
    // With false as the last argument an existing entry is kept and the call returns false. With
    // true, as for 48 below, the entry is replaced and the size stays the same.
    EXPECT_FALSE(places.fPut(32, frameParaPlace{7, 7, 7, false}, false));
    EXPECT_FALSE(places.fPut(INT_MIN, frameParaPlace{7, 7, 7, false}, false));
    places.fPut(48, frameParaPlace{9, 9, 9, false}, true);
    EXPECT_EQ(places.size(), paragraphs.size());
    for (const int paragraph : paragraphs) {
        const frameParaPlace* found = places.fFind(paragraph);
        ASSERT_NE(found, nullptr) << paragraph;
        EXPECT_EQ(found->body, paragraph == 48 ? 9 : paragraph) << paragraph;
        EXPECT_EQ(found->resolved, paragraph != 48) << paragraph;
    }
    // 17 is no multiple of 16 and was not put in, so a search in the filled table has to end
    // without a match.
    EXPECT_EQ(places.fFind(17), nullptr);
    std::set<int> visited;
    // Collecting into a set leaves the order of the visits open, and fEach need not follow the
    // order of insertion.
    places.fEach([&visited](int paragraph, const frameParaPlace&) { visited.insert(paragraph); });
    EXPECT_EQ(visited, std::set<int>(paragraphs.begin(), paragraphs.end()));
}
