// The action macros that act outside the template's variables: the dispatch through the macro
// data, the tree of added files, the log, writing, copying, moving, removing and images, on a
// project whose folders lie in a fresh temporary tree.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MacroProcessorTestSupport.h"

namespace {

namespace fs = std::filesystem;
using macrotest::StandInData;

// Records what the processor hands the engine that the shared stand-in ignores, and makes an
// "image" by writing the PostScript it received into the image file.
class ActionData : public StandInData {
  public:
    using StandInData::StandInData;
    // Collects each name the processor hands over, so a test can see that @SET_FILENAME got
    // through even while other actions are refused.
    void fMPDSetFilename(const bString& name) override { names.push_back(name.str()); }
    // Stands in for the rasteriser with three outcomes: false and no image, true and no image, or
    // true with an image written. The PostScript is read during the call because the processor has
    // deleted that work file by the time a test can look.
    bool fMPDMakeImage(const bFile& postScript, const bFile& image, const bInt& x, const bInt& y,
                       const bString& device) override {
        std::ifstream in(postScript.aAbsPath().str(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        // Recorded ahead of the failure return, so the list counts each call that reached the
        // engine, failed ones included.
        workFiles.push_back(postScript.aAbsPath().str());
        if (!imageWorks) {
            return false;
        }
        if (!drawsPage) {
            return true;
        }
        std::ofstream out(image.aAbsPath().str(), std::ios::binary);
        // Size, device and source bytes all go into the image, so one string comparison shows that
        // each argument arrived in its place, as in "image 96x72 -dX of %!PS".
        out << "image " << x.aValue() << 'x' << y.aValue() << ' ' << device.str() << " of "
            << bytes;
        return true;
    }
    std::vector<std::string> names;
    std::vector<std::string> workFiles;
    // Whether the rasteriser that ran to its end wrote the image.
    bool drawsPage = true;
    // When false, the call reports failure and leaves the image file as it was.
    bool imageWorks = true;
};

// Gives each test its own tree with an output, graphics and temporary folder, plus "outside",
// which lies in the tree but in none of those three. Text goes through run(), which uses the
// recording data object, and the results are checked on disk with read().
class vdtMacroActionsTest : public macrotest::vdtMacroProcessorTest {
  protected:
    vdtMacroActionsTest() {
        // mkdtemp fills in the X's in place, so it needs a writable buffer of our own. The
        // canonical form matters because run() finds the tree in log lines by plain text, which a
        // link in the temporary path could defeat.
        std::string pattern = (fs::temp_directory_path() / "macroactions.XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            root = fs::canonical(pattern);
        }
        // Creating "out/images" creates "out" on the way.
        for (const char* sub : {"out/images", "tmp", "outside"}) {
            fs::create_directories(root / sub);
        }
        vdtFileSet_Options& options = project.Options();
        // The project folder is the whole tree, one level above the output folder; this is why the
        // added files are later keyed as "out/sub/a.html" and not "sub/a.html".
        options.fSetProjectDir(folder(""));
        options.fSetOutputDir(folder("out"));
        options.fSetGraphicsDir(folder("out/images"));
        options.fSetTempDir(folder("tmp"));
    }
    // The overload with an error code does not throw, which a destructor must not do. Links the
    // tests made are removed as links, and their targets are not followed.
    ~vdtMacroActionsTest() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    bFile folder(const std::string& relative) const {
        return bFile(bPathType::eNative, bString((root / relative).string()), "directory");
    }
    std::string at(const std::string& relative) const { return (root / relative).string(); }
    // Creates missing parent folders, then the file. A non-zero time sets both the access and the
    // modification time; zero leaves whatever the write produced.
    void write(const std::string& relative, const std::string& bytes, long seconds = 0) const {
        fs::create_directories((root / relative).parent_path());
        // The stream is a temporary, closed at the end of this statement. It has to be flushed
        // before utimensat runs, or the late write would replace the time just set.
        std::ofstream(at(relative), std::ios::binary) << bytes;
        if (seconds != 0) {
            const timespec times[2] = {{seconds, 0}, {seconds, 0}};
            utimensat(AT_FDCWD, at(relative).c_str(), times, 0);
        }
    }
    // The file's bytes, "<folder>" or "<missing>".
    std::string read(const std::string& relative) const {
        std::error_code failure;
        // symlink_status looks at the link itself, so a link to a folder is not reported as
        // "<folder>", and a removed link is told apart from a removed target. With the error code
        // a missing path gives a status instead of an exception.
        const fs::file_status status = fs::symlink_status(root / relative, failure);
        if (fs::is_directory(status)) {
            return "<folder>";
        }
        if (!fs::exists(status)) {
            return "<missing>";
        }
        std::ifstream in(at(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Runs the text with a fresh root and hands back the log it wrote, <P> for the tree.
    std::vector<std::string> run(const std::string& text) {
        // Only lines from this call are returned, so a test may call run() several times and
        // compare each log on its own.
        app.log.clear();
        // The processor is new for each call, while the project, its options and the recording
        // data object carry over from one call to the next.
        vdtMacroProcessor root_(project, images);
        const Result result = expandWith(root_, text);
        // Checked for every text a test runs: action macros leave nothing in the output, whether
        // they succeed, fail or are refused.
        EXPECT_EQ(result.output, "");
        std::vector<std::string> log;
        for (std::string line : app.log) {
            // Replaces every occurrence, since a copy or move message names two paths. The loop
            // ends because "<P>" does not contain the tree's path.
            for (std::size_t found; (found = line.find(root.string())) != std::string::npos;) {
                line.replace(found, root.string().size(), "<P>");
            }
            log.push_back(line);
        }
        return log;
    }
    using Log = std::vector<std::string>;

    fs::path root;
    ActionData images{project};
};

TEST_F(vdtMacroActionsTest, AsksTheEngineForEveryActionButTheImmediateOnes) {
    // With execution refused, eight macros run but the engine is asked about only five of them;
    // the others take effect without a question. @DEBUGLOG writes its line in this state, at level
    // 0 in spite of the 2 it was given.
    images.allowExecute = false;
    write("out/keep.txt", "k");
    EXPECT_EQ(run("@SET_FILENAME(ch 1.html);@SET_GLOBAL(g, 1);@APPEND_KEYEDLIST(k, a, b);"
                  "@WRITE(host, made.txt, x);@DELETE(host, keep.txt);@WRITELOG(w);"
                  "@DEBUGLOG(traced, 2);@COPY_LIST(a, b);"),
              (Log{"0\ttraced"}));
    EXPECT_EQ(images.names, std::vector<std::string>{"ch 1.html"});
    EXPECT_EQ(images.asked, (std::vector<std::string>{"execute 213", "execute 220", "execute 215",
                                                      "execute 221", "execute 211"}));
    // The refusal came before the disk was touched: nothing was written and nothing deleted.
    EXPECT_EQ(read("out/made.txt"), "<missing>");
    EXPECT_EQ(read("out/keep.txt"), "k");

    // Allowed, DEBUGLOG and COPY_LIST do nothing; WRITELOG reads its level as an unsigned.
    images.allowExecute = true;
    // Levels 1 and 2 are kept. A missing level, 7, -1 (a huge value once unsigned) and the
    // non-number x all end up as level 0.
    EXPECT_EQ(run("@DEBUGLOG(traced);@COPY_LIST(a, b);@WRITELOG(a);@WRITELOG(b, 1);"
                  "@WRITELOG(c, 2);@WRITELOG(d, 7);@WRITELOG(e, -1);@WRITELOG(f, x);"),
              (Log{"0\ta", "1\tb", "2\tc", "0\td", "0\te", "0\tf"}));
}

// The mode is matched without regard to case, and leaving it out means overwrite. An unknown mode
// such as "replace" is reported as a failure to open and creates no file. @SET_GLOBAL has to come
// first in the text, because @WRITEMACRO expands Footer at the moment it writes.
TEST_F(vdtMacroActionsTest, WritesAppendsAndExpandsIntoFilesByMode) {
    user("Footer", "<p>$GET_GLOBAL(year);</p>");
    EXPECT_EQ(run("@SET_GLOBAL(year, 2026);"
                  "@WRITE(Append, HTML, sub/a%20b.txt, one);@WRITE(APPEND, host, sub/a b.txt, two);"
                  "@WRITE(host, over.txt, old);@WRITE(Overwrite, host, over.txt, new);"
                  "@WRITE(replace, host, r.txt, x);"
                  "@WRITEMACRO(host, foot.html, Footer);"),
              (Log{"0\t@WRITE successfully appended data to file a b.txt.",
                   "0\t@WRITE successfully appended data to file a b.txt.",
                   "0\t@WRITE successfully overwrote and appended data to file over.txt.",
                   "0\t@WRITE successfully overwrote and appended data to file over.txt.",
                   "2\t@WRITE failed to open file r.txt.",
                   "0\t@WRITEMACRO successfully overwrote and appended data to file foot.html."}));
    // Both spellings reach one file: the HTML form decodes %20 to a blank, while the host form
    // takes the blank as it stands. The folder "sub" did not exist before, so the write also
    // created it.
    EXPECT_EQ(read("out/sub/a b.txt"), "onetwo");
    EXPECT_EQ(read("out/over.txt"), "new");
    EXPECT_EQ(read("out/r.txt"), "<missing>");
    EXPECT_EQ(read("out/foot.html"), "<p>2026</p>");
    // A folder cannot be opened as a file.
    EXPECT_EQ(run("@WRITE(host, images, x);"), (Log{"2\t@WRITE failed to open file images."}));
}

// Every removal a template asks for stays inside the project's output, graphics and temporary
// folders, and never follows a link out of them.
TEST_F(vdtMacroActionsTest, DeleteRemovesOnlyInsideTheProjectsFolders) {
    write("outside/victim.txt", "v");
    write("outside/tree/f.txt", "f");
    write("out/images/pic.gif", "g");
    // Two links lead out of the output folder, one to a folder and one to a file. Going through
    // the first must be refused; deleting the second must remove only the link.
    fs::create_symlink(root / "outside", root / "out/away");
    fs::create_symlink(root / "outside/victim.txt", root / "out/link.txt");
    const struct {
        const char* path;
        const char* refused;  // the log's path, or null when removed
    } cases[] = {
        {"", "<P>/out"},
        {"..", "<P>"},
        {"images", "<P>/out/images"},
        {"../tmp", "<P>/tmp"},
        {"../outside/victim.txt", "<P>/outside/victim.txt"},
        {"ABS/outside/tree", "<P>/outside/tree"},
        {"away/victim.txt", "<P>/out/away/victim.txt"},
        {"away/tree", "<P>/out/away/tree"},
        {"missing.txt", nullptr},
        {"link.txt", nullptr},
        {"images/pic.gif", nullptr},
    };
    // The cases share one tree and run in order. An empty path means the output folder itself and
    // ".." its parent; both are refused, as are the graphics and temporary folders themselves.
    // Deleting a missing file counts as done and logs nothing.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        std::string path = test.path;
        // The tree's path is known only at run time, so "ABS" stands for it: "ABS/outside/tree"
        // becomes the root followed by "/outside/tree".
        if (path.rfind("ABS", 0) == 0) {
            path = root.string() + path.substr(3);
        }
        EXPECT_EQ(run("@DELETE(HOST, " + path + ");"),
                  test.refused
                      ? Log{std::string("2\t@DELETE could not remove ") + test.refused + "."}
                      : Log{});
        // Checked after each case rather than once at the end, so SCOPED_TRACE names the path that
        // did the damage.
        EXPECT_EQ(read("outside/victim.txt"), "v");
        EXPECT_EQ(read("outside/tree/f.txt"), "f");
        EXPECT_EQ(read("out/images"), "<folder>");
    }
    // The link went, not what it named; the graphics file went.
    EXPECT_EQ(read("out/link.txt"), "<missing>");
    EXPECT_EQ(read("out/images/pic.gif"), "<missing>");

    // A folder strictly inside goes with everything below it, a link in it unlinked.
    write("out/site/a/b.txt", "b");
    fs::create_symlink(root / "outside", root / "out/site/a/out-link");
    EXPECT_EQ(run("@DELETE(host, site);"), Log{});
    EXPECT_EQ(read("out/site"), "<missing>");
    // The recursive removal met a link to "outside" on its way down, yet the files behind it are
    // still there.
    EXPECT_EQ(read("outside/tree/f.txt"), "f");
}

TEST_F(vdtMacroActionsTest, CopiesByModeAndModificationTime) {
    // Fixed times make the comparisons independent of the clock: the source at 2000 is newer than
    // older.txt at 1000 and older than newer.txt at 3000.
    write("out/src.txt", "new", 2000);
    write("out/older.txt", "old", 1000);
    write("out/newer.txt", "newer", 3000);
    // Seven requests give only two log lines, since a copy that succeeds and one skipped by its
    // mode are both silent. An unknown mode is reported as a failed copy, a missing source with a
    // message of its own.
    EXPECT_EQ(run("@COPY(if-newer, host, src.txt, older.txt);"
                  "@COPY(If-Newer, host, src.txt, newer.txt);"
                  "@COPY(if-not-exists, host, src.txt, newer.txt);"
                  "@COPY(if-not-exists, host, src.txt, deep/fresh.txt);"
                  "@COPYIMAGE(host, src.txt, images/copy.txt);"
                  "@COPY(sometimes, host, src.txt, never.txt);"
                  "@COPY(host, nothing.txt, x.txt);"),
              (Log{"2\t@COPY could not copy <P>/out/src.txt to <P>/out/never.txt.",
                   "2\t@COPY could not locate file <P>/out/nothing.txt."}));
    EXPECT_EQ(read("out/older.txt"), "new");
    // Two requests aimed at this file: one was skipped because the source is older, the other
    // because the file exists.
    EXPECT_EQ(read("out/newer.txt"), "newer");
    // The folder "deep" was created for the copy.
    EXPECT_EQ(read("out/deep/fresh.txt"), "new");
    EXPECT_EQ(read("out/images/copy.txt"), "new");
    EXPECT_EQ(read("out/never.txt"), "<missing>");
}

TEST_F(vdtMacroActionsTest, MovesAndRemovesTheSourceOnlyInsideTheProjectsFolders) {
    write("out/src.txt", "s", 2000);
    write("out/newer.txt", "n", 3000);
    write("outside/theirs.txt", "t");
    write("out/self.txt", "me");
    // The three moves each end differently: a copy skipped by its mode, a source the project may
    // not remove, and a source that is also the destination.
    EXPECT_EQ(run("@MOVE(if-newer, host, src.txt, newer.txt);"
                  "@MOVE(host, ../outside/theirs.txt, mine.txt);"
                  "@MOVE(host, self.txt, ./self.txt);"),
              (Log{"2\t@MOVE could not move <P>/outside/theirs.txt to <P>/out/mine.txt."}));
    // The skipped copy still removes the source.
    EXPECT_EQ(read("out/src.txt"), "<missing>");
    EXPECT_EQ(read("out/newer.txt"), "n");
    // Copied, but what lies outside stays.
    EXPECT_EQ(read("out/mine.txt"), "t");
    EXPECT_EQ(read("outside/theirs.txt"), "t");
    // A file moved onto itself is not lost.
    EXPECT_EQ(read("out/self.txt"), "me");
}

TEST_F(vdtMacroActionsTest, CopiesAndMovesFolders) {
    write("out/site/a.html", "a");
    write("out/site/sub/b.html", "b");
    write("out/taken/x.txt", "x");
    write("out/plainfile", "p");
    // The copies come first because they need "site" whole. A folder copied onto a plain file in
    // the output folder replaces that file, whereas a folder moved onto an existing folder is
    // refused.
    EXPECT_EQ(run("@COPY(host, site, copied);@COPY(host, site, plainfile);"
                  "@MOVE(host, site, taken);"),
              (Log{"2\t@MOVE could not move <P>/out/site to <P>/out/taken."}));
    EXPECT_EQ(read("out/copied/sub/b.html"), "b");
    EXPECT_EQ(read("out/plainfile/a.html"), "a");
    // The refusal happened before any file was transferred, so "taken" gained nothing and "site"
    // can still be moved below.
    EXPECT_EQ(read("out/taken/a.html"), "<missing>");

    // A move empties the tree of files but leaves its folders.
    EXPECT_EQ(run("@MOVE(host, site, moved);"), Log{});
    EXPECT_EQ(read("out/moved/sub/b.html"), "b");
    EXPECT_EQ(read("out/site/sub/b.html"), "<missing>");
    EXPECT_EQ(read("out/site/sub"), "<folder>");
}

// A copy never clears a folder to make room, and a folder copy removes a file in its way only
// inside the project's folders.
TEST_F(vdtMacroActionsTest, RefusesDestinationsThatWouldRemoveWhatTheyHold) {
    write("out/logo.gif", "2");
    write("out/images/old.gif", "1");
    write("out/site/a.html", "a");
    write("outside/file", "f");
    // A file aimed at a folder is refused for both @COPY and @MOVE, even within the project. The
    // third request would have to remove a plain file first, which is allowed for "out/plainfile"
    // in the test above but not for a file in "outside".
    EXPECT_EQ(run("@COPY(host, logo.gif, images);@MOVE(host, logo.gif, images);"
                  "@COPY(host, site, ../outside/file);"),
              (Log{"2\t@COPY could not copy <P>/out/logo.gif to <P>/out/images.",
                   "2\t@MOVE could not move <P>/out/logo.gif to <P>/out/images.",
                   "2\t@COPY could not copy <P>/out/site to <P>/outside/file."}));
    EXPECT_EQ(read("out/images/old.gif"), "1");
    // The refused move kept its source as well.
    EXPECT_EQ(read("out/logo.gif"), "2");
    EXPECT_EQ(read("outside/file"), "f");
}

TEST_F(vdtMacroActionsTest, MakesAnImageFromAWorkCopyOfThePostScript) {
    // The file starts out holding PostScript under the image's own name; @MAKEIMAGE turns it into
    // the image in place, which is why the engine is given a separate work copy to read.
    write("out/images/fig.gif", "%!PS");
    EXPECT_EQ(run("@MAKEIMAGE(" + at("out/images/fig.gif") + ", 96, 72, -dX);"),
              (Log{"0\tSuccessfully generated image fig.gif."}));
    EXPECT_EQ(read("out/images/fig.gif"), "image 96x72 -dX of %!PS");
    // Must hold before the entries below are indexed, so it stops the test when it fails.
    ASSERT_EQ(images.workFiles.size(), 1u);
    EXPECT_EQ(fs::path(images.workFiles[0]).parent_path(), root / "out/images");
    EXPECT_EQ(fs::path(images.workFiles[0]).extension(), ".ps");
    EXPECT_FALSE(fs::exists(images.workFiles[0]));

    // The engine failing, a file outside the project's folders, a relative name: the work file
    // never stays.
    write("out/images/bad.gif", "%!PS");
    write("outside/theirs.ps", "%!PS");
    images.imageWorks = false;
    // Only the first request reaches the engine. The path in "outside" and the relative name are
    // turned down earlier, yet all three log the same kind of message.
    EXPECT_EQ(run("@MAKEIMAGE(" + at("out/images/bad.gif") + ", 96, 72, -dX);@MAKEIMAGE(" +
                  at("outside/theirs.ps") + ", 1, 1, x);@MAKEIMAGE(bad.gif, 1, 1, x);"),
              (Log{"2\tAn error occurred generating image bad.gif.",
                   "2\tAn error occurred generating image theirs.ps.",
                   "2\tAn error occurred generating image bad.gif."}));
    EXPECT_EQ(read("outside/theirs.ps"), "%!PS");
    // One entry from the successful run and one from bad.gif: the two refused requests added none.
    EXPECT_EQ(images.workFiles.size(), 2u);
    // The single entry is theirs.ps itself, so no work file was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "outside"), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(images.workFiles[1]));

    // A rasteriser that ran to its end but drew no page made no image.
    write("out/images/blank.gif", "%!PS");
    // The engine now reports success but writes no image, so the processor cannot rely on the
    // returned value alone.
    images.imageWorks = true;
    images.drawsPage = false;
    EXPECT_EQ(run("@MAKEIMAGE(" + at("out/images/blank.gif") + ", 96, 72, -dX);"),
              (Log{"2\tAn error occurred generating image blank.gif."}));
}

TEST_F(vdtMacroActionsTest, ExecutesInTheOutputFolderUnlessAborted) {
    // Runs of blanks and tabs shrink to one blank, so "echo\t hi  > made.txt" is logged as "echo
    // hi > made.txt". An exit status other than 0 counts as an error.
    EXPECT_EQ(run("@EXECUTE(echo\t hi  > made.txt);@EXECUTE(sh -c \"exit 3\");"),
              (Log{"0\tSuccessfully executed command echo hi > made.txt.",
                   "2\tAn error occurred executing command sh -c \"exit 3\"."}));
    EXPECT_EQ(read("out/made.txt"), "hi\n");
    // Still empty although one command exited with 3; below, the list gains an entry when the
    // command could not be started in its folder.
    EXPECT_TRUE(images.results.empty());

    app.abort = true;
    // An aborted run skips the command without a log line.
    EXPECT_EQ(run("@EXECUTE(echo again > again.txt);"), Log{});
    EXPECT_EQ(read("out/again.txt"), "<missing>");

    // An output folder that cannot be entered runs nothing.
    app.abort = false;
    project.Options().fSetOutputDir(folder("gone"));
    EXPECT_EQ(run("@EXECUTE(echo x > x.txt);"),
              (Log{"2\tAn error occurred executing command echo x > x.txt."}));
    EXPECT_EQ(images.results, std::vector<std::string>{"0 echo x > x.txt"});
}

TEST_F(vdtMacroActionsTest, KeepsTheProjectsTreeOfAddedFiles) {
    // This file is never created on disk: the tree of added files records paths, not existing
    // files.
    const bFile file(bPathType::eNative, bString(at("out/sub/a.html")), "");
    const auto entry = [&]() -> std::string {
        bHashbFilebString& added = project.AddedFiles();
        // The lookup also selects the entry that aKey and aValue read, so it has to come first and
        // succeed.
        if (!added.fLookup(file)) {
            return "<none>";
        }
        return added.aKey().aPath().str() + " -> " + added.aValue().str();
    };
    // The flag is cleared before each step, so that a later check sees only what that step did.
    project.fSetModified(false);
    run("@ADDTREEITEM(sub/a.html, Help/Topics);");
    EXPECT_EQ(entry(), "out/sub/a.html -> Help/Topics");
    EXPECT_TRUE(project.aModified());

    project.fSetModified(false);
    run("@ADDTREEITEM(sub/a.html, Help/Topics);");
    // Adding the same file under the same folder text changes nothing, so the project stays
    // unmodified.
    EXPECT_FALSE(project.aModified());
    run("@ADDTREEITEM(sub/./a.html, Help/Other);");
    // "sub/./a.html" is reduced to the same key, so the folder text of the existing entry is
    // replaced.
    EXPECT_EQ(entry(), "out/sub/a.html -> Help/Other");
    EXPECT_TRUE(project.aModified());

    project.fSetModified(false);
    run("@DELETETREEITEM(sub/a.html);");
    EXPECT_EQ(entry(), "<none>");
    // Removing an entry, unlike adding or changing one, does not mark the project as modified.
    EXPECT_FALSE(project.aModified());
    // Without a folder text the file stands at the top of the tree.
    run("@ADDTREEITEM(sub/a.html);");
    EXPECT_EQ(entry(), "out/sub/a.html -> ");
}

}  // namespace
