// Documents: stored documents and their upgrades, copies, the translations for the conversion
// with their fall-backs, and the binding to a style set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "ModelDocumentFixtures.h"
#include "ModelTestSupport.h"
#include "RWFactory.h"
#include "charmaps/vdtCharMapSet.h"
#include "containers/vdtSelection_CharMapSets.h"
#include "containers/vdtSelection_StyleSets.h"
#include "document/vdtFile.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtClassIds.h"

namespace fs = std::filesystem;

namespace {

using T = vdtFSToken;
using namespace modeltest;

// A document has to be constructed before its tables can be used, so the tests start from this and
// not from a bare vdtFile.
vdtFile madeFile() {
    vdtFile document;
    document.fConstruct();
    return document;
}

// The first half stores a document with one retired entry and without three newer ones. Both are
// ordinary for an old document: the retired entry goes, the status stays complete and nothing is
// logged. The second half also takes away the macros, which does count as incomplete.
TEST(vdtFileTest, StoredDocumentsKeepTheirTablesAndLoseTheRetiredBinding) {
    vdtFile stored = madeFile();
    map(stored.Mappings().Paragraphs(), "Body", "Normal");
    stored.Conditions().Hide().fInsertData(new bString("Draft"), new bInt(0));
    addRecord(stored, T::eNewFiles, "0", newRecord("/out/a.html"));
    stored.insertKeyAndValue(new vdtFSToken(T::eUsesStyleSet), new bString("Old Set"));
    for (const T::Tokens newer : {T::eTempFile, T::eXRefFormats, T::eXRefFormatsList}) {
        removeToken(stored, newer);
    }
    modeltest::LogApp app;
    const auto read = modeltest::roundTrip(stored);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
    EXPECT_FALSE(holds(*read, T::eUsesStyleSet));
    EXPECT_EQ(read->Mappings().Paragraphs().aRows(), 1);
    EXPECT_TRUE(app.logged.empty());

    // Macros is missing now, so a new table is made and reported, while the mappings, conditions
    // and page files that were stored keep their single rows.
    removeToken(stored, T::eMacros);
    const auto noMacros = modeltest::roundTrip(stored);
    EXPECT_EQ(noMacros->aConstructStatus(), vdtpObject::eConstructDefaulted);
    EXPECT_EQ(noMacros->Mappings().Paragraphs().aRows(), 1);
    EXPECT_EQ(noMacros->Conditions().Hide().aRows(), 1);
    EXPECT_EQ(noMacros->ExternFiles().NewFiles().aRows(), 1);
    EXPECT_EQ(noMacros->Macros().User().aRows(), 0);
    ASSERT_EQ(app.logged.size(), 1u);
    EXPECT_EQ(app.logged[0], "1 A stored vdtFile was incomplete: Macros received default values.");
    EXPECT_TRUE(noMacros->aNeedsScan());
    // Addresses are compared, because a document that has not been bound must refer to the one
    // shared default set and not to an equal copy of it.
    EXPECT_EQ(&noMacros->aStyleSet(), &vdtFile::aDefaultStyleSet());
}

TEST(vdtFileTest, ACopyStartsCleanAndKeepsTheBinding) {
    vdtStyleSet set;
    set.fConstruct();
    vdtSelection_StyleSets sets;
    sets.fConstruct();
    vdtFile original = madeFile();
    vdtFile* bound = &original;
    auto* owned = new vdtStyleSet(set);
    owned->Name() = "Bound";
    sets.fInsertData(owned);
    bound->fSetAliases(sets, vdtRemovalFolders());
    // The flags get the opposite of what a copy should start with: the three needs are cleared and
    // come back true, first and last are set and come back false. A copy that merely took the
    // values over would fail on each of them.
    original.fSetNeedsScan(false);
    original.fSetNeedsSync(false);
    original.fSetNeedsConvertScan(false);
    original.fSetFirstLast(true, true);
    original.aScan().Styles().Paragraphs().fInsert("Body");
    original.aRunTime().insertKeyAndValue(new bString("File ScanInfo"), new bString("x"));

    const vdtFile copy(original);
    EXPECT_EQ(copy.aScan().Styles().Paragraphs().fEntries(), 0u);
    EXPECT_TRUE(copy.aNeedsScan());
    EXPECT_TRUE(copy.aNeedsSync());
    EXPECT_TRUE(copy.aNeedsConvertScan());
    EXPECT_FALSE(copy.aIsFirst());
    EXPECT_FALSE(copy.aIsLast());
    EXPECT_EQ(copy.aStyleSet().Name(), "Bound");
    // The copy is const, and the cast is there only to reach aRunTime(); nothing but the number of
    // entries is read.
    EXPECT_EQ(const_cast<vdtFile&>(copy).aRunTime().entries(), 0u);
}

TEST(vdtFileTest, PageFilesAskForTheStylesOfTheirPlace) {
    // files is how many page files the document has and position is the one asked about; first and
    // last are handed to fSetFirstLast(). The candidates stand in order of preference. With three
    // files, position 1 is neither the first nor the last page, so both flags are without effect
    // and the style is Normal, then DefaultIntermediate, then Default.
    const struct {
        int files;
        int position;
        bool first;
        bool last;
        std::vector<const char*> candidates;
    } cases[] = {
        {1, 0, true, true, {"Single", "Default"}},
        {1, 0, true, false, {"TOC", "DefaultFirstStart", "Default"}},
        {1, 0, false, true, {"Index", "DefaultLastEnd", "Default"}},
        {1, 0, false, false, {"Normal", "DefaultSingle", "Default"}},
        {2, 0, true, true, {"TOC", "DefaultFirstStart", "Default"}},
        {2, 0, false, false, {"Normal", "DefaultFirst", "Default"}},
        {2, 1, false, true, {"Index", "DefaultLastEnd", "Default"}},
        {2, 1, false, false, {"Normal", "DefaultLast", "Default"}},
        {3, 1, true, true, {"Normal", "DefaultIntermediate", "Default"}},
    };
    for (const auto& c : cases) {
        // Each candidate in turn is the best the set defines; without any, the first style.
        for (std::size_t best = 0; best <= c.candidates.size(); ++best) {
            vdtStyleSet set;
            set.fConstruct();
            addStyle(set, T::eNewFiles, "Zeroth");
            // The set gets the candidates from best onwards. For TOC, DefaultFirstStart, Default
            // and a best of 1, only the last two are defined and DefaultFirstStart is expected.
            // When best equals the number of candidates nothing is added and Zeroth, the first
            // style, has to be used.
            for (std::size_t i = best; i < c.candidates.size(); ++i) {
                addStyle(set, T::eNewFiles, c.candidates[i]);
            }
            vdtSelection_StyleSets sets;
            sets.fConstruct();
            // A newly constructed selection already holds a set. It is deleted so that the set
            // built above is the one the document is bound to.
            sets.fDeleteData(0);
            sets.fInsertData(new vdtStyleSet(set));
            vdtFile document = madeFile();
            document.fSetAliases(sets, vdtRemovalFolders());
            for (int file = 0; file < c.files; ++file) {
                addRecord(document, T::eNewFiles, std::to_string(file).c_str(),
                          newRecord("/o/p" + std::to_string(file) + ".html"));
            }
            document.fSetFirstLast(c.first, c.last);
            // A value that is no style name shows that the translation overwrites what it is
            // given.
            bString style("incoming");
            document.fTranslateFiles(vdtFSToken(T::eNewFiles), bInt(c.position), style);
            const std::string expected = best < c.candidates.size() ? c.candidates[best] : "Zeroth";
            EXPECT_EQ(style, expected.c_str()) << c.files << c.position << c.first << c.last;
        }
    }
}

// A paragraph name goes through the document's mapping, then to a style of the same name, then to
// the first style of the category. User macros and building blocks take a simpler way, with the
// document's override ahead of the style set's text for user macros.
TEST(vdtFileTest, TranslationsFallBackInTurn) {
    vdtSelection_StyleSets sets;
    sets.fConstruct();
    vdtStyleSet& set = sets.Data().fAt(0);
    addStyle(set, T::eParagraphs, "Default");
    addStyle(set, T::eParagraphs, "Heading", "<h1>");
    addStyle(set, T::eUser, "Copyright", "(c) template");
    addStyle(set, T::eUser, "Empty", "template");
    addStyle(set, T::eBuildingBlocks, "Footer", "footer text");
    vdtFile document = madeFile();
    document.fSetAliases(sets, vdtRemovalFolders());
    // Title leads to a style that exists. Heading and Lost both lead to the missing style Gone,
    // but only Heading is also the name of a style, so the two end at different steps of the
    // fall-back.
    map(document.Mappings().Paragraphs(), "Title", "Heading");
    map(document.Mappings().Paragraphs(), "Heading", "Gone");
    map(document.Mappings().Paragraphs(), "Lost", "Gone");

    bString style;
    EXPECT_EQ(document.fTranslateStyles(vdtFSToken(T::eParagraphs), "Title", style).Macro(),
              "<h1>");
    EXPECT_EQ(style, "Heading");
    document.fTranslateStyles(vdtFSToken(T::eParagraphs), "Heading", style);
    EXPECT_EQ(style, "Heading") << "a mapping to a missing style falls back on the same name";
    document.fTranslateStyles(vdtFSToken(T::eParagraphs), "Lost", style);
    EXPECT_EQ(style, "Default") << "then on the category's first style";
    // The set has no table styles, so there is not even a first one. The name is emptied and the
    // shared default record is returned, which gives the caller a valid reference in this case
    // too.
    const vdtStyle_Data& none = document.fTranslateStyles(vdtFSToken(T::eTables), "T", style);
    EXPECT_EQ(style, "");
    EXPECT_EQ(&none, &vdtStyle_Data::aDefaultStyle_Data());

    bString text;
    EXPECT_EQ(document.fTranslateUser("Copyright", text), "(c) template");
    // An empty override is still an override. It has to hide the template text and must not be
    // taken for a missing one.
    document.Macros().User().fOverrideMacro("Empty", "");
    EXPECT_EQ(document.fTranslateUser("Empty", text), "");
    document.Macros().User().fOverrideMacro("Copyright", "mine");
    EXPECT_EQ(document.fTranslateUser("Copyright", text), "mine");
    EXPECT_EQ(document.fTranslateUser("Unknown", text), "");
    // An unknown building block leaves the incoming text alone, whereas the unknown user macro
    // above empties it.
    text = "kept";
    EXPECT_EQ(document.fTranslateBuildingBlocks("Missing", text), "kept");
    EXPECT_EQ(document.fTranslateBuildingBlocks("Footer", text), "footer text");

    bInt position;
    // For page files the key is itself the position, so "12" gives 12 although the document has no
    // such record. Anchored frames are looked up in their table instead.
    EXPECT_TRUE(document.fGetFilePositionFromKey(vdtFSToken(T::eNewFiles), "12", position));
    EXPECT_EQ(position.aValue(), 12);
    addRecord(document, T::eAnchoredFrames, "frame-b", newRecord("g/b.gif"));
    addRecord(document, T::eAnchoredFrames, "frame-a", newRecord("g/a.gif"));
    EXPECT_TRUE(
        document.fGetFilePositionFromKey(vdtFSToken(T::eAnchoredFrames), "frame-a", position));
    // frame-a was added second and gets position 1, so the position follows the order of adding
    // and not the alphabet.
    EXPECT_EQ(position.aValue(), 1);
    // An unknown frame key, and a category without files such as tables, are answered with false,
    // so position may be used only after a true result.
    EXPECT_FALSE(document.fGetFilePositionFromKey(vdtFSToken(T::eAnchoredFrames), "x", position));
    EXPECT_FALSE(document.fGetFilePositionFromKey(vdtFSToken(T::eTables), "1", position));
}

TEST(vdtFileTest, FontsTranslateToTheirSetOrTheDefaults) {
    vdtFile document = madeFile();
    map(document.Mappings().Fonts(), "Symbol", "Greek");
    map(document.Mappings().Fonts(), "Dingbats", "Missing");
    vdtSelection_CharMapSets sets;
    sets.fConstruct();
    bString name;
    // The selection holds no set yet, so the shared default comes back and the name is set to
    // match it, even though the document maps Symbol to Greek.
    EXPECT_EQ(&document.fTranslateFonts(sets, "Symbol", name),
              &vdtCharMapSet::aDefaultCharMapSet());
    EXPECT_EQ(name, "Empty Character Map Set");
    // Latin goes in first and so becomes the fall-back: Symbol finds Greek, while Dingbats is
    // mapped to a set that is missing and ends at Latin.
    for (const char* setName : {"Latin", "Greek"}) {
        auto* set = new vdtCharMapSet;
        set->fConstruct();
        set->Name() = setName;
        sets.fInsertData(set);
    }
    EXPECT_EQ(document.fTranslateFonts(sets, "Symbol", name).Name(), "Greek");
    EXPECT_EQ(document.fTranslateFonts(sets, "Dingbats", name).Name(), "Latin");
    EXPECT_EQ(name, "Latin");
}

TEST(vdtFileTest, GraphicStylesPreferOnesThatImportTheFramesKindOfFile) {
    vdtSelection_StyleSets sets;
    sets.fConstruct();
    vdtStyleSet& set = sets.Data().fAt(0);
    addStyle(set, T::eAnchoredFrames, "Default");
    addStyle(set, T::eAnchoredFrames, "Reference");
    // Row 1 is the style Reference. The extension is spelled Gif here and gif in the records, so
    // the match must not depend on case.
    set.AnchoredFrames().fStyleAt(1)->Props().fSetProp("raz:import-by-reference", "TRUE");
    set.AnchoredFrames().fStyleAt(1)->Props().fSetProp("raz:extension", "Gif");
    vdtFile document = madeFile();
    document.fSetAliases(sets, vdtRemovalFolders());
    auto* gif = newRecord("g/a.gif");
    gif->CanUseImportOnly().aValue() = 1;
    gif->OptFileInfo() = bFile(bPathType::eNative, "/src/pic.gif", "");
    addRecord(document, T::eAnchoredFrames, "a", gif);
    // This record names no source file. Its facet alone says what kind of picture it is, and that
    // is enough to choose Reference.
    auto* facet = newRecord("g/b.gif");
    facet->CanUseImportOnly().aValue() = 1;
    facet->OptFacet() = "gif";
    addRecord(document, T::eAnchoredFrames, "b", facet);
    // The third record does not have CanUseImportOnly set and carries neither a file nor a facet,
    // so it stays with Default.
    addRecord(document, T::eAnchoredFrames, "c", newRecord("g/c.gif"));
    bString style;
    for (const auto& [row, expected] : std::vector<std::pair<int, const char*>>{
             {0, "Reference"}, {1, "Reference"}, {2, "Default"}}) {
        // Emptied for each row, so the answer for the row before cannot pass for this one.
        style = "";
        document.fTranslateFiles(vdtFSToken(T::eAnchoredFrames), bInt(row), style);
        EXPECT_EQ(style, expected) << row;
    }
}

TEST(vdtFileTest, BindingSynchronisesTheUserMacros) {
    vdtSelection_StyleSets sets;
    sets.fConstruct();
    vdtStyleSet& set = sets.Data().fAt(0);
    addStyle(set, T::eUser, "Kept", "template\nline");
    addStyle(set, T::eUser, "Overridden", "template");
    vdtFile document = madeFile();
    document.fSetAliases(sets, vdtRemovalFolders());
    document.Macros().User().fOverrideMacro("Overridden", "mine");
    auto* stale = new bString("Stale");
    auto* staleText = new bString("mine too");
    // The style set has no macro called Stale. fInitMacros() has to drop it, even though it holds
    // the user's own text, which is why two names are left and not three.
    document.Macros().User().fInsertData(stale, staleText);
    document.fInitMacros();

    bSlistbString names;
    bSlistbString values;
    bSlistbInt overridden;
    document.fGetUserMacroDisplayValues(names, values, overridden);
    ASSERT_EQ(names.fEntries(), 2u);
    // fAt() moves a list to a row and aKey() then reads the row it stands on. The three lists run
    // in parallel, so all of them have to be moved to the same row.
    names.fAt(bInt(0));
    values.fAt(bInt(0));
    overridden.fAt(bInt(0));
    EXPECT_EQ(names.aKey(), "Kept");
    EXPECT_EQ(values.aKey(), "template\nline");
    EXPECT_EQ(overridden.aKey().aValue(), 0);
    overridden.fAt(bInt(1));
    EXPECT_EQ(overridden.aKey().aValue(), 1);

    // A merge changed both macros and added one: template texts follow, overrides stay.
    vdtStyleSet source(set);
    // fValue() refers to the entry found by the last lookup, so each lookup has to come directly
    // before the change it is meant for.
    source.User().Hash().fLookup("Kept");
    source.User().Hash().fValue().Macro() = "new text";
    source.User().Hash().fLookup("Overridden");
    source.User().Hash().fValue().Macro() = "new text";
    addStyle(source, T::eUser, "Added", "added");
    set.fAddAndOrReplaceEntries(true, true, -1, source);
    // set is the very set the document is bound to, and the merge has noted in it what changed.
    // Choosing it again brings the macros up to date and uses those notes up, as the last check
    // shows.
    document.fChangeStyleSet(set, vdtRemovalFolders());
    bString text;
    EXPECT_EQ(document.fTranslateUser("Kept", text), "new text");
    EXPECT_EQ(document.fTranslateUser("Overridden", text), "mine");
    EXPECT_EQ(document.fTranslateUser("Added", text), "added");
    EXPECT_FALSE(set.aChanges().aChanged());
}

// Makes one stored class unknown to the object factory for its lifetime, as in a program that
// links only part of the model, and registers the model's classes again afterwards.
class UnknownClass {
  public:
    explicit UnknownClass(RWClassID id) { getRWFactory()->removeFunction(id); }
    ~UnknownClass() { vdtpEnableModelClasses(); }
    // A copy would register the classes again while the first object still counts on one being
    // absent, so copying is ruled out.
    UnknownClass(const UnknownClass&) = delete;
    UnknownClass& operator=(const UnknownClass&) = delete;
};

TEST(vdtFileTest, BindingLeavesAMacroTableThatCouldNotBeBuiltAlone) {
    vdtStyleSet set;
    set.fConstruct();
    addStyle(set, T::eUser, "Footer", "text");
    // Declared outside the block so that the document outlives the guard: it is built while the
    // class is unknown and used after the class is known again.
    std::unique_ptr<vdtFile> document;
    {
        const UnknownClass unknown(vdtClassId::vdtHash_bString);
        document.reset(newDocument("/docs/a.fm"));
    }
    ASSERT_FALSE(document->Macros().User().aIsBuilt());
    document->fChangeStyleSet(set, vdtRemovalFolders());
    // Without a recorded change the next call might find nothing to do. The note gives it a reason
    // to touch the table that could not be built.
    set.aChanges().fRecordChange(T(T::eUser), "Footer");
    document->fMarkFilesToGenerateAndSyncMacros(vdtRemovalFolders());
    EXPECT_EQ(document->Macros().User().aRows(), 0);
}

class vdtFileRemovalTest : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        filetest::ScratchDir::SetUp();
        // The folders and files below are made under root, so a failure in the base SetUp() has to
        // stop this one as well.
        ASSERT_FALSE(HasFatalFailure());
        for (const char* dir : {"/out/graphics/sub", "/elsewhere"}) {
            fs::create_directories(root + dir);
        }
        for (const char* file : {"/source.fm", "/out/graphics/a.gif", "/elsewhere/b.gif"}) {
            std::ofstream(root + file) << "x";
        }
    }
};

// The frames' style changes, which makes their images out of date. Of the four, only
// graphics/a.gif is a plain file inside the folders given; the others are reached through "..",
// are a folder, or have an absolute path outside.
TEST_F(vdtFileRemovalTest, ChangedFrameStylesRemoveOnlyImagesInsideTheProjectsFolders) {
    vdtSelection_StyleSets sets;
    sets.fConstruct();
    vdtStyleSet& set = sets.Data().fAt(0);
    addStyle(set, T::eAnchoredFrames, "Photo");
    vdtFile document = madeFile();
    document.FileInfo() = bFile(bPathType::eNative, bString(root + "/source.fm"), "");
    document.fSetAliases(sets, vdtRemovalFolders());
    // Image paths are relative to the output folder, which is not the working folder.
    addRecord(document, T::eAnchoredFrames, "a", newRecord("graphics/a.gif", "Photo"));
    addRecord(document, T::eAnchoredFrames, "b", newRecord("../elsewhere/b.gif", "Photo"));
    addRecord(document, T::eAnchoredFrames, "c", newRecord("graphics/sub", "Photo"));
    addRecord(document, T::eAnchoredFrames, "d", newRecord(root + "/elsewhere/d.gif", "Photo"));
    std::ofstream(root + "/elsewhere/d.gif") << "x";

    vdtStyleSet source(set);
    source.AnchoredFrames().Hash().fLookup("Photo");
    source.AnchoredFrames().Hash().fValue().Macro() = "changed";
    set.fAddAndOrReplaceEntries(false, true, -1, source);
    // If the merge had noted no change, nothing would be removed and the checks that files survive
    // would pass for the wrong reason.
    ASSERT_TRUE(set.aChanges().aAnchoredFrames().fContains("Photo"));
    const bFile output(bPathType::eNative, bString(root + "/out"), "");
    const std::vector<bFile> given{output,
                                   bFile(bPathType::eNative, bString(root + "/out/graphics"), "")};
    // Without the output folder a relative path names no file at all.
    document.fMarkFilesToGenerateAndSyncMacros(vdtRemovalFolders(given));
    EXPECT_TRUE(fs::exists(root + "/out/graphics/a.gif"));
    // Now graphics/a.gif can be resolved against the output folder and is found inside it. This
    // relies on the call before having left the noted change in place.
    document.fMarkFilesToGenerateAndSyncMacros(vdtRemovalFolders(given, output));
    EXPECT_FALSE(fs::exists(root + "/out/graphics/a.gif"));
    EXPECT_TRUE(fs::exists(root + "/elsewhere/b.gif"));
    EXPECT_TRUE(fs::exists(root + "/elsewhere/d.gif"));
    EXPECT_TRUE(fs::exists(root + "/out/graphics/sub"));
}

}  // namespace
