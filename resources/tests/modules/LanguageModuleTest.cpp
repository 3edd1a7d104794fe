// One language module bound into a program that links the built-in English table, as the
// program binds it: the module answers every lookup, and the English table stays reachable
// through its own lookup for the comparison. The build names the language
// (PAGESMITH_MODULE_LANGUAGE), the module (PAGESMITH_MODULE_PATH) and the test suite
// (PAGESMITH_MODULE_SUITE); one language per process, since a module is never unloaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "../MenuMnemonics.h"
#include "zDialogRecord.h"
#include "zMenuRecord.h"
#include "zResource.h"
#include "zTextCodec.h"

namespace {

// Compares two lookups that work side by side in one process: zAppFindResource still reads the
// linked English table, while ziLockResource, ziReadMenu, ziReadDialog and zResId go through the
// module. SetUpTestSuite binds the module once before the first test, and SetUp confirms the
// binding before each one. Texts arrive as bytes in the language's encoding; decoded() turns them
// into UTF-16 for comparison with the row of kExpected that expected() picks by kLanguage. Tests
// meant for a single language skip themselves in the others.
const std::string kLanguage = PAGESMITH_MODULE_LANGUAGE;

// What differs between the modules: the display encoding and the texts and geometry that the
// conventions fix.
struct Expected {
    // Must equal the build's PAGESMITH_MODULE_LANGUAGE for the row to be chosen.
    const char* language;
    // Used by decoded() for each text of the module, so a wrong value here makes the text checks
    // fail together.
    FTextEncodingT encoding;
    // Width of dialog 528 in the record's own units. It is the one dialog whose width may differ
    // from English.
    int preferencesWidth;
    // This and the other texts are UTF-16 and are compared after decoding, so they do not depend
    // on the module's encoding.
    const char16_t* cancel;            // string 10001
    const char16_t* fileMenu;          // the first drop-down of menu 566
    const char16_t* launcherTitle;     // dialog 531
    const char16_t* generateSelected;  // menu 566, item 578
    const char16_t* dialogFace;        // every dialog but 1000
    // Goes with dialogFace and has the same exception: dialog 1000 stays at 8 points.
    int dialogPoints;
    int radio235Width;  // dialog 534
    // The strings besides 511 whose English text is also the language's word.
    std::vector<int> sameWords;
};

// One row for each language. A new module needs a row here before its suite can pass, and a string
// that rightly equals its English text needs its id in the last list.
const Expected kExpected[] = {
    {"de",
     FMUEncISOLatin1,
     344,
     u"Abbrechen",
     u"&Datei",
     u"Projekt starten",
     u"Aus&wahl erzeugen\tStrg+G",
     u"Helv",
     8,
     141,
     {3102, 10000, 10116}},
    {"fr",
     FMUEncISOLatin1,
     356,
     u"Annuler",
     u"&Fichier",
     u"S\u00e9lecteur de projet",
     u"G\u00e9n\u00e9rer la &s\u00e9lection\tCtrl+G",
     u"Helv",
     8,
     109,
     {2072, 2073, 2074, 2077, 2079, 2094, 2097, 2149, 2152, 3102, 10000, 10103}},
    {"ja",
     FMUEncEUCJP,
     404,
     u"キャンセル",
     u"ファイル(&F)",
     u"プロジェクト ランチャー",
     u"選択したファイルを生成(&S)\tCtrl+G",
     u"ＭＳ Ｐゴシック",
     9,
     212,
     {10000}},
};

const Expected& expected() {
    for (const Expected& row : kExpected) {
        if (kLanguage == row.language) {
            return row;
        }
    }
    // Reported on each call, so a language without a row cannot pass unnoticed. The first row is
    // returned only to give callers a valid reference.
    ADD_FAILURE() << "no expectations for " << kLanguage;
    return kExpected[0];
}

// The kinds whose ids are compared between the module and English.
const int kKinds[] = {zResKindCursor, zResKindBitmap, zResKindIcon,        zResKindMenu,
                      zResKindDialog, zResKindString, zResKindAccelerator, zResKindUser};

std::u16string decoded(std::string_view bytes) {
    // The codec follows the row of the language under test, so this suits the module's texts and
    // not those of some other module.
    return zTextCodec(expected().encoding).decode(bytes);
}

// A byte that begins no character of the encoding decodes to U+DC00 plus the byte.
bool readable(std::string_view bytes) {
    const std::u16string text = decoded(bytes);
    // Bytes from 0x80 to 0xFF give 0xDC00 + 0x80 = 0xDC80 up to 0xDC00 + 0xFF = 0xDCFF, so a
    // single unit in that span marks a byte that could not be read.
    return std::none_of(text.begin(), text.end(),
                        [](char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; });
}

// Reads the linked table even while the module is bound, which is what makes the comparisons
// possible. An unknown id gives an empty text.
std::string englishString(int id) {
    const char* text = zAppFindResource(id, zResKindString);
    return text != nullptr ? text : "";
}

// Takes the program's own way to a string, through the bound module. The characters are copied
// into the result before the temporary that holds them goes away.
std::string moduleString(int id) {
    return zResId(id).loadStr().data();
}

// Puts the number together byte by byte, so neither the record's alignment nor the machine's byte
// order matters. The bytes 36 08 00 00 give 0x0836 = 2102. The top byte is widened to unsigned
// first, because shifting it as an int could reach the sign bit.
uint32_t little32(const unsigned char* at) {
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// The length of a picture record: a .BMP file gives its size; an .ICO or .CUR file ends where
// the last of its images does.
std::size_t pictureLength(int kind, const char* record) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(record);
    if (kind == zResKindBitmap) {
        return little32(bytes + 2);
    }
    const int count = bytes[4] | bytes[5] << 8;
    // The file header takes 6 bytes and each directory entry 16, so with one image the pictures
    // can start at 22.
    std::size_t end = 6 + 16 * static_cast<std::size_t>(count);
    for (int image = 0; image < count; ++image) {
        const unsigned char* entry = bytes + 6 + 16 * image;
        // An entry holds its image's size at 8 and its offset at 12: an offset of 22 and a size of
        // 744 end at 766. The largest end is kept, since the images need not lie in the
        // directory's order.
        end = std::max<std::size_t>(end, little32(entry + 12) + little32(entry + 8));
    }
    return end;
}

ziDialogTemplate moduleDialog(int id) {
    ziDialogTemplate dialog;
    // An ASSERT needs a function that returns void, so a dialog that cannot be read is reported
    // here and the caller goes on with what the template holds.
    EXPECT_TRUE(ziReadDialog(id, dialog)) << "dialog " << id;
    return dialog;
}

// Returns the first control with the id, so it suits ids that occur once and not -1, which several
// controls of a dialog can share. The pointer leads into dialog.items, so the caller must keep the
// template in a variable while using it. A missing control is reported and gives null.
const ziDialogControl* control(const ziDialogTemplate& dialog, int id) {
    for (const ziDialogControl& item : dialog.items) {
        if (item.id == id) {
            return &item;
        }
    }
    ADD_FAILURE() << "dialog " << dialog.id << " has no control " << id;
    return nullptr;
}

// The ids come from the English table. That the module has the same ones is the matter of
// HoldsExactlyTheEnglishIds.
std::vector<int> stringIds() {
    std::vector<int> ids;
    for (int id = ZI_RES_FIRST_ID; id <= ZI_RES_LAST_ID; ++id) {
        if (zAppFindResource(id, zResKindString) != nullptr) {
            ids.push_back(id);
        }
    }
    return ids;
}

// The build supplies the class name, so the suites of the different modules report under names of
// their own.
class PAGESMITH_MODULE_SUITE : public ::testing::Test {
  protected:
    // Runs once, ahead of the suite's first test, so each lookup in the tests below finds the
    // module bound.
    static void SetUpTestSuite() { ziSetResourceModule(PAGESMITH_MODULE_PATH); }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test's body from running. Otherwise one module that
        // did not bind would show up as a long row of misleading differences.
        ASSERT_EQ(std::string(ziResourceModulePath().data()), PAGESMITH_MODULE_PATH)
            << "the module did not bind";
    }
};

// The compiler keeps the ids in step at build time; this reads the built module as the
// program does.
TEST_F(PAGESMITH_MODULE_SUITE, HoldsExactlyTheEnglishIds) {
    for (int kind : kKinds) {
        for (int id = ZI_RES_FIRST_ID; id <= ZI_RES_LAST_ID; ++id) {
            // The first lookup goes to the English table and the second to the module. Comparing
            // the two answers catches an id that is missing and one that is too many.
            const bool english = zAppFindResource(id, kind) != nullptr;
            const bool module = ziLockResource(id, kind) != nullptr;
            EXPECT_EQ(module, english) << "kind " << kind << " id " << id;
        }
    }
}

TEST_F(PAGESMITH_MODULE_SUITE, SharesPicturesAndAcceleratorsWithEnglish) {
    for (int kind : {zResKindCursor, zResKindBitmap, zResKindIcon}) {
        for (int id = ZI_RES_FIRST_ID; id <= ZI_RES_LAST_ID; ++id) {
            const char* english = zAppFindResource(id, kind);
            const char* module = ziLockResource(id, kind);
            // An id that only one side has is already reported by the test above, so it is passed
            // over here.
            if (english == nullptr || module == nullptr) {
                continue;
            }
            const std::size_t length = pictureLength(kind, english);
            // Must come before memcmp, which reads this many bytes from both records.
            ASSERT_EQ(pictureLength(kind, module), length) << "kind " << kind << " id " << id;
            EXPECT_EQ(std::memcmp(english, module, length), 0) << "kind " << kind << " id " << id;
        }
    }
    // Ctrl+S reaches Save alone and Ctrl+G the generation of the selected file, as in English.
    const auto* english =
        reinterpret_cast<const ziSaccelLine*>(zAppFindResource(500, zResKindAccelerator));
    const auto* module =
        reinterpret_cast<const ziSaccelLine*>(ziLockResource(500, zResKindAccelerator));
    ASSERT_NE(english, nullptr);
    ASSERT_NE(module, nullptr);
    for (;; ++english, ++module) {
        EXPECT_EQ(module->command, english->command);
        EXPECT_EQ(module->keyKind, english->keyKind);
        EXPECT_EQ(module->modifiers, english->modifiers);
        EXPECT_STREQ(module->keyName, english->keyName);
        // Tested after the line has been compared, so tables of different length show as a
        // different keyKind, and neither pointer moves past its own end mark.
        if (english->keyKind == ZI_ACCEL_END || module->keyKind == ZI_ACCEL_END) {
            break;
        }
    }
}

TEST_F(PAGESMITH_MODULE_SUITE, KeepsTheUntranslatedTexts) {
    // Fifteen strings in all: 511, the six from 598 to 603 and the eight from 608 to 615.
    std::vector<int> same = {511};
    for (int id = 598; id <= 603; ++id) {
        same.push_back(id);
    }
    for (int id = 608; id <= 615; ++id) {
        same.push_back(id);
    }
    for (int id : same) {
        EXPECT_EQ(moduleString(id), englishString(id)) << "string " << id;
    }
    // Equality with English would also hold if both sides were wrong in the same way, so this text
    // is pinned.
    EXPECT_EQ(moduleString(511), "Velmora Publisher");
    // The product names in the mapping headings, and the alignment keywords written into pages.
    for (int id : {521, 525}) {
        EXPECT_EQ(zResStrBlock(id).strings(),
                  std::vector<bString>({"FrameMaker", "Velmora Publisher"}))
            << "list " << id;
    }
    const zResStrBlock alignments(519);
    // Stops the test unless entry 10, the last one read below, exists.
    ASSERT_EQ(alignments.entries(), 11u);
    EXPECT_EQ(std::string(alignments[1].data()), "left");
    EXPECT_EQ(std::string(alignments[10].data()), "center");
    // The first entry is a label and must be translated, while the keywords after it keep their
    // English spelling.
    EXPECT_NE(std::string(alignments[0].data()), "Default");
}

// Every text reads back through the language's display codec, and every English text that is
// not kept is translated (a few words are the same in the language).
TEST_F(PAGESMITH_MODULE_SUITE, TranslatesEveryTextReadably) {
    std::vector<int> kept = expected().sameWords;
    // 511 keeps its English text in all the languages, so it is added here and not repeated in
    // each row.
    kept.insert(kept.end(), {511});
    std::string untranslated;
    for (int id : stringIds()) {
        const std::string text = moduleString(id);
        EXPECT_TRUE(readable(text)) << "string " << id;
        // An empty text has nothing to translate. Any other text that equals the English one must
        // be among the kept ids.
        if (!text.empty() && text == englishString(id) &&
            std::find(kept.begin(), kept.end(), id) == kept.end()) {
            // Collects the ids, so that a single failure lists all the strings left in English.
            untranslated += " " + std::to_string(id);
        }
    }
    EXPECT_EQ(untranslated, "") << "strings left in English";
    for (int id : {566, 562, 596, 604}) {
        // ziReadMenu gives a tree, each drop-down with its entries, where the raw record is a flat
        // run of lines.
        for (const ziMenuEntry& dropDown : ziReadMenu(id)) {
            EXPECT_TRUE(readable(dropDown.text.view())) << "menu " << id;
            for (const ziMenuEntry& entry : dropDown.entries) {
                EXPECT_TRUE(readable(entry.text.view())) << "menu " << id << " " << entry.command;
            }
        }
    }
    for (int id = ZI_RES_FIRST_ID; id <= ZI_RES_LAST_ID; ++id) {
        ziDialogTemplate dialog;
        // False means that no dialog has this id, which is the usual case in this scan and no
        // failure.
        if (!ziReadDialog(id, dialog)) {
            continue;
        }
        EXPECT_TRUE(readable(dialog.title.view())) << "dialog " << id;
        EXPECT_TRUE(readable(dialog.face.view())) << "dialog " << id;
        for (const ziDialogControl& item : dialog.items) {
            EXPECT_TRUE(readable(item.text.view())) << "dialog " << id << " control " << item.id;
        }
    }
}

TEST_F(PAGESMITH_MODULE_SUITE, GivesEachMenuItemAMnemonicOfItsOwn) {
    for (int id : {566, 562, 596, 604}) {
        // A translation moves the "&" with its words, as from "Generate &Selected" to "Aus&wahl
        // erzeugen", so a clash can arise that English does not have.
        for (const std::string& shared : sharedMnemonics(id)) {
            ADD_FAILURE() << shared;
        }
    }
}

TEST_F(PAGESMITH_MODULE_SUITE, FollowsTheLanguagesConventions) {
    const Expected& row = expected();
    EXPECT_EQ(decoded(moduleString(10001)), row.cancel);
    const std::vector<ziMenuEntry> bar = ziReadMenu(566);
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(decoded(bar[0].text.view()), row.fileMenu);
    ASSERT_GE(bar.size(), 2u);
    // Found by its command and not by its place, so the entry may move within the second
    // drop-down.
    const auto selected =
        std::find_if(bar[1].entries.begin(), bar[1].entries.end(),
                     [](const ziMenuEntry& entry) { return entry.command == 578; });
    // The iterator is read on the next line, which the end of the vector would not allow.
    ASSERT_NE(selected, bar[1].entries.end());
    EXPECT_EQ(decoded(selected->text.view()), row.generateSelected);
    EXPECT_EQ(decoded(moduleDialog(531).title.view()), row.launcherTitle);
}

TEST_F(PAGESMITH_MODULE_SUITE, LaysOutItsDialogs) {
    const Expected& row = expected();
    const ziDialogTemplate preferences = moduleDialog(528);
    EXPECT_EQ(preferences.width, row.preferencesWidth);
    EXPECT_EQ(preferences.height, 218);
    // The launcher's description box can be edited in every module.
    const ziDialogTemplate launcher = moduleDialog(531);
    const ziDialogControl* description = control(launcher, 231);
    ASSERT_NE(description, nullptr);
    // The bit for read-only must be clear and the one for several lines set. The other style bits
    // are left open.
    EXPECT_EQ(description->style & ES_READONLY, 0u);
    EXPECT_NE(description->style & ES_MULTILINE, 0u);
    const ziDialogTemplate addFiles = moduleDialog(534);
    const ziDialogControl* radio = control(addFiles, 235);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->width, row.radio235Width);
    for (int id = ZI_RES_FIRST_ID; id <= ZI_RES_LAST_ID; ++id) {
        ziDialogTemplate dialog;
        if (!ziReadDialog(id, dialog)) {
            continue;
        }
        // Dialog 1000 keeps Helv at 8 points in each language, also in Japanese, where the others
        // use 9 points.
        const bool printBox = id == 1000;
        EXPECT_EQ(decoded(dialog.face.view()), printBox ? u"Helv" : row.dialogFace)
            << "dialog " << id;
        EXPECT_EQ(dialog.pointSize, printBox ? 8 : row.dialogPoints) << "dialog " << id;
        // Same place and size as English, but for the preferences dialog.
        const auto* english =
            reinterpret_cast<const ziSdialog*>(zAppFindResource(id, zResKindDialog));
        // A dialog that only the module has ends the test here, before its English record is read.
        ASSERT_NE(english, nullptr);
        EXPECT_EQ(dialog.x, english->x);
        EXPECT_EQ(dialog.y, english->y);
        // The preferences dialog may be wider than in English, but its height is still compared
        // below.
        if (id != 528) {
            EXPECT_EQ(dialog.width, english->width) << "dialog " << id;
        }
        EXPECT_EQ(dialog.height, english->height) << "dialog " << id;
        // Every control stays inside its dialog.
        for (const ziDialogControl& item : dialog.items) {
            // A control may touch the edge but not cross it. In the Japanese preferences, control
            // 199 ends at 12 + 378 = 390 of 404 across and at 164 + 13 = 177 of 218 down.
            EXPECT_LE(item.x + item.width, dialog.width) << "dialog " << id << " " << item.id;
            EXPECT_LE(item.y + item.height, dialog.height) << "dialog " << id << " " << item.id;
            EXPECT_GE(item.x, 0) << "dialog " << id << " " << item.id;
        }
    }
}

// The edge cases of each language.
TEST_F(PAGESMITH_MODULE_SUITE, GermanWritesTheEnDashAsWindowsDoes) {
    if (kLanguage != "de") {
        GTEST_SKIP() << "German only";
    }
    const std::string text = moduleString(5500);
    // Searches the raw bytes: the dash is the single byte 0x96, as in the Windows code page.
    const std::size_t dash = text.find('\x96');
    ASSERT_NE(dash, std::string::npos);
    EXPECT_EQ(text.substr(0, dash), "Tabellen ");
    EXPECT_EQ(text.substr(dash, 5), "\x96 die");
    // The row's encoding is called Latin-1, yet 0x96 must decode to the en dash U+2013. Fourteen
    // units cover "Tabellen ", the dash and " die": 9 + 1 + 4.
    EXPECT_EQ(decoded(text).substr(0, 14), u"Tabellen \u2013 die");
    // Shortcut texts name the German key.
    EXPECT_EQ(decoded(ziReadMenu(566)[0].entries[1].text.view()), u"\u00d6&ffnen...\tStrg+O");
    // Three buttons in each of four dialogs, twelve controls, all of one width.
    for (int button : {1, 2, 998}) {
        for (int id : {528, 531, 534, 535}) {
            const ziDialogTemplate dialog = moduleDialog(id);
            const ziDialogControl* item = control(dialog, button);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->width, 42) << "dialog " << id << " button " << button;
        }
    }
    const ziDialogTemplate preferences = moduleDialog(528);
    const ziDialogControl* check = control(preferences, 199);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->width, 303);
}

TEST_F(PAGESMITH_MODULE_SUITE, FrenchKeepsItsEnglishWords) {
    if (kLanguage != "fr") {
        GTEST_SKIP() << "French only";
    }
    // Each of these ids also stands in the French row of kExpected. Without that,
    // TranslatesEveryTextReadably would report them as left in English.
    const std::pair<int, const char*> words[] = {
        {2072, "Options"}, {2073, "Macro"},   {2074, "Options"}, {2094, "Pages"},
        {2097, "Styles"},  {2149, "Scripts"}, {2152, "Script"}};
    for (const auto& [id, word] : words) {
        EXPECT_EQ(moduleString(id), word) << "string " << id;
    }
    const ziDialogTemplate arrange = moduleDialog(535);
    const ziDialogControl* up = control(arrange, 243);
    ASSERT_NE(up, nullptr);
    // Comparing the four numbers as one vector shows the whole rectangle when any of them is off.
    EXPECT_EQ(std::vector<int>({up->x, up->y, up->width, up->height}),
              std::vector<int>({1, 104, 74, 12}));
}

TEST_F(PAGESMITH_MODULE_SUITE, JapaneseListsItsPreferencesGroupByGroup) {
    if (kLanguage != "ja") {
        GTEST_SKIP() << "Japanese only";
    }
    const ziDialogTemplate preferences = moduleDialog(528);
    std::vector<int> order;
    for (const ziDialogControl& item : preferences.items) {
        order.push_back(item.id);
    }
    // The full list is compared, 19 controls of which five share the id -1, so an added or missing
    // control fails as well as a moved one.
    EXPECT_EQ(order, std::vector<int>({-1, 192, 193, 194, -1, 195, 196, -1, -1, 197, 200, -1, 201,
                                       202, 198, 199, 1, 2, 998}));
    // OK, Cancel and Help, 52 wide.
    const int buttonX[] = {104, 176, 248};
    // Walks buttonX in step with the ids below, so both lists must keep the same order. With 52
    // for a button and 20 between them, the row runs from 104 to 248 + 52 = 300, which leaves 104
    // on either side of the 404.
    int at = 0;
    for (int button : {1, 2, 998}) {
        const ziDialogControl* item = control(preferences, button);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->width, 52);
        EXPECT_EQ(item->x, buttonX[at++]);
    }
    const ziDialogControl* check = control(preferences, 199);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(std::vector<int>({check->x, check->y, check->width, check->height}),
              std::vector<int>({12, 164, 378, 13}));
    // Push buttons are never 12 high in the Japanese face.
    for (int id = ZI_RES_FIRST_ID; id <= ZI_RES_LAST_ID; ++id) {
        ziDialogTemplate dialog;
        if (!ziReadDialog(id, dialog)) {
            continue;
        }
        for (const ziDialogControl& item : dialog.items) {
            // The low four bits of the style hold the button's type. 0 is a push button and 1 the
            // default one; check boxes, radio buttons and group boxes have higher values and may
            // be lower than 14.
            const bool pushButton = item.classCode == ZI_CLASS_BUTTON && (item.style & 0xF) <= 1;
            if (pushButton) {
                EXPECT_GE(item.height, 14) << "dialog " << id << " button " << item.id;
            }
        }
    }
    const ziDialogTemplate arrange = moduleDialog(535);
    const ziDialogControl* up = control(arrange, 243);
    ASSERT_NE(up, nullptr);
    // The same button is 74 by 12 in French; here it has to be 14 high to meet the minimum checked
    // above.
    EXPECT_EQ(std::vector<int>({up->x, up->y, up->width, up->height}),
              std::vector<int>({8, 102, 60, 14}));
}

}  // namespace
