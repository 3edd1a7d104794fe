// The relocating copy on files: paths relocated into another folder, bytes kept in the source's
// own folder, and the two ways of opening the target.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CorpusDir.h"
#include "MifMakeTestSupport.h"
#include "mifmake/frameCopyMifRelocated.h"

namespace {

using namespace mifmaketest;

const std::string kRelocatedBook =
    "<Book 7.00> # a book\n"
    "<BookComponent\n"
    " <FileName `<c\\>ch1.mif'>\n"
    " <FileNameSuffix `<c\\>ch1'>\n"
    ">\n"
    "<BookComponent <FileName `<r\\><c\\>abs<c\\>ch2.mif'>>\n"
    "# end of book\n";

TEST(frameCopyMifRelocatedTest, ABookInAnotherFolderNamesItsComponentsAbsolutely) {
    Scratch scratch;
    const std::string book = scratch.fWrite("B/books/guide.book", kRelocatedBook);
    const std::string target = scratch.fFolder("T") + "/guide.mif";
    ASSERT_TRUE(frameCopyMifRelocated(file(book), file(target)));
    std::string expected = kRelocatedBook;
    const std::string relative = "`<c\\>ch1.mif'";
    expected.replace(expected.find(relative), relative.size(),
                     "`" + mifPath(scratch.root + "/B/books/ch1.mif") + "'");
    EXPECT_EQ(readAll(target), expected);
}

TEST(frameCopyMifRelocatedTest, ASourceInTheTargetsFolderKeepsItsBytes) {
    Scratch scratch;
    const std::string copy = scratch.fWrite("T/guide.book", kRelocatedBook);
    const std::string target = scratch.root + "/T/made.mif";
    ASSERT_TRUE(frameCopyMifRelocated(file(copy), file(target), frameMifTarget::eCreateNew));
    EXPECT_EQ(readAll(target), kRelocatedBook);
}

TEST(frameCopyMifRelocatedTest, ANewTargetIsCreatedExclusively) {
    Scratch scratch;
    const std::string source = scratch.fWrite("D/a.mif", kRelocatedBook);
    const std::string target = scratch.fWrite("T/a.mif", "kept");
    EXPECT_FALSE(frameCopyMifRelocated(file(source), file(target), frameMifTarget::eCreateNew));
    EXPECT_EQ(readAll(target), "kept");

    // Not through a link either, wherever it points.
    const std::string link = scratch.root + "/T/link.mif";
    ASSERT_EQ(symlink((scratch.root + "/T/nothing.mif").c_str(), link.c_str()), 0);
    EXPECT_FALSE(frameCopyMifRelocated(file(source), file(link), frameMifTarget::eCreateNew));
    EXPECT_FALSE(std::filesystem::exists(scratch.root + "/T/nothing.mif"));

    const std::string fresh = scratch.root + "/T/fresh.mif";
    ASSERT_TRUE(frameCopyMifRelocated(file(source), file(fresh), frameMifTarget::eCreateNew));
    EXPECT_EQ(modeOf(fresh), 0600);
}

TEST(frameCopyMifRelocatedTest, AReplacedTargetFollowsTheCopyRules) {
    Scratch scratch;
    const std::string source = scratch.fWrite("T/a.mif", kRelocatedBook);
    ASSERT_EQ(chmod(source.c_str(), 0640), 0);
    // Onto itself: untouched, and a success.
    EXPECT_TRUE(frameCopyMifRelocated(file(source), file(source)));
    EXPECT_EQ(readAll(source), kRelocatedBook);

    // A read-only file is overwritten and takes the source's mode.
    const std::string old =
        scratch.fWrite("T/old.mif", "old bytes, longer than the book's " + std::string(400, 'x'));
    ASSERT_EQ(chmod(old.c_str(), 0444), 0);
    ASSERT_TRUE(frameCopyMifRelocated(file(source), file(old)));
    EXPECT_EQ(readAll(old), kRelocatedBook);
    EXPECT_EQ(modeOf(old), 0640);

    // A link standing at the target is replaced, never written through.
    const std::string outside = scratch.fWrite("elsewhere/keep.txt", "keep");
    const std::string link = scratch.root + "/T/link.mif";
    ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
    ASSERT_TRUE(frameCopyMifRelocated(file(source), file(link)));
    EXPECT_EQ(readAll(outside), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readAll(link), kRelocatedBook);
}

TEST(frameCopyMifRelocatedTest, NothingIsWrittenWithoutARegularSource) {
    Scratch scratch;
    const std::string target = scratch.fFolder("T") + "/a.mif";
    EXPECT_FALSE(frameCopyMifRelocated(file(scratch.root + "/missing.mif"), file(target)));
    EXPECT_FALSE(frameCopyMifRelocated(folder(scratch.fFolder("D")), file(target)));
    EXPECT_FALSE(std::filesystem::exists(target));
}

// A document is copied as it stands until a block may hold a path statement; the copy then
// starts again through the relocator, wherever the statement stands: in the first block, across
// the seam of the 256 KiB plain blocks or the 64 KiB relocated ones, or far after it.
TEST(frameCopyMifRelocatedTest, APathStatementAnywhereIsRelocatedAndTheRestKept) {
    constexpr std::size_t kBlock = 64 * 1024;
    constexpr std::size_t kPlainBlock = 256 * 1024;
    const std::string statement = "<ImportObFileDI `<c\\>art.gif'>\n";
    for (const std::size_t at : {std::size_t{0}, kBlock - 5, kBlock + 13, kPlainBlock - 5,
                                 kPlainBlock + 13, 3 * kPlainBlock + 100}) {
        Scratch scratch;
        std::string head = "<MIFFile 7.00>\n";
        while (head.size() < at) {
            head += "# filler line with <PgfTag `Body'> in a comment\n";
        }
        head.resize(std::max(at, std::string("<MIFFile 7.00>\n").size()));
        head.back() = '\n';
        const std::string tail = "<Para <PgfTag `Body'>>\n# end\n";
        const std::string source = scratch.fWrite("D/a.mif", head + statement + tail);
        const std::string target = scratch.fFolder("T") + "/a.mif";
        ASSERT_TRUE(frameCopyMifRelocated(file(source), file(target), frameMifTarget::eCreateNew));
        const std::string expected =
            "<ImportObFileDI `" + mifPath(scratch.root + "/D/art.gif") + "'>\n";
        EXPECT_EQ(readAll(target), head + expected + tail) << "statement at " << at;
    }
}

// Real documents hold no relative path the copy rewrites, or only FileName statements of
// generated files: every other byte stays, comments, facets and all.
TEST(frameCopyMifRelocatedCorpusTest, RealDocumentsChangeOnlyInTheirRelativePaths) {
    PAGESMITH_REQUIRE_CORPUS();
    Scratch scratch;
    const std::string dir = scratch.fFolder("T");
    for (const std::filesystem::path& document : pagesmithCorpusMifFiles()) {
        const std::string source = document.string();
        const std::string target = dir + "/" + document.filename().string();
        ASSERT_TRUE(frameCopyMifRelocated(file(source), file(target))) << source;
        std::string expected = readAll(source);
        const std::string folderPath =
            mifPath(std::filesystem::absolute(document).lexically_normal().parent_path().string());
        for (std::size_t at = expected.find("<FileName `<c\\>"); at != std::string::npos;
             at = expected.find("<FileName `<c\\>", at + 1)) {
            expected.insert(at + std::string("<FileName `").size(), folderPath);
        }
        EXPECT_EQ(readAll(target), expected) << source;
    }
}

}  // namespace
