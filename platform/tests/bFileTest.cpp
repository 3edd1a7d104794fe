// File values: building from text and components, positions, comparison, listing, the stored
// body and reading inside file-reference scopes; the relative and absolute file forms.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <clocale>
#include <ctime>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "FileTestSupport.h"
#include "RWpstream.h"
#include "bSString.h"
#include "bpEnableRuntimeObjects.h"
#include "files/bFileContainers.h"
#include "files/bFileReference.h"
#include "files/bcFileNames.h"
#include "files/bcFileRelative.h"
#include "files/bpFileInfo.h"
#include "paths/bPath.h"
#include "paths/bcPathAlgorithms.h"
#include "paths/bpFileRefCmpnts.h"

namespace fs = std::filesystem;
using filetest::text;

namespace {

// Gives the tests a scratch folder, with its path in root; tests that use it compare against real
// stat results, the others use fixed paths.
class bFileTest : public filetest::ScratchDir {};

// Writes through the pointer, so that the class id line precedes the body, as readStored expects.
std::string writtenFile(const RWCollectable* object) {
    std::ostringstream bytes;
    RWpostream out(bytes);
    out << object;
    return bytes.str();
}

// Reads one file value from its stored form. The result depends on the file-reference scopes open
// at the time of the call, since a relative path is resolved while reading. Callers that care
// about errors pass a flag for the stream state; the others may leave it out.
std::unique_ptr<bFile> readStored(const std::string& bytes, bool* failed = nullptr) {
    bpEnableRuntimeObjects();
    std::istringstream input(bytes);
    RWpistream in(input);
    RWCollectable* object = nullptr;
    RWCollectable::tryRecursiveRestore(in, object);
    if (failed != nullptr) {
        *failed = in.fail();
    }
    auto* file = dynamic_cast<bFile*>(object);
    if (file == nullptr) {
        // An object of another class would be lost once the cast gives null, so it is deleted
        // here; for a null object this does nothing.
        delete object;
    }
    return std::unique_ptr<bFile>(file);
}

// A text in the stream's string notation.
std::string quoted(const std::string& bytes) {
    // The length counts the bytes before escaping: a tab is written as two characters but counts
    // as one, so "a", tab, "Z" has length 3.
    std::string out = ":263\n\\[" + std::to_string(bytes.size()) + "\n\"";
    for (const char c : bytes) {
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            // The backslash introduces the escapes, so one that belongs to the text has to be
            // doubled.
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out + "\"\\]";
}

// The stored form of a file value with the given path text and marked type.
std::string storedBody(const std::string& path, const std::string& markedType) {
    // Keeps the order of the body checked in StoredBodyIsExact: path, seven numbers, type. Tests
    // can so feed in paths and type markers that saving a value would not produce here.
    return ":257\n\\[" + quoted(path) + "0\n0\n0\n0\n0\n0\n0\n" + quoted(markedType) + "\\]";
}

// The short form is the name alone; the long one puts mode, owner, group, size and date in front
// of it.
std::string listing(const bFile& file, bool longForm) {
    bSString out;
    file.list(out, longForm);
    return text(out.aString());
}

}  // namespace

TEST_F(bFileTest, StoredBodyIsExact) {
    const bFile file(bPathType::eNative, "docs/a.mif", bFile::miffile);
    // The type is stored with a tab and a letter for the notation of the path behind it: 19
    // characters of type and 2 of marker give the length 21.
    EXPECT_EQ(writtenFile(&file),
              ":257\n\\[:263\n\\[10\n\"docs/a.mif\"\\]0\n0\n0\n0\n0\n0\n0\n"
              ":263\n\\[21\n\"application/vnd.mif\\tU\"\\]\\]");
    // The held type is unchanged by the save.
    EXPECT_EQ(text(file.aType()), "application/vnd.mif");
}

TEST_F(bFileTest, ReadResolvesInInnermostScope) {
    // Built without a base, so the stored bytes carry a relative path and the same bytes can be
    // read in different scopes below.
    const bFile stored(bPathType::eNative, "sub/b.html", bFile::html);
    const std::string bytes = writtenFile(&stored);
    {
        // A scope lasts as long as its object, so both need a name; an unnamed temporary would end
        // at once. The inner one is declared last and wins: the result lies under /p and not under
        // /q.
        const bFileReference outer(bFile(bPathType::eNative, "/q/", bFile::directory));
        const bFileReference scope(bFile(bPathType::eNative, "/p/", bFile::directory));
        const std::unique_ptr<bFile> read = readStored(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(text(read->aAbsPath()), "/p/sub/b.html");
        EXPECT_EQ(text(read->aPath()), "sub/b.html");
        EXPECT_EQ(text(read->aType()), "text/html");
        EXPECT_EQ(text(read->basename()), "b.html");
    }
    // A plain file as scope stands for its folder; the scope really is stat-ed.
    writeFile("proj.vdt", "");
    fs::create_directory(path("sub"));
    writeFile("sub/b.html", "<html>");
    {
        const bFileReference scope(file("proj.vdt"));
        const std::unique_ptr<bFile> read = readStored(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(text(read->aAbsPath()), path("sub/b.html"));
        EXPECT_FALSE(read->aNotFound());
        // The size is that of the 6 bytes "<html>", which shows that the resolved file was stat-ed
        // during the read.
        EXPECT_EQ(read->aSize(), 6);
    }
    // Outside all scopes a relative text has nothing to resolve against.
    const std::unique_ptr<bFile> outside = readStored(bytes);
    ASSERT_NE(outside, nullptr);
    EXPECT_TRUE(outside->aAbsPath().isNull());
    EXPECT_TRUE(outside->aNotFound());
    // With both blocks left, the shared list is back at one entry: it is not empty even when no
    // scope is open.
    EXPECT_EQ(bFileReference::aComponents().entries(), 1u);
}

TEST_F(bFileTest, ReadNotationMarkers) {
    const bFileReference scope(bFile(bPathType::eNative, "/p/", bFile::directory));
    // The letter after the tab selects the notation of the path: with D backslashes separate the
    // names, with U slashes do. Without a marker, or with an unknown letter such as Z, the path is
    // read with slashes, and the marker is cut from the type either way. An empty path stays
    // unresolved even inside a scope, and an absolute one ignores the scope.
    struct Case {
        std::string path;
        std::string markedType;
        std::string absolute;
        std::string type;
    } cases[] = {
        {"sub\\x.txt", "text/plain\tD", "/p/sub/x.txt", "text/plain"},
        {"sub/x.txt", "text/plain\tU", "/p/sub/x.txt", "text/plain"},
        {"sub/x.txt", "text/plain", "/p/sub/x.txt", "text/plain"},
        {"sub/x.txt", "a\tZ", "/p/sub/x.txt", "a"},
        {"", "text/plain\tU", "", "text/plain"},
        {"/abs/y", "\tU", "/abs/y", ""},
    };
    for (const Case& c : cases) {
        // Starts as true, so the check below passes only if the read has reported success.
        bool failed = true;
        const std::unique_ptr<bFile> read = readStored(storedBody(c.path, c.markedType), &failed);
        ASSERT_NE(read, nullptr) << c.path;
        EXPECT_FALSE(failed) << c.path;
        EXPECT_EQ(text(read->aAbsPath()), c.absolute) << c.path << " " << c.markedType;
        EXPECT_EQ(text(read->aType()), c.type) << c.path << " " << c.markedType;
    }
    bool failed = false;
    // The body ends after two of the seven numbers and has no type, so the stream has to report
    // failure.
    readStored(":257\n\\[:263\n\\[1\n\"a\"\\]0\n0\\]", &failed);
    EXPECT_TRUE(failed);
}

TEST_F(bFileTest, BuildingFromText) {
    // A file URL ending in a slash marks a folder before any stat; a plain text does not.
    const bFile url(bPathType::eFileURLUNIX, "file:///tmp/nothing-h7/", bString());
    EXPECT_EQ(text(url.aType()), "directory");
    // The path does not exist, and in this notation the slash at its end is not enough to make it
    // a folder.
    const bFile plain(bPathType::eUNIX, path("missing/"), bString());
    EXPECT_TRUE(plain.aType().isNull());
    // The same notation does give a folder here, because root exists and the stat finds a
    // directory.
    EXPECT_EQ(text(bFile(bPathType::eUNIX, root + "/", bString()).aType()), "directory");

    // Without a base the text is kept, but there is no absolute path and so nothing to stat.
    const bFile relative(bPathType::eNative, "a.txt", bString());
    EXPECT_EQ(text(relative.aPath()), "a.txt");
    EXPECT_TRUE(relative.aAbsPath().isNull());
    EXPECT_TRUE(relative.aNotFound());
    EXPECT_TRUE(relative.IsRelative());

    // A base that is not typed as a directory stands for the folder it lies in, so img/a.gif is
    // looked for under /p.
    const bFile base(bPathType::eNative, "/p/proj.vdt", bString());
    const bFile image(base, bPathType::eNative, "img/a.gif", bFile::gif);
    EXPECT_EQ(text(image.aAbsPath()), "/p/img/a.gif");
    EXPECT_EQ(text(image.aPath()), "img/a.gif");
    // The same path typed as a directory is itself the base, and x ends up below proj.vdt. The
    // type given by the caller decides here, not the name.
    const bFile baseDir(bPathType::eNative, "/p/proj.vdt", bFile::directory);
    EXPECT_EQ(text(bFile(baseDir, bPathType::eNative, "x", bString()).aAbsPath()), "/p/proj.vdt/x");
    // The notation applies to the given text alone; the result is in native form whatever notation
    // came in.
    EXPECT_EQ(text(bFile(base, bPathType::eDOS, "img\\b.gif", bString()).aAbsPath()),
              "/p/img/b.gif");
    // An absolute text overrides the base and is kept as the path.
    EXPECT_EQ(text(bFile(base, bPathType::eNative, "/abs/c", bString()).aPath()), "/abs/c");

    // An empty path list gives the base folder itself.
    bPathComponentList baseList;
    // Splits the folder into components, because this constructor takes the base and the path as
    // lists and not as texts.
    bcListComponents(bPathType::eNative, bString(root), baseList, false);
    const bFile itself(baseList, bPathComponentList(), bString());
    EXPECT_EQ(text(itself.aAbsPath()), root);
    EXPECT_TRUE(itself.aPath().isNull());
    EXPECT_TRUE(itself.basename().isNull());
    EXPECT_EQ(text(itself.aType()), "directory");
}

// Names that are steps only once written natively (".." in Mac text, a MIF name, a decoded URL
// code) and names that hold a "/" leave an absolute path that names the file as the kernel
// finds it, so containment, equality and hashing go by the file.
TEST_F(bFileTest, AbsolutePathIsCanonical) {
    // Typed as a directory, so the steps in the cases start from /p/q itself and not from /p.
    const bFile project(bPathType::eNative, "/p/q", bFile::directory);
    // In the first case three steps up from /p/q lead to /p, to / and again to /, because the root
    // is its own parent; the result is /etc/passwd. In ":a/..:..:y" the Mac name "a/.." turns into
    // two native steps, so a is entered and left, the next step goes up to /p, and y is added
    // there.
    const struct {
        int notation;
        const char* text;
        const char* absolute;
        bool inside;
    } cases[] = {
        {bPathType::eFileURLUNIX, "%2E%2E/%2E%2E/%2E%2E/etc/passwd", "/etc/passwd", false},
        {bPathType::eFileURLUNIX, "%2E%2E/%2E%2E/%2E%2E/%2E%2E/x", "/x", false},
        {bPathType::eURLUNIX, "a/%2E/b", "/p/q/a/b", true},
        {bPathType::eMac, ":..:x", "/p/x", false},
        {bPathType::eMac, ":a/..:..:y", "/p/y", false},
        {bPathType::eMIFUNIX, "<c>..<c>q<c>z", "/p/q/z", true},
        {bPathType::eMIFStringUNIX, "<c\\>\\x2e \\x2e <c\\>w", "/p/w", false},
        {bPathType::eUNIX, "sub/../in.txt", "/p/q/in.txt", true},
        {bPathType::eUNIX, "./", "/p/q", true},
    };
    for (const auto& c : cases) {
        const bFile file(project, static_cast<bPathType::TypeEnum>(c.notation), c.text, bString());
        EXPECT_EQ(text(file.aAbsPath()), c.absolute) << c.text;
        // Containment is judged on the resolved path, so "./", which is the project folder itself,
        // counts as inside, while a text that climbs out does not.
        EXPECT_EQ(bcFileInDirHier(project, file), c.inside) << c.text;
    }
    // One file, one key; the relative text a project stores stays as it was given.
    const bFile stepped(project, bPathType::eMac, ":..:x", bString());
    const bFile direct(bPathType::eNative, "/p/x", bString());
    EXPECT_TRUE(stepped == direct);
    // Equal values need equal hashes, or the hashed container below would file the two under
    // different keys.
    EXPECT_EQ(stepped.hash(), direct.hash());
    bHashbFilebString keys;
    EXPECT_TRUE(keys.fInsert(stepped, bString("one")));
    EXPECT_FALSE(keys.fInsert(direct, bString("two")));
    // The Mac text has been turned into native form, but its step up is kept: only the absolute
    // path is resolved.
    EXPECT_EQ(text(stepped.aPath()), "../x");
}

// A native text is taken as it stands when listing and generating it would give it back; the
// value is then the one the UNIX notation builds through the components, whatever the text.
TEST_F(bFileTest, NativeTextsTakenAsTheyStandMatchTheirListing) {
    // Makes a.txt real, so that the comparisons cover a file that is found, with a size, and not
    // just missing ones.
    writeFile("a.txt", "x");
    const bFile folder(bPathType::eNative, bString(root), bFile::directory);
    const bFile fileBase(bPathType::eNative, bString(path("a.txt")), bString());
    const bFile rootFolder(bPathType::eNative, "/", bFile::directory);
    const bFile rootFile(bPathType::eNative, "/", bString());
    const bFile topFile(bPathType::eNative, "/top.txt", bString());
    // This base has no absolute path of its own, so relative texts stay unresolved against it.
    const bFile relativeBase(bPathType::eNative, "rel/dir", bFile::directory);
    const bFile steppedBase(bPathType::eNative, "/p/q", bString());
    const std::string absolute = path("a.txt");
    // Plain texts that can be taken directly stand beside those that need work: doubled slashes,
    // "." and ".." steps and slashes at the end. Names such as "...", ".hidden" and "back\slash"
    // look special but are ordinary names.
    const std::string givens[] = {
        absolute, "a.txt",   "sub/b c.mif", "x",       "/",   "//x",      "/a//b",
        "/a/./b", "/a/../b", "/a/b/",       "/a/b/.",  "./a", "a/..",     "..",
        "...",    ".hidden", "back\\slash", "~user/f", "",    root + "/", absolute + "//",
        "sub/",   "x/y//",   "/a/b//",      "//",      "a/",  "../x/"};
    // Tries 7 bases with 27 texts, 189 pairs in all; the message built inside the loop names the
    // pair that differs.
    for (const bFile* base :
         {&folder, &fileBase, &rootFolder, &rootFile, &topFile, &relativeBase, &steppedBase}) {
        for (const std::string& given : givens) {
            const bFile fast(*base, bPathType::eNative, bString(given), bFile::miffile);
            // Uses the same base, text and type as the value above; the notation is the one
            // difference, so any mismatch comes from the direct way of taking a native text.
            const bFile listed(*base, bPathType::eUNIX, bString(given), bFile::miffile);
            const std::string what =
                given + " against " + text(base->aAbsPath()) + " / " + text(base->aPath());
            EXPECT_EQ(text(fast.aAbsPath()), text(listed.aAbsPath())) << what;
            EXPECT_EQ(text(fast.aPath()), text(listed.aPath())) << what;
            EXPECT_EQ(text(fast.aType()), text(listed.aType())) << what;
            EXPECT_EQ(text(fast.basename()), text(listed.basename())) << what;
            EXPECT_EQ(text(fast.extension()), text(listed.extension())) << what;
            // Whether the file was found and its size come from the stat, so both ways have to
            // name the same file and not just give similar texts.
            EXPECT_EQ(fast.aNotFound(), listed.aNotFound()) << what;
            EXPECT_EQ(fast.aSize(), listed.aSize()) << what;
        }
    }
}

TEST_F(bFileTest, BaseNameAndExtension) {
    // The path part keeps its slash at the end, and the base name keeps the extension. The
    // extension is what follows the last dot, without the dot: "gz" for y.tar.gz, and "profile"
    // for .profile, although nothing stands before that dot.
    const struct {
        const char* path;
        const char* pathname;
        const char* basename;
        const char* extension;
    } cases[] = {
        {"x/y.tar.gz", "x/", "y.tar.gz", "gz"}, {"x/y", "x/", "y", ""},
        {"a/b.c.txt", "a/", "b.c.txt", "txt"},  {".profile", "", ".profile", "profile"},
        {"README", "", "README", ""},           {"/p/q.mif", "/p/", "q.mif", "mif"},
    };
    for (const auto& c : cases) {
        const bFile file(bPathType::eNative, c.path, bString());
        EXPECT_EQ(text(file.pathname()), c.pathname) << c.path;
        EXPECT_EQ(text(file.basename()), c.basename) << c.path;
        EXPECT_EQ(text(file.extension()), c.extension) << c.path;
    }
    const bFile abs(bPathType::eNative, "/p/q.mif", bString());
    // This is the folder part with its slash, without the file name; the full name comes from
    // fDisplayAbsoluteName below.
    EXPECT_EQ(text(abs.absolutePath()), "/p/");
    bString shown;
    EXPECT_EQ(text(abs.fDisplayAbsoluteName(shown)), "/p/q.mif");
    bPath asPath;
    EXPECT_EQ(text(abs.fAsbPath(asPath).aText()), "/p/q.mif");
}

TEST_F(bFileTest, CompareByAbsolutePath) {
    const bFile a(bPathType::eNative, "/p/a", bString());
    const bFile sameA(bFile(bPathType::eNative, "/p/", bFile::directory), bPathType::eNative, "a",
                      bFile::html);
    const bFile b(bPathType::eNative, "/p/b", bString());
    // One value has no type and the other is HTML, and their texts differ; none of this counts in
    // the comparison.
    EXPECT_TRUE(a == sameA);
    EXPECT_EQ(a.hash(), sameA.hash());
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b >= a);
    EXPECT_NE(a, b);
    // Unresolved values have no absolute path and compare equal whatever their texts.
    EXPECT_TRUE(bFile(bPathType::eNative, "x", bString()) ==
                bFile(bPathType::eNative, "y", bString()));
    // Holds the same text but is of another class, so it must not be equal to the file.
    const bString notAFile("/p/a");
    EXPECT_FALSE(a.isEqual(&notAFile));
}

TEST_F(bFileTest, CopyStatsAssignmentDoesNot) {
    // The stat result is recorded when the value is built, before the file exists; writing the
    // file afterwards does not change it.
    bFile value = file("later.txt");
    EXPECT_TRUE(value.aNotFound());
    writeFile("later.txt", "abc");
    // This compares the recorded state with the disk and refreshes nothing: the assignment that
    // follows still carries "not found" over.
    EXPECT_FALSE(value.isCurrent());
    bFile assigned;
    assigned = value;
    EXPECT_TRUE(assigned.aNotFound());
    // The copy constructor stats again, so a copy can differ from its source: this one finds the
    // file with its 3 bytes while value still says it is missing.
    const bFile copied(value);
    EXPECT_FALSE(copied.aNotFound());
    EXPECT_EQ(copied.aSize(), 3);
    EXPECT_TRUE(copied.isCurrent());
    // Refreshes the value in place, the way to update it without making a copy.
    EXPECT_TRUE(value.QueryStat());
    std::unique_ptr<RWCollectable> viaCopy(value.copy());
    EXPECT_EQ(static_cast<bFile*>(viaCopy.get())->aSize(), 3);
}

TEST_F(bFileTest, DOSTextConversion) {
    bString out;
    EXPECT_EQ(text(bFile::fDOSToHost("a\\b\\c.txt", out)), "a/b/c.txt");
    // Only the separators are exchanged: the slash in front turns into a backslash, and no drive
    // letter is added.
    EXPECT_EQ(text(bFile::fHostToDOS("/a/b", out)), "\\a\\b");
    // Characters are walked by the process locale: a two-byte character is copied whole.
    if (std::setlocale(LC_ALL, "ja_JP.EUC-JP") != nullptr) {
        // The bytes b0 a1 form one character in this locale and stay together, the backslash after
        // them is replaced, and the single ff, which starts no valid character, is passed through
        // as a byte.
        bFile::fDOSBackslashToSlash(bString("\xb0\xa1\\x\xff"), false, out);
        // The locale belongs to the whole process, so it is put back before the check.
        std::setlocale(LC_ALL, "C");
        EXPECT_EQ(text(out), "\xb0\xa1/x\xff");
    }
}

TEST_F(bFileTest, Listing) {
    writeFile("old.txt", "12345");
    // Sets the mode explicitly, because the one a new file gets depends on the umask; 0640 is
    // shown as rw-r-----.
    chmod(path("old.txt").c_str(), 0640);
    // 5 January, two years ago, at noon local time.
    std::time_t now = std::time(nullptr);
    std::tm fields{};
    localtime_r(&now, &fields);
    fields.tm_year -= 2;
    fields.tm_mon = 0;
    fields.tm_mday = 5;
    fields.tm_hour = 12;
    // Lets mktime work out daylight saving for the new date; the flag taken from today's date
    // could shift the hour.
    fields.tm_isdst = -1;
    const std::time_t then = std::mktime(&fields);
    // Sets the access and the modification time to the same moment.
    const utimbuf times{then, then};
    ASSERT_EQ(utime(path("old.txt").c_str(), &times), 0);
    // Built after chmod and utime, since the value keeps the state it finds when it is
    // constructed.
    const bFile old = file("old.txt");
    EXPECT_EQ(listing(old, false), "old.txt");
    char expected[128];
    // Owner, group and size are set right-aligned in 8 columns, the day in 2. The year has a
    // second blank before it because its 4 digits fill the place of a 5-character clock time.
    std::snprintf(expected, sizeof expected, "-rw-r----- %8s %8s        5 Jan  5  %d old.txt",
                  old.userName().data(), old.groupName().data(), fields.tm_year + 1900);
    EXPECT_EQ(listing(old, true), expected);

    writeFile("new.txt", "");
    const bFile fresh = file("new.txt");
    const std::string line = listing(fresh, true);
    // Recent files show the clock time instead of the year.
    EXPECT_EQ(line.substr(line.size() - 11, 1), ":") << line;
    // Streaming a value gives the same text as its long listing.
    std::ostringstream streamed;
    streamed << fresh;
    EXPECT_EQ(streamed.str(), line);
    EXPECT_EQ(listing(folder(), true).substr(0, 1), "d");
}

// Owner and group names of any length leave the size and the date whole.
TEST_F(bFileTest, ListingKeepsEveryFieldOfLongNames) {
    writeFile("f.txt", "123");
    const bFile value = file("f.txt");
    // At 70 characters the names are far wider than their 8 columns, so the fields after them are
    // pushed to the right and must not be cut.
    const std::string user(70, 'u');
    const std::string group(70, 'g');
    // The names come from the process-wide caches, filled by the first look-up: the file's ids
    // get long names for a while.
    value.userName();
    value.groupName();
    // Swaps a cached name for as long as the object lives and puts the old one back in the
    // destructor, so that a failing check cannot leave the long name behind for other tests.
    struct Renamed {
        bHashbIntbString& cache;
        bInt id;
        bString kept;
        Renamed(bHashbIntbString& cache, int id, const std::string& name) : cache(cache), id(id) {
            // The parameter hides the member of the same name; this-> picks the bInt that the
            // look-up needs.
            cache.fLookup(this->id);
            kept = cache.aValue();
            cache.aValue() = bString(name);
        }
        ~Renamed() {
            // Looks the id up again, because other look-ups in between may have moved the cache's
            // current entry.
            cache.fLookup(id);
            cache.aValue() = kept;
        }
    };
    // Users and groups have separate caches, so the same number in both roles does not clash.
    const Renamed userName(bpFileInfo::UserIDCache(), value.aFileInfo().aUserID(), user);
    const Renamed groupName(bpFileInfo::GroupIDCache(), value.aFileInfo().aGroupID(), group);
    const std::string line = listing(value, true);
    EXPECT_EQ(line.rfind("-rw", 0), 0u) << line;
    EXPECT_NE(line.find(" " + user + " " + group + "        3 "), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 6), " f.txt") << line;
    // With 5 characters of name, a blank and 2 digits of minutes behind it, the colon is the 9th
    // character from the end.
    EXPECT_EQ(line.substr(line.size() - 9, 1), ":") << line;
}

TEST_F(bFileTest, RelativeAndAbsoluteForms) {
    fs::create_directories(path("p/sub"));
    writeFile("p/sub/x.txt", "x");
    writeFile("p/proj.vdt", "");
    bFile out;
    // The first argument is a plain file, so its folder p is the starting point; the absolute path
    // and the type come from the second one.
    bcMakeRelative(file("p/proj.vdt"), file("p/sub/x.txt", "text/plain"), out);
    EXPECT_EQ(text(out.aPath()), "sub/x.txt");
    EXPECT_EQ(text(out.aAbsPath()), path("p/sub/x.txt"));
    EXPECT_EQ(text(out.aType()), "text/plain");
    EXPECT_FALSE(out.aNotFound());
    // Here the starting point is a folder, and the way to proj.vdt goes one step up from inside
    // it.
    bcMakeRelative(file("p/sub"), file("p/proj.vdt"), out);
    EXPECT_EQ(text(out.aPath()), "../proj.vdt");

    bFile absolute;
    // The relative value from the step above still knows its absolute path, which now becomes its
    // text as well.
    bcMakeAbsolute(out, absolute);
    EXPECT_EQ(text(absolute.aPath()), path("p/proj.vdt"));
    EXPECT_FALSE(absolute.IsRelative());
    bcMakeAbsolute(file("p/sub"), absolute);
    EXPECT_EQ(text(absolute.aPath()), path("p/sub"));
    // A value without an absolute path cannot be made absolute. The result is emptied, so it does
    // not go on naming p/sub from the call before.
    bcMakeAbsolute(bFile(bPathType::eNative, "loose.txt", bString()), absolute);
    EXPECT_TRUE(absolute.aPath().isNull());
    EXPECT_TRUE(absolute.aNotFound());
}

TEST_F(bFileTest, ScopeRecordsFromFileValues) {
    writeFile("proj.vdt", "");
    bpFileRefCmpnts record;
    // Stops the test on failure, since the lists are reached through pointers that are followed
    // right after this.
    ASSERT_NE(record.fConstruct(file("proj.vdt"), folder()), bpObject::eConstructFailed);
    bString base;
    bString second;
    // Turns the component lists back into text, so that they can be compared with the folder's
    // path.
    bcGeneratePath(bPathType::eNative, *record.baseList, base);
    bcGeneratePath(bPathType::eNative, *record.secondList, second);
    // The record was built from proj.vdt, but its base is the folder that holds the file.
    EXPECT_EQ(text(base), root);
    EXPECT_EQ(text(second), root);
    EXPECT_EQ(record.rebase->aValue(), 1);
    // Constructs the same record a second time, now without a second file; the flag has to go from
    // 1 back to 0 and not keep its old value.
    ASSERT_NE(record.fConstruct(folder()), bpObject::eConstructFailed);
    EXPECT_EQ(record.rebase->aValue(), 0);
}
