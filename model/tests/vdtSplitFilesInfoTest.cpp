// The output-name registry: the name search (suffix order, cuts, postfix, DOS names, multibyte
// names), names for imports and template paths, the attributes of registered files, copies and
// the stored form.
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "ModelDocumentFixtures.h"
#include "ModelTestSupport.h"
#include "files/bcFileNames.h"
#include "naming/vdtSplitFilesInfo.h"

namespace {

vdtSplitFilesInfo madeInfo(const std::vector<std::pair<const char*, const char*>>& pairs = {}) {
    vdtSplitFilesInfo registry;
    registry.fConstruct();
    for (const auto& [reg, dos] : pairs) {
        // The pairs are written regular name first, while the registry takes the DOS name first.
        registry.fRegToDOSAndDOSToRegInsert(dos, reg);
    }
    return registry;
}

std::string unique(const vdtSplitFilesInfo& registry, const char* reg, const char* dos,
                   const char* postfix = "") {
    bString outReg;
    bString outDos;
    // The search does not enter its result in the registry. A test that wants the next free name
    // has to register this one itself.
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
    // setlocale with a null name just asks for the current locale. Its answer is copied into a
    // string at once, because the next setlocale call may overwrite the buffer it points to.
    explicit LocaleScope(const char* name)
        : previous_(std::setlocale(LC_ALL, nullptr)), set_(std::setlocale(LC_ALL, name)) {}
    ~LocaleScope() { std::setlocale(LC_ALL, previous_.c_str()); }
    // A copy would restore the locale a second time when it is destroyed, possibly in the middle
    // of another scope.
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
    bool aSet() const { return set_ != nullptr; }

  private:
    // Must stay declared before set_: members are initialised in the order of declaration, and the
    // old locale has to be saved before the new one is set.
    std::string previous_;
    // Null when the system refused the locale. It serves as a flag, and the text it points to is
    // not read.
    const char* set_;
};

// Regular names compete as the final names they are, extensions included; DOS names without
// their extensions.
TEST(vdtSplitFilesInfoTest, PagesGetTheFirstFreeNames) {
    const vdtSplitFilesInfo empty = madeInfo();
    const vdtSplitFilesInfo chapter = madeInfo({{"My Chapter.html", "my_chapt"}});
    const vdtSplitFilesInfo index = madeInfo({{"index.html", "index"}});
    const vdtSplitFilesInfo indexGif = madeInfo({{"index.gif", "index"}});
    const vdtSplitFilesInfo dosOnly = madeInfo({{"other", "my_chapt"}});
    // The DOS name is lowered, its blank becomes "_", its stem is cut to eight characters and its
    // extension to three. With "my_chapt" taken, the suffix replaces the last character and gives
    // "my_chapa". "index.gif" is free beside "index.html", but the DOS stem "index" is taken
    // whatever the extension, hence "indexa.gif".
    const struct {
        const vdtSplitFilesInfo* registry;
        const char* source;
        const char* extension;
        // Counts from 0 and takes effect together with numbered: index 1 adds "2" to both names,
        // index 2 adds "3". The DOS stem gives up a character for the number, "my_chap2". Without
        // numbered, index 1 changes nothing.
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
        {&index, "index.fm", ".gif", 0, false, "index.gif|indexa.gif"},
        {&indexGif, "index.fm", ".gif", 0, false, "indexa.gif|indexa.gif"},
        // The two names settle apart and keep the suffix of their own attempt.
        {&dosOnly, "My Chapter.fm", ".html", 0, false, "My Chapter.html|my_chapa.htm"},
        {&empty, "/abs/dir/x.y.fm", ".html", 0, false, "x.y.html|x.htm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(page(*c.registry, c.source, c.extension, c.index, c.numbered), c.names)
            << c.source << " " << c.index;
    }
}

// The name is worked out on the path text; it must be the one a file value given the extension
// has.
TEST(vdtSplitFilesInfoTest, ANameTakesTheExtensionAsAFileValueWould) {
    // Ten paths with their awkward forms: no extension, a leading or trailing dot, a trailing
    // slash, dot segments, the root and the empty path. With four extensions and two file types
    // they make 80 combinations.
    const char* const sources[] = {"My Chapter.fm", "/abs/dir/x.y.fm", "noext", ".hidden",
                                   "dir/",          "a/./b/../c.fm",   "/",     "",
                                   "trailing.",     "sub/.rc.fm"};
    for (const char* source : sources) {
        for (const char* extension : {".html", "html", "", ".tar.gz"}) {
            for (const bString& type : {bString(), bString(bFile::directory)}) {
                const bFile file(bPathType::eNative, source, type);
                bFile named;
                named = file;
                // The slower way through a file value serves as the reference. If its treatment of
                // dots or folders changes, the text version has to change with it.
                bcSetFileExtension(extension, named);
                EXPECT_EQ(vdtSplitFilesInfo::sfNameWithExtension(file, extension).view(),
                          named.basename().view())
                    << source << " " << extension << " " << type.view();
            }
        }
    }
}

TEST(vdtSplitFilesInfoTest, SuffixesCountWithoutTheLetterX) {
    // The plain name is taken from the start, so the first search already needs a suffix.
    vdtSplitFilesInfo registry = madeInfo({{"n", "n"}});
    std::vector<std::string> suffixes;
    for (int i = 0; i < 28; ++i) {
        bString reg;
        bString dos;
        registry.fFindUniqueBasenames("n", "n", "", reg, dos);
        suffixes.emplace_back(reg.view().substr(1));
        // Registering each result makes the next search go one suffix further. Both names are
        // entered, so regular and DOS names advance together.
        registry.fRegToDOSAndDOSToRegInsert(dos, reg);
    }
    // After w comes z, then y; the second z is a name already given out.
    EXPECT_EQ(suffixes[0], "a");
    // The letters a to w fill the places 0 to 22; z and y follow at 23 and 24, and two-letter
    // suffixes begin at 25.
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
    // The first case with its eight places: "abcdef12" is taken, suffix a needs one more place and
    // gives "abcdea12", also taken, so b gives "abcdeb12". The regular names registered here are x
    // and y, so the regular name keeps its full length and gets no suffix.
    const vdtSplitFilesInfo registry = madeInfo({{"x", "abcdef12"}, {"y", "abcdea12"}});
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
    // A name that is empty or begins with a dot has "file" put in front, so ".hidden" becomes
    // "file.hidden" and in DOS form "file.hid". Dots at the end are dropped. A regular name keeps
    // its capitals, tabs and blanks.
    for (const auto& c : cases) {
        EXPECT_EQ(unique(registry, c.reg, c.dos, c.postfix), c.names) << c.reg;
    }
    bString out;
    // The arguments are name, postfix, suffix and limit. Of eight places the postfix and suffix
    // take two each, which leaves "abcd"; the suffix goes before the postfix.
    registry.fResizePath("abcdefghij", "12", "ab", 8, out);
    EXPECT_EQ(out, "abcdab12");
    // Six characters of postfix and two of suffix would leave no place for the name. The postfix
    // is dropped, and six characters of the name stay before "ab".
    registry.fResizePath("abcdefghij", "123456", "ab", 8, out);
    EXPECT_EQ(out, "abcdefab");
}

// A regular name is cut to 255 bytes with its extension, where a character of the name ends:
// UTF-8 when the name is well-formed UTF-8, else the locale's codeset. The DOS name keeps its
// eight characters of the locale.
TEST(vdtSplitFilesInfoTest, MultibyteNamesAreCutWhereACharacterEnds) {
    // 124 characters of two bytes make 248 bytes. The two letters added in the cases bring the
    // stem to 250 and shift where a character may end.
    std::string umlauts;
    for (int i = 0; i < 124; ++i) {
        umlauts += "\xc3\xbc";
    }
    // A run of this byte is not well-formed UTF-8, so the cut has to go by the locale's codeset.
    std::string latin1(253, '\xfc');
    std::string eucjp;
    for (int i = 0; i < 127; ++i) {
        eucjp += "\xb0\xa1";
    }
    struct Case {
        const char* locale;
        std::string stem;
        const char* postfix;
        // The bytes of the stem that survive. The limit of 255 less 5 for ".html" leaves 250, or
        // 249 with the postfix "2". Where byte 249 would split a two-byte character, 248 stay.
        // This also holds for well-formed UTF-8 under a Latin-1 locale, since the name's own form
        // is tried first.
        std::size_t stemKept;
    };
    const Case cases[] = {
        // 250 bytes, 256 with "2" and ".html": the last byte goes, or the last u-umlaut whole.
        {"C.UTF-8", umlauts + "ab", "2", 249},
        {"C.UTF-8", "ab" + umlauts, "2", 248},
        {"de_DE.ISO-8859-1", "ab" + umlauts, "2", 248},
        {"C.UTF-8", umlauts + "ab", "", 250},
        // Not UTF-8: the locale's one-byte and two-byte characters.
        {"de_DE.ISO-8859-1", latin1, "2", 249},
        {"ja_JP.EUC-JP", eucjp, "2", 248},
    };
    for (const Case& c : cases) {
        // Created anew in each round, so the former locale is back before the next one is set.
        const LocaleScope scope(c.locale);
        // A missing locale fails the test instead of skipping it, since the multibyte cases would
        // otherwise go unchecked.
        ASSERT_TRUE(scope.aSet()) << "the test locale " << c.locale << " is not installed";
        const vdtSplitFilesInfo registry = madeInfo();
        bString reg;
        bString dos;
        registry.fFindUniqueBasenames(bString(c.stem + ".html"), bString(c.stem + ".html"),
                                      c.postfix, reg, dos);
        EXPECT_EQ(std::string(reg.view()), c.stem.substr(0, c.stemKept) + c.postfix + ".html")
            << c.locale << " " << c.stem.size();
        EXPECT_LE(reg.length(), 255u);
    }

    // Stays in force to the end of the test. The checks below rely on it for counting characters.
    const LocaleScope utf8("C.UTF-8");
    ASSERT_TRUE(utf8.aSet());
    const vdtSplitFilesInfo registry = madeInfo();
    bString out;
    // Nine three-byte characters in eight bytes: two stay whole.
    const std::string nine =
        "\xe7\xab\xa0\xe7\xab\xa0\xe7\xab\xa0\xe7\xab\xa0\xe7\xab\xa0"
        "\xe7\xab\xa0\xe7\xab\xa0\xe7\xab\xa0\xe7\xab\xa0";
    registry.fResizePath(bString(nine), "", "", 8, out);
    // Two characters take 6 bytes and a third would need 9, which is more than the limit of 8.
    EXPECT_EQ(out.length(), 6u);
    // A byte that starts no character counts as one.
    registry.fResizePath(bString("\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8\xf7"), "", "", 8, out);
    EXPECT_EQ(out.length(), 8u);
    // The DOS name: eight characters of the locale.
    registry.fResizeDOSPath(bString(nine), "", "", 8, out);
    // The limit here counts characters and not bytes: eight characters of three bytes make 24.
    // With the same arguments fResizePath stopped at 6 bytes.
    EXPECT_EQ(out.length(), 24u);
}

TEST(vdtSplitFilesInfoTest, ImportsAndTemplatePathsReuseOrPlaceTheirNames) {
    vdtSplitFilesInfo registry = madeInfo({{"Logo Image.gif", "logo_ima"}, {"file", "file"}});
    const bFile logo(bPathType::eNative, "/src/logo.eps", "");
    // Ties the source file to a registered regular name. A later request for the same source gets
    // that name and its DOS partner back instead of a new pair.
    registry.fImportedFileInsert(logo, "Logo Image.gif");
    bString reg;
    bString dos;
    registry.fGenerateUniquePathsForImport(logo, ".gif", vdtFSToken(vdtFSToken::eNewFiles), reg,
                                           dos);
    EXPECT_EQ(std::string(reg.view()) + "|" + std::string(dos.view()),
              "Logo Image.gif|logo_ima.gif");
    // This source has not been imported, so its names come from its own basename with the new
    // extension.
    registry.fGenerateUniquePathsForImport(bFile(bPathType::eNative, "/src/new.eps", ""), ".png",
                                           vdtFSToken(vdtFSToken::eNewFiles), reg, dos);
    EXPECT_EQ(std::string(reg.view()) + "|" + std::string(dos.view()), "new.png|new.png");

    // For "Logo Image" the DOS stem "logo_ima" is taken. Making room for suffix a cuts it to
    // "logo_im", which with the a is "logo_ima" again, so b is the first free one.
    const struct {
        const char* path;
        const char* paths;
        const char* names;
    } cases[] = {
        {"", "filea|filea", "filea|filea"},
        // The DOS name cut for the suffix a is the registered one again.
        {"out/Logo Image.gif", "out/Logo Imagea.gif|out/logo_imb.gif",
         "Logo Imagea.gif|logo_imb.gif"},
        // Another extension is another name; the DOS name competes without it.
        {"out/Logo Image.html", "out/Logo Image.html|out/logo_imb.htm",
         "Logo Image.html|logo_imb.htm"},
        {"/", "/filea|/filea", "filea|filea"},
    };
    for (const auto& c : cases) {
        bString regPath;
        bString dosPath;
        // Returns the names with and without their folder. The cases "" and "/" both receive
        // "filea", which shows that the names found are not registered by the call.
        registry.fGenerateValidPaths(c.path, regPath, dosPath, reg, dos);
        EXPECT_EQ(std::string(regPath.view()) + "|" + std::string(dosPath.view()), c.paths);
        EXPECT_EQ(std::string(reg.view()) + "|" + std::string(dos.view()), c.names);
    }
}

TEST(vdtSplitFilesInfoTest, AttributesOfRegisteredFiles) {
    vdtSplitFilesInfo registry = madeInfo({{"Chapter One.html", "chapter_"}});
    // Default attributes apply to a registered file that has no value of its own.
    registry.DefaultAttributes().fInsert("bgcolor", "white");
    auto* own = new bHashbStringbString;
    own->fInsert("title", "Stored");
    // The registry takes over key and table. The key is given with an extension, but later
    // look-ups find it under "chapter_" with another extension or with none.
    registry.fAttributesInsertReference(new bString("chapter_.htm"), own);
    const bFile regular(bPathType::eNative, "/out/Chapter One.html", "");
    const bFile dosFile(bPathType::eNative, "/out/CHAPTER_.HTM", "");
    const bFile stranger(bPathType::eNative, "/out/other.html", "");

    bString path;
    // The flag tells whether the file is given by its DOS name. The answer joins the registered
    // DOS stem to the extension of the file asked for, so ".html" is not shortened.
    EXPECT_TRUE(registry.fGetDOSPath(regular, false, path));
    EXPECT_EQ(path, "chapter_.html");
    // DOS names are matched without regard to case. The stem comes back as registered and the
    // extension as given.
    EXPECT_TRUE(registry.fGetDOSPath(dosFile, true, path));
    EXPECT_EQ(path, "chapter_.HTM");
    EXPECT_FALSE(registry.fGetDOSPath(stranger, false, path));

    bString value;
    bool isOwn = false;
    // isOwn is true for a value from the file's stored table, and false for a default or a
    // volatile one.
    EXPECT_TRUE(registry.fGetAttribute(regular, false, "title", value, isOwn));
    EXPECT_EQ(value, "Stored");
    EXPECT_TRUE(isOwn);
    EXPECT_TRUE(registry.fGetAttribute(dosFile, true, "bgcolor", value, isOwn));
    EXPECT_EQ(value, "white");
    EXPECT_FALSE(isOwn);
    // A file the registry does not know does not even receive the default attributes.
    EXPECT_FALSE(registry.fGetAttribute(stranger, false, "bgcolor", value, isOwn));

    EXPECT_TRUE(registry.fSetVolatileAttribute(regular, false, "width", ""));
    EXPECT_EQ(registry.aVolatileAttributes().fEntries(), 0u) << "an empty value creates nothing";
    EXPECT_TRUE(registry.fSetVolatileAttribute(regular, false, "width", "40"));
    // Set through the DOS name, it replaces the 40 set through the regular name. Both names lead
    // to the same table.
    EXPECT_TRUE(registry.fSetVolatileAttribute(dosFile, true, "width", "50"));
    EXPECT_TRUE(registry.fGetAttribute(regular, false, "width", value, isOwn));
    EXPECT_EQ(value, "50");
    EXPECT_FALSE(isOwn);
    // An empty value takes an existing attribute away, so the following look-up fails.
    EXPECT_TRUE(registry.fSetVolatileAttribute(regular, false, "width", ""));
    EXPECT_FALSE(registry.fGetAttribute(regular, false, "width", value, isOwn));
    EXPECT_FALSE(registry.fSetVolatileAttribute(stranger, false, "width", "1"));

    // Attribute tables move between names whole.
    bString* key = nullptr;
    bHashbStringbString* table = nullptr;
    // Finds the table although it was filed with another extension, and hands key and table over
    // to the caller, who may change the key before giving both back.
    ASSERT_TRUE(registry.fAttributesRemove("chapter_.gif", key, table));
    *key = "renamed.htm";
    EXPECT_TRUE(registry.fAttributesInsertReference(key, table));
    ASSERT_NE(registry.fAttributesLookup("renamed"), nullptr);
    // The extension is ignored here too, and the table is deleted instead of handed out.
    EXPECT_TRUE(registry.fAttributesDelete("renamed.x"));
    EXPECT_EQ(registry.Attributes().fEntries(), 0u);
}

TEST(vdtSplitFilesInfoTest, ARecordWithoutDefaultAttributesHasNoDefaults) {
    // Not constructed: the optional default table is missing, as in a record stored without it.
    vdtSplitFilesInfo registry;
    registry.fRegToDOSAndDOSToRegInsert("chapter_", "Chapter One");
    // Preset, so that a failed look-up that wrote to it would be noticed.
    bString value = "kept";
    bool isOwn = true;
    EXPECT_FALSE(registry.fGetAttribute(bFile(bPathType::eNative, "/out/Chapter One.html", ""),
                                        false, "bgcolor", value, isOwn));
    EXPECT_EQ(value, "kept");
}

TEST(vdtSplitFilesInfoTest, CopiesTakeNamesButNotImportsAndOnlyAttributesAreStored) {
    vdtSplitFilesInfo registry = madeInfo({{"a.gif", "a"}});
    // Gives the source registry one entry of each kind: an import, a volatile attribute, a default
    // attribute and an entry of another type.
    registry.fImportedFileInsert(bFile(bPathType::eNative, "/src/p.eps", ""), "p");
    registry.fSetVolatileAttribute(bFile(bPathType::eNative, "/o/a.gif", ""), false, "k", "v");
    registry.DefaultAttributes().fInsert("d", "1");
    registry.insertKeyAndValue(new vdtFSToken(vdtFSToken::eNotes), new bString("kept"));

    const vdtSplitFilesInfo copy(registry);
    EXPECT_TRUE(copy.fRegToDOSLookup("a.gif"));
    EXPECT_EQ(copy.aVolatileAttributes().fEntries(), 1u);
    EXPECT_EQ(copy.aImportNames().fEntries(), 0u);
    vdtSplitFilesInfo assigned = madeInfo();
    // The target has an import of its own. Assignment keeps this one and does not bring over that
    // of the source.
    assigned.fImportedFileInsert(bFile(bPathType::eNative, "/src/q.eps", ""), "q");
    assigned = registry;
    EXPECT_TRUE(assigned.aImportNames().fContains(bFile(bPathType::eNative, "/src/q.eps", "")));
    EXPECT_FALSE(assigned.aImportNames().fContains(bFile(bPathType::eNative, "/src/p.eps", "")));

    const auto read = modeltest::roundTrip(registry);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
    // The names given out and the volatile attributes last as long as the registry in memory.
    // Reading starts without them, while default attributes and foreign entries return.
    EXPECT_FALSE(read->fRegToDOSLookup("a.gif"));
    EXPECT_EQ(read->aVolatileAttributes().fEntries(), 0u);
    EXPECT_TRUE(read->DefaultAttributes().fContains("d"));
    const vdtFSToken notes(vdtFSToken::eNotes);
    EXPECT_NE(read->find(&notes), nullptr) << "unknown entries are kept";

    // A registry stored without its tables reads with empty ones and no warning.
    modeltest::LogApp app;
    // Left unconstructed, so it is written without its tables. These are optional for the reader,
    // hence the complete status and the empty log.
    vdtSplitFilesInfo bare;
    const auto readBare = modeltest::roundTrip(bare);
    EXPECT_EQ(readBare->aConstructStatus(), vdtpObject::eConstructComplete);
    EXPECT_EQ(readBare->Attributes().fEntries(), 0u);
    EXPECT_TRUE(app.logged.empty());
}

std::string abs(const bFile& file) {
    return std::string(file.aAbsPath().view());
}

// A record registered with its attributes: a stored "title" and a volatile "width".
vdtExternFile_Data* registered(vdtSplitFilesInfo& registry, const std::string& reg,
                               const std::string& dos, const char* source = nullptr) {
    vdtExternFile_Data* record = modeltest::newRecord(reg, "", dos);
    // The source must be set before the record is added, because it is what makes the registry
    // count the record as a user of that import.
    if (source != nullptr) {
        record->UsesImportOnly().aValue() = 1;
        record->OptFileInfo() = bFile(bPathType::eNative, source, "");
    }
    registry.fAdd(*record);
    auto* stored = new bHashbStringbString;
    stored->fInsert("title", "Stored");
    // Clears a table already filed under this DOS name, so that the new one can take its place.
    registry.fAttributesDelete(record->DOSFileInfo().basename());
    registry.fAttributesInsertReference(new bString(record->DOSFileInfo().basename()), stored);
    registry.fSetVolatileAttribute(record->RegFileInfo(), false, "width", "40");
    // The record is passed on as a raw pointer. Callers put it into a unique_ptr or add it to a
    // document.
    return record;
}

// Asks for a stored, volatile or default attribute alike and leaves out the value and where it
// came from.
bool hasAttribute(const vdtSplitFilesInfo& registry, const bFile& file, bool isDos,
                  const char* name) {
    bString value;
    bool own = false;
    return registry.fGetAttribute(file, isDos, name, value, own);
}

TEST(vdtSplitFilesInfoTest, ARecordGivenANewPathTakesItsAttributesAlong) {
    vdtSplitFilesInfo registry = madeInfo({{"Intro Page.html", "intro_pa"}});
    std::unique_ptr<vdtExternFile_Data> record(
        registered(registry, "/out/Chapter.html", "/out/chapter.htm"));
    const bFile base(bPathType::eNative, "/out", bFile::directory);

    registry.fReplaceRegAndDOSPath("sub/Intro Page.html", base, *record);
    // The names compete with the registered ones without their folders.
    EXPECT_EQ(abs(record->RegFileInfo()), "/out/sub/Intro Pagea.html");
    // "intro_pa" is registered, and cutting for suffix a gives "intro_pa" once more, so the DOS
    // name ends in b while the regular name ends in a. The relative path is placed under the base
    // folder.
    EXPECT_EQ(abs(record->DOSFileInfo()), "/out/sub/intro_pb.htm");
    // The old names have to be released in both directions, or they would block other files.
    EXPECT_FALSE(registry.fRegToDOSLookup("Chapter.html"));
    EXPECT_FALSE(registry.fDOSToRegLookupIgnoreCase("chapter"));
    EXPECT_TRUE(registry.fRegToDOSLookup("Intro Pagea.html"));
    EXPECT_TRUE(registry.fDOSToRegLookupIgnoreCase("intro_pb"));
    for (const char* name : {"title", "width"}) {
        EXPECT_TRUE(hasAttribute(registry, record->RegFileInfo(), false, name)) << name;
    }
    // Nothing may stay behind under the old name, since a file that received the name later would
    // inherit it.
    EXPECT_EQ(registry.fAttributesLookup("chapter"), nullptr);
    EXPECT_EQ(registry.fVolatileAttributesLookup("chapter"), nullptr);

    // Given its own name back, it keeps its names' attributes.
    registry.fReplaceRegAndDOSPath("/elsewhere/Intro Pagea.html", base, *record);
    // An absolute path replaces the base folder. The record's own registered name is no rival to
    // it, so no second suffix is added.
    EXPECT_EQ(abs(record->RegFileInfo()), "/elsewhere/Intro Pagea.html");
    EXPECT_TRUE(hasAttribute(registry, record->DOSFileInfo(), true, "title"));

    // A name left over from a stored project for a file nothing names gives way.
    auto* stale = new bHashbStringbString;
    // Filed under the very DOS name the record is about to get. Afterwards the record's "title" is
    // there and "stale" is not.
    stale->fInsert("stale", "1");
    registry.fAttributesInsertReference(new bString("fresh"), stale);
    registry.fReplaceRegAndDOSPath("Fresh.html", base, *record);
    EXPECT_EQ(abs(record->DOSFileInfo()), "/out/fresh.htm");
    EXPECT_TRUE(hasAttribute(registry, record->DOSFileInfo(), true, "title"));
    EXPECT_FALSE(hasAttribute(registry, record->DOSFileInfo(), true, "stale"));
}

TEST(vdtSplitFilesInfoTest, ARenamedSharedImportLeavesItsNamesToTheOtherRecords) {
    vdtSplitFilesInfo registry = madeInfo();
    const char* source = "/src/logo.eps";
    std::unique_ptr<vdtExternFile_Data> first(
        registered(registry, "/out/logo.gif", "/out/logo.gif", source));
    // A second record with the same names and the same source, so the import is now counted twice.
    std::unique_ptr<vdtExternFile_Data> second(modeltest::newRecord("/out/logo.gif"));
    second->UsesImportOnly().aValue() = 1;
    second->OptFileInfo() = first->OptFileInfo();
    registry.fAdd(*second);
    const bFile base(bPathType::eNative, "/out", bFile::directory);
    const bFile logo(bPathType::eNative, source, "");

    // The first record leaves the shared import and becomes a file of its own: the reference flag
    // and the source path are cleared, and the count drops from 2 to 1.
    registry.fReplaceRegAndDOSPath("own.gif", base, *first);
    EXPECT_EQ(first->UsesImportOnly().aValue(), 0) << "no longer used by reference";
    EXPECT_TRUE(first->OptFileInfo().aPath().isNull());
    EXPECT_EQ(abs(first->RegFileInfo()), "/out/own.gif");
    // The look-up also makes the entry current, and aValue() below reads it. It is asserted
    // because there would be no count to read otherwise.
    ASSERT_TRUE(registry.aImportCounts().fLookup(logo));
    EXPECT_EQ(registry.aImportCounts().aValue().aValue(), 1);
    EXPECT_TRUE(registry.fRegToDOSLookup("logo.gif"));
    // The attributes are copied and not moved here, since the other record still uses the old
    // names.
    for (const auto* record : {first.get(), second.get()}) {
        EXPECT_TRUE(hasAttribute(registry, record->RegFileInfo(), false, "title"));
        EXPECT_TRUE(hasAttribute(registry, record->RegFileInfo(), false, "width"));
    }

    // The last record of the import takes the names and the import entries with it.
    registry.fReplaceRegAndDOSPath("other.gif", base, *second);
    // No record uses the import any more, so its names, its count and the attributes under the old
    // name all go.
    EXPECT_FALSE(registry.fRegToDOSLookup("logo.gif"));
    EXPECT_FALSE(registry.aImportNames().fContains(logo));
    EXPECT_FALSE(registry.aImportCounts().fContains(logo));
    EXPECT_TRUE(hasAttribute(registry, second->RegFileInfo(), false, "title"));
    EXPECT_EQ(registry.fAttributesLookup("logo"), nullptr);
}

TEST(vdtSplitFilesInfoTest, ANewExtensionKeepsTheRegistrationAndAttributes) {
    vdtSplitFilesInfo registry = madeInfo();
    std::unique_ptr<vdtExternFile_Data> record(
        registered(registry, "/out/Chapter.html", "/out/chapter.htm"));

    // The extension is given without a dot and gets one. The DOS form keeps three of its letters,
    // "jpe".
    registry.fReplaceRegAndDOSExtension("jpeg", *record);
    EXPECT_EQ(abs(record->RegFileInfo()), "/out/Chapter.jpeg");
    EXPECT_EQ(abs(record->DOSFileInfo()), "/out/chapter.jpe");
    bString key;
    EXPECT_TRUE(registry.fGetDOSPath(record->RegFileInfo(), false, key));
    // The regular name was registered again with its new extension, which is why the look-up
    // succeeds. The answer carries the full extension of the file asked for, and the DOS stem is
    // unchanged.
    EXPECT_EQ(key, "chapter.jpeg");
    EXPECT_TRUE(hasAttribute(registry, record->DOSFileInfo(), true, "title"));
    EXPECT_TRUE(hasAttribute(registry, record->DOSFileInfo(), true, "width"));

    // An empty extension takes the dot away as well. The attributes are still found, because they
    // are filed without an extension.
    registry.fReplaceRegAndDOSExtension("", *record);
    EXPECT_EQ(abs(record->RegFileInfo()), "/out/Chapter");
    EXPECT_EQ(abs(record->DOSFileInfo()), "/out/chapter");
    EXPECT_TRUE(hasAttribute(registry, record->DOSFileInfo(), true, "width"));
}

// Regular names are registered with their extensions: a new extension registers the name
// again, another file's name under it makes a new one, and records that share an import follow
// each other.
TEST(vdtSplitFilesInfoTest, ANewExtensionIsRegisteredAndCompetesAsTheFinalName) {
    vdtSplitFilesInfo registry = madeInfo();
    // "pic.png" and "pic.html" are different final names, so both can be registered as long as
    // their extensions differ.
    std::unique_ptr<vdtExternFile_Data> taken(registered(registry, "/out/pic.png", "/out/pic.png"));
    std::unique_ptr<vdtExternFile_Data> record(
        registered(registry, "/out/pic.html", "/out/pica.htm"));
    registry.fReplaceRegAndDOSExtension("png", *record);
    // "pic.png" belongs to the other record, so the new name receives a suffix. That record keeps
    // its own attributes.
    EXPECT_EQ(abs(record->RegFileInfo()), "/out/pica.png");
    EXPECT_FALSE(registry.fRegToDOSLookup("pic.html"));
    EXPECT_TRUE(registry.fRegToDOSLookup("pica.png"));
    EXPECT_TRUE(hasAttribute(registry, taken->RegFileInfo(), false, "width"));

    const char* source = "/src/logo.eps";
    std::unique_ptr<vdtExternFile_Data> first(
        registered(registry, "/out/logo.html", "/out/logo.htm", source));
    std::unique_ptr<vdtExternFile_Data> second(
        modeltest::newRecord("/out/logo.html", "", "/out/logo.htm"));
    second->UsesImportOnly().aValue() = 1;
    second->OptFileInfo() = first->OptFileInfo();
    registry.fAdd(*second);
    // The first record moves the registered name to "logo.eps". The second must follow to the same
    // name and not treat it as taken, which would give it a suffix.
    for (auto* shared : {first.get(), second.get()}) {
        registry.fReplaceRegAndDOSExtension("eps", *shared);
        EXPECT_EQ(abs(shared->RegFileInfo()), "/out/logo.eps");
    }
    EXPECT_FALSE(registry.fRegToDOSLookup("logo.html"));
    EXPECT_TRUE(registry.fRegToDOSLookup("logo.eps"));
    EXPECT_TRUE(hasAttribute(registry, second->RegFileInfo(), false, "width"));
    registry.fRemove(*first);
    registry.fRemove(*second);
    // Both records have to be removed before the shared name and the import entry disappear.
    EXPECT_FALSE(registry.fRegToDOSLookup("logo.eps"));
    EXPECT_EQ(registry.aImportNames().fEntries(), 0u);
}

TEST(vdtSplitFilesInfoTest, AConversionStartsWithTheDocumentsVolatileAttributesEmpty) {
    vdtSplitFilesInfo registry = madeInfo();
    std::unique_ptr<vdtFile> document(modeltest::newDocument("/docs/a.fm"));
    // The two records lie in different categories, pages and anchored frames, so a reset that
    // covered one category would fail here.
    modeltest::addRecord(*document, vdtFSToken::eNewFiles, "0",
                         registered(registry, "/out/a.html", "/out/a.htm"));
    modeltest::addRecord(*document, vdtFSToken::eAnchoredFrames, "7",
                         registered(registry, "/out/a7.gif", "/out/a7.gif"));
    // Registered but not part of the document. Its volatile attributes must outlast the reset,
    // since they belong to another file's conversion.
    std::unique_ptr<vdtExternFile_Data> other(registered(registry, "/out/b.html", "/out/b.htm"));

    registry.fResetVolatileAttributes(*document);
    for (const char* key : {"a", "a7"}) {
        const bHashbStringbString* table = registry.fVolatileAttributesLookup(key);
        ASSERT_NE(table, nullptr) << key << ": emptied, not removed";
        EXPECT_EQ(table->fEntries(), 0u) << key;
        EXPECT_NE(registry.fAttributesLookup(key), nullptr) << key << ": stored ones stay";
    }
    EXPECT_TRUE(hasAttribute(registry, other->RegFileInfo(), false, "width"));
}

}  // namespace
