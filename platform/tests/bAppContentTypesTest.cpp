// The application object's content-type tables, their text file, and the file layer's use of
// the extension table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/bApp.h"
#include "files/bFile.h"

namespace {

// Gives each test a scratch folder of its own, which TearDown deletes with everything in it.
class bAppContentTypesTest : public testing::Test {
  protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/h9types.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }

    std::string dir_;
};

}  // namespace

TEST_F(bAppContentTypesTest, TheFileLayerTypesFilesByTheExtensionTable) {
    const std::string path = dir_ + "/page.foo";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // file is queried. The content is HTML, unlike the type registered for the extension.
    std::ofstream(path) << "<html><body>x</body></html>\n";
    {
        bApp app("Fam", "Prod", "7.0");
        app.fInsertExtensionAndContentType("foo", "application/x-foo");
        // A second type for the same extension must not displace the first.
        app.fInsertExtensionAndContentType("foo", "ignored/second");
        bFile file(bPathType::eUNIX, bString(path), bString());
        ASSERT_TRUE(file.QueryStatAndType());
        EXPECT_EQ(file.aType(), bString("application/x-foo"));
        app.fDeleteExtension("foo");
        // The same bFile is asked again, so a type remembered from the first query would show
        // here.
        ASSERT_TRUE(file.QueryStatAndType());
        EXPECT_NE(file.aType(), bString("application/x-foo"));
    }
    // Without an application object the table step is skipped.
    bFile file(bPathType::eUNIX, bString(path), bString());
    ASSERT_TRUE(file.QueryStatAndType());
    EXPECT_NE(file.aType(), bString("application/x-foo"));
}

TEST_F(bAppContentTypesTest, TheTextFileRoundTrips) {
    bApp app("Fam", "Prod", "7.0");
    bSlistbString exts;
    // Inserted with "htm" first, and the saved line has to keep that order.
    exts.fInsert(bString("htm"));
    exts.fInsert(bString("html"));
    app.fInsertContentTypeAndExtensionList("text/html", exts);
    const std::string path = dir_ + "/types";
    ASSERT_TRUE(app.fSaveContentTypesAndExtensions(bString(path)));
    std::stringstream bytes;
    bytes << std::ifstream(path).rdbuf();
    EXPECT_EQ(bytes.str(), "type=text/html\texts=htm,html\n");

    // The lines cover a comment, a space as separator, an empty item between two commas, an
    // extension already taken by an earlier line, and a leading space that makes its line be
    // ignored.
    std::ofstream(path) << "# comment\n"
                        << "type=image/gif exts=gif\n"
                        << "type=text/plain\texts=txt,,text,gif\n"
                        << " type=skipped\texts=no\n";
    ASSERT_TRUE(app.fLoadContentTypesAndExtensions(bString(path)));
    bString type;
    EXPECT_TRUE(app.fLookupExtension("txt", type));
    EXPECT_EQ(type, bString("text/plain"));
    EXPECT_TRUE(app.fLookupExtension("gif", type));
    EXPECT_EQ(type, bString("image/gif"));  // a present extension keeps its first type
    // Loading replaces the tables, so the entry made before it is gone.
    EXPECT_FALSE(app.fLookupExtension("htm", type));
    EXPECT_FALSE(app.fLookupExtension("no", type));
    EXPECT_FALSE(app.fLoadContentTypesAndExtensions(bString(dir_ + "/missing")));
    // A failed load empties the tables as well.
    EXPECT_FALSE(app.fLookupExtension("txt", type));
}
