// The link-target registry: registering targets per document, the first registration winning,
// look-ups in one document or in all, and forgetting a document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "naming/vdtTagInfo.h"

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

// A paragraph's own target ("2 " and its Unique, at an anchor given as a plain number) is kept
// apart from the other names; looked up it must answer exactly as any other name would.
TEST(vdtTagInfoTest, ParagraphTargetsOfALongDocumentAnswerAsAnyOtherName) {
    vdtHashbFilevdtHbSvdtTagInfo links;
    const bFile a = document("/p/a.fm");
    bool newFile = false;
    // Uniques as FrameMaker gives them: scattered, large, some negative.
    std::vector<int> uniques;
    for (int at = 0; at < 20000; ++at) {
        uniques.push_back(at % 3 == 0 ? -(at * 7919 + 1) : at * 104729 + 11);
    }
    for (std::size_t at = 0; at < uniques.size(); ++at) {
        const std::string name = "2 " + std::to_string(uniques[at]);
        ASSERT_TRUE(links.fInsertTagInfo(a, bString(name), bString(std::to_string(uniques[at])),
                                         static_cast<std::uint32_t>(at / 6), newFile));
    }
    bool fileMissing = true;
    bString text;
    std::uint32_t number = 0;
    for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{19999}}) {
        const std::string name = "2 " + std::to_string(uniques[at]);
        ASSERT_TRUE(links.fLookupTagInfo(a, bString(name), fileMissing, text, number)) << name;
        EXPECT_EQ(std::string(text.view()), std::to_string(uniques[at]));
        EXPECT_EQ(number, at / 6);
    }
    // Names that only look like a paragraph's are names of their own; an anchor that is not a
    // plain number is kept as given; the first registration of a name wins either way.
    const struct {
        const char* name;
        const char* text;
        const char* found;
    } cases[] = {
        {"2 011", "5", "5"},
        {"2 +11", "6", "6"},
        {"2 -0", "7", "7"},
        {"2 11 ", "8", "8"},
        {"2 x", "9", "9"},
        {"2 99", "007", "007"},
        {"2 98", "", ""},
        {"2 11", "1", "1"},
        {"2 11", "12", "1"},
        {"2 99", "3", "007"},
        {"2 2147483647", "-2147483648", "-2147483648"},
        {"2 2147483648", "4", "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        links.fInsertTagInfo(a, bString(c.name), bString(c.text), 9, newFile);
        ASSERT_TRUE(links.fLookupTagInfo(a, bString(c.name), fileMissing, text, number));
        EXPECT_EQ(std::string(text.view()), c.found);
    }
    // A copy holds the same targets; a look-up in all files finds them too.
    const vdtHashbFilevdtHbSvdtTagInfo copy(links);
    links.fDelete(a);
    bFile found;
    ASSERT_TRUE(copy.fLookupTagInfoInAllFiles(bString("2 " + std::to_string(uniques[19999])), found,
                                              text, number));
    EXPECT_EQ(found.aAbsPath().view(), "/p/a.fm");
    EXPECT_EQ(number, 19999u / 6);
}
