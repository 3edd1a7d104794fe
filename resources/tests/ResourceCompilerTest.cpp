// The resource compiler's refusals: each check fails the build with the script's file and line,
// and leaves no table behind. A module is checked against its reference for every structural
// difference.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "tests/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;
using tooltest::runCommand;
using tooltest::shellWord;
using tooltest::ToolRun;

// A scratch folder and the ways to run the resource compiler in it. write() puts a script into the
// folder and hands back its path; compile() runs the compiler once on one script through the
// shell, with fixed file names; compileEach() runs a whole table of scripts, each in a numbered
// folder, and splits the joint output back into one ToolRun per script. A test then compares the
// status and the output with the prefixes of at(), and looks for the table at output() or
// outputIn().
class ResourceCompiler : public filetest::ScratchDir {
  protected:
    // Returns the full path, so a call can stand inside the command line that needs the file.
    // `name` may lead into a folder, as "0/module.rc" does in compileEach(), which creates that
    // folder first.
    std::string write(const std::string& name, const std::string& text) {
        writeFile(name, text);
        return path(name);
    }

    // Compiles `script` (against `reference` when not empty, with the --define arguments
    // `defines`): the exit status and the errors.
    ToolRun compile(const std::string& script, const std::string& reference = {},
                    const std::string& defines = {}) {
        // `defines` goes into the line as it is, unquoted, so that it can hold several arguments
        // or none; a caller that passes a path in it, as with --ids, quotes it with shellWord()
        // itself.
        std::string line = std::string(PAGESMITH_PYTHON) + " " +
                           shellWord(PAGESMITH_SOURCE_DIR "/resources/rescomp.py") + " --records " +
                           shellWord(PAGESMITH_RECORDS_HEADER) + " " + defines;
        // Without a reference the option is left out altogether, and the script is compiled as a
        // table of its own. The reference gets its own file name, so an error inside it can be
        // told from one in the module.
        if (!reference.empty()) {
            line += " --reference " + shellWord(write("reference.rc", reference));
        }
        // The errors join the standard output, so that tests find both in `output`; a successful
        // compile can then be checked for saying nothing at all.
        line += " " + shellWord(write("module.rc", script)) + " " + shellWord(output()) + " 2>&1";
        return runCommand(line);
    }

    // The same file for every compile() of a test: a later successful run replaces the table, so a
    // test that compares two tables reads the first before it compiles the second.
    std::string output() const { return path("resfile.c"); }
    std::string at(const std::string& file, int line) const {
        return path(file) + ":" + std::to_string(line) + ": ";
    }

    // One compile of a table of them, in a folder of its own (case N in folder N).
    struct Compile {
        // The text of the script, not a path; compileEach() writes it to module.rc in the folder
        // of its case.
        std::string script;
        std::string reference;  // empty: a table without reference
        // Bare NAME=VALUE entries; compileEach() puts --define before each, whereas the `defines`
        // of compile() must bring the option along.
        std::vector<std::string> defines;
    };

    // Compiles every entry of `compiles` in one run of the interpreter, as compile() would.
    std::vector<ToolRun> compileEach(const std::vector<Compile>& compiles) {
        // One line for each compile, its arguments parted by tabs. No shell reads this file, so
        // the arguments are not quoted, but none may hold a tab or a line break. Scripts, which
        // are full of line breaks, therefore go in as paths.
        std::string table;
        for (std::size_t i = 0; i < compiles.size(); ++i) {
            const std::string folder = std::to_string(i);
            // The folder must be there before the scripts are written into it. Its own folder lets
            // each case use the same file names, and keeps one case's table from being taken for
            // another's.
            fs::create_directory(path(folder));
            std::vector<std::string> arguments = {"--records", PAGESMITH_RECORDS_HEADER};
            for (const std::string& define : compiles[i].defines) {
                arguments.insert(arguments.end(), {"--define", define});
            }
            if (!compiles[i].reference.empty()) {
                arguments.insert(arguments.end(), {"--reference", write(folder + "/reference.rc",
                                                                        compiles[i].reference)});
            }
            arguments.push_back(write(folder + "/module.rc", compiles[i].script));
            arguments.push_back(outputIn(folder));
            // The tab goes before every argument but the first, so the line neither starts nor
            // ends with an empty argument.
            for (std::size_t a = 0; a < arguments.size(); ++a) {
                table += (a ? "\t" : "") + arguments[a];
            }
            table += "\n";
        }
        const ToolRun run =
            runCommand(std::string(PAGESMITH_PYTHON) + " " +
                       shellWord(PAGESMITH_SOURCE_DIR "/resources/tests/rescomp_table.py") + " " +
                       shellWord(PAGESMITH_SOURCE_DIR "/resources/rescomp.py") + " " +
                       shellWord(write("table.txt", table)) + " 2>&1");
        // This is the status of the run as a whole, which stays 0 even when compiles in it are
        // refused; their own statuses come from the marks in the output.
        EXPECT_EQ(run.status, 0) << run.output;
        std::vector<ToolRun> runs;
        std::size_t from = 0;
        // What a compile printed comes before its mark line, "@@ status N". The 10 is the length
        // of "@@ status ". For "err\n@@ status 1\n", `mark` is 4 and `end` 15, so the status is
        // the 1 character at 14, the output is "err\n", and the search goes on at 16 with the next
        // compile.
        for (std::size_t mark; (mark = run.output.find("@@ status ", from)) != std::string::npos;) {
            const std::size_t end = run.output.find('\n', mark);
            runs.push_back(ToolRun{std::stoi(run.output.substr(mark + 10, end - mark - 10)),
                                   run.output.substr(from, mark - from),
                                   {}});
            from = end + 1;
        }
        // A wrong number of marks fails the test here but does not stop it: a fatal ASSERT needs a
        // function that returns void.
        EXPECT_EQ(runs.size(), compiles.size()) << run.output;
        // Callers index the result by the number of the compile, so it must have exactly that many
        // entries. A filler has status -1, which matches neither the 0 of a success nor the 1 of a
        // refusal, and carries the whole output to show what happened.
        runs.resize(compiles.size(), ToolRun{-1, run.output, {}});
        return runs;
    }
    // The table of one case of compileEach(), whose folder is the case's number as text.
    std::string outputIn(const std::string& folder) const { return path(folder + "/resfile.c"); }
};

// One script that must be refused, with the place and the words of the error expected.
// RefusesWithFileAndLine turns each row into a Compile and checks the run of the same index.
struct Refusal {
    // Shown with a failure through SCOPED_TRACE, since the output alone would not tell which row
    // it belongs to.
    const char* what;
    std::string script;
    std::string reference;  // empty: a table without reference
    const char* file;       // the file the error names
    // Counted from 1 in that file. Where a block lacks its end mark or has the wrong number of
    // entries, it is the line that opens the block.
    int line;
    const char* message;  // a part of the message
};

// A reference table for the module cases.
constexpr const char* kReference =
    "encoding ascii\n"
    "string 2027 \"unable to copy\\n%s\\ninto\\n%s.\"\n"
    "string 2028 \"Done.\"\n"
    "list 517\n"
    "    \"256 Colors\" \"16 Colors\"\n"
    "end\n"
    "menu 566\n"
    "    popup \"&File\"\n"
    "        item 568 \"&New\"\n"
    "        separator\n"
    "        item 570 \"&Close\"\n"
    "    end\n"
    "end\n"
    "dialog 531 0 0 288 270 \"Project Launcher\"\n"
    "    style WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME\n"
    "    font \"Helv\" 8\n"
    "    control static -1 \"Name:\" 8 8 40 8 WS_CHILD | WS_VISIBLE\n"
    "    control edit 231 \"\" 8 20 200 40 WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY\n"
    "    control button 1 \"OK\" 8 240 39 17 WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON\n"
    "end\n"
    "accelerators 500\n"
    "    key \"n\" 568 ctrl\n"
    "    virtkey \"VK_F1\" 591\n"
    "end\n";

// The reference in German, as a module of it: every structure the same.
constexpr const char* kModuleStart =
    "encoding latin1\n"
    "string 2027 \"Kopieren von\\n%s\\nnach\\n%s gescheitert.\"\n"
    "string 2028 \"Fertig.\"\n"
    "list 517\n"
    "    \"256 Farben\" \"16 Farben\"\n"
    "end\n"
    "menu 566\n"
    "    popup \"&Datei\"\n"
    "        item 568 \"&Neu\"\n"
    "        separator\n"
    "        item 570 \"&Schlie\xc3\x9f"
    "en\"\n"
    "    end\n"
    "end\n";
// Kept apart from the rest of the module so that a test can put another dialog in its place. The
// dialog and two of its controls are wider than in the reference (300 for 288, 50 for 40, 42 for
// 39), as longer words need; such sizes are no difference in structure.
constexpr const char* kModuleDialog =
    "dialog 531 0 0 300 270 \"Projekt starten\"\n"
    "    style WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME\n"
    "    font \"Helv\" 8\n"
    "    control static -1 \"Name:\" 8 8 50 8 WS_CHILD | WS_VISIBLE\n"
    "    control edit 231 \"\" 8 20 200 40 WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY\n"
    "    control button 1 \"OK\" 8 240 42 17 WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON\n"
    "end\n";
// Line for line the accelerators of the reference: keys, commands and modifiers have to agree.
constexpr const char* kModuleAccelerators =
    "accelerators 500\n"
    "    key \"n\" 568 ctrl\n"
    "    virtkey \"VK_F1\" 591\n"
    "end\n";

// Changes the first occurrence only, so `from` must be long enough to pick the right one. Where
// `from` does not occur the text comes back unchanged; a module case would then compile the plain
// module and miss the refusal it expects.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

const std::string kModule = std::string(kModuleStart) + kModuleDialog + kModuleAccelerators;

// The ground for the module refusals: since the unchanged module compiles without a word, a
// refusal of a changed one comes from the change.
TEST_F(ResourceCompiler, ModuleWithTheReferencesStructureCompiles) {
    const ToolRun run = compile(kModule, kReference);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(fs::exists(output()));
}

// Controls are matched by class, id and style wherever they stand in the dialog, unlike menu
// entries, whose order must be that of the reference. The mark `ownstyle` exempts a control from
// the comparison of styles.
TEST_F(ResourceCompiler, ModuleMayReorderControlsAndRestyleMarkedOnes) {
    // Another tab order, and the description box editable where the reference's is read-only.
    const std::string dialog =
        "dialog 531 0 0 300 270 \"Projekt starten\"\n"
        "    style WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME\n"
        "    font \"Helv\" 8\n"
        "    control button 1 \"OK\" 8 240 42 17 WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON\n"
        "    control edit 231 \"\" 8 20 200 40 WS_CHILD | WS_VISIBLE | ES_MULTILINE ownstyle\n"
        "    control static -1 \"Name:\" 8 8 50 8 WS_CHILD | WS_VISIBLE\n"
        "end\n";
    const ToolRun run = compile(kModuleStart + dialog + kModuleAccelerators, kReference);
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(ResourceCompiler, RefusesWithFileAndLine) {
    // The same restyling as in the test above, but without `ownstyle`. What is left is WS_CHILD |
    // WS_VISIBLE | ES_MULTILINE, the 0x50000004 of the error, which no edit control of the
    // reference has.
    const std::string unmarked = replaced(kModule, "ES_MULTILINE | ES_READONLY", "ES_MULTILINE");
    const Refusal refusals[] = {
        {"a text outside ASCII in an ascii table", "encoding ascii\nstring 10 \"Caf\xc3\xa9\"\n",
         "", "module.rc", 2, "'\xc3\xa9' (U+00E9) is not ASCII"},
        {"a character latin1 cannot hold",
         "encoding latin1\n# ok: \xe2\x80\x93\nstring 10 \"\xe2\x80\x93 \xe6\x97\xa5\"\n", "",
         "module.rc", 3, "(U+65E5) cannot be written in latin1"},
        {"a C1 control in latin1", "encoding latin1\nstring 10 \"\xc2\x96\"\n", "", "module.rc", 2,
         "(U+0096) cannot be written in latin1"},
        {"a character euc-jp cannot hold", "encoding euc-jp\nstring 10 \"\xe2\x82\xac\"\n", "",
         "module.rc", 2, "cannot be written in euc-jp"},
        {"the same id as a string and a dialog",
         "encoding ascii\nstring 528 \"x\"\n\ndialog 528 0 0 10 10 \"T\"\n    style WS_POPUP\n"
         "    font \"Helv\" 8\nend\n",
         "", "module.rc", 4, "id 528 is already string 528"},
        {"one id twice in a kind", "encoding ascii\nstring 5 \"a\"\nstring 5 \"b\"\n", "",
         "module.rc", 3, "string 5 is defined twice"},
        {"one name for two ids", "encoding ascii\nstring 5 kA \"a\"\nstring 6 kA \"b\"\n", "",
         "module.rc", 3, "the name kA is already that of string 5"},
        {"a module naming an id otherwise than its reference",
         replaced(kModule, "string 2028 ", "string 2028 kFinished "),
         replaced(kReference, "string 2028 ", "string 2028 kDone "), "module.rc", 3,
         "string 2028 is named kFinished where the reference names it kDone"},
        {"a menu without its end mark",
         "encoding ascii\nmenu 566\n    popup \"&File\"\n        item 568 \"&New\"\n    end\n"
         "string 5 \"b\"\n",
         "", "module.rc", 2, "menu 566 has no end mark"},
        {"a dialog that runs to the end of the script",
         "encoding ascii\ndialog 5 0 0 1 1 \"T\"\n    style WS_POPUP\n", "", "module.rc", 2,
         "dialog 5 has no end mark"},
        {"a list without its end mark", "encoding ascii\nlist 7\n  \"a\"\nlist 8\nend\n", "",
         "module.rc", 2, "list 7 has no end mark"},
        {"no encoding on the first line", "# a comment\nencoding ascii\n", "", "module.rc", 1,
         "the first line must name the table's encoding"},
        {"id 0", "encoding ascii\nstring 0 \"x\"\n", "", "module.rc", 2,
         "a resource id is 1 to 65535"},
        {"an id above 16 bits", "encoding ascii\nstring 65536 \"x\"\n", "", "module.rc", 2,
         "a resource id is 1 to 65535"},
        {"an empty list entry", "encoding ascii\nlist 7\n  \"a\" \"\"\nend\n", "", "module.rc", 3,
         "an empty entry would end the list"},
        {"an unknown escape", "encoding ascii\nstring 5 \"a\\x41\"\n", "", "module.rc", 2,
         "unknown escape"},
        {"an unknown style",
         "encoding ascii\ndialog 5 0 0 1 1 \"T\"\n  style WS_POPUP|WS_NONE\n"
         "  font \"Helv\" 8\nend\n",
         "", "module.rc", 3, "unknown style WS_NONE"},
        {"a record sharing one that is missing", "encoding ascii\nbitmap 505 same 503\n", "",
         "module.rc", 2, "bitmap 503, which bitmap 505 shares, is not in the table"},
        {"a bitmap not painted whole",
         "encoding ascii\nbitmap 5 4 4 4\n  colour k #000000\n  rect k 0 0 2 2\nend\n", "",
         "module.rc", 2, "a bitmap is painted whole"},
        {"more colours than the depth holds",
         "encoding ascii\nbitmap 5 4 1 1\n  colour a #000000\n  colour b #ffffff\n"
         "  colour c #ff0000\n  fill a\nend\n",
         "", "module.rc", 2, "the picture has 3 colours, and 1 bits per pixel hold 2"},
        {"drawing outside the picture",
         "encoding ascii\nbitmap 5 4 4 4\n  colour k #000000\n  fill k\n  rect k 2 2 3 1\nend\n",
         "", "module.rc", 5, "is not inside the 4 by 4 picture"},
        {"a module string with fewer placeholders",
         replaced(kModule, "nach\\n%s gescheitert", "nach gescheitert"), kReference, "module.rc", 2,
         "string 2027: %s where the reference has %s %s"},
        {"a module string with a placeholder of another type",
         replaced(kModule, "nach\\n%s gescheitert", "nach\\n%d gescheitert"), kReference,
         "module.rc", 2, "%s %d where the reference has %s %s"},
        {"a module lacking a string of its reference",
         replaced(kModule, "string 2028 \"Fertig.\"\n", ""), kReference, "module.rc", 23,
         "lacks string 2028 of the reference"},
        {"a module with an id its reference lacks", (kModule + "string 9 \"x\"\n"), kReference,
         "module.rc", 25, "string 9 is not in the reference"},
        {"a module list with another number of entries",
         replaced(kModule, "\"16 Farben\"", "\"16 Farben\" \"Graustufen\""), kReference,
         "module.rc", 4, "list 517: 3 entries where the reference has 2"},
        {"a module menu in another order",
         replaced(kModule,
                  "        separator\n        item 570 \"&Schlie\xc3\x9f"
                  "en\"\n",
                  "        item 570 \"&Schlie\xc3\x9f"
                  "en\"\n        separator\n"),
         kReference, "module.rc", 10, "entry 3 is item 570 where the reference has separator"},
        {"a module dialog control of another class",
         replaced(kModule, "control static -1 \"Name:\" 8 8 50",
                  "control button -1 \"Name:\" 8 8 50"),
         kReference, "module.rc", 17, "control button -1 style 0x50000000 is not in the reference"},
        {"a module dialog control restyled without its mark", unmarked, kReference, "module.rc", 18,
         "control edit 231 style 0x50000004 is not in the reference"},
        {"a module dialog with a control more",
         replaced(kModule, "end\naccelerators",
                  "    control static -1 \"\" 1 1 1 1 WS_CHILD\nend\naccelerators"),
         kReference, "module.rc", 14, "4 controls where the reference has 3"},
        {"a module accelerator table that differs",
         replaced(kModule, "key \"n\" 568 ctrl", "key \"n\" 568 ctrl shift"), kReference,
         "module.rc", 22, "accelerators 500: row char 'n' command 568 modifiers 11"},
        {"an error in the reference itself", kModule,
         replaced(kReference, "string 2028 \"Done.\"", "string 2028 Done"), "reference.rc", 3,
         "expected: string ID \"TEXT\""},
    };
    // One batch instead of a compiler start for each row. The index ties things together: row i,
    // compile i, run i and folder i belong to one case.
    std::vector<Compile> compiles;
    for (const Refusal& refusal : refusals) {
        compiles.push_back({refusal.script, refusal.reference, {}});
    }
    const std::vector<ToolRun> runs = compileEach(compiles);
    for (std::size_t i = 0; i < compiles.size(); ++i) {
        const Refusal& refusal = refusals[i];
        const ToolRun& run = runs[i];
        const std::string folder = std::to_string(i);
        SCOPED_TRACE(refusal.what);
        // Exactly 1, not merely other than 0, so that the filler status -1 of a run that never
        // reported does not pass for a refusal.
        EXPECT_EQ(run.status, 1) << run.output;
        // The path includes the case's folder, as in "0/module.rc:2: " for the first row. `file`
        // decides whether the module or its reference is to blame.
        EXPECT_NE(run.output.find(at(folder + "/" + refusal.file, refusal.line)), std::string::npos)
            << run.output;
        // Sought apart from the place, since `message` may be cut from the middle of an error,
        // such as "lacks string 2028 of the reference".
        EXPECT_NE(run.output.find(refusal.message), std::string::npos) << run.output;
        // A table left behind could be taken by a build for a good one. The folder is new for the
        // case, so a file here could only come from this compile.
        EXPECT_FALSE(fs::exists(outputIn(folder)));
    }
}

TEST_F(ResourceCompiler, ReportsEveryErrorItFinds) {
    const ToolRun run =
        compile("encoding ascii\nstring 0 \"x\"\nstring 5 \"\xc3\xa9\"\nmenu 6\n  item 1 \"a\"\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(at("module.rc", 2)), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(at("module.rc", 3)), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(at("module.rc", 4) + "menu 6 has no end mark"), std::string::npos)
        << run.output;
}

// A file that cannot be opened reads as an empty text, so the searches that follow fail as
// ordinary checks.
std::string contents(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The build gives installation settings, such as the maker's web site, to every table.
TEST_F(ResourceCompiler, FillsTheValuesTheBuildGives) {
    const std::string script =
        "encoding ascii\n"
        "string 592 \"Visit ${SITE_NAME}\"\n"
        "menu 566\n    popup \"&Help\"\n        item 592 \"${SITE_NAME}\"\n    end\nend\n";
    // UNUSED occurs nowhere in the script: a value that a table does not need is no error, which
    // lets one set of values serve every table.
    const ToolRun run = compile(script, {}, "--define SITE_NAME=example.org --define UNUSED=1");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string table = contents(output());
    EXPECT_NE(table.find("\"Visit example.org\""), std::string::npos);
    // With both quotes in the search, the text of the item must be the value and nothing more.
    EXPECT_NE(table.find(".text = \"example.org\""), std::string::npos);

    // A set of values that makes the script above fail. `defines` is a single entry without its
    // --define, or empty for none.
    struct Refused {
        const char* defines;
        const char* message;
    };
    const Refused refusals[] = {Refused{"", "module.rc:2: no value is given for ${SITE_NAME}"},
                                Refused{"SITE_NAME=100%", "a value holds no %"},
                                Refused{"SITE_NAME", "expected NAME=VALUE"},
                                Refused{"SITE_NAME=caf\xc3\xa9", "is not ASCII"}};
    std::vector<Compile> compiles;
    for (const Refused& refused : refusals) {
        compiles.push_back({script, {}, {}});
        // The empty entry must add no argument at all; an empty --define would test a malformed
        // value instead of a missing one.
        if (*refused.defines) {
            compiles.back().defines.push_back(refused.defines);
        }
    }
    const std::vector<ToolRun> runs = compileEach(compiles);
    for (std::size_t i = 0; i < compiles.size(); ++i) {
        EXPECT_EQ(runs[i].status, 1) << refusals[i].defines;
        EXPECT_NE(runs[i].output.find(refusals[i].message), std::string::npos) << runs[i].output;
        EXPECT_FALSE(fs::exists(outputIn(std::to_string(i))));
    }
}

// The names a script gives its ids become a header of constants; the table is what it would be
// without them, and a module that names nothing still matches a reference that names its ids.
TEST_F(ResourceCompiler, WritesTheNamesOfItsIdsAsAHeader) {
    // Names a string, a menu and a dialog, and leaves the ids and everything else of the reference
    // as they were.
    const std::string named =
        replaced(replaced(replaced(kReference, "string 2027 ", "string 2027 kMsgCannotCopy "),
                          "menu 566", "menu 566 kMenuMain"),
                 "dialog 531 0 0", "dialog 531 kDlgLauncher 0 0");
    const std::string ids = path("ids.h");
    // Bitmap 7 shares the picture of bitmap 8, which the script defines only afterwards, and still
    // gets a constant of its own. Both stand at the end of the script although their ids are the
    // lowest.
    ToolRun run = compile(named +
                              "bitmap 7 kBmpShared same 8\nbitmap 8 1 1 4\n  colour k #000000\n"
                              "  fill k\nend\n",
                          {}, "--ids " + shellWord(ids));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string header = contents(ids);
    // The whole line is compared, with the kind of resource in its closing comment.
    for (const char* line :
         {"inline constexpr int kBmpShared = 7;  // bitmap\n",
          "inline constexpr int kDlgLauncher = 531;  // dialog\n",
          "inline constexpr int kMenuMain = 566;  // menu\n",
          "inline constexpr int kMsgCannotCopy = 2027;  // string\n", "namespace resid {"}) {
        EXPECT_NE(header.find(line), std::string::npos) << header;
    }
    // Id 7 must come before id 2027, though the script has them the other way round; the header
    // does not simply follow the script.
    EXPECT_LT(header.find("kBmpShared"), header.find("kMsgCannotCopy")) << "in the order of ids";

    // The two compiles differ only in the names and write to the same file, so the first table is
    // read before the second run replaces it. Equal contents show that names reach the header
    // alone.
    run = compile(named);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string namedTable = contents(output());
    run = compile(kReference);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(contents(output()), namedTable);

    // Only the reference has names here. A name is refused when both sides give one and they
    // differ, as kFinished and kDone do among the refusals.
    run = compile(kModule, named);
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(ResourceCompiler, IncludedFilesReportTheirOwnLines) {
    write("pictures.rc", "bitmap 5 2 2 4\n  colour k #000000\n  fill q\nend\n");
    const ToolRun run = compile("encoding ascii\ninclude \"pictures.rc\"\nstring 6 \"x\"\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(at("pictures.rc", 3) + "no colour has the key q"), std::string::npos)
        << run.output;

    write("loop.rc", "include \"loop.rc\"\n");
    const ToolRun loop = compile("encoding ascii\ninclude \"loop.rc\"\n");
    EXPECT_EQ(loop.status, 1);
    EXPECT_NE(loop.output.find(at("loop.rc", 1)), std::string::npos) << loop.output;
    EXPECT_NE(loop.output.find("includes itself"), std::string::npos) << loop.output;
}

}  // namespace
