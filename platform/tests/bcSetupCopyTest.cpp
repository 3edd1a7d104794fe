// Installing the files of a stored list under a destination folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "RWpstream.h"
#include "app/bApp.h"
#include "bpEnableRuntimeObjects.h"
#include "files/bFileReference.h"
#include "files/bOfstream.h"
#include "files/bSlistbFile.h"
#include "files/bcSetupCopy.h"

namespace {

// Reads the file in one go through its stream buffer. A file that can't be opened gives an empty
// string, so a missing copy fails the comparison with its expected bytes.
std::string copiedContents(const std::string& path) {
    std::stringstream bytes;
    bytes << std::ifstream(path).rdbuf();
    return bytes.str();
}

}  // namespace

TEST(bcSetupCopyTest, CopiesThePartBehindTheMarkerFolder) {
    bpEnableRuntimeObjects();
    // A writable array, because mkdtemp replaces the X's in place; root is taken from it only
    // afterwards.
    char pattern[] = "/tmp/h9setup.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    ASSERT_EQ(std::system(("mkdir -p " + root + "/src/web/support/css " + root +
                           "/src/web/support/img " + root + "/src/other " + root + "/lists")
                              .c_str()),
              0);
    std::ofstream(root + "/src/web/support/css/a.css") << "body {}\n";
    std::ofstream(root + "/src/web/support/img/b.gif") << "GIF89a";
    std::ofstream(root + "/src/other/c.txt") << "other\n";
    std::ofstream(root + "/src/escape.txt") << "escape\n";
    setenv("ZUVEZIZUDEZ", root.c_str(), 1);
    bApp app("Fam", "Prod", "7.0");
    {
        const bFile rootDir(bPathType::eUNIX, bString(root), bFile::directory);
        bSlistbFile files;
        // Two entries have a path behind "support" and are to be copied. The others are a file
        // without that folder, the folder itself with nothing behind it, and a path that climbs
        // back out: src/web/support/../../escape.txt is src/escape.txt, which exists, so a missing
        // source can't explain its absence.
        for (const char* text :
             {"src/web/support/css/a.css", "src/web/support/img/b.gif", "src/other/c.txt",
              "src/web/support/", "src/web/support/../../escape.txt"}) {
            files.fInsert(bFile(rootDir, bPathType::eUNIX, text, bString()));
        }
        bFileReference scope(rootDir);
        bOfstream out(bFile(bPathType::eUNIX, bString(root + "/lists/support.lst"), bString()));
        RWpostream stream(out);
        files.recursiveSaveOn(stream);
        // The stream writes through out, so it is flushed before out is closed; the list must be
        // complete on disk before bcSetupCopy reads it.
        stream.flush();
        ASSERT_TRUE(out.fClose());
    }
    const bFile dest(bPathType::eUNIX, bString(root + "/dest"), bFile::directory);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(bcSetupCopy(bFile(bPathType::eUNIX, "lists/support.lst", bString()),
                            bRegExp("support"), dest, ""));
    const std::string status = testing::internal::GetCapturedStdout();
    // What precedes and includes the marker folder is dropped: src/web/support/css/a.css arrives
    // as dest/css/a.css.
    EXPECT_EQ(copiedContents(root + "/dest/css/a.css"), "body {}\n");
    EXPECT_EQ(copiedContents(root + "/dest/img/b.gif"), "GIF89a");
    EXPECT_NE(status.find("Copying file " + root + "/src/web/support/css/a.css to " + root +
                          "/dest/css/a.css\n"),
              std::string::npos);
    struct stat info {};
    EXPECT_NE(stat((root + "/dest/c.txt").c_str(), &info), 0);
    EXPECT_NE(stat((root + "/escape.txt").c_str(), &info), 0);
    // Counting the regular files also catches a stray copy under a name the checks above don't
    // try.
    EXPECT_EQ(std::system(("test $(find " + root + "/dest -type f | wc -l) = 2").c_str()), 0);

    EXPECT_FALSE(bcSetupCopy(bFile(bPathType::eUNIX, "lists/missing.lst", bString()),
                             bRegExp("support"), dest, ""));
    std::system(("rm -rf " + root).c_str());
    unsetenv("ZUVEZIZUDEZ");
}
