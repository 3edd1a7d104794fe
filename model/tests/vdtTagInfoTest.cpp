// The link-target registry: registering targets per document, the first registration winning,
// look-ups in one document or in all, and forgetting a document.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestSupport.h"
#include "vdtTagInfo.h"

namespace {

bFile document(const char* path) {
    return bFile(bPathType::eNative, path, bString());
}

}  // namespace

TEST(vdtTagInfoTest, TheFirstRegistrationOfANameWins) {
    vdtHashbFilevdtHbSvdtTagInfo links;
    bool newFile = false;
    EXPECT_TRUE(links.fInsertTagInfo(document("/p/a.fm"), "t1", "12", 3, newFile));
    EXPECT_TRUE(newFile);
    EXPECT_FALSE(links.fInsertTagInfo(document("/p/a.fm"), "t1", "13", 4, newFile));
    EXPECT_FALSE(newFile);
    EXPECT_TRUE(links.fInsertTagInfo(document("/p/a.fm"), "t2", "20", 5, newFile));
    EXPECT_FALSE(newFile);

    bool fileMissing = true;
    bString text;
    std::uint32_t number = 0;
    EXPECT_TRUE(links.fLookupTagInfo(document("/p/a.fm"), "t1", fileMissing, text, number));
    EXPECT_FALSE(fileMissing);
    EXPECT_EQ(text.view(), "12");
    EXPECT_EQ(number, 3u);

    text = "untouched";
    EXPECT_FALSE(links.fLookupTagInfo(document("/p/a.fm"), "t9", fileMissing, text, number));
    EXPECT_FALSE(fileMissing);
    EXPECT_FALSE(links.fLookupTagInfo(document("/p/b.fm"), "t1", fileMissing, text, number));
    EXPECT_TRUE(fileMissing);
    EXPECT_EQ(text.view(), "untouched");
}

TEST(vdtTagInfoTest, ALookUpInAllFilesFindsTheDocumentThatHasTheName) {
    vdtHashbFilevdtHbSvdtTagInfo links;
    bFile file = document("/none");
    bString text("untouched");
    std::uint32_t number = 7;
    EXPECT_FALSE(links.fLookupTagInfoInAllFiles("t1", file, text, number));
    EXPECT_EQ(text.view(), "untouched");
    EXPECT_EQ(number, 7u);

    bool newFile = false;
    links.fInsertTagInfo(document("/p/a.fm"), "only-a", "1", 1, newFile);
    links.fInsertTagInfo(document("/p/b.fm"), "only-b", "2", 2, newFile);
    EXPECT_TRUE(links.fLookupTagInfoInAllFiles("only-b", file, text, number));
    EXPECT_EQ(file.aAbsPath().view(), "/p/b.fm");
    EXPECT_EQ(text.view(), "2");
    EXPECT_EQ(number, 2u);

    // Forgetting a document forgets its targets; a new registration starts its table again.
    EXPECT_TRUE(links.fDelete(document("/p/b.fm")));
    EXPECT_FALSE(links.fLookupTagInfoInAllFiles("only-b", file, text, number));
    EXPECT_TRUE(links.fInsertTagInfo(document("/p/b.fm"), "only-b", "3", 3, newFile));
    EXPECT_TRUE(newFile);
}

TEST(vdtTagInfoTest, CopiesOwnTheirTablesAndTargetsStoreNothing) {
    vdtHashbFilevdtHbSvdtTagInfo links;
    bool newFile = false;
    links.fInsertTagInfo(document("/p/a.fm"), "t1", "12", 3, newFile);
    const vdtHashbFilevdtHbSvdtTagInfo copy(links);
    links.fDelete(document("/p/a.fm"));
    bool fileMissing = true;
    bString text;
    std::uint32_t number = 0;
    EXPECT_TRUE(copy.fLookupTagInfo(document("/p/a.fm"), "t1", fileMissing, text, number));
    EXPECT_EQ(number, 3u);
    EXPECT_EQ(copy.isA(), vdtClassId::vdtHashbFilevdtHbSvdtTagInfo);

    const vdtTagInfo target("12", 3);
    EXPECT_EQ(objecttest::written(target), ":1334\n\\[\\]");
    auto read = objecttest::readBack<vdtTagInfo>(objecttest::written(target));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->aText().view(), "");
    EXPECT_EQ(read->aNumber(), 0u);
}
