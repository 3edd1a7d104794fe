// Project options: the defaults of new options, what a stored set keeps, upgrades and loses,
// the folders kept relative to the project folder, and the preview file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "ModelTestSupport.h"
#include "files/bFile.h"
#include "project/vdtFileSet_Options.h"

namespace {

// Copies the characters out, so the result stays usable when the value comes from a temporary, and
// comparisons get an ordinary string to print on failure.
std::string text(const bString& value) {
    return std::string(value.view());
}

// Keeps the order of the list, so a comparison with a vector checks the sequence of the tokens as
// well as which ones are there.
std::vector<int> tokens(const vdtList_FSToken& list) {
    std::vector<int> numbers;
    for (unsigned i = 0; i < list.fEntries(); ++i) {
        numbers.push_back(list.fAt(static_cast<int>(i)).aValue());
    }
    return numbers;
}

vdtFSToken token(int number) {
    return vdtFSToken(static_cast<vdtFSToken::Tokens>(number));
}

// GoogleTest makes a new fixture object for each test, so the log in app starts empty there; a
// test that reads several sets in a loop has to clear it itself.
class vdtFileSet_OptionsTest : public ::testing::Test {
  protected:
    // New options with every member set to something other than its default, then changed.
    static std::string stored(void (*change)(vdtFileSet_Options&)) {
        // The values differ from those fConstruct() gives, for instance 77 against 1024 for
        // MaxBuffer, so a reader that silently fell back on a default would show. The change runs
        // last and can therefore delete or overwrite anything set here.
        vdtFileSet_Options options;
        options.fConstruct();
        options.LineEndings() = "\r\n";
        options.UseDOSFileInfo().aValue() = 1;
        options.KeepRelative().aValue() = 0;
        options.CopyFilesExtensions() = "*.png";
        options.Context() = "ctx";
        options.MaxBuffer().aValue() = 77;
        options.UsesElementsForParagraphs().aValue() = 1;
        change(options);
        return objecttest::written(options);
    }

    modeltest::LogApp app;
};

// A scratch folder, removed with everything below it.
class vdtFileSet_OptionsFolders : public filetest::ScratchDir {
  protected:
    void SetUp() override {
        filetest::ScratchDir::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function. Without this
        // check the fixture would go on with a root that may not have been made.
        ASSERT_FALSE(HasFatalFailure());
        options.fConstruct();
        // The project folder is set after fConstruct() and before a test sets other folders,
        // because those are made relative to it. An empty relative name gives root plus a slash,
        // which the options hand back without the slash.
        options.fSetProjectDir(folder(""));
    }

    bFile folder(const std::string& relative) const {
        return bFile(bPathType::eNative, bString(root + "/" + relative), bFile::directory);
    }
    std::string absolute(const std::string& relative) const { return root + "/" + relative; }

    vdtFileSet_Options options;
};

}  // namespace

// A fresh construction reports eConstructComplete although every value is a default;
// eConstructDefaulted is kept for stored sets that lacked something.
TEST_F(vdtFileSet_OptionsTest, NewOptionsHoldTheDefaultsInTableOrder) {
    vdtFileSet_Options options;
    EXPECT_EQ(options.fConstruct(), vdtpObject::eConstructComplete);
    EXPECT_EQ(text(options.LineEndings()), "\n");
    EXPECT_EQ(options.UseDOSFileInfo().aValue(), 0);
    EXPECT_EQ(tokens(options.GenerationList()), (std::vector<int>{16, 17, 18}));
    EXPECT_EQ(options.KeepRelative().aValue(), 1);
    EXPECT_EQ(options.MaxBuffer().aValue(), 1024);
    EXPECT_EQ(text(options.CopyFilesExtensions()),
              "*.gif *.jpeg *.jpg *.png *.bmp *.htm *.html *.css *.js *.vbs *.xml *.xsl");
    EXPECT_EQ(text(options.Context()), "");
    EXPECT_EQ(options.BookRemoveFrontMatter().aValue(), 0);
    EXPECT_EQ(options.BookReorderTOCIX().aValue(), 0);
    EXPECT_EQ(options.CopyImagesToOutput().aValue(), 0);
    EXPECT_EQ(options.UsesElementsForParagraphs().aValue(), 0);
    // The folders start out null, not as the current or the root folder. The loop goes over
    // pointers, so it looks at the members themselves and copies no bFile.
    for (const bFile* folder : {&options.ProjectDir(), &options.OutputDir(), &options.TempDir(),
                                &options.GraphicsDir(), &options.SupportDir()}) {
        EXPECT_TRUE(folder->aPath().isNull());
    }
    // The stored order is the table order of the tokens: bucket = token modulo 64.
    std::vector<int> order;
    bHashIterator walk(options);
    // The walk ends at the null key. By the modulo rule 73 falls into bucket 9 and 85 into bucket
    // 21, so both come before 23 in bucket 23, while 57 is its own bucket and comes last. Changing
    // a token's number or the number of buckets changes this order, and with it the stored bytes.
    while (RWCollectable* key = walk()) {
        order.push_back(static_cast<vdtFSToken*>(key)->aValue());
    }
    EXPECT_EQ(order, (std::vector<int>{73, 76, 77, 78, 85, 23, 24, 25, 92, 93, 98, 99, 100, 101,
                                       102, 57}));
}

// Reading treats odd entries in two ways. Token 59 is dropped, while token 89 is carried along
// unchanged. In the generation list 16, 17, 18 and 19 are stored and 16 and 18 come back. None of
// this counts as incomplete, so the status stays complete and nothing is logged.
TEST_F(vdtFileSet_OptionsTest, AStoredSetKeepsItsValuesAndLosesTheRetiredCategories) {
    const std::string bytes = stored([](vdtFileSet_Options& o) {
        o.GenerationList().fInsert(token(19));
        o.fInsert(token(59), bInt(1));
        o.fInsert(token(89), bString("kept"));
    });
    auto options = objecttest::readBack<vdtFileSet_Options>(bytes);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->aConstructStatus(), vdtpObject::eConstructComplete);
    EXPECT_EQ(tokens(options->GenerationList()), (std::vector<int>{16, 18}));
    EXPECT_FALSE(options->fContains(token(59)));
    EXPECT_TRUE(options->fContains(token(89)));
    EXPECT_EQ(text(options->LineEndings()), "\r\n");
    EXPECT_EQ(options->MaxBuffer().aValue(), 77);
    EXPECT_EQ(options->KeepRelative().aValue(), 0);
    EXPECT_TRUE(app.logged.empty());
    // Written again, the unknown entry comes back as it was read.
    auto again = modeltest::roundTrip(*options);
    // Comparing the written bytes covers the whole set at once, including the entry that has no
    // accessor here. The search below then makes sure that this entry is in those bytes, since two
    // sets that had both lost it would compare equal too.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(objecttest::written(*again), objecttest::written(*options));
    EXPECT_NE(objecttest::written(*options).find(":1280\n\\[89\n\\]:263\n\\[4\n\"kept\"\\]"),
              std::string::npos);
}

// Token 57 is the generation list itself. A copy keeps 17, and so does a list made anew because
// the stored set had none; only the path that reads a stored list filters it. The missing list
// still counts, so that set is reported as defaulted.
TEST_F(vdtFileSet_OptionsTest, OnlyAListReadFromAFileLosesTables) {
    vdtFileSet_Options options;
    options.fConstruct();
    vdtFileSet_Options copy(options);
    EXPECT_EQ(tokens(copy.GenerationList()), (std::vector<int>{16, 17, 18}));
    // A stored set without a list gets a new one, which keeps them.
    auto read = objecttest::readBack<vdtFileSet_Options>(
        stored([](vdtFileSet_Options& o) { o.fDelete(token(57)); }));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(tokens(read->GenerationList()), (std::vector<int>{16, 17, 18}));
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructDefaulted);
}

TEST_F(vdtFileSet_OptionsTest, MissingMembersGetDefaultsAndOnlyCountingOnesAreReported) {
    // Each case deletes one token from the stored set: 25 is LineEndings, 24 UseDOSFileInfo, 93
    // Context and 98 MaxBuffer. A null message means that the default is filled in without a word
    // and the status stays complete.
    const struct {
        int lacking;
        vdtpObject::ConstructMessage status;
        const char* logged;
    } cases[] = {
        {25, vdtpObject::eConstructDefaulted,
         "1 A stored vdtFileSet_Options was incomplete: LineEndings received default values."},
        {24, vdtpObject::eConstructDefaulted,
         "1 A stored vdtFileSet_Options was incomplete: UseDOSFileInfo received default values."},
        {93, vdtpObject::eConstructComplete, nullptr},
        {98, vdtpObject::eConstructComplete, nullptr},
    };
    for (const auto& c : cases) {
        // The log belongs to the fixture and outlives one pass of the loop, so a message from the
        // case before would otherwise be compared with this one.
        app.logged.clear();
        // stored() takes a plain function pointer, and a lambda that captures cannot become one.
        // The number therefore goes through a static, which is assigned separately because a
        // static's initializer runs only on the first pass.
        static int lacking;
        lacking = c.lacking;
        auto options = objecttest::readBack<vdtFileSet_Options>(
            stored([](vdtFileSet_Options& o) { o.fDelete(token(lacking)); }));
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->aConstructStatus(), c.status) << c.lacking;
        EXPECT_EQ(app.logged,
                  c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{})
            << c.lacking;
        // Every value that was stored stays.
        EXPECT_EQ(text(options->LineEndings()), c.lacking == 25 ? "\n" : "\r\n");
        EXPECT_EQ(text(options->Context()), c.lacking == 93 ? "" : "ctx");
        EXPECT_EQ(options->MaxBuffer().aValue(), c.lacking == 98 ? 1024 : 77);
        EXPECT_EQ(options->UseDOSFileInfo().aValue(), c.lacking == 24 ? 0 : 1);
        EXPECT_EQ(text(options->CopyFilesExtensions()), "*.png");
    }
}

// The flag decides how a folder is kept, not which folder is meant: aPath() switches between
// relative and absolute while aAbsPath() gives the same answer throughout. The test goes from
// relative to absolute and back to show that nothing is lost on the way.
TEST_F(vdtFileSet_OptionsFolders, KeepRelativeStoresTheFoldersRelativeToTheProject) {
    EXPECT_EQ(text(options.ProjectDir().aPath()), root);
    options.fSetOutputDir(folder("out"));
    // An empty path would pass this check as well; the absolute path compared next is what proves
    // that the right folder was stored.
    EXPECT_NE(text(options.OutputDir().aPath()).substr(0, 1), "/");
    EXPECT_EQ(text(options.OutputDir().aAbsPath()), absolute("out"));
    options.fSetTempDir(folder("tmp"));
    options.fSetGraphicsDir(folder("out/images"));
    options.fSetSupportDir(folder("support"));

    options.fSetKeepRelative(false);
    EXPECT_EQ(options.KeepRelative().aValue(), 0);
    // The pointers refer to the members inside options, so the same table serves after each change
    // of the flag and sees the converted values.
    const std::vector<std::pair<const bFile*, std::string>> folders = {
        {&options.OutputDir(), "out"},
        {&options.TempDir(), "tmp"},
        {&options.GraphicsDir(), "out/images"},
        {&options.SupportDir(), "support"},
    };
    for (const auto& [value, relative] : folders) {
        EXPECT_EQ(text(value->aPath()), absolute(relative));
        EXPECT_EQ(text(value->aAbsPath()), absolute(relative));
    }
    // Setting the flag it already has converts nothing.
    options.fSetKeepRelative(false);
    EXPECT_EQ(text(options.OutputDir().aPath()), absolute("out"));

    options.fSetKeepRelative(true);
    EXPECT_EQ(options.KeepRelative().aValue(), 1);
    for (const auto& [value, relative] : folders) {
        EXPECT_NE(text(value->aPath()).substr(0, 1), "/") << relative;
        EXPECT_EQ(text(value->aAbsPath()), absolute(relative));
    }
    // A folder outside the project is relative too; a cleared flag stores absolute paths.
    options.fSetOutputDir(bFile(bPathType::eNative, "/usr/share", bFile::directory));
    EXPECT_EQ(text(options.OutputDir().aAbsPath()), "/usr/share");
    // The flag is cleared before the next folder is set, so that folder is stored absolute at once
    // and not converted afterwards.
    options.fSetKeepRelative(false);
    options.fSetOutputDir(folder("elsewhere"));
    EXPECT_EQ(text(options.OutputDir().aPath()), absolute("elsewhere"));
}

// The paths are worked out from their text. With the project at /p, the folder /p/out is kept as
// "out" and /p itself as "."; clearing the flag turns them back into /p/out and /p, with no dot
// left at the end.
TEST(vdtFileSet_OptionsPaths, FoldersNeedNotExistYet) {
    vdtFileSet_Options options;
    options.fConstruct();
    options.fSetProjectDir(bFile(bPathType::eNative, "/p", bString()));
    options.fSetOutputDir(bFile(bPathType::eNative, "/p/out", bString()));
    EXPECT_EQ(text(options.OutputDir().aPath()), "out");
    EXPECT_EQ(text(options.OutputDir().aAbsPath()), "/p/out");
    options.fSetTempDir(bFile(bPathType::eNative, "/p", bString()));
    EXPECT_EQ(text(options.TempDir().aPath()), ".");
    EXPECT_EQ(text(options.TempDir().aAbsPath()), "/p");
    options.fSetKeepRelative(false);
    EXPECT_EQ(text(options.OutputDir().aPath()), "/p/out");
    EXPECT_EQ(text(options.TempDir().aPath()), "/p");
}

// KeepRelative has its default of 1 here, so it is the missing project folder that keeps the path
// absolute. The fixture's own options cannot be used, because SetUp() has given them a project
// folder. Setting an empty bFile clears the folder again.
TEST_F(vdtFileSet_OptionsFolders, WithoutAProjectFolderFoldersStayAbsolute) {
    vdtFileSet_Options fresh;
    fresh.fConstruct();
    fresh.fSetOutputDir(folder("out"));
    EXPECT_EQ(text(fresh.OutputDir().aPath()), absolute("out"));
    fresh.fSetOutputDir(bFile());
    EXPECT_TRUE(fresh.OutputDir().aPath().isNull());
}

TEST_F(vdtFileSet_OptionsFolders, ThePreviewFileIsNamedInTheTemporaryFolderAndReused) {
    options.fSetTempDir(folder("a/b"));
    // Neither a nor a/b exists yet. Asking for the preview makes the folders on the way but not
    // the file, so a caller gets a name it can write to straight away.
    const bFile first = options.PreviewFile();
    ASSERT_FALSE(first.aAbsPath().isNull());
    EXPECT_TRUE(std::filesystem::is_directory(absolute("a/b")));
    // A result of 0 from find means that the path starts with this text; the rest of the name is
    // left open.
    EXPECT_EQ(text(first.aAbsPath()).find(absolute("a/b/prev")), 0u);
    EXPECT_EQ(text(first.extension()), "htm");
    EXPECT_EQ(text(first.basename()).substr(0, 4), "prev");
    EXPECT_FALSE(std::filesystem::exists(text(first.aAbsPath())));
    // Not created yet: the next call may choose again; once written, it is kept.
    std::ofstream(text(options.PreviewFile().aAbsPath())) << "<html/>";
    // The name is asked for again after the writing, since the call that supplied the path may
    // have chosen another name than first. The temporary stream closes at the end of its
    // statement, so the file exists by now.
    const bFile written = options.PreviewFile();
    EXPECT_EQ(text(options.PreviewFile().aAbsPath()), text(written.aAbsPath()));

    // A copy has no preview of its own.
    vdtFileSet_Options copy(options);
    copy = options;
    EXPECT_NE(text(copy.PreviewFile().aAbsPath()), text(written.aAbsPath()));
}

TEST_F(vdtFileSet_OptionsFolders, ChangingTheTemporaryFolderRemovesOnlyAFileOrALink) {
    const struct {
        const char* name;
        void (*plant)(const std::string& path, const std::string& outside);
        bool removed;
    } cases[] = {
        {"a regular file",
         [](const std::string& path, const std::string&) { std::ofstream(path) << "x"; }, true},
        {"a symbolic link",
         [](const std::string& path, const std::string& outside) {
             ASSERT_EQ(symlink(outside.c_str(), path.c_str()), 0);
         },
         true},
        {"a folder",
         [](const std::string& path, const std::string&) {
             std::filesystem::create_directory(path);
         },
         false},
    };
    // The link in the second case points here. The file has to outlive every case, which shows
    // that the link is removed and not what it leads to.
    const std::string outside = absolute("outside.txt");
    for (const auto& c : cases) {
        std::ofstream(outside) << "keep";
        options.fSetTempDir(folder("t"));
        const std::string preview = text(options.PreviewFile().aAbsPath());
        // The name is taken while the folder is t, and something is put under that very name
        // before the folder changes to u. The change is what triggers the removal.
        c.plant(preview, outside);
        options.fSetTempDir(folder("u"));
        struct stat st {};
        // lstat looks at the link itself. A check that follows links would answer for the target,
        // which still exists, and so could not tell whether the link is gone.
        EXPECT_EQ(lstat(preview.c_str(), &st) != 0, c.removed) << c.name;
        EXPECT_TRUE(std::filesystem::exists(outside)) << c.name;
        EXPECT_EQ(text(options.PreviewFile().aAbsPath()).find(absolute("u/prev")), 0u) << c.name;
        // The folder case leaves its folder behind, so it is cleared away here.
        std::filesystem::remove_all(preview);
    }
}
