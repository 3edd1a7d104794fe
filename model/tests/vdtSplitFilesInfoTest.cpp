// The output-name registry: the name search (suffix order, cuts, postfix, DOS names, multibyte
// names), names for imports and template paths, the attributes of registered files, copies and
// the stored form.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "vdtSplitFilesInfo.h"

namespace {

vdtSplitFilesInfo made(const std::vector<std::pair<const char*, const char*>>& pairs = {}) {
    vdtSplitFilesInfo registry;
    registry.fConstruct();
    for (const auto& [reg, dos] : pairs) {
        registry.fRegToDOSAndDOSToRegInsert(dos, reg);
    }
    return registry;
}

std::string unique(const vdtSplitFilesInfo& registry, const char* reg, const char* dos,
                   const char* postfix = "") {
    bString outReg;
    bString outDos;
    registry.fFindUniqueBasenames(reg, dos, postfix, outReg, outDos);
    return std::string(outReg.view()) + "|" + std::string(outDos.view());
}

std::string page(const vdtSplitFilesInfo& registry, const char* source, const char* extension,
                 int index = 0, bool numbered = false) {
    bString outReg;
    bString outDos;
    registry.fGenerateUniquePaths(bFile(bPathType::eNative, source, ""), extension,
                                  vdtFSToken(vdtFSToken::eNewFiles), index, numbered, outReg,
                                  outDos);
    return std::string(outReg.view()) + "|" + std::string(outDos.view());
}

// Sets the process locale for the test's lifetime; false when the system lacks it.
class LocaleScope {
  public:
    explicit LocaleScope(const char* name)
        : previous_(std::setlocale(LC_ALL, nullptr)), set_(std::setlocale(LC_ALL, name)) {}
    ~LocaleScope() { std::setlocale(LC_ALL, previous_.c_str()); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
    bool aSet() const { return set_ != nullptr; }

  private:
    std::string previous_;
    const char* set_;
};

TEST(vdtSplitFilesInfoTest, PagesGetTheFirstFreeNamesWithoutTheirExtensions) {
    const vdtSplitFilesInfo empty = made();
    const vdtSplitFilesInfo chapter = made({{"My Chapter", "my_chapt"}});
    const vdtSplitFilesInfo index = made({{"index", "index"}});
    const vdtSplitFilesInfo dosOnly = made({{"other", "my_chapt"}});
    const struct {
        const vdtSplitFilesInfo* registry;
        const char* source;
        const char* extension;
        int index;
        bool numbered;
        const char* names;
    } cases[] = {
        {&empty, "My Chapter.fm", ".html", 0, false, "My Chapter.html|my_chapt.htm"},
        {&empty, "My Chapter.fm", ".html", 1, true, "My Chapter2.html|my_chap2.htm"},
        {&empty, "My Chapter.fm", ".html", 2, true, "My Chapter3.html|my_chap3.htm"},
        {&empty, "My Chapter.fm", ".html", 1, false, "My Chapter.html|my_chapt.htm"},
        {&empty, "Table Of Contents.fm", "html", 0, false, "Table Of Contents.html|table_of.htm"},
        {&chapter, "My Chapter.fm", ".html", 0, false, "My Chaptera.html|my_chapa.htm"},
        {&index, "index.fm", ".gif", 0, false, "indexa.gif|indexa.gif"},
        // The two names settle apart and keep the suffix of their own attempt.
        {&dosOnly, "My Chapter.fm", ".html", 0, false, "My Chapter.html|my_chapa.htm"},
        {&empty, "/abs/dir/x.y.fm", ".html", 0, false, "x.y.html|x.htm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(page(*c.registry, c.source, c.extension, c.index, c.numbered), c.names)
            << c.source << " " << c.index;
    }
}

TEST(vdtSplitFilesInfoTest, SuffixesCountWithoutTheLetterX) {
    vdtSplitFilesInfo registry = made({{"n", "n"}});
    std::vector<std::string> suffixes;
    for (int i = 0; i < 28; ++i) {
        bString reg;
        bString dos;
        registry.fFindUniqueBasenames("n", "n", "", reg, dos);
        suffixes.emplace_back(reg.view().substr(1));
        registry.fRegToDOSAndDOSToRegInsert(dos, reg);
    }
    // After w comes z, then y; the second z is a name already given out.
    EXPECT_EQ(suffixes[0], "a");
    EXPECT_EQ(suffixes[22], "w");
    EXPECT_EQ(suffixes[23], "z");
    EXPECT_EQ(suffixes[24], "y");
    EXPECT_EQ(suffixes[25], "aa");
    EXPECT_EQ(suffixes[26], "ab");
    for (const std::string& suffix : suffixes) {
        EXPECT_EQ(suffix.find('x'), std::string::npos);
    }
}

TEST(vdtSplitFilesInfoTest, NamesAreCutToMakeRoomForPostfixAndSuffix) {
    const vdtSplitFilesInfo registry = made({{"x", "abcdef12"}, {"y", "abcdea12"}});
    const struct {
        const char* reg;
        const char* dos;
        const char* postfix;
        const char* names;
    } cases[] = {
        {"abcdefghij", "abcdefghij", "12", "abcdefghij12|abcdeb12"},
        // No room for postfix and suffix together: the postfix goes.
        {"r", "abcdefghij", "12345678", "r12345678|abcdefgh"},
        {"", "", "", "file|file"},
        {".hidden", ".hidden", "", "file.hidden|file.hid"},
        {"noext", "..lead", "", "noext|file.lea"},
        {"end.", "lead..", "", "end|lead"},
        {"UP.HTML", "UP.HTML", "", "UP.HTML|up.htm"},
        {"tab\tand  blanks.x", "tab\tand  blanks.x", "", "tab\tand  blanks.x|tab_and_.x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unique(registry, c.reg, c.dos, c.postfix), c.names) << c.reg;
    }
    bString out;
    registry.fResizePath("abcdefghij", "12", "ab", 8, out);
    EXPECT_EQ(out, "abcdab12");
    registry.fResizePath("abcdefghij", "123456", "ab", 8, out);
    EXPECT_EQ(out, "abcdefab");
}

TEST(vdtSplitFilesInfoTest, MultibyteNamesAreCutByCharacters) {
    const LocaleScope utf8("C.UTF-8");
    if (!utf8.aSet()) {
        GTEST_SKIP() << "no UTF-8 locale";
    }
    const vdtSplitFilesInfo registry = made();
    bString out;
    // Nine three-byte characters: eight stay whole.
    const std::string nine =
        "\xe7\xab\xa0\xe7\xab\xa0\xe7\xab\xa0\xe7\xab\xa0\xe7\xab\xa0"
        "\xe7\xab\xa0\xe7\xab\xa0\xe7\xab\xa0\xe7\xab\xa0";
    registry.fResizePath(bString(nine), "", "", 8, out);
    EXPECT_EQ(out.length(), 24u);
    // A byte that starts no character counts as one.
    registry.fResizePath(bString("\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8\xf7"), "", "", 8, out);
    EXPECT_EQ(out.length(), 8u);
}

TEST(vdtSplitFilesInfoTest, ImportsAndTemplatePathsReuseOrPlaceTheirNames) {
    vdtSplitFilesInfo registry = made({{"Logo Image", "logo_ima"}, {"file", "file"}});
    const bFile logo(bPathType::eNative, "/src/logo.eps", "");
    registry.fImportedFileInsert(logo, "Logo Image.gif");
    bString reg;
    bString dos;
    registry.fGenerateUniquePathsForImport(logo, ".gif", vdtFSToken(vdtFSToken::eNewFiles), reg,
                                           dos);
    EXPECT_EQ(std::string(reg.view()) + "|" + std::string(dos.view()),
              "Logo Image.gif|logo_ima.gif");
    registry.fGenerateUniquePathsForImport(bFile(bPathType::eNative, "/src/new.eps", ""), ".png",
                                           vdtFSToken(vdtFSToken::eNewFiles), reg, dos);
    EXPECT_EQ(std::string(reg.view()) + "|" + std::string(dos.view()), "new.png|new.png");

    const struct {
        const char* path;
        const char* paths;
        const char* names;
    } cases[] = {
        {"", "filea|filea", "filea|filea"},
        // The DOS name cut for the suffix a is the registered one again.
        {"out/Logo Image.html", "out/Logo Imagea.html|out/logo_imb.htm",
         "Logo Imagea.html|logo_imb.htm"},
        {"/", "/filea|/filea", "filea|filea"},
    };
    for (const auto& c : cases) {
        bString regPath;
        bString dosPath;
        registry.fGenerateValidPaths(c.path, regPath, dosPath, reg, dos);
        EXPECT_EQ(std::string(regPath.view()) + "|" + std::string(dosPath.view()), c.paths);
        EXPECT_EQ(std::string(reg.view()) + "|" + std::string(dos.view()), c.names);
    }
}

TEST(vdtSplitFilesInfoTest, AttributesOfRegisteredFiles) {
    vdtSplitFilesInfo registry = made({{"Chapter One", "chapter_"}});
    registry.DefaultAttributes().fInsert("bgcolor", "white");
    auto* own = new bHashbStringbString;
    own->fInsert("title", "Stored");
    registry.fAttributesInsertReference(new bString("chapter_.htm"), own);
    const bFile regular(bPathType::eNative, "/out/Chapter One.html", "");
    const bFile dosFile(bPathType::eNative, "/out/CHAPTER_.HTM", "");
    const bFile stranger(bPathType::eNative, "/out/other.html", "");

    bString path;
    EXPECT_TRUE(registry.fGetDOSPath(regular, false, path));
    EXPECT_EQ(path, "chapter_.html");
    EXPECT_TRUE(registry.fGetDOSPath(dosFile, true, path));
    EXPECT_EQ(path, "chapter_.HTM");
    EXPECT_FALSE(registry.fGetDOSPath(stranger, false, path));

    bString value;
    bool isOwn = false;
    EXPECT_TRUE(registry.fGetAttribute(regular, false, "title", value, isOwn));
    EXPECT_EQ(value, "Stored");
    EXPECT_TRUE(isOwn);
    EXPECT_TRUE(registry.fGetAttribute(dosFile, true, "bgcolor", value, isOwn));
    EXPECT_EQ(value, "white");
    EXPECT_FALSE(isOwn);
    EXPECT_FALSE(registry.fGetAttribute(stranger, false, "bgcolor", value, isOwn));

    EXPECT_TRUE(registry.fSetVolatileAttribute(regular, false, "width", ""));
    EXPECT_EQ(registry.aVolatileAttributes().fEntries(), 0u) << "an empty value creates nothing";
    EXPECT_TRUE(registry.fSetVolatileAttribute(regular, false, "width", "40"));
    EXPECT_TRUE(registry.fSetVolatileAttribute(dosFile, true, "width", "50"));
    EXPECT_TRUE(registry.fGetAttribute(regular, false, "width", value, isOwn));
    EXPECT_EQ(value, "50");
    EXPECT_FALSE(isOwn);
    EXPECT_TRUE(registry.fSetVolatileAttribute(regular, false, "width", ""));
    EXPECT_FALSE(registry.fGetAttribute(regular, false, "width", value, isOwn));
    EXPECT_FALSE(registry.fSetVolatileAttribute(stranger, false, "width", "1"));

    // Attribute tables move between names whole.
    bString* key = nullptr;
    bHashbStringbString* table = nullptr;
    ASSERT_TRUE(registry.fAttributesRemove("chapter_.gif", key, table));
    *key = "renamed.htm";
    EXPECT_TRUE(registry.fAttributesInsertReference(key, table));
    ASSERT_NE(registry.fAttributesLookup("renamed"), nullptr);
    EXPECT_TRUE(registry.fAttributesDelete("renamed.x"));
    EXPECT_EQ(registry.Attributes().fEntries(), 0u);
}

TEST(vdtSplitFilesInfoTest, CopiesTakeNamesButNotImportsAndOnlyAttributesAreStored) {
    vdtSplitFilesInfo registry = made({{"a", "a"}});
    registry.fImportedFileInsert(bFile(bPathType::eNative, "/src/p.eps", ""), "p");
    registry.fSetVolatileAttribute(bFile(bPathType::eNative, "/o/a.html", ""), false, "k", "v");
    registry.DefaultAttributes().fInsert("d", "1");
    registry.insertKeyAndValue(new vdtFSToken(vdtFSToken::eNotes), new bString("kept"));

    const vdtSplitFilesInfo copy(registry);
    EXPECT_TRUE(copy.fRegToDOSLookup("a.gif"));
    EXPECT_EQ(copy.aVolatileAttributes().fEntries(), 1u);
    EXPECT_EQ(copy.aImportNames().fEntries(), 0u);
    vdtSplitFilesInfo assigned = made();
    assigned.fImportedFileInsert(bFile(bPathType::eNative, "/src/q.eps", ""), "q");
    assigned = registry;
    EXPECT_TRUE(assigned.aImportNames().fContains(bFile(bPathType::eNative, "/src/q.eps", "")));
    EXPECT_FALSE(assigned.aImportNames().fContains(bFile(bPathType::eNative, "/src/p.eps", "")));

    const auto read = modeltest::roundTrip(registry);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
    EXPECT_FALSE(read->fRegToDOSLookup("a"));
    EXPECT_EQ(read->aVolatileAttributes().fEntries(), 0u);
    EXPECT_TRUE(read->DefaultAttributes().fContains("d"));
    const vdtFSToken notes(vdtFSToken::eNotes);
    EXPECT_NE(read->find(&notes), nullptr) << "unknown entries are kept";

    // A registry stored without its tables reads with empty ones and no warning.
    modeltest::LogApp app;
    vdtSplitFilesInfo bare;
    const auto readBare = modeltest::roundTrip(bare);
    EXPECT_EQ(readBare->aConstructStatus(), vdtpObject::eConstructComplete);
    EXPECT_EQ(readBare->Attributes().fEntries(), 0u);
    EXPECT_TRUE(app.logged.empty());
}

}  // namespace
