// The template-description reader: what each statement puts into a new project, and the
// malformed lines it refuses with the description's name and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "bpEnableRuntimeObjects.h"
#include "charmaps/vdtCharMapSet.h"
#include "frameProjectFolder.h"
#include "frameTemplateDescription.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

// Feeds short description texts to one reader and checks what they leave in a project, or which
// message a refused line gives. Styles, scripts, blocks and character maps reach the project
// during the read, while options and mappings are held in the reader until fApply. GoogleTest
// builds a new fixture for each test, so project, reader and error text start fresh there. Within
// a test they persist, and a later read goes on from the state the earlier one left. The tests at
// the end check the project's folder layout and need no reader.
class frameTemplateDescriptionTest : public ::testing::Test {
  protected:
    // The helpers below take row 0 of the style sets and of the files without a check, so they
    // rely on fConstruct having put a first row in both.
    frameTemplateDescriptionTest() {
        bpEnableRuntimeObjects();
        vdtpEnableModelClasses();
        project.fConstruct();
    }

    // The error is cleared first, so a message seen afterwards belongs to the latest read. The
    // reader and the project are not reset: an entry line can still fill the charmap opened by the
    // read before. "t.desc" is only the name that messages begin with; no such file is opened.
    bool read(const std::string& text) {
        error = bString();
        return description.fRead(text, "t.desc", project, error);
    }
    vdtStyleSet& set() { return project.StyleSets().Data().fAt(0); }
    // The style of the name in the category's table; null when there is none.
    vdtStyle_Data* style(vdtFSToken::Tokens category, const char* name) {
        vdtStyleSet_Entry& table = *set().fEntry(vdtFSToken(category));
        // fLookup positions the table on the entry it finds and fValue returns that entry, so the
        // lookup has to come first.
        return table.Hash().fLookup(bString(name)) ? &table.Hash().fValue() : nullptr;
    }
    std::string mapped(vdtFSToken::Tokens category, const char* source) {
        vdtMappings_Entry& table =
            *project.Files().Data().fAt(0).Mappings().fEntry(vdtFSToken(category));
        return table.Hash().fLookup(bString(source)) ? table.Hash().fValue().str() : "<none>";
    }

    vdtFileSet project;
    frameTemplateDescription description;
    bString error;
};

// A style statement opens a style and the lines after it fill that style until the next statement
// opens another. Indentation by blanks or a tab is optional. The name runs to the end of the line,
// which is how "Body Text" keeps its blank.
TEST_F(frameTemplateDescriptionTest, StylesTakeTheirTextsNumbersAndProperties) {
    ASSERT_TRUE(
        read("# a comment\n"
             "\n"
             "style paragraph Body Text\n"
             "  Macro <p>$PARATEXT;</p>\\n\n"
             "\tOpen a\\tb\\\\c\\x41\\u00E9\\x4\n"
             "  Close \n"
             "  OpenPad op\n"
             "  ClosePad cp\n"
             "  Options 0x0C\n"
             "  Level -2\n"
             "  prop raz:extension htm\n"
             "style table T\n"
             "  Title ti\n  Row ro\n  Cell ce\n  Notes no\n  StyleData_1 sd\n"
             "style page Default\n"
             "  prop raz:extension html\n"
             "style character Em\nstyle marker M\nstyle graphic G\n"))
        << error.str();
    vdtStyle_Data* body = style(vdtFSToken::eParagraphs, "Body Text");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Macro().str(), "<p>$PARATEXT;</p>\n");
    EXPECT_EQ(body->Open().str(), "a\tb\\cA\\u00E9\\x4");
    // A field word with nothing but a blank after it is accepted and gives an empty text.
    EXPECT_EQ(body->Close().str(), "");
    EXPECT_EQ(body->OpenPad().str(), "op");
    EXPECT_EQ(body->ClosePad().str(), "cp");
    // Numbers may be hexadecimal, 0x0C being 12, or carry a minus sign, as Level does.
    EXPECT_EQ(body->Options().aValue(), 12);
    EXPECT_EQ(body->Level().aValue(), -2);
    bString value;
    EXPECT_TRUE(body->Props().fGetProp("raz:extension", value));
    EXPECT_EQ(value.str(), "htm");
    vdtStyle_Data* table = style(vdtFSToken::eTables, "T");
    ASSERT_NE(table, nullptr);
    // Five fields are compared in one string: ti, ro, ce, no and sd. A text stored in the wrong
    // field changes the order and fails the comparison.
    EXPECT_EQ(table->Title().str() + table->Row().str() + table->Cell().str() +
                  table->Notes().str() + table->StyleData_1().str(),
              "tirocenosd");
    // The description's words differ from the token names: "graphic" fills the eAnchoredFrames
    // table, just as "page" fills eNewFiles.
    for (auto [category, name] :
         {std::pair{vdtFSToken::eCharacters, "Em"}, std::pair{vdtFSToken::eMarkers, "M"},
          std::pair{vdtFSToken::eAnchoredFrames, "G"}}) {
        EXPECT_NE(style(category, name), nullptr) << name;
    }
    // The page style "Default" a new set holds is found, not added twice.
    vdtStyle_Data* page = style(vdtFSToken::eNewFiles, "Default");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Props().fGetProp("raz:extension", value));
    EXPECT_EQ(value.str(), "html");
}

// A script takes its text from a Macro line below it, as a style does, whereas block and user
// carry theirs on the same line: the first word is the name and the rest is the text.
TEST_F(frameTemplateDescriptionTest, ScriptsBlocksAndUserMacros) {
    ASSERT_TRUE(
        read("script OnConvertFileStart\n"
             "  Macro @WRITELOG(start)\n"
             "block Head <head>\\n\n"
             "user Version 1.2 beta\n"
             "user Version 2\n"
             "user Empty\n"))
        << error.str();
    EXPECT_EQ(style(vdtFSToken::eScripts, "OnConvertFileStart")->Macro().str(), "@WRITELOG(start)");
    EXPECT_EQ(style(vdtFSToken::eBuildingBlocks, "Head")->Macro().str(), "<head>\n");
    // A later statement for a name replaces the text.
    EXPECT_EQ(style(vdtFSToken::eUser, "Version")->Macro().str(), "2");
    // A user statement with a name and no text still makes the entry, with an empty macro.
    EXPECT_EQ(style(vdtFSToken::eUser, "Empty")->Macro().str(), "");
}

TEST_F(frameTemplateDescriptionTest, CharacterMapSetsAreAppendedAndFilled) {
    ASSERT_TRUE(
        read("charmap Latin ISO-8859-1\n"
             "  entry normal & &amp;\n"
             "  entry normalpass & &\n"
             "  entry symbolic Bullet &bull;\n"
             "  entry symbolicpass Dash -\n"
             "  max symbolic 40\n"
             "charmap Uni\\x20Set UTF-8 unicode\n"
             "  entry normal \\u00E9 &eacute;\n"
             "  entry normal \\x20\\x20 two blanks\n"))
        << error.str();
    // A new project holds no character-map sets, so the two statements land in rows 0 and 1 in the
    // order they were written.
    ASSERT_EQ(project.CharMapSets().aRows(), 2);
    vdtCharMapSet& latin = project.CharMapSets().Data().fAt(0);
    EXPECT_EQ(latin.Name().str(), "Latin");
    EXPECT_EQ(latin.Charset().str(), "ISO-8859-1");
    EXPECT_EQ(latin.UsesUnicode().aValue(), 0);
    // "&" has two independent values here: normal fills Hash with "&amp;" and normalpass fills
    // PassThrough with "&". Neither statement overwrites the other.
    ASSERT_TRUE(latin.Normal().Hash().fLookup(bString("&")));
    EXPECT_EQ(latin.Normal().Hash().fValue().str(), "&amp;");
    ASSERT_TRUE(latin.Normal().PassThrough().fLookup(bString("&")));
    EXPECT_EQ(latin.Normal().PassThrough().fValue().str(), "&");
    // Dash was given by symbolicpass alone, yet the lookup in Hash succeeds too: the key exists on
    // both sides, and the side without a statement holds an empty text.
    ASSERT_TRUE(latin.Symbolic().Hash().fLookup(bString("Dash")));
    EXPECT_EQ(latin.Symbolic().Hash().fValue().str(), "");
    ASSERT_TRUE(latin.Symbolic().PassThrough().fLookup(bString("Dash")));
    EXPECT_EQ(latin.Symbolic().MaxCharSize().aValue(), 40);

    vdtCharMapSet& unicode = project.CharMapSets().Data().fAt(1);
    // The line is split at blanks before escapes are decoded, so \x20 is the way to put a blank
    // into a set's name or, as in the two-blank key below, into an entry's key.
    EXPECT_EQ(unicode.Name().str(), "Uni Set");
    EXPECT_EQ(unicode.UsesUnicode().aValue(), 1);
    EXPECT_TRUE(unicode.Normal().Hash().fLookup(bString("  ")));
    ASSERT_TRUE(unicode.aUnicodeHash().fLookup(bInt(0xE9)));
    EXPECT_EQ(unicode.aUnicodeHash().aValue().str(), "&eacute;");
}

// Entries in any order land in the sorted rows; a table that the caller left out of order
// before a later read is filled by the rule that walks the rows, not by halving them.
TEST_F(frameTemplateDescriptionTest, EntriesLandInTheSortedRowsInAnyOrder) {
    ASSERT_TRUE(
        read("charmap S C\n"
             "  entry normal b 1\n"
             "  entry normal B 2\n"
             "  entry normal c 3\n"
             "  entry normal A 4\n"
             "  entry normalpass a 5\n"
             "  entry normal c 6\n"))
        << error.str();
    vdtCharMapSet_Entry& table = project.CharMapSets().Data().fAt(0).Normal();
    const auto rows = [&table] {
        std::vector<std::string> names;
        for (int row = 0; row < table.aRows(); ++row) {
            names.emplace_back(table.fNameAt(row).view());
        }
        return names;
    };
    // Letters sort without regard to case, and the capital goes first when only case differs. Six
    // entry lines give five rows, because the second "c" replaces the value 3 with 6 instead of
    // adding a row.
    EXPECT_EQ(rows(), (std::vector<std::string>{"A", "a", "B", "b", "c"}));
    // "a" was the last new key and went into row 1, between "A" and "B". The later "c" only
    // changed a value and left the index alone.
    EXPECT_EQ(table.aIndex(), 1) << "the row of the last key added";
    ASSERT_TRUE(table.Hash().fLookup(bString("c")));
    EXPECT_EQ(table.Hash().fValue().str(), "6");

    ASSERT_TRUE(read("charmap T C\nentry normal c 1\n")) << error.str();
    vdtCharMapSet_Entry& later = project.CharMapSets().Data().fAt(1).Normal();
    // The unsorted insert appends, so "a" lands in row 1 behind "c" and the rows are now out of
    // order.
    ASSERT_EQ(later.fInsertDataUnsorted(new bString("a"), new bString("2"), nullptr), 1);
    // No charmap line is needed: the reader still has set T open from the read before.
    ASSERT_TRUE(read("entry normal b 3\n")) << error.str();
    std::vector<std::string> names;
    for (int row = 0; row < later.aRows(); ++row) {
        names.emplace_back(later.fNameAt(row).view());
    }
    // The walk for "b" stops at the first row that sorts after it, which is "c" in row 0, so "b"
    // goes in front and the misplaced "a" stays last.
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "a"}));
}

// Reading only collects options and mappings. The project keeps its own values until fApply, which
// leaves room for a caller to override an option in between.
TEST_F(frameTemplateDescriptionTest, OptionsAndMappingsWaitForApply) {
    ASSERT_TRUE(
        read("option LineEndings \\r\\n\n"
             "option UseDOSFileInfo 1\n"
             "option MaxBuffer 0x10\n"
             "option GenerationList NewFiles 18\n"
             "option CopyImagesToOutput 1\n"
             "option CopyFilesExtensions *.css\n"
             "option MaxBuffer 64\n"
             "map paragraph Heading\\x3D1=Title\n"
             "map font Symbol=Greek\n"
             "map table Format A=Wide\n"))
        << error.str();
    // Still the value a new project starts with, although the description has already given \r\n.
    EXPECT_EQ(project.Options().LineEndings().str(), "\n");
    EXPECT_EQ(mapped(vdtFSToken::eParagraphs, "Heading=1"), "<none>");

    bString why;
    // The last setting wins: the description says 0x10, then 64, and this call makes it 128 before
    // anything is applied.
    EXPECT_TRUE(description.fSetOption("MaxBuffer", "128", why));
    description.fApply(project);
    const vdtFileSet_Options& options = project.Options();
    EXPECT_EQ(options.LineEndings().str(), "\r\n");
    EXPECT_EQ(options.UseDOSFileInfo().aValue(), 1);
    EXPECT_EQ(options.MaxBuffer().aValue(), 128);
    // Tokens may be given by name or by number: NewFiles becomes 16, and 18 is taken as it stands.
    ASSERT_EQ(options.GenerationList().fEntries(), 2u);
    EXPECT_EQ(options.GenerationList().fAt(0).aValue(), 16);
    EXPECT_EQ(options.GenerationList().fAt(1).aValue(), 18);
    EXPECT_EQ(options.CopyImagesToOutput().aValue(), 1);
    EXPECT_EQ(options.CopyFilesExtensions().str(), "*.css");
    // The split at "=" comes before the escapes are decoded, so \x3D puts an equals sign into the
    // source name: Heading\x3D1=Title maps "Heading=1" to "Title".
    EXPECT_EQ(mapped(vdtFSToken::eParagraphs, "Heading=1"), "Title");
    EXPECT_EQ(mapped(vdtFSToken::eFonts, "Symbol"), "Greek");
    EXPECT_EQ(mapped(vdtFSToken::eTables, "Format A"), "Wide");
}

// Lines end at a line feed, a carriage return before it dropped, and the last line needs none;
// blank and comment lines count toward the line numbers.
TEST_F(frameTemplateDescriptionTest, LinesEndAtLineFeedsWithOrWithoutReturns) {
    ASSERT_TRUE(read("style paragraph P\r\n\r\n# note\r\n  Macro <p>\\n\r\nOptions 3"))
        << error.str();
    vdtStyle_Data* body = style(vdtFSToken::eParagraphs, "P");
    ASSERT_NE(body, nullptr);
    // A carriage return left on the line would show up here, after the line feed that the escape
    // made.
    EXPECT_EQ(body->Macro().str(), "<p>\n");
    EXPECT_EQ(body->Options().aValue(), 3);
    EXPECT_FALSE(read("style paragraph Q\r\n\r\nOptions 3x\r\n"));
    EXPECT_EQ(error.str(), "t.desc:3: not a number: 3x");
}

TEST_F(frameTemplateDescriptionTest, MalformedLinesNameTheDescriptionAndLine) {
    // Each row is a complete description and the exact message it must give. Several rows leave
    // out an opening statement on purpose, to show that Level, prop, Macro and entry need one
    // before them.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"frob x", "t.desc:1: unknown statement: frob"},
        {"\n# c\nstyle chapter X", "t.desc:3: unknown style category: chapter"},
        {"style paragraph", "t.desc:1: style needs a name"},
        {"style font Symbol", "t.desc:1: unknown style category: font"},
        {"Macro x", "t.desc:1: Macro needs a style or a script before it"},
        {"Level 1", "t.desc:1: Level needs a style before it"},
        {"style paragraph B\nLevel 1x", "t.desc:2: not a number: 1x"},
        {"style paragraph B\nOptions 0x", "t.desc:2: not a number: 0x"},
        {"style paragraph B\nOptions 99999999999", "t.desc:2: not a number: 99999999999"},
        {"style paragraph B\nprop raz:extension", "t.desc:2: prop needs a name and a value"},
        {"prop a b", "t.desc:1: prop needs a style before it"},
        {"script OnConvertSomething", "t.desc:1: unknown script: OnConvertSomething"},
        {"block", "t.desc:1: block needs a name"},
        {"charmap Latin", "t.desc:1: charmap needs a name, a character set and optionally unicode"},
        {"charmap L C utf",
         "t.desc:1: charmap needs a name, a character set and optionally unicode"},
        {"entry normal a b", "t.desc:1: entry needs a charmap before it"},
        {"charmap L C\nentry other a b",
         "t.desc:2: entry needs normal, symbolic, normalpass or symbolicpass and a key"},
        // A Unicode set never reads its Symbolic table: the error names the code-point key of
        // the engine's own special-character table, as the description writes it.
        {"charmap W UTF-8 unicode\nentry symbolic Tab \\x20",
         "t.desc:2: entry symbolic Tab does not apply to a Unicode set; write entry normal "
         "\\\\u0009 VALUE"},
        {"charmap W UTF-8 unicode\nentry symbolic HardReturn <br/>",
         "t.desc:2: entry symbolic HardReturn does not apply to a Unicode set; write entry "
         "normal \\\\u2028 VALUE"},
        {"charmap W UTF-8 unicode\nentry symbolic HardSpace &#160;",
         "t.desc:2: entry symbolic HardSpace does not apply to a Unicode set; write entry "
         "normal \\\\u00a0 VALUE"},
        {"charmap W UTF-8 unicode\nentry symbolicpass EmDash -",
         "t.desc:2: entry symbolicpass EmDash does not apply to a Unicode set; write entry "
         "normalpass \\\\u2014 VALUE"},
        {"charmap W UTF-8 unicode\nentry symbolic Frob x",
         "t.desc:2: entry symbolic Frob does not apply to a Unicode set"},
        {"charmap L C\nmax normalpass 3", "t.desc:2: max needs normal or symbolic and a size"},
        {"charmap L C\nmax normal -1", "t.desc:2: max needs normal or symbolic and a size"},
        {"map page A=B", "t.desc:1: unknown mapping category: page"},
        {"map paragraph AB", "t.desc:1: map needs SOURCE=STYLE"},
        {"map paragraph =B", "t.desc:1: map needs SOURCE=STYLE"},
        {"option Frobs 1", "t.desc:1: unknown option: Frobs"},
        {"option MaxBuffer many", "t.desc:1: MaxBuffer: not a number: many"},
        {"option GenerationList NewFiles Pages", "t.desc:1: GenerationList: unknown token: Pages"},
    };
    // Every case gets its own project and reader. With a shared reader, a style or charmap left
    // open by one row would let a later "Level 1" or "entry" line succeed.
    for (const auto& c : cases) {
        vdtFileSet fresh;
        fresh.fConstruct();
        frameTemplateDescription reader;
        bString message;
        EXPECT_FALSE(reader.fRead(c.text, "t.desc", fresh, message)) << c.text;
        EXPECT_EQ(message.str(), c.error) << c.text;
    }
}

TEST_F(frameTemplateDescriptionTest, AFileThatCannotBeReadIsReported) {
    // No line has been read at this point, so the message carries the path without a line number.
    EXPECT_FALSE(description.fReadFile("/nonexistent/t.desc", project, error));
    EXPECT_EQ(error.str(), "/nonexistent/t.desc: cannot be read");
}

}  // namespace

// The layout's folders are made in a new project folder; a folder made before is kept, and a
// file standing where one goes is a failure.
TEST(frameProjectFolderTest, MakesTheLayoutsFolders) {
    const ScratchFolder scratch{"layout"};
    ASSERT_FALSE(scratch.path().empty());
    ASSERT_TRUE(frameMakeProjectFolders(scratch.path()));
    // "out/images" lies inside "out", so the parent has to be made as well.
    for (const char* sub : {"out", "out/images", "tmp", "support", "docs"}) {
        EXPECT_TRUE(std::filesystem::is_directory(scratch / sub)) << sub;
    }
    EXPECT_TRUE(frameMakeProjectFolders(scratch.path()));
    // This has to be a second folder: in the first one "tmp" is already a directory, and a file of
    // that name could not be created.
    const ScratchFolder blocked{"layout"};
    ASSERT_FALSE(blocked.path().empty());
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the folders are made.
    std::ofstream(blocked / "tmp") << "x";
    EXPECT_FALSE(frameMakeProjectFolders(blocked.path()));
}
