// The built-in English table as the program and the tools link it: every id of the inventory
// answers and no other, the records that the program binds by id hold what its code expects
// (menus, the accelerator table, each dialog's controls, the string lists, the pictures), and
// the texts that the libraries also serve to the tools (every *Messages.h) agree with it byte for
// byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "../MenuMnemonics.h"
#include "convert/frameConvertMessages.h"
#include "frameLinkMessages.h"
#include "mifmake/frameMifMessages.h"
#include "read/frameMifReadMessages.h"
#include "road/frameRoadMessages.h"
#include "tokens/vdtMessages.h"
#include "vdtMacroMessages.h"
#include "zResource.h"

namespace {

// Looks the built-in table up through zAppFindResource, which gives a char pointer, or null when
// the kind has no such id, and compares the answers with ids, texts and rows written out below.
// string() uses the pointer as text, list() copies the entries of a string list, and menu() walks
// a menu record into a vector that can be compared whole. An intended change of the table
// therefore needs the same change here. The tests share constants only and do not depend on each
// other's order.
struct Range {
    // Both ends belong to the range: {605, 605} names one id and {2024, 2109} names 2109 - 2024 +
    // 1 = 86.
    int first;
    int last;
};

// The inventory's string ids.
const Range kStringIds[] = {
    {510, 516},     {563, 565},     {568, 575},   {577, 585},   {587, 589},   {591, 595},
    {598, 603},     {605, 605},     {608, 615},   {2024, 2109}, {2111, 2153}, {2155, 2155},
    {3000, 3005},   {3009, 3009},   {3102, 3104}, {3300, 3301}, {4000, 4008}, {4100, 4118},
    {4200, 4210},   {5000, 5012},   {5100, 5116}, {5500, 5502}, {6000, 6003}, {10000, 10006},
    {10100, 10124}, {10126, 10129},
};
// The messages that the engine, the MIF reader, the macro processor and the model added.
const Range kAddedStringIds[] = {{4119, 4124}, {4125, 4128}, {4130, 4130},
                                 {5013, 5020}, {5200, 5202}, {5300, 5302}};

// A string record is the text itself, so the pointer needs no cast, unlike the menu and
// accelerator records further down. Null means that the table has no string of that id.
const char* string(int id) {
    return zAppFindResource(id, zResKindString);
}

// N is deduced from the array, so one search serves both the 26 ranges of the inventory and the 6
// added ones. The ranges need no sorting, as they are tried in turn until one holds the id.
template <std::size_t N>
bool inRanges(int id, const Range (&ranges)[N]) {
    for (const Range& range : ranges) {
        if (id >= range.first && id <= range.last) {
            return true;
        }
    }
    return false;
}

// The two tables do not overlap: 4118 ends an inventory range and 4119 starts an added one. An id
// in neither, such as 4129, must answer null.
bool listed(int id) {
    return inRanges(id, kStringIds) || inRanges(id, kAddedStringIds);
}

// Fails in both directions: for a listed id that the table lacks, and for an id of the table that
// no range lists. A new string needs its id in a range above and a higher total below.
TEST(EnglishStrings, EveryListedIdAnswersAndNoOther) {
    int count = 0;
    // Both limits are scanned. A listed id outside them would not be looked up here, but the total
    // would then fall short.
    for (int id = ZI_RES_FIRST_ID; id <= ZI_RES_LAST_ID; ++id) {
        const bool found = string(id) != nullptr;
        EXPECT_EQ(found, listed(id)) << "string " << id;
        // Counts what the table answers, not what the ranges list, so the total still fails when a
        // range and the table lose the same id together.
        count += found ? 1 : 0;
    }
    // 304 of the inventory and 25 added since.
    EXPECT_EQ(count, 329);
}

TEST(EnglishStrings, EdgeCases) {
    ASSERT_NE(string(598), nullptr);
    EXPECT_STREQ(string(598), "");
    EXPECT_STREQ(string(615), "");
    // 597 lies just before the range that starts at 598, and 10125, 2110 and 2154 are gaps of one
    // id between two ranges, so a lookup that is off by one place shows here.
    EXPECT_EQ(string(597), nullptr);
    EXPECT_EQ(string(10125), nullptr);
    EXPECT_EQ(string(2110), nullptr);
    EXPECT_EQ(string(2154), nullptr);
    // A dialog's id with the string kind, and kinds that have no entries.
    EXPECT_EQ(string(528), nullptr);
    // Proves that the null just above is owed to the kind: the id 528 exists, but as a dialog.
    EXPECT_NE(zAppFindResource(528, zResKindDialog), nullptr);
    // 10001 is a string and 528 a dialog, so a null here comes from the kind and not from an
    // unknown id.
    for (int kind : {0, 7, 8, 11}) {
        EXPECT_EQ(zAppFindResource(10001, kind), nullptr) << kind;
        EXPECT_EQ(zAppFindResource(528, kind), nullptr) << kind;
    }
    // Zero and a negative id are answered with null like any other id without a record.
    EXPECT_EQ(zAppFindResource(0, zResKindString), nullptr);
    EXPECT_EQ(zAppFindResource(-1, zResKindDialog), nullptr);
}

// Pairs an id with the exact text it must hold. Placeholders such as %s and %dMB, line breaks and
// double spaces take part in the comparison, so a lost placeholder fails as well.
struct Quoted {
    int id;
    const char* text;
};

// A quoted text of each part of the program that shows them, and the texts fixed with the table.
const Quoted kQuoted[] = {
    {511, "Velmora Publisher"},
    {563, "Cascade MDI Child Windows"},
    {583, "Add additional files to the project (you can also drag and drop)"},
    {2027,
     "The application was unable to locate the file\n%s.\n\nPlease verify that this file exists "
     "and try again."},
    {2031, "The application was unable to copy\n%s\ninto the support folder\n%s."},
    {2039,
     "The requested operation requires that a valid project\ndirectory be specified. The current "
     "project directory:\n%s\nis invalid or cannot be accessed by your account.\nPlease select a "
     "valid project directory now."},
    {2042, "The application was unable to delete\n%s."},
    {2044,
     "The directory %s\nalready contains a project.  Continuing this\noperation will "
     "overwrite/delete this project.\nContinue?"},
    {2047,
     "The application was unable to save the log file\n%s.\n\nPlease verify that you have write "
     "permission\nfor this location."},
    {2048,
     "The project name\n%s\nis not valid.  A project name must not be empty, \".\" or "
     "\"..\",\nand must not contain a slash."},
    {2056, "&Keep these directories relative to the project if it moves"},
    {2066, "Last Modified with: "},
    {2098,
     "The project folder stores converted HTML files and graphics.\nDepending on the amount of "
     "FrameMaker content you have,\nit can become quite large.  There is currently %dMB "
     "free\nin the location you have chosen."},
    {2109, "Graphic Files (*.gif;*.jpg;*.png)"},
    {2141, "Unmap"},
    {2144, "Velmora Publisher Project"},
    {2153, "Project to Project Linking Context"},
    {3001, "No web browser could be found."},
    {3002, "The web browser could not be started."},
    {3003, "The application was unable to locate\nthe requested file."},
    {3005, "It appears that Internet Explorer isn't installed."},
    {3300, "Please wait..."},
    {3301, "Progress Indicator"},
    {4002, "The destination directory is invalid or\ndoes not exist."},
    {4005, "The application is generating output for %s.  Please wait..."},
    {4101, "An error occurred generating page %s."},
    {4108, "@%s successfully overwrote and appended data to file %s."},
    {4116,
     "The application encountered a hypertext marker to a missing file called %s in file %s."},
    {4119,
     "%s: the paragraph Unique %s appears more than once; only its first appearance is scanned."},
    {4120, "The MIF file %s could not be read: %s."},
    {4121, "The MIF file %s is damaged: the '>' at line %s, column %s closes no statement."},
    {4122, "The list level %s of style %s is above 100; 100 levels are used."},
    {4123,
     "The cross-reference format %s of file %s differs from the project's; the file is a MIF "
     "file, so its cross-references keep the text it holds."},
    {4124, "The variable %s of file %s can only be filled in by FrameMaker; its text is left out."},
    {4125, "The image %s of an anchored frame in file %s does not exist."},
    {4126, "A table without a format in file %s is left out: the template has no table style."},
    {4127,
     "FrameMaker could not set the conditions of file %s; the file is a MIF file, so its "
     "conditional text is shown and hidden as the file's settings say."},
    {4128,
     "The condition %s of file %s was hidden when the MIF file was written; only FrameMaker "
     "can show its text again, so it stays hidden."},
    {4130, "The file name %s leads out of its folder and was refused."},
    {4209,
     "\nFrameMaker was unable to apply the specified XREF\nformats to one or documents being "
     "converted."},
    {5101, "The indentation level for paragraph styles\ncan not be less than zero."},
    {5112, "An error occurred in the Footer Row area.\n"},
    {5300, "The value is not a valid length or percentage."},
    {5301, "The value is not a valid colour."},
    {5302, "The value is not a valid keyword for this property."},
    {6002,
     "The application was unable to execute the command\n%s\nbecause there were too many "
     "processes already running."},
    {10005, "< Back"},
    {10129, "Close"},
};

TEST(EnglishStrings, HoldTheQuotedTexts) {
    for (const Quoted& quoted : kQuoted) {
        // A missing id ends the test at once, while a text that differs is reported and the loop
        // goes on to the next.
        ASSERT_NE(string(quoted.id), nullptr) << quoted.id;
        EXPECT_STREQ(string(quoted.id), quoted.text) << quoted.id;
    }
}

// The libraries serve their messages to the tools and tests from tables of their own, each in
// its *Messages.h header; the table the program shows must say the same, byte for byte.
template <std::size_t N>
void expectTheTableSays(const char* header, const bMessageText (&texts)[N]) {
    // Runs from the library's texts to the program's table only. A string that the table has and
    // this library lacks is not reported.
    for (const bMessageText& text : texts) {
        const char* ours = string(static_cast<int>(text.id));
        // Not an ASSERT, which would leave the helper and skip the rest of this header's texts.
        // The check for null below then guards the comparison.
        EXPECT_NE(ours, nullptr) << header << ": " << text.id;
        if (ours != nullptr) {
            EXPECT_STREQ(ours, text.text) << header << ": " << text.id;
        }
    }
}

TEST(EnglishStrings, AgreeWithTheLibrariesOwnTexts) {
    // The first argument only labels the failures, so that an id can be traced to the header whose
    // text differs.
    expectTheTableSays("frameLinkMessages.h", frameLinkMsg::smEnglish);
    expectTheTableSays("vdtMessages.h", vdtMsg::smEnglish);
    expectTheTableSays("vdtMacroMessages.h", vdtMacroMsg::smEnglish);
    expectTheTableSays("frameMifReadMessages.h", frameMifReadMsg::smEnglish);
    expectTheTableSays("frameMifMessages.h", frameMifMsg::smEnglish);
    expectTheTableSays("frameConvertMessages.h", frameConvertMsg::smEnglish);
    expectTheTableSays("frameRoadMessages.h", frameRoadMsg::smEnglish);
}

TEST(EnglishStrings, NameTheSiteTheBuildGives) {
    // The expected text is put together from the name that the build defines, so the test holds
    // for whatever name that is. Menu 566 shows the same name alone, as its item 592.
    EXPECT_EQ(std::string(string(592)), std::string("Visit ") + PAGESMITH_SITE_NAME);
    EXPECT_EQ(std::string(string(594)),
              std::string("Check for software updates on ") + PAGESMITH_SITE_NAME);
}

// -- String lists

std::vector<std::string> list(int id) {
    std::vector<std::string> entries;
    // The block is a temporary that lives as long as the loop. The entries are copied into
    // std::string, so the result outlives it.
    for (const bString& entry : zResStrBlock(zResId(id))) {
        entries.emplace_back(entry.data());
    }
    return entries;
}

TEST(EnglishLists, HoldTheirEntries) {
    using Entries = std::vector<std::string>;
    // Whole vectors are compared, in this and the other lists, so an added, missing or moved entry
    // fails and not just a changed one.
    const Entries colours = {"256 Colors", "16 Million Colors", "16 Colors", "Gray Scale",
                             "Monochrome"};
    EXPECT_EQ(list(517), colours);
    EXPECT_EQ(list(518), (Entries{"256 Colors", "16 Colors", "Monochrome"}));
    EXPECT_EQ(list(519), (Entries{"Default", "left", "right", "top", "texttop", "middle",
                                  "absmiddle", "baseline", "bottom", "absbottom", "center"}));
    EXPECT_EQ(list(520), (Entries{"Code/Entity", "Normal Output", "Pass-thru Output"}));
    EXPECT_EQ(list(521), (Entries{"FrameMaker", "Velmora Publisher"}));
    EXPECT_EQ(list(522), (Entries{"Filename", "Current Mapping"}));
    EXPECT_EQ(list(523), (Entries{"Filename", "Current Mapping"}));
    EXPECT_EQ(list(524), (Entries{"Style Name", "Online Replacement Format"}));
    EXPECT_EQ(list(525), (Entries{"FrameMaker", "Velmora Publisher"}));
    EXPECT_EQ(list(526), (Entries{"Browse for File..."}));
    EXPECT_EQ(list(527), (Entries{"Add File After", "Add File Before"}));
}

// -- Menus and the accelerator table

struct MenuEntry {
    // One of the ZI_MENU_ values. The record is flat: a popup's entries follow it and run up to
    // the matching ZI_MENU_POPUP_END.
    int kind;
    // Only items carry a real command; popups hold -1, and separators and both end marks hold 0.
    int command;
    std::string text;
    // Compares member by member. The text is a std::string, so its characters count and not the
    // address in the table.
    bool operator==(const MenuEntry&) const = default;
};

// GoogleTest finds this operator through the type's namespace and prints entries with it. Without
// it a failed menu comparison would show raw bytes.
std::ostream& operator<<(std::ostream& out, const MenuEntry& entry) {
    return out << entry.kind << " " << entry.command << " \"" << entry.text << "\"";
}

std::vector<MenuEntry> menu(int id) {
    std::vector<MenuEntry> entries;
    const auto* item = reinterpret_cast<const ziSmenuItem*>(zAppFindResource(id, zResKindMenu));
    // A missing menu gives an empty vector. That cannot pass for a real one, because the expected
    // menus all end with kEnd.
    if (item == nullptr) {
        return entries;
    }
    // The record holds no count, so the walk relies on its ZI_MENU_END entry to stop.
    for (;; ++item) {
        // The state is checked here because MenuEntry does not carry it: the entries of these
        // menus must all start with state 0.
        EXPECT_EQ(item->state, 0) << "menu " << id << " command " << item->command;
        // A null text becomes "", since a std::string cannot be built from null. Separators and
        // end marks can thus be compared with kRule, kPopupEnd and kEnd.
        entries.push_back({item->kind, item->command, item->text != nullptr ? item->text : ""});
        // Tested after the entry is stored, so the end mark is the vector's last element.
        if (item->kind == ZI_MENU_END) {
            return entries;
        }
    }
}

MenuEntry popup(const char* text) {
    return {ZI_MENU_POPUP, -1, text};
}
MenuEntry item(int command, const std::string& text) {
    return {ZI_MENU_ITEM, command, text};
}
const MenuEntry kRule = {ZI_MENU_SEPARATOR, 0, ""};
const MenuEntry kPopupEnd = {ZI_MENU_POPUP_END, 0, ""};
const MenuEntry kEnd = {ZI_MENU_END, 0, ""};

TEST(EnglishMenus, HoldTheirEntriesInOrder) {
    // These three items stand at the top level, with no popup around them, so there is no
    // kPopupEnd before kEnd.
    EXPECT_EQ(menu(562), (std::vector<MenuEntry>{item(563, "&Cascade"), item(564, "&Tile"),
                                                 item(565, "Arrange &Icons"), kEnd}));
    // Commands share their numbers with strings of the table: 583 is the item "&Add Files..." here
    // and the longer text "Add additional files to the project..." as a string. The part after a
    // tab names the shortcut, which has to agree with accelerator table 500, as in "Ctrl+N" for
    // 568 and its key "n".
    EXPECT_EQ(menu(566), (std::vector<MenuEntry>{popup("&File"),
                                                 item(568, "&New...\tCtrl+N"),
                                                 item(569, "&Open...\tCtrl+O"),
                                                 item(570, "&Close"),
                                                 kRule,
                                                 item(571, "&Save\tCtrl+S"),
                                                 item(572, "Save &As..."),
                                                 kRule,
                                                 item(574, "&Preferences..."),
                                                 kRule,
                                                 item(575, "E&xit"),
                                                 kPopupEnd,
                                                 popup("&Project"),
                                                 item(577, "Generate A&ll\tCtrl+A"),
                                                 item(578, "Generate &Selected\tCtrl+G"),
                                                 item(579, "&Delete Generated"),
                                                 item(580, "&Generation Log..."),
                                                 kRule,
                                                 item(581, "&Properties..."),
                                                 kRule,
                                                 item(582, "&View File"),
                                                 item(583, "&Add Files..."),
                                                 item(584, "Delete &Files..."),
                                                 item(585, "&Rearrange Files..."),
                                                 kPopupEnd,
                                                 popup("&Help"),
                                                 item(591, "&Contents\tF1"),
                                                 kRule,
                                                 item(592, PAGESMITH_SITE_NAME),
                                                 item(593, "&Brightpath Support"),
                                                 item(594, "&Update Center"),
                                                 kRule,
                                                 item(595, "&About..."),
                                                 kPopupEnd,
                                                 kEnd}));
    EXPECT_EQ(menu(596),
              (std::vector<MenuEntry>{popup("Popup"), item(598, "&Properties..."), kRule,
                                      item(599, "&View"), kRule, item(600, "&Generate"), kRule,
                                      item(601, "&Add..."), item(602, "&Delete..."),
                                      item(603, "&Rearrange..."), kPopupEnd, kEnd}));
    // Commands 572 and 570 come back from menu 566, but the text belongs to the menu: "&Save
    // As..." here, "Save &As..." there.
    EXPECT_EQ(menu(604), (std::vector<MenuEntry>{popup("&File"), item(572, "&Save As..."),
                                                 item(605, "&Print..."), kRule, item(570, "&Close"),
                                                 kPopupEnd, kEnd}));
    // The viewer's menu 606 belongs to a dialog the program does not build.
    EXPECT_EQ(zAppFindResource(606, zResKindMenu), nullptr);
}

TEST(EnglishMenus, GiveEachItemAMnemonicOfItsOwn) {
    for (int id : {566, 562, 596, 604}) {
        // Each text that sharedMnemonics returns becomes a failure of its own, so one run shows
        // the clashes of all four menus.
        for (const std::string& shared : sharedMnemonics(id)) {
            ADD_FAILURE() << shared;
        }
    }
}

TEST(EnglishAccelerators, BindTheEightLettersAndF1) {
    struct Row {
        int command;
        const char* key;
        int kind;
        int modifiers;
    };
    // The order of the rows counts, because the table is read in step with them. Commands 587, 588
    // and 589 have a key here but no item in menu 566.
    const Row expected[] = {{568, "n", 0, 3}, {569, "o", 0, 3}, {571, "s", 0, 3},
                            {577, "a", 0, 3}, {578, "g", 0, 3}, {587, "d", 0, 3},
                            {588, "u", 0, 3}, {589, "i", 0, 3}, {591, "VK_F1", 2, 1}};
    const auto* row =
        reinterpret_cast<const ziSaccelLine*>(zAppFindResource(500, zResKindAccelerator));
    ASSERT_NE(row, nullptr);
    for (const Row& want : expected) {
        EXPECT_EQ(row->command, want.command);
        EXPECT_STREQ(row->keyName, want.key);
        EXPECT_EQ(row->keyKind, want.kind) << want.key;
        EXPECT_EQ(row->modifiers, want.modifiers) << want.key;
        // These lines name their key in keyName, and keyCode stays 0 for the letters and for F1
        // alike.
        EXPECT_EQ(row->keyCode, 0) << want.key;
        ++row;
    }
    // After nine rows the pointer stands on the tenth line. A binding added to the table would be
    // found here in place of the end mark.
    EXPECT_EQ(row->keyKind, ZI_ACCEL_END);
    EXPECT_EQ(row->command, 0);
}

}  // namespace
