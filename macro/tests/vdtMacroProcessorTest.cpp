// The macro processor's core: the road of an expansion, user macros and building blocks with the
// recursion guard, the expression modes, the values it knows itself, what it asks of the macro
// data, the nesting cap and the logging of a root.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MacroProcessorTestSupport.h"
#include "ModelDocumentFixtures.h"
#include "app/bAppInfo.h"
#include "app/bpTextTableApp.h"
#include "charmaps/vdtCharMapSet.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtpEnableModelClasses.h"
#include "vdtMacroMessages.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"

namespace {

using macrotest::vdtMacroProcessorTest;

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int at = 0; at < times; ++at) {
        text += piece;
    }
    return text;
}

const std::string countError =
    "Invalid macro 'SEP' encountered.  Incorrect number of parameters encountered.";

TEST_F(vdtMacroProcessorTest, ExpandsTheKnownValuesAndTheExpressionModes) {
    user("Bullet", "<li>$ITERNUMBER;:$ITERMATCH;</li>");
    user("Up", "[$ITERMATCH;]");
    user("Empty", "");
    block("Block", "b($SEP;)");
    for (const char* name : {"ENGINE", "DATA", "XMLNAME"}) {
        data.values[name] = std::make_unique<bString>("e");
    }
    data.values["WEIRD"] = std::make_unique<bInt>(5);
    const struct {
        const char* text;
        std::string output;
    } cases[] = {
        {"<a href=\"#$CONTEXT;\">$PROJECTNAME[\"[a-z]+\"];</a>",
         "<a href=\"#my_project_1\">my</a>"},
        {"<ul>$PROJECTNAME[\"[a-z]+\",\"Bullet\",ITER];</ul>",
         "<ul><li>1:my</li><li>2:project</li></ul>"},
        {"$PROJECTNAME[\"[0-9]+\",\"Up\",REPLACE];", "my project-[1]"},
        {"$DATE; $TIME;", "March 05, 2025 03:07PM UTC"},
        {"$VERSION;", "Brenvik Velmora Macro 7.0.4"},
        // The user's name, read from the application object when a text asks for it.
        {"[$USERNAME;]", "[" + std::string(bAppInfo().aFullName().view()) + "]"},
        {"$PROJECTNAME[\"[a-z]+\",2];|$PROJECTNAME[\"[a-z]+\",3];|$PROJECTNAME[\"[a-z]+\",L];",
         "project||project"},
        {"$PROJECTNAME[\"[a-z]+\",\"X\",2];|$PROJECTNAME[\"[a-z]+\",\"X\",L];|"
         "$PROJECTNAME[\"[a-z]+\",\"X\"];|$PROJECTNAME[\"z\",\"X\",L];",
         "my X-1|my X-1|X X-1|my project-1"},
        // Expressions run in written order, each on what the last one left.
        {"$PROJECTNAME[\"[a-z]+ [a-z]+\"][\"[a-z]+\",L];", "project"},
        // ITER over no match drops the macro's own value; a name that is no user macro or an
        // empty macro text leaves the text alone.
        {"[$PROJECTNAME[\"q\",\"Bullet\",ITER];]", "[]"},
        {"$PROJECTNAME[\"my\",\"Nobody\",ITER];|$PROJECTNAME[\"my\",\"Empty\",REPLACE];",
         "my project-1|my project-1"},
        // The iteration values are back to empty after an iteration.
        {"$PROJECTNAME[\"m\",\"Bullet\",ITER];[$ITERNUMBER;$ITERMATCH;$ITERTOTAL;]",
         "<li>1:m</li>[]"},
        {"$Block;|$Empty;|$ENGINE;|$WEIRD;|$Unknown;|$COMMENT;", "b(/)||e|||"},
        // Unknown names ask the engine with one to four parameters, never with five.
        {"$DATA;$DATA(1,2,3,4);$XMLNAME(x);$UnknownP(a);$UnknownP(1,2,3,4,5);", "eee"},
        {"[$DEFAULTCHARSET;|$DEFAULTCHARSETNAME;]", "[|]"},
        // Actions produce nothing.
        {"<@SET_GLOBAL(a,b);@COPY_LIST(a,b);>", "<>"},
    };
    for (const auto& c : cases) {
        const Result result = expand(c.text);
        EXPECT_EQ(result.output, c.output) << c.text;
        EXPECT_EQ(result.message, "") << c.text;
    }
    EXPECT_EQ(data.asked, (std::vector<std::string>{"ENGINE -1", "WEIRD -1", "Unknown -1", "DATA 1",
                                                    "DATA 1(1|2|3|4)", "XMLNAME 142(x)",
                                                    "UnknownP -1(a)", "execute 211"}));
}

TEST_F(vdtMacroProcessorTest, RunsTheTextFunctions) {
    const struct {
        const char* text;
        const char* output;
    } cases[] = {
        {"$TRUNC(abcdef, 3);|$TRUNC(abcdef, 10);|$TRUNC(abcdef, -1);|$TRUNC(abcdef, 6);",
         "abc|abcdef|abcdef|abcdef"},
        {"$CHOP(abcdef, 2);|$CHOP(abcdef, 6);|$CHOP(abcdef, -1);|$CHOP(abcdef, 0);",
         "abcd|||abcdef"},
        // Counts past the int range are held to it, not wrapped.
        {"$TRUNC(abc, 99999999999);|$CHOP(abc, 99999999999);|$TRUNC(abc, -99999999999);",
         "abc||abc"},
        {"$HEXTODEC(ff);|$HEXTODEC(0x10);|$HEXTODEC(zz);|$HEXTODEC(ffffffff);|$HEXTODEC(-1g);",
         "255|16|0|4294967295|-1"},
        {"$HEXTODEC(ffffffffffffffffffff);", "9223372036854775807"},
        // bTime's letters, in the zone UTC0: the first byte counts, "p" in lower case, an unknown
        // letter nothing, an empty format the date and the time.
        {"$DATE(Y);|$TIME(H);|$DATE(Month);|$TIME(p);|$DATE(q);|$DATE( );",
         "2025|15|07|pm||03/05/2025 15:07:00"},
        {"$RESOURCE(5002);|$RESOURCE(1);|$RESOURCE(-5002);|$RESOURCE(x);",
         "Warning:  was not used.|||"},
    };
    for (const auto& c : cases) {
        const Result result = expand(c.text);
        EXPECT_EQ(result.output, c.output) << c.text;
        EXPECT_EQ(result.message, "") << c.text;
    }
}

// The date and the time are English words and ASCII digits whatever the user's locale, as the
// forms with a conversion letter are: one page holds one language and one charset. Path styles
// and forms, mode words, IGNORECASE and LOCALE fold ASCII letters alone: under a Turkish locale
// the capital I folds to no i of its own.
TEST_F(vdtMacroProcessorTest, WritesAndReadsTheSameWordsUnderEveryLocale) {
    project.aName() = "abc";
    user("U", "<$ITERMATCH;>");
    const bFile out(bPathType::eNative, "/base/out/", "directory");
    data.files.emplace("FILE", bFile(out, bPathType::eNative, "pages/a b.htm", ""));
    data.reference = bFile(out, bPathType::eNative, "x/r.htm", "");
    app.fSetOption("langpref", bString("IT"));
    for (const char* locale : {"C", "de_DE.ISO-8859-1", "ja_JP.EUC-JP", "tr_TR.UTF-8"}) {
        SCOPED_TRACE(locale);
        const macrotest::LocaleScope scope(locale);
        if (!scope) {
            ADD_FAILURE() << "the test locale " << locale << " is not installed";
            continue;
        }
        // The root computes DATE, TIME and LOCALE as it is made.
        vdtMacroProcessor root(project, data);
        EXPECT_EQ(expandWith(root, "$DATE;|$TIME;|$DATE(B);|$DATE();").output,
                  "March 05, 2025|03:07PM UTC|March|03/05/2025 15:07:00");
        EXPECT_EQ(expandWith(root,
                             "[$IF_EQUAL_IGNORECASE(Title,TITLE,y,n);]"
                             "[$IF_NOTEQUAL_IGNORECASE(TITLE,title,y,n);]"
                             "[$PROJECTNAME[\"[ab]\",\"U\",iter];]"
                             "[$FILE(HOST,RELATIVE);][$FILE(MIF,NAME);][$LOCALE;]")
                      .output,
                  "[y][n][<a><b>][../pages/a b.htm][<c>pages<c>a b.htm][it]");
    }
}

// An action right after an accented letter is an action, in UTF-8 and in ISO-8859-1.
TEST_F(vdtMacroProcessorTest, RunsAnActionRightAfterAnAccentedLetter) {
    EXPECT_EQ(expand("caf\xc3\xa9@SET_GLOBAL(x,1);[$GET_GLOBAL(x);]").output, "caf\xc3\xa9[1]");
    EXPECT_EQ(expand("caf\xe9@SET_GLOBAL(y,2);[$GET_GLOBAL(y);]").output, "caf\xe9[2]");
}

TEST_F(vdtMacroProcessorTest, FormatsFilesByPathStyleFormAndCharacterSet) {
    const bFile out(bPathType::eNative, "/base/out/", "directory");
    data.files.emplace("FILE", bFile(out, bPathType::eNative, "sub/ch 1.html", ""));
    data.files.emplace("NEWFILE", out);
    data.files.emplace("DOC", bFile(out, bPathType::eNative, "top.html", ""));
    data.reference = bFile(out, bPathType::eNative, "index.html", "");
    const struct {
        const char* text;
        const char* output;
    } cases[] = {
        {"$FILE;|$FILE(html);|$FILE(html, name);|$FILE(unix, basename);|$FILE(host, path);",
         "/base/out/sub/ch 1.html|/base/out/sub/ch 1.html|sub/ch%201.html|ch 1.html|sub/"},
        // Words in any case; a misspelt form is the absolute path, an unknown style the host
        // text.
        {"$FILE(HOST, FullPath);|$FILE(dos, fullname);|$FILE(html, nme);|$FILE(vms, basename);",
         "/base/out/sub/|\\base\\out\\sub\\ch 1.html|/base/out/sub/ch%201.html|ch "
         "1.html"},
        // The character set converts only where the data can.
        {"$FILE(host, name, UP);|$FILE(host, name, other);|$FILE(host, name, );",
         "SUB/CH 1.HTML|sub/ch 1.html|sub/ch 1.html"},
        {"$FILE(host, relative);|$NEWFILE(unix, relative);|$FILE_NEXT(host, name);",
         "sub/ch 1.html|.|"},
        // The folder part ends in the separator in every plain style, so that a name can
        // follow it; MIF writes its code before each name instead. A file without a folder
        // part has an empty one in every style.
        {"$FILE(host,path);|$FILE(unix,path);|$FILE(dos,path);|$FILE(mif,path);|"
         "$FILE(html,path);|$FILE(unix,path);index.htm",
         "sub/|sub/|sub\\|<c>sub|sub/|sub/index.htm"},
        {"[$DOC(host,path);|$DOC(unix,path);|$DOC(dos,path);|$DOC(mif,path);|$DOC(html,path);]",
         "[||||]"},
    };
    for (const auto& c : cases) {
        const Result result = expand(c.text);
        EXPECT_EQ(result.output, c.output) << c.text;
        EXPECT_EQ(result.message, "") << c.text;
    }
    // MAKERELATIVE formats the relative text as a file's name.
    EXPECT_EQ(expand("$MAKERELATIVE(/base/out/sub/ch 1.html, /base/other);|"
                     "$MAKERELATIVE(/base/out/sub/ch 1.html, /base/out/, HTML);|"
                     "$MAKERELATIVE(/base/a/, /base/b/, dos, UP);|$MAKERELATIVE(x, /base);")
                  .output,
              "../out/sub/ch 1.html|sub/ch%201.html|..\\A|.");
    data.reference = bFile(bPathType::eNative, "/base/other/", "directory");
    EXPECT_EQ(expand("$FILE(host, relative);").output, "../out/sub/ch 1.html");
    // A known folder formats the same way.
    EXPECT_EQ(expand("$OUTPUTDIR(host, fullname);").output,
              project.Options().OutputDir().aAbsPath().str());
}

TEST_F(vdtMacroProcessorTest, ReadsAPathWrittenInAPathStyleBelowTheOutputFolder) {
    project.Options().fSetOutputDir(bFile(bPathType::eNative, "/base/out/", "directory"));
    vdtMacroProcessor processor(project, data);
    const struct {
        const char* style;
        const char* path;
        const char* absolute;
    } cases[] = {
        {"host", "a b/c.txt", "/base/out/a b/c.txt"},
        {"html", "a%20b/c.txt", "/base/out/a b/c.txt"},
        {"dos", "a\\c.txt", "/base/out/a/c.txt"},
        {"unix", "/etc/x", "/etc/x"},
        {"mac", "x.txt", "/base/out/x.txt"},
    };
    for (const auto& c : cases) {
        bFile file;
        processor.fMacroToFile(c.style, c.path, file);
        EXPECT_EQ(file.aAbsPath(), c.absolute) << c.style << " " << c.path;
    }
}

TEST_F(vdtMacroProcessorTest, ReadsTheFirstCharacterMapSetAndTheOverrides) {
    for (const auto& [name, charset] : {std::pair{"Western", "ISO-8859-1"}, {"Other", "UTF-8"}}) {
        auto* set = new vdtCharMapSet;
        set->fConstruct();
        set->Name() = name;
        set->Charset() = charset;
        project.CharMapSets().fInsertData(set);
    }
    user("Doc", "template");
    data.overrides["Doc"] = "";
    user("Mine", "template");
    data.overrides["Mine"] = "own";
    const auto& first = project.CharMapSets().Data().fAt(0);
    EXPECT_EQ(expand("[$DEFAULTCHARSET;|$DEFAULTCHARSETNAME;]").output,
              "[" + first.Charset().str() + "|" + first.Name().str() + "]");
    // An override with an empty text produces nothing even though the template defines it.
    EXPECT_EQ(expand("[$Doc;|$Mine;]").output, "[|own]");
    EXPECT_TRUE(data.asked.empty());
}

TEST_F(vdtMacroProcessorTest, KnowsTheFoldersOfTheProject) {
    const Result result = expand("$OUTPUTDIR;|$PROJECTDIR;");
    EXPECT_EQ(result.output, project.Options().OutputDir().aAbsPath().str() + "|" +
                                 project.Options().ProjectDir().aAbsPath().str());
}

TEST_F(vdtMacroProcessorTest, ARootMadeInTheSameStepKnowsTheSameFolders) {
    const std::string folders =
        "$PRODUCTDIR;|$PROJECTDIR;|$SUPPORTDIR;|$TEMPDIR;|$OUTPUTDIR;|$IMAGESDIR;";
    const Result first = expand(folders);
    vdtMacroProcessor second(project, data, *processor);
    EXPECT_TRUE(second.aOwnsTables());
    EXPECT_EQ(expandWith(second, folders).output, first.output);
    EXPECT_EQ(expandWith(second, "$PROJECTNAME;").output, "my project-1");
    // The tables are the second root's own: the first one's go with it.
    processor.reset();
    EXPECT_EQ(expandWith(second, folders).output, first.output);
}

TEST_F(vdtMacroProcessorTest, StopsARecursiveMacroSilentlyAfterSixteenLevels) {
    user("Loop", "x$Loop;");
    user("A", "a$B;");
    user("B", "b$A;");
    EXPECT_EQ(expand("$Loop;").output, repeated("x", 16));
    // The counts are per name: two names alternate sixteen times each.
    EXPECT_EQ(expand("$A;").output, repeated("ab", 16));
    EXPECT_TRUE(app.log.empty());
}

TEST_F(vdtMacroProcessorTest, CapsTheNestingOfManyNames) {
    for (int at = 0; at < 17; ++at) {
        user("M" + std::to_string(at), "x$M" + std::to_string((at + 1) % 17) + ";");
    }
    const std::string stopped =
        "Macro expansion was stopped: macros were nested more than 256 levels deep.";
    const Result result = expand("$M0;");
    EXPECT_EQ(result.output, repeated("x", 256));
    EXPECT_EQ(result.message, stopped);
    EXPECT_EQ(app.log, std::vector<std::string>{"2\t" + stopped});
    // The stop lasts for one text only.
    EXPECT_EQ(expand("$M16;").output, repeated("x", 256));
    EXPECT_EQ(app.log.size(), 1u);
}

TEST_F(vdtMacroProcessorTest, BoundsTheWorkOfOneExpansion) {
    // 3^16 expansions with the defaults; held to the bounds set here.
    processor = std::make_unique<vdtMacroProcessor>(project, data);
    EXPECT_EQ(processor->aWorkBounds().expansions, 100000u);
    EXPECT_EQ(processor->aWorkBounds().bytes, 64u << 20);
    processor->fSetWorkBounds({2000, 1u << 20, 0});
    user("Three", "x$Three;$Three;$Three;");
    const std::string expansions =
        "Macro expansion was stopped: macros were expanded more than 2000 times.";
    Result result = expand("$Three;");
    EXPECT_EQ(result.message, expansions);
    EXPECT_LE(result.output.size(), 2000u);
    EXPECT_EQ(app.log, std::vector<std::string>{"2\t" + expansions});

    // Each rewrite multiplies the text by 64: the third would pass 1 MiB, and stops the
    // expansion before it is made, leaving no result; the message ends the text.
    const std::string bytes =
        "Macro expansion was stopped: macros expanded or produced more than 1048576 bytes of "
        "text.";
    const std::string grow = "[\".\",\"" + repeated("g", 64) + "\"]";
    result = expand("<$PROJECTNAME" + grow + grow + ";|$PROJECTNAME" + grow + grow + grow + ";>");
    EXPECT_EQ(result.message, bytes);
    EXPECT_TRUE(result.output == "<" + repeated("g", 12 * 64 * 64) + "|");
    // The texts expanded count too: 40 of 30 KiB pass 1 MiB.
    user("Wide", repeated("w", 30 << 10) + "$Wide;$Wide;");
    result = expand("$Wide;");
    EXPECT_EQ(result.message, bytes);
    EXPECT_LE(result.output.size(), std::size_t{1} << 20);
    // The bounds hold for one text: the next starts afresh.
    EXPECT_EQ(expand("$PROJECTNAME" + grow + ";").output.size(), 12u * 64);
    EXPECT_EQ(app.log.size(), 2u);
}

// The bound on expansions grows by 16 for each byte of input (100000 and 16 for every byte by
// default; a base of 1000 here keeps the test quick). A macro that calls itself three times over
// a few bytes of input still stops near the base, and LOOP's count is no input.
TEST_F(vdtMacroProcessorTest, GrowsTheBoundOnExpansionsWithTheInputOnly) {
    processor = std::make_unique<vdtMacroProcessor>(project, data);
    EXPECT_EQ(processor->aWorkBounds().expansionsPerInputByte, 16u);
    processor->fSetWorkBounds({1000, 1u << 20, 16});
    user("U", "$U;$U;$U;");
    const std::string stopped = "Macro expansion was stopped: macros were expanded more than ";
    // The base and 16 times the root's 3 and 24 bytes.
    Result result = expand("$U;");
    EXPECT_EQ(result.message, stopped + "1048 times.");
    result = expand("[$LOOP(2000000000,SEP);]");
    EXPECT_EQ(result.message, stopped + "1384 times.");
    EXPECT_EQ(result.output, "[" + repeated("/", 1384));
    // The root's text is input: 316 bytes of it make room for 5000 expansions more.
    const std::string padding(300, ' ');
    result = expand("$LOOP(5000,SEP);" + padding);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(result.output.size(), 5000u + padding.size());
    // With no growth the base alone holds.
    processor->fSetWorkBounds({1000, 1u << 20, 0});
    EXPECT_EQ(expand("$LOOP(5000,SEP);" + padding).message, stopped + "1000 times.");
}

// A long expansion asks whether the user wants to stop every thousand expansions, and then
// stops silently: the conversion ends the step itself.
TEST_F(vdtMacroProcessorTest, StopsALongExpansionWhenTheUserAsks) {
    user("X", "x$X;$X;$X;");
    app.abort = true;
    const Result result = expand("$X;|");
    EXPECT_EQ(result.output, repeated("x", 1000) + "|");
    EXPECT_EQ(result.message, "");
    EXPECT_TRUE(app.log.empty());
    app.abort = false;
    EXPECT_EQ(expand("$LOOP(2500,SEP);").output, repeated("/", 2500));
}

TEST_F(vdtMacroProcessorTest, LogsWhatTheParseLeftOncePerRoot) {
    user("Bad", "$SEP();");
    user("Each", "[$SEP();$ITERMATCH;]");
    const std::string syntax =
        "A syntax error was found on line 1, column 9.\nMacro names must be at least one\n"
        "character long.";
    const struct {
        const char* text;
        std::string output;
        std::string message;
    } cases[] = {
        {"Price: $ 5", "Price: ", syntax},
        // A nested message, a parameter-count message included, ends the enclosing text.
        {"A$Bad;B", "A", countError},
        // An iteration expands every element and keeps the first message.
        {"$PROJECTNAME[\"[a-z]+\",\"Each\",ITER];C", "[my][project]", countError},
        // The parse goes on after a parameter-count message of its own.
        {"A$SEP();B", "AB", countError},
    };
    for (const auto& c : cases) {
        const Result result = expand(c.text);
        EXPECT_EQ(result.output, c.output) << c.text;
        EXPECT_EQ(result.message, c.message) << c.text;
    }
    // A text this root logged before is not logged again.
    EXPECT_EQ(app.log, (std::vector<std::string>{"2\t" + syntax, "2\t" + countError}));
    // The style's name heads the logged text, at level 1 when the parse went on; another root
    // logs for itself.
    data.style = "Heading";
    expand("A$SEP();B");
    expand("A$SEP();B");
    vdtMacroProcessor other(project, data);
    expandWith(other, "A$SEP();B");
    const std::string inStyle = "1\tIn the macro text of style Heading:\n" + countError;
    ASSERT_EQ(app.log.size(), 4u) << testing::PrintToString(app.log);
    EXPECT_EQ(app.log[2], inStyle);
    EXPECT_EQ(app.log[3], inStyle);
}

TEST_F(vdtMacroProcessorTest, ChildrenShareTheRootsTablesAndNeverLog) {
    vdtMacroProcessor root(project, data);
    vdtMacroProcessor& child = root.fSubMacroProcessor();
    EXPECT_TRUE(root.aOwnsTables());
    EXPECT_FALSE(child.aOwnsTables());
    EXPECT_EQ(child.aLevel(), 1u);
    EXPECT_EQ(&root.fSubMacroProcessor(), &child);
    root.fSetKnownString(vdtMacroInfo::eIterMatch, "shared");
    EXPECT_EQ(expandWith(child, "$ITERMATCH;$SEP();").output, "shared");
    EXPECT_TRUE(app.log.empty());
    // Two roots keep separate iteration values.
    vdtMacroProcessor other(project, data);
    EXPECT_EQ(other.fKnownString(vdtMacroInfo::eIterMatch), "");
}

TEST_F(vdtMacroProcessorTest, ARootAfterAnotherKnowsOnlyItsOwnValues) {
    const std::string known = "$OUTPUTDIR;|$ITERMATCH;|$PROJECTNAME;";
    processor.reset();
    {
        vdtMacroProcessor earlier(project, data);
        earlier.fSetKnownString(vdtMacroInfo::eIterMatch, "left over");
        EXPECT_EQ(expandWith(earlier, "$ITERMATCH;").output, "left over");
    }
    project.Options().fSetOutputDir(
        bFile(bPathType::eNative, bString("/elsewhere/out"), bFile::directory));
    vdtMacroProcessor later(project, data);
    EXPECT_EQ(later.fKnownString(vdtMacroInfo::eIterMatch), "");
    EXPECT_EQ(expandWith(later, known).output, "/elsewhere/out||my project-1");
}

// The processor over a project whose output folder is a scratch folder of its own.
class vdtMacroProcessorOutputTest : public vdtMacroProcessorTest {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "macroout.XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = std::filesystem::canonical(pattern).string();
        project.Options().fSetOutputDir(
            bFile(bPathType::eNative, bString(root + "/out"), "directory"));
        std::filesystem::create_directories(root + "/out");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    void write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(
            std::filesystem::path(root + "/" + relative).parent_path());
        std::ofstream(root + "/" + relative, std::ios::binary) << bytes;
    }

    std::string root;
};

TEST_F(vdtMacroProcessorOutputTest, ImportsAFileAsItIsOrExpanded) {
    project.Options().LineEndings() = "\r\n";
    write("out/plain.txt", "a\r\nb\rc\n$SEP;");
    write("out/sub/price.txt",
          "Price: $5 and $SEP; @ \\n\r\n$Mine; $Other; $Para[\"x\",\"y\"]; $$SEP;");
    user("Mine", "mine");
    modeltest::addStyle(styleSet(), vdtFSToken::eParagraphs, "Para", "para");
    const struct {
        const char* text;
        const char* output;
    } cases[] = {
        // IMPORT expands nothing and writes the project's line endings.
        {"$IMPORT(plain.txt);", "a\r\nb\r\nc\r\n$SEP;"},
        // IMPORTANDEXPAND expands built-in names and the template's own; a lone sign, a
        // backslash and an unknown name stay as they were written. A style name without text
        // is asked of the engine and yields nothing here.
        {"$IMPORTANDEXPAND(sub/price.txt);", "Price: $5 and / @ \\n\r\nmine $Other;  $/"},
    };
    for (const auto& c : cases) {
        const Result result = expand(c.text);
        EXPECT_EQ(result.output, c.output) << c.text;
        EXPECT_EQ(result.message, "") << c.text;
    }
    EXPECT_TRUE(app.log.empty()) << testing::PrintToString(app.log);

    // MaxBuffer counts kilobytes read.
    write("out/long.txt", repeated("k", 3000));
    project.Options().MaxBuffer() = bInt(2);
    EXPECT_EQ(expand("$IMPORT(long.txt);").output, repeated("k", 2048));
    project.Options().MaxBuffer() = bInt(0);
    EXPECT_EQ(expand("$IMPORT(long.txt);").output, "");
    project.Options().MaxBuffer() = bInt(1024);

    // A missing file is logged with its absolute path; a folder or a device is not text to
    // import and is not logged.
    EXPECT_EQ(expand("$IMPORT(missing.txt);$IMPORTANDEXPAND(sub);$IMPORT(/dev/zero);").output, "");
    EXPECT_EQ(app.log, std::vector<std::string>{"2\tAn error occurred.  IMPORT failed to read "
                                                "file " +
                                                root + "/out/missing.txt."});
}

TEST_F(vdtMacroProcessorOutputTest, StopsAFileThatImportsItselfAtTheNestingCap) {
    write("out/self.txt", "A$IMPORTANDEXPAND(self.txt);");
    write("out/one.txt", "1$IMPORTANDEXPAND(two.txt);");
    write("out/two.txt", "2$IMPORTANDEXPAND(one.txt);");
    const std::string stopped =
        "Macro expansion was stopped: macros were nested more than 256 levels deep.";
    Result result = expand("$IMPORTANDEXPAND(self.txt);");
    EXPECT_EQ(result.output, repeated("A", 256));
    EXPECT_EQ(result.message, stopped);
    result = expand("$IMPORTANDEXPAND(one.txt);");
    EXPECT_EQ(result.output, repeated("12", 128));
    EXPECT_EQ(app.log, std::vector<std::string>{"2\t" + stopped});
}

TEST_F(vdtMacroProcessorOutputTest, ExecutesACommandInTheOutputFolder) {
    const std::string before = std::filesystem::current_path().string();
    Result result = expand(
        "[$EXECUTE(echo a   b | tr a A);][$EXECUTE(printf x; exit 3);]"
        "[$EXECUTE(pwd);]");
    EXPECT_EQ(result.output, "[A b\n][x][" + root + "/out\n]");
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(app.log, (std::vector<std::string>{
                           "0\tSuccessfully executed command echo a b | tr a A.",
                           "2\tAn error occurred executing command printf x; exit 3.",
                           "0\tSuccessfully executed command pwd.",
                       }));
    EXPECT_EQ(std::filesystem::current_path().string(), before);
    EXPECT_TRUE(data.results.empty());

    // A command that cannot be run at all is reported to the macro data.
    app.log.clear();
    EXPECT_EQ(expand("$EXECUTE(no-such-program-here\targ);").output, "");
    EXPECT_EQ(app.log, std::vector<std::string>{
                           "2\tAn error occurred executing command no-such-program-here arg."});
    ASSERT_EQ(data.results.size(), 1u);
    EXPECT_EQ(data.results[0].substr(0, 2), "0 ");

    // Without an output folder to run in, nothing runs.
    app.log.clear();
    data.results.clear();
    std::filesystem::remove_all(root + "/out");
    EXPECT_EQ(expand("$EXECUTE(touch made);").output, "");
    EXPECT_EQ(app.log,
              std::vector<std::string>{"2\tAn error occurred executing command touch made."});
    EXPECT_EQ(data.results, std::vector<std::string>{"0 touch made"});
    EXPECT_FALSE(std::filesystem::exists(before + "/made"));

    // Refused by the macro data, or after an abort: nothing runs and nothing is logged.
    std::filesystem::create_directories(root + "/out");
    app.log.clear();
    data.allowExecute = false;
    EXPECT_EQ(expand("$EXECUTE(echo no);").output, "");
    data.allowExecute = true;
    app.abort = true;
    EXPECT_EQ(expand("$EXECUTE(echo no);").output, "");
    EXPECT_TRUE(app.log.empty());
}

// A command's output is read no further than one byte past the room left under the bound on
// bytes: a command that writes without end is ended, the expansion stops, and nothing of the
// output is appended.
TEST_F(vdtMacroProcessorOutputTest, ReadsACommandsOutputNoFurtherThanTheBoundOnBytes) {
    const std::string stopped =
        "Macro expansion was stopped: macros expanded or produced more than 1048576 bytes of "
        "text.";
    for (const char* command : {"yes", "head -c 200000000 /dev/zero | tr \"\\\\0\" x"}) {
        SCOPED_TRACE(command);
        // A root of its own for each: a root logs a text once.
        processor = std::make_unique<vdtMacroProcessor>(project, data);
        processor->fSetWorkBounds({100000, 1u << 20});
        app.log.clear();
        const Result result = expand(std::string("[$EXECUTE(") + command + ");]");
        EXPECT_EQ(result.output, "[");
        EXPECT_EQ(result.message, stopped);
        ASSERT_EQ(app.log.size(), 2u);
        EXPECT_EQ(app.log[1], "2\t" + stopped);
    }
    // Ten bytes under a room of ten fit; eleven do not.
    processor->fSetWorkBounds({100000, 10});
    Result result = expand("[$EXECUTE(printf 0123456789);]");
    EXPECT_EQ(result.output, "[0123456789]");
    EXPECT_EQ(result.message, "");
    result = expand("[$EXECUTE(printf 0123456789a);]");
    EXPECT_EQ(result.output, "[");
    EXPECT_EQ(result.message,
              "Macro expansion was stopped: macros expanded or produced more than 10 bytes of "
              "text.");
}

TEST_F(vdtMacroProcessorTest, NamesAPageByItsNumberAcrossTheProject) {
    const std::pair<const char*, int> documents[] = {{"a", 3}, {"b", 2}};
    for (const auto& [name, pages] : documents) {
        const int row = project.Files().aRows();
        project.Files().fInsertData(bInt(row),
                                    modeltest::newDocument(std::string("/docs/") + name + ".fm"));
        for (int page = 0; page < pages; ++page) {
            const std::string stem = "/out/" + std::string(name) + std::to_string(page);
            modeltest::addRecord(project.Files().Data().fAt(row), vdtFSToken::eNewFiles,
                                 std::to_string(page).c_str(),
                                 modeltest::newRecord(stem + ".html", "", stem + ".htm"));
        }
    }
    const struct {
        const char* text;
        const char* output;
    } cases[] = {
        {"$GET_PAGE(1);|$GET_PAGE(3);|$GET_PAGE(4);|$GET_PAGE(5);",
         "/out/a0.html|/out/a2.html|"
         "/out/b0.html|/out/b1.html"},
        {"<$GET_PAGE(0);$GET_PAGE(6);$GET_PAGE(-1);$GET_PAGE(x);>", "<>"},
        {"$GET_PAGE(4, html, basename);|$GET_PAGE(2, dos, fullname, UP);|$GET_PAGE(2, unix);",
         "b0.html|\\OUT\\A1.HTML|/out/a1.html"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expand(c.text).output, c.output) << c.text;
    }
    // The record's choice of its DOS file.
    vdtExternFile_Data* record = nullptr;
    ASSERT_TRUE(project.fGetNewFileData(bInt(2), bInt(0), record));
    record->UseDOSFileInfo() = bInt(1);
    EXPECT_EQ(expand("$GET_PAGE(4);").output, "/out/b0.htm");
}

}  // namespace
