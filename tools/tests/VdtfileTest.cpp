// The vdtfile tool, run as a separate program: new objects, the printed forms of what a path
// selects, construct statuses and the warnings of incomplete stored objects, and its exits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "RWpstream.h"
#include "ToolRun.h"
#include "bTypedContainers.h"
#include "containers/vdtLists.h"
#include "project/vdtFileSet.h"
#include "project/vdtFileSet_Options.h"

namespace {

using tooltest::ToolRun;

// Gives a test its own folder. The helpers write model objects or raw bytes there and return the
// path, which the test puts into a shell command for the separate tool, so what is checked has
// gone through the stored form.
class VdtfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path() / "vdtfile.XXXXXX";
        // mkdtemp writes the real name over the X's in `pattern` itself, so the string is the
        // folder's path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A file that cannot be opened reads as an empty string, so a missing file appears as a failed
    // comparison.
    std::string slurp(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Runs a shell command line with the built tools first on the search path, keeping both
    // standard output and standard error.
    ToolRun run(const std::string& line) const { return tooltest::runLine(line, dir + "/err"); }

    std::string store(const std::string& name, const RWCollectable& object) const {
        std::ostringstream bytes;
        RWpostream out(bytes);
        // Passed by address, the form that writes the object's class id ahead of its content, so
        // that a reader can tell which class to create.
        out << &object;
        return storeBytes(name, bytes.str());
    }
    // `name` may hold folders, as in "T/support/a.css", but they must exist already, since an
    // ofstream creates none.
    std::string storeBytes(const std::string& name, const std::string& bytes) const {
        const std::string path = dir + "/" + name;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a tool is started on its path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // New options with every member set to something other than its default, then changed.
    std::string options(const std::string& name, void (*change)(vdtFileSet_Options&)) const {
        vdtFileSet_Options options;
        // Comes before the assignments, which overwrite the defaults. The new values differ from
        // those (77 against 1024, "\r\n" against "\n"), so a test can tell a value that was kept
        // from one that was filled in again.
        options.fConstruct();
        options.LineEndings() = "\r\n";
        options.Context() = "ctx";
        options.MaxBuffer().aValue() = 77;
        // Runs last, so that it can delete or add entries in the finished object. It is a plain
        // function pointer, so the lambdas passed in cannot capture anything.
        change(options);
        return store(name, options);
    }

    std::string dir;
};

// Lets the tests name an entry by its bare number, including numbers that the options no longer
// use or do not know.
vdtFSToken token(int number) {
    return vdtFSToken(static_cast<vdtFSToken::Tokens>(number));
}

}  // namespace

TEST_F(VdtfileTest, NewOptionsListTheirMembersInTableOrder) {
    // "-" makes `get` read the object from standard input. The status is that of the last command
    // in the pipe, while `listed.error` gathers standard error from both commands.
    const ToolRun listed = run("vdtfile make 1295 | vdtfile get -");
    EXPECT_EQ(listed.status, 0);
    // A row is a member's name, a tab and its value. A line end is printed as the escape \x0a so
    // that it cannot break the row, and the list in the last row is shown as "@" with a number in
    // place of its content.
    EXPECT_EQ(listed.output,
              "UsesElementsForParagraphs\t0\n"
              "KeepRelative\t1\n"
              "OutputDir\t\n"
              "TempDir\t\n"
              "CopyImagesToOutput\t0\n"
              "ProjectDir\t\n"
              "UseDOSFileInfo\t0\n"
              "LineEndings\t\\x0a\n"
              "CopyFilesExtensions\t*.gif *.jpeg *.jpg *.png *.bmp *.htm *.html *.css *.js "
              "*.vbs *.xml *.xsl\n"
              "Context\t\n"
              "MaxBuffer\t1024\n"
              "BookRemoveFrontMatter\t0\n"
              "BookReorderTOCIX\t0\n"
              "SupportDir\t\n"
              "GraphicsDir\t\n"
              "GenerationList\t@1286\n");
    EXPECT_EQ(listed.error, "");
    // The list make built holds 16, 17 and 18; read from a stream it loses 17.
    EXPECT_EQ(run("vdtfile make 1295 | vdtfile get - GenerationList").output, "16\n18\n");
    // "#57" picks the entry by its token's number and "/1" the second element in it. Since 17 is
    // gone after reading, position 1 holds 18.
    EXPECT_EQ(run("vdtfile make 1295 | vdtfile get - '#57/1'").output, "18\n");
    EXPECT_EQ(run("vdtfile make 1295 | vdtfile status -").output, "1\n");
}

TEST_F(VdtfileTest, ANewProjectListsItsTreeItemsAndItsDefaults) {
    EXPECT_EQ(run("vdtfile make 1294 | vdtfile get - Selection/Display").output,
              "Files\nStyle Sets\nCharacter Mapping Sets\nOptions\n");
    EXPECT_EQ(run("vdtfile make 1294 | vdtfile get - InHouseTemplateID").output,
              "Meridel HTML v. 4.0\n");
    // rfind with position 0 can match at the very start alone, so this is a test for the prefix
    // "Default\t". What follows the tab is left open.
    EXPECT_EQ(
        run("vdtfile make 1294 | vdtfile get - Files/Data/0/FileInfo").output.rfind("Default\t", 0),
        0u);
    EXPECT_EQ(run("vdtfile make 1294 | vdtfile status -").output, "1\n");
}

TEST_F(VdtfileTest, IncompleteOptionsKeepTheirValuesAndReportWhatWasMissing) {
    // Token 25 is LineEndings, as the warning below shows.
    const std::string noLineEndings =
        options("no-line-endings", [](vdtFileSet_Options& o) { o.fDelete(token(25)); });
    ToolRun status = run("vdtfile status " + noLineEndings);
    EXPECT_EQ(status.status, 0);
    // A completed object has status 2 where a whole one has 1, and `status` prints the log line to
    // standard output. `get` sends the same line to standard error, which keeps its printed value
    // clean for a pipe.
    EXPECT_EQ(status.output,
              "2\nlog 1 A stored vdtFileSet_Options was incomplete: LineEndings received default "
              "values.\n");
    ToolRun get = run("vdtfile get " + noLineEndings + " LineEndings");
    // The default, not the "\r\n" that options() had set: the entry was deleted before the object
    // was stored.
    EXPECT_EQ(get.output, "\\x0a\n");
    EXPECT_EQ(get.error,
              "log 1 A stored vdtFileSet_Options was incomplete: LineEndings received default "
              "values.\n");
    // Filling in one member leaves the others alone: "ctx" and 77 are the values set by options(),
    // not defaults.
    EXPECT_EQ(run("vdtfile get " + noLineEndings + " Context").output, "ctx\n");
    EXPECT_EQ(run("vdtfile get " + noLineEndings + " MaxBuffer").output, "77\n");

    const std::string noContext =
        options("no-context", [](vdtFileSet_Options& o) { o.fDelete(token(93)); });
    // A missing Context is no defect: the status stays 1 and the value reads as empty. The other
    // members keep what they had.
    EXPECT_EQ(run("vdtfile status " + noContext).output, "1\n");
    EXPECT_EQ(run("vdtfile get " + noContext + " Context").output, "\n");
    EXPECT_EQ(run("vdtfile get " + noContext + " LineEndings").output, "\\x0d\\x0a\n");
}

TEST_F(VdtfileTest, RetiredEntriesGoAndUnknownOnesComeThroughUnchanged) {
    // Three additions meet three rules on reading. 19 in the list is dropped along with 17, the
    // entry under 59 disappears, and the one under 89, which has no name, stays.
    const std::string file = options("upgrade", [](vdtFileSet_Options& o) {
        o.GenerationList().fInsert(token(19));
        o.fInsert(token(59), bInt(1));
        o.fInsert(token(89), bString("other version"));
    });
    EXPECT_EQ(run("vdtfile get " + file + " GenerationList").output, "16\n18\n");
    // With the entry gone, its name is a step that leads nowhere, which exits with 1.
    const ToolRun gone = run("vdtfile get " + file + " EnableOverrides");
    EXPECT_EQ(gone.status, 1);
    EXPECT_EQ(gone.error, "no such step: EnableOverrides\n");
    EXPECT_EQ(run("vdtfile get " + file + " '#89'").output, "other version\n");
    // The leading newline in the pattern makes sure that the row starts with "#89", the number
    // standing where a known member has its name.
    EXPECT_NE(run("vdtfile get " + file).output.find("\n#89\tother version\n"), std::string::npos);
    // objstream reads every model class: written back, the entry under 89 is as it was.
    const std::string copied = storeBytes("copied", run("objstream copy " + file).output);
    const ToolRun again = run("vdtfile get " + copied + " '#89'");
    EXPECT_EQ(again.output, "other version\n");
    const std::string written = slurp(file);
    // The entry as stored: the key 89, then a string object with its length and text. "other
    // version" counts 13 characters; its space is written as \x20 but still counts as one.
    const std::string entry = ":1280\n\\[89\n\\]:263\n\\[13\n\"other\\x20version\"\\]";
    // The original is searched too, so that a wrong pattern cannot be mistaken for an entry lost
    // in the copy.
    EXPECT_NE(written.find(entry), std::string::npos);
    EXPECT_NE(slurp(copied).find(entry), std::string::npos);
}

TEST_F(VdtfileTest, PathsSelectByTokenPositionAndKey) {
    bHashbStringRWCollectable map;
    auto* names = new vdtList_bString;
    // The tab here and the backslash and the byte 0xe9 in the next string each need an escape in
    // the output: \x09, a doubled backslash and \xe9.
    names->fInsert(bString("tab\there"));
    names->fInsert(bString("back\\slash \xe9"));
    map.fInsertReference(new bString("names"), names);
    map.fInsertReference(new bString("file"),
                         new bFile(bPathType::eNative, "/tmp/x.txt", bString()));
    map.fInsertReference(new bString("empty"), new bSlistbString);
    const std::string file = store("map", map);
    // "=names" looks up a key, a bare number is a position from 0, and "/" steps down. The list
    // has two entries, so "=names/2" is past its end. The error names the step that failed, not
    // the whole path: "=names/0/x" reports "x". An empty list succeeds with no output, unlike a
    // missing key.
    const struct {
        const char* path;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {"=names", 0, "tab\\x09here\nback\\\\slash \\xe9\n", ""},
        {"=names/1", 0, "back\\\\slash \\xe9\n", ""},
        {"=file", 0, "/tmp/x.txt\t/tmp/x.txt\n", ""},
        {"=empty", 0, "", ""},
        {"=names/2", 1, "", "no such step: 2\n"},
        {"=names/-1", 1, "", "no such step: -1\n"},
        {"names", 1, "", "no such step: names\n"},
        {"=names/0/x", 1, "", "no such step: x\n"},
        {"=missing", 1, "", "no such step: =missing\n"},
    };
    for (const auto& c : cases) {
        // The single quotes keep the shell from reading anything in the path, which works as long
        // as no path in the table holds a quote itself.
        const ToolRun got = run(std::string("vdtfile get ") + file + " '" + c.path + "'");
        EXPECT_EQ(got.status, c.status) << c.path;
        EXPECT_EQ(got.output, c.out) << c.path;
        EXPECT_EQ(got.error, c.err) << c.path;
    }
    // This map has no construct status to report, so "-" stands in its place and the command still
    // succeeds.
    EXPECT_EQ(run("vdtfile status " + file).output, "-\n");
    EXPECT_EQ(run("vdtfile status " + file + " =names/9").status, 1);
}

TEST_F(VdtfileTest, UnknownClassesAndUnreadableFilesAreRefused) {
    // 0x52a: an id of the model's range that belongs to no class.
    const ToolRun unknown = run("vdtfile make 1322");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.error, "unknown class 1322\n");
    // 70000 is larger than 65535, the most that a 16-bit class id can hold.
    EXPECT_EQ(run("vdtfile make 70000").status, 1);

    // A list of strings holding an integer reads as a malformed stream, though one built in
    // memory takes it.
    vdtList_bString list;
    list.fInsert(bString("a"));
    list.fInsert(bInt(1));
    // The list in memory already knows that it is not well formed, yet it can be stored. The
    // refusal comes when the tool reads it back.
    EXPECT_FALSE(list.fSelfCheck());
    const std::string file = store("list", list);
    const ToolRun bad = run("vdtfile get " + file);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.error, "malformed stream\n");
    EXPECT_EQ(run("vdtfile status " + file).status, 2);
    EXPECT_EQ(run("vdtfile get " + dir + "/missing").status, 2);
    // The backslashes pass through two readers. C++ leaves \\[ for the shell's printf, which
    // leaves \[, so the stream is ":999", a newline and an empty pair of brackets.
    const ToolRun noClass = run("printf ':999\\n\\\\[\\\\]' | vdtfile get -");
    EXPECT_EQ(noClass.status, 2);
    EXPECT_EQ(noClass.error,
              "[NOCREATE] RWFactory: no create function for class with ID 999 (0x3e7)\n");
    // A reference to object 0 is a null object. It is valid input and is printed as it was
    // written.
    EXPECT_EQ(run("printf '@0' | vdtfile get -").output, "@0\n");
    // A command line without a command or a file exits with 2, the same status as unreadable
    // input.
    EXPECT_EQ(run("vdtfile").status, 2);
    EXPECT_EQ(run("vdtfile get").status, 2);
}

TEST_F(VdtfileTest, TypeClassifiesProjectFilesByTheirHeaderAndXmlByItsExtension) {
    // Builds a stored string object: class id 263, the length, then the quoted text.
    // "brenvik-vdt-70" gives the length 14. The text is not escaped, so it must hold nothing that
    // the stream format would escape.
    const auto header = [](const std::string& type) {
        return ":263\n\\[" + std::to_string(type.size()) + "\n\"" + type + "\"\\]\n";
    };
    // The extension counts only where no project header is found: "header.xml" is a project, not
    // XML. It is compared without regard to case, as "X.XML" shows.
    const struct {
        const char* name;
        std::string bytes;
        const char* printed;
    } cases[] = {
        {"current.vdt", header("brenvik-vdt-70") + ":1294\n", "project 1 fileset 1 xml 0\n"},
        {"old.vdt", header("brenvik-vdt-fileset-97"), "project 1 fileset 1 xml 0\n"},
        {"X.XML", "<a/>\n", "project 0 fileset 0 xml 1\n"},
        {"header.xml", header("brenvik-vdt-fileset-40"), "project 1 fileset 1 xml 0\n"},
        {"notes.txt", "plain\n", "project 0 fileset 0 xml 0\n"},
    };
    for (const auto& c : cases) {
        const ToolRun typed = run("vdtfile type " + storeBytes(c.name, c.bytes));
        EXPECT_EQ(typed.status, 0) << c.name;
        EXPECT_EQ(typed.output, c.printed) << c.name;
    }
    // A missing file is told apart by status 1 and a word of its own; the files above exit with 0
    // whatever their kind.
    const ToolRun missing = run("vdtfile type " + dir + "/absent.vdt");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output, "missing\n");
}

TEST_F(VdtfileTest, ProjectFilesAreReadWholeSavedAndMadeFromATemplate) {
    vdtFileSet project;
    project.fConstruct();
    std::ostringstream graph;
    RWpostream out(graph);
    out << &project;
    out.flush();
    const std::string header = ":263\n\\[14\n\"brenvik-vdt-70\"\\]";
    const std::string bytes = graph.str();

    // whole.vdt, cut.vdt and notes.txt are written by these first reads and used again by the
    // commands below, so the order of the blocks matters.
    const ToolRun whole = run("vdtfile read " + storeBytes("whole.vdt", header + bytes));
    EXPECT_EQ(whole.status, 0);
    EXPECT_EQ(whole.output, "read 1 attempted 1 status 1\n");
    // The header survives the cut and half of the graph is gone. So a read is attempted and fails,
    // whereas the plain text file after it is never attempted.
    const ToolRun cut =
        run("vdtfile read " + storeBytes("cut.vdt", header + bytes.substr(0, bytes.size() / 2)));
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.output, "read 0 attempted 1 status 0\n");
    const ToolRun plain = run("vdtfile read " + storeBytes("notes.txt", "plain\n"));
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.output, "read 0 attempted 0 status 0\n");

    // When the source cannot be read, `save` prints the same report as `read` and exits with 1.
    const ToolRun unread = run("vdtfile save " + dir + "/notes.txt " + dir + "/out.vdt");
    EXPECT_EQ(unread.status, 1);
    EXPECT_EQ(unread.output, "read 0 attempted 0 status 0\n");
    const ToolRun saved = run("vdtfile save " + dir + "/whole.vdt " + dir + "/out.vdt");
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(saved.output, "saved\n");
    EXPECT_EQ(slurp(dir + "/out.vdt").substr(0, header.size()), header);
    // A target that cannot be opened exits with 3, apart from the 1 of an unreadable source.
    const ToolRun nowhere = run("vdtfile save " + dir + "/whole.vdt " + dir + "/absent/out.vdt");
    EXPECT_EQ(nowhere.status, 3);
    EXPECT_EQ(nowhere.output, "openFailed 1 writeFailed 0\n");

    // The arguments are the template, the project's name and the parent folder. The tool makes the
    // parent as well, since nothing above created it.
    const ToolRun made = run("vdtfile new " + dir + "/whole.vdt Guide " + dir + "/parent");
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(made.output, dir + "/parent/Guide/Guide.vdt\n");
    EXPECT_EQ(run("vdtfile read " + dir + "/parent/Guide/Guide.vdt").output,
              "read 1 attempted 1 status 1\n");
    // The template's file name without its extension. "--project" reads the file as a project,
    // header included, where a plain `get` expects a bare object.
    EXPECT_EQ(run("vdtfile get --project " + dir + "/parent/Guide/Guide.vdt TemplateID").output,
              "whole\n");
    EXPECT_EQ(run("vdtfile status --project " + dir + "/out.vdt").output, "1\n");
    // A project that cannot be read exits with 2 and says so on standard error, with the path and
    // the construct status.
    const ToolRun halfProject = run("vdtfile get --project " + dir + "/cut.vdt");
    EXPECT_EQ(halfProject.status, 2);
    EXPECT_EQ(halfProject.error, "no project read from " + dir + "/cut.vdt (status 0)\n");
}

// An older template with two documents, no TemplateID and a support folder becomes a project in
// a folder of its own, written in the current type.
TEST_F(VdtfileTest, NewMakesTheProjectFolderWithTheTemplatesSupportFiles) {
    std::filesystem::create_directories(dir + "/T/support");
    storeBytes("T/support/a.css", "p {}\n");
    // The template's own folder; the support folder, the documents and the project file below are
    // all given relative to it.
    const bFile folder(bPathType::eNative, bString(dir + "/T"), bFile::directory);
    vdtFileSet templ;
    templ.fConstruct();
    templ.fChangeProjectDir(folder);
    templ.fChangeSupportDir(bFile(folder, bPathType::eNative, "support", bFile::directory));
    // The two documents are just entries in the project. No such files are put on the disk, and
    // making a project from the template does not need them.
    for (const char* document : {"one.mif", "two.mif"}) {
        templ.fAddNormalDocumentToEnd(bFile(folder, bPathType::eNative, document, bString()));
    }
    // The context and the added file are set so that the new project can be seen to drop them:
    // below, the one prints as an empty line and the other prints nothing.
    templ.Options().Context() = "template context";
    templ.AddedFiles().insertKeyAndValue(
        new bFile(folder, bPathType::eNative, "extra.html", bString()), new bString("extra"));
    templ.FileInfo() = bFile(folder, bPathType::eNative, "T.vdt", bString());
    std::ostringstream graph;
    RWpostream out(graph);
    out << &templ;
    out.flush();
    // "brenvik-vdt-fileset-97" is 22 characters long, the number in front of it. This is the older
    // type that the tool has to accept.
    const std::string path =
        storeBytes("T/T.vdt", ":263\n\\[22\n\"brenvik-vdt-fileset-97\"\\]" + graph.str());

    const ToolRun made = run("vdtfile new " + path + " Guide " + dir + "/parent");
    EXPECT_EQ(made.status, 0) << made.error;
    const std::string project = dir + "/parent/Guide/Guide.vdt";
    EXPECT_EQ(made.output, project + "\n");
    EXPECT_EQ(slurp(dir + "/parent/Guide/support/a.css"), "p {}\n");
    // 28 is the length of the expected header: 5 for the id line, 2 for the opening bracket, 3 for
    // "14" and its newline, 16 for the quoted name and 2 for the closing bracket.
    EXPECT_EQ(slurp(project).substr(0, 28), ":263\n\\[14\n\"brenvik-vdt-70\"\\]");
    EXPECT_EQ(run("vdtfile read " + project).output, "read 1 attempted 1 status 1\n");
    // "Files/Data" prints a single entry although the template had two documents. "T" comes from
    // the template's file name, as it has no TemplateID.
    const struct {
        const char* path;
        const char* printed;
    } members[] = {
        {"TemplateID", "T\n"},
        {"Options/Context", "\n"},
        {"AddedFiles", ""},
        {"Files/Data", "@1296\n"},
    };
    for (const auto& member : members) {
        EXPECT_EQ(run("vdtfile get --project " + project + " " + member.path).output,
                  member.printed)
            << member.path;
    }

    // Saving the older template also writes the current type, not the one it was read with.
    const ToolRun saved = run("vdtfile save " + path + " " + dir + "/current.vdt");
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(slurp(dir + "/current.vdt").substr(0, 28), ":263\n\\[14\n\"brenvik-vdt-70\"\\]");
}

// A save that needs a new file in a folder that creates none for the user says why on a line of
// its own, and leaves the file as it was. Root creates files anywhere, so the save runs as
// "nobody" then.
TEST_F(VdtfileTest, SaveSaysWhyAFolderThatRefusesNewFilesStoppedIt) {
    vdtFileSet project;
    project.fConstruct();
    // Stored and read back to get the graph's bytes, which then go behind a project header.
    const std::string graph = slurp(store("graph", project));
    const std::string path = storeBytes("p.vdt", ":263\n\\[14\n\"brenvik-vdt-70\"\\]" + graph);
    const std::string before = slurp(path);
    // Everyone may write the file itself, so a refusal can come from the folder alone.
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    // Read and enter, but no new files. It also lets another user in, which the 0700 of mkdtemp
    // does not.
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    const std::string as =
        geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // Not the fixture's run(): that one would have the shell create "err" in this folder, which
    // now refuses new files.
    const ToolRun refused = tooltest::runLine(as + "vdtfile save " + path + " " + path);
    // Given back before the results are checked, so that TearDown can empty the folder whatever
    // they are.
    ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
    EXPECT_EQ(refused.status, 3);
    EXPECT_EQ(refused.output, "openFailed 1 writeFailed 0\nreason The folder " + dir +
                                  " does not let the application create a file, which saving "
                                  "needs; " +
                                  path + " was not changed.\n");
    EXPECT_EQ(slurp(path), before);
}
