// The compiled test table (tests/restest.rc) as the kit reads it: the lookup's answers for every
// kind and id, and each kind's record in the kit's layout.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "zResource.h"

namespace {

// The rows put the kind first, but zAppFindResource takes the id first, so a row can't be pasted
// into a call as it stands.
struct Lookup {
    int kind;
    int id;
    bool found;
};

// Every record of the test table, and lookups that must find none.
const Lookup kLookups[] = {
    {zResKindString, 598, true},
    {zResKindString, 10001, true},
    {zResKindString, 5500, true},
    {zResKindString, 2027, true},
    {zResKindString, 2028, true},
    {zResKindUser, 520, true},
    {zResKindUser, 521, true},
    {zResKindMenu, 604, true},
    {zResKindDialog, 529, true},
    {zResKindDialog, 1000, true},
    {zResKindAccelerator, 500, true},
    {zResKindBitmap, 200, true},
    {zResKindBitmap, 503, true},
    {zResKindBitmap, 505, true},
    {zResKindIcon, 100, true},
    {zResKindCursor, 30000, true},
    // Not in the table: the English table's 10000, an id between and beyond the table's.
    {zResKindString, 10000, false},
    {zResKindString, 599, false},
    {zResKindString, 1, false},
    {zResKindString, 65535, false},
    {zResKindBitmap, 201, false},
    {zResKindBitmap, 504, false},
    // Ids no table holds.
    {zResKindString, 0, false},
    {zResKindString, -1, false},
    {zResKindDialog, 0, false},
    {zResKindDialog, -1, false},
    {zResKindString, INT_MIN, false},
    {zResKindString, INT_MAX, false},
    // Kinds without entries.
    {0, 598, false},
    {7, 10001, false},
    {8, 529, false},
    {11, 10001, false},
    {-1, 598, false},
    {INT_MAX, 598, false},
};

// Adding a record to the table needs a row here to be covered. A new record that reuses an id
// under a second kind makes the inner loop fail.
TEST(ResourceLookup, FindsExactlyTheTablesPairs) {
    for (const Lookup& lookup : kLookups) {
        // Only presence is compared here; the ResourceRecords tests look at the contents. EXPECT
        // keeps the loop going after a mismatch, so the streamed kind and id are what tell the
        // failing row.
        EXPECT_EQ(zAppFindResource(lookup.id, lookup.kind) != nullptr, lookup.found)
            << "kind " << lookup.kind << " id " << lookup.id;
        // Rows that must find nothing skip the loop over kinds, because their id may exist under
        // another kind: {0, 598, false} would meet the string 598 there and fail.
        if (!lookup.found) {
            continue;
        }
        // A right id with another kind finds nothing: ids are unique across kinds.
        for (int kind = -1; kind <= 12; ++kind) {
            if (kind != lookup.kind) {
                EXPECT_EQ(zAppFindResource(lookup.id, kind), nullptr)
                    << "kind " << kind << " id " << lookup.id;
            }
        }
    }
}

// Addresses are compared, not contents: callers may keep a record's pointer while other lookups
// run. The string lookup in between changes both id and kind, so an answer remembered from the
// last call would not pass for the dialog.
TEST(ResourceLookup, AnswersTheSameRecordEveryTime) {
    const char* first = zAppFindResource(529, zResKindDialog);
    for (int i = 0; i < 3; ++i) {
        zAppFindResource(10001, zResKindString);
        EXPECT_EQ(zAppFindResource(529, zResKindDialog), first);
    }
}

// Two ids may stand for one record, and then both give the same address. The last line guards the
// first two: a lookup that gave one address for every bitmap would pass them but fail there.
TEST(ResourceLookup, SharedIdsGiveOneRecord) {
    EXPECT_EQ(zAppFindResource(503, zResKindBitmap), zAppFindResource(505, zResKindBitmap));
    EXPECT_EQ(zAppFindResource(2027, zResKindString), zAppFindResource(2028, zResKindString));
    EXPECT_NE(zAppFindResource(200, zResKindBitmap), zAppFindResource(503, zResKindBitmap));
}

// The expected literals are split after \xdc and \xdf because a hex escape takes in every hex
// digit that follows: "\xdcb" would read the b as part of the number. "\xfcr" needs no split, as r
// is no hex digit.
TEST(ResourceRecords, StringsAreTheirTextsInTheTablesEncoding) {
    // An empty text is still a record. EXPECT_STREQ tells a null pointer from "", so a missing 598
    // would fail here.
    EXPECT_STREQ(zAppFindResource(598, zResKindString), "");
    EXPECT_EQ(zResId(10001).loadStr(), bString("Abbrechen"));
    // latin1: the letters as ISO-8859-1 bytes, the en dash as Windows-1252's 0x96.
    EXPECT_STREQ(zAppFindResource(5500, zResKindString),
                 "Tabellen \x96 die \xdc"
                 "bersicht f\xfcr Gr\xf6\xdf"
                 "en");
    // Continued over two lines, with its line breaks and placeholders kept.
    EXPECT_STREQ(zAppFindResource(2027, zResKindString),
                 "Die Datei\n%s\nwurde nicht gefunden (%d Versuche, 100%% sicher).");
}

// A list is its texts one after another, each with its null byte, closed by one more null byte. An
// empty list is therefore a present record whose first byte is null, which is how 520 differs from
// an id that isn't there.
TEST(ResourceRecords, StringListsEndWithAnEmptyText) {
    const char* empty = zAppFindResource(520, zResKindUser);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], '\0');
    EXPECT_EQ(zResStrBlock(520).entries(), 0u);

    const zResStrBlock list(521);
    // Fatal on a mismatch, since the next lines index both entries.
    ASSERT_EQ(list.entries(), 2u);
    EXPECT_EQ(list[0], bString("FrameMaker"));
    EXPECT_EQ(list[1], bString("Velmora Publisher"));
    const char* record = zAppFindResource(521, zResKindUser);
    // memcmp is needed because a string comparison would stop at the first null byte. The 30 bytes
    // are 10 + 1 for the first text, 17 + 1 for the second and 1 for the end of the list.
    EXPECT_EQ(std::memcmp(record, "FrameMaker\0Velmora Publisher\0\0", 30), 0);
}

// The menu record is a flat array: a drop-down is the run of rows between its ZI_MENU_POPUP and
// the matching ZI_MENU_POPUP_END. Here the inner one closes after command 606 and the outer one
// after 570.
TEST(ResourceRecords, MenuEntriesInOrderWithNestedDropDowns) {
    struct Entry {
        int kind;
        int command;
        const char* text;
    };
    const Entry expected[] = {
        {ZI_MENU_POPUP, -1, "&Datei"},
        {ZI_MENU_ITEM, 572, "Speichern &unter..."},
        {ZI_MENU_ITEM, 605, "&Drucken...\tStrg+P"},
        {ZI_MENU_SEPARATOR, 0, nullptr},
        {ZI_MENU_POPUP, -1, "&Weitere"},
        {ZI_MENU_ITEM, 606, "\xd6&ffnen"},
        {ZI_MENU_POPUP_END, 0, nullptr},
        {ZI_MENU_ITEM, 570,
         "&Schlie\xdf"
         "en"},
        {ZI_MENU_POPUP_END, 0, nullptr},
        {ZI_MENU_END, 0, nullptr},
    };
    // The lookup returns plain char pointers, so the cast must match the kind asked for; the
    // compiler can't check that pairing.
    const auto* entry = reinterpret_cast<const ziSmenuItem*>(zAppFindResource(604, zResKindMenu));
    ASSERT_NE(entry, nullptr);
    // The walk takes its length from `expected`, not from the record, so the last row there has to
    // be the record's own ZI_MENU_END.
    for (const Entry& want : expected) {
        EXPECT_EQ(entry->kind, want.kind);
        EXPECT_EQ(entry->command, want.command);
        EXPECT_EQ(entry->state, 0);
        // Separators and end rows must hold a null pointer, not an empty text.
        if (want.text == nullptr) {
            EXPECT_EQ(entry->text, nullptr);
        } else {
            EXPECT_STREQ(entry->text, want.text);
        }
        ++entry;
    }
}

// With no items at all the pointer itself is null; there is no array holding just an end item.
// Code that walks the items has to test the pointer first. The menu field holds the id of the menu
// record, here the 604 checked above.
TEST(ResourceRecords, DialogWithoutItemsKeepsItsMenu) {
    const auto* dialog = reinterpret_cast<const ziSdialog*>(zAppFindResource(529, zResKindDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->items, nullptr);
    EXPECT_EQ(dialog->id, 529);
    EXPECT_EQ(dialog->style, 0x00cc0000u);
    EXPECT_EQ(dialog->width, 320);
    EXPECT_EQ(dialog->height, 177);
    EXPECT_STREQ(dialog->title, "Generation Log");
    EXPECT_STREQ(dialog->face, "Helv");
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->menu, 604);
    EXPECT_EQ(dialog->reserved, 0);
}

// The end item has both classCode 0 and no className. Code 0 alone is no end: items[3] has it too,
// because its class is given by name, and a loop testing the code alone would stop one item early.
TEST(ResourceRecords, DialogItemsEndWithAnEmptyItem) {
    const auto* dialog = reinterpret_cast<const ziSdialog*>(zAppFindResource(1000, zResKindDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->style, 0x90c80080u);
    EXPECT_EQ(dialog->menu, -1);
    EXPECT_EQ(dialog->x, 20);
    const ziSdialogItem* items = dialog->items;
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items[0].classCode, ZI_CLASS_BUTTON);
    EXPECT_EQ(items[0].className, nullptr);
    EXPECT_EQ(items[0].id, 2);
    EXPECT_STREQ(items[0].text, "Abbrechen");
    EXPECT_EQ(items[0].style, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
    EXPECT_EQ(items[0].x, 44);
    EXPECT_EQ(items[0].y, 38);
    EXPECT_EQ(items[0].width, 39);
    EXPECT_EQ(items[0].height, 14);
    EXPECT_EQ(items[1].classCode, ZI_CLASS_STATIC);
    // An edit control without text carries an empty string here, not a null pointer.
    EXPECT_EQ(items[2].style, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_READONLY);
    EXPECT_STREQ(items[2].text, "");
    // A kit control class by name.
    EXPECT_EQ(items[3].classCode, 0);
    EXPECT_STREQ(items[3].className, "zTabCtrl");
    EXPECT_EQ(items[3].id, -1);
    // The comparison is exact, so this item must also lack WS_VISIBLE, which the button and the
    // edit control have.
    EXPECT_EQ(items[3].style, WS_CHILD | 0x4u);
    EXPECT_EQ(items[4].classCode, 0);
    EXPECT_EQ(items[4].className, nullptr);
}

// The key kind decides which field names the key: keyName for ZI_ACCEL_CHAR and ZI_ACCEL_VIRTKEY,
// keyCode for ZI_ACCEL_CODE. ZI_ACCEL_BASE is set in all four key rows, even in the F1 row that
// has no modifier key. The array ends at the kind ZI_ACCEL_END.
TEST(ResourceRecords, AcceleratorsEndWithTheEndRow) {
    const auto* rows =
        reinterpret_cast<const ziSaccelLine*>(zAppFindResource(500, zResKindAccelerator));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows[0].command, 568);
    EXPECT_STREQ(rows[0].keyName, "n");
    EXPECT_EQ(rows[0].keyKind, ZI_ACCEL_CHAR);
    EXPECT_EQ(rows[0].modifiers, ZI_ACCEL_BASE | ZI_ACCEL_CONTROL);
    EXPECT_EQ(rows[1].modifiers, ZI_ACCEL_BASE | ZI_ACCEL_CONTROL | ZI_ACCEL_SHIFT);
    EXPECT_EQ(rows[2].keyKind, ZI_ACCEL_CODE);
    EXPECT_EQ(rows[2].keyCode, 46);
    EXPECT_EQ(rows[2].modifiers, ZI_ACCEL_BASE | ZI_ACCEL_ALT);
    EXPECT_EQ(rows[3].keyKind, ZI_ACCEL_VIRTKEY);
    EXPECT_STREQ(rows[3].keyName, "VK_F1");
    EXPECT_EQ(rows[3].command, 591);
    EXPECT_EQ(rows[3].modifiers, ZI_ACCEL_BASE);
    EXPECT_EQ(rows[4].keyKind, ZI_ACCEL_END);
    EXPECT_EQ(rows[4].command, 0);
}

// Reading the picture files back, as an image reader does.
std::uint32_t u16(const unsigned char* p) {
    // Put together byte by byte, low byte first, so neither the alignment of the pointer nor the
    // byte order of the machine matters.
    return p[0] | (p[1] << 8);
}

std::uint32_t u32(const unsigned char* p) {
    // The top byte is widened to unsigned before the shift, since a byte of 0x80 or more shifted
    // by 24 would not fit a signed int. The bytes 76 00 00 00 (hex) give 118.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

// Unsigned bytes matter to u16 and u32: a signed byte of 0x80 or more would spread its sign over
// the higher bits.
const unsigned char* picture(int id, int kind) {
    return reinterpret_cast<const unsigned char*>(zAppFindResource(id, kind));
}

struct Colour {
    int red, green, blue;
    bool operator==(const Colour&) const = default;
};

// The colour of pixel (x, y), counted from the top, of a paletted bitmap whose info header is at
// `info` (a .BMP file's, or an icon image's of height `height`).
Colour palettedPixel(const unsigned char* info, int height, int x, int y) {
    // The height comes as an argument because the header of an icon or cursor image holds twice
    // the picture's height. Only depths up to 8 bits work here, as perByte would be 0 for 32.
    const int width = static_cast<int>(u32(info + 4));
    const int bits = static_cast<int>(u16(info + 14));
    const unsigned char* palette = info + u32(info);
    const unsigned char* rows = palette + 4 * (1 << bits);
    // Each row is padded to a multiple of 4 bytes: 6 pixels at 4 bits are 24 bits, and (24 + 31) /
    // 32 * 4 gives 4 bytes. Rows are stored bottom first, so y = 0 of 4 rows is the row at byte
    // 12.
    const int rowBytes = (width * bits + 31) / 32 * 4;
    const unsigned char* row = rows + (height - 1 - y) * rowBytes;
    const int perByte = 8 / bits;
    // The leftmost pixel of a byte sits in its highest bits. At 4 bits, x = 2 reads byte 1 shifted
    // by 4 and x = 3 the same byte shifted by 0.
    const int index =
        (row[x / perByte] >> (bits * (perByte - 1 - x % perByte))) & ((1 << bits) - 1);
    const unsigned char* entry = palette + 4 * index;
    // Palette entries are stored blue, green, red, so they are turned round for Colour.
    return {entry[2], entry[1], entry[0]};
}

TEST(ResourceRecords, BitmapsAreWholeFilesDrawnFromTheirDescription) {
    const unsigned char* bitmap = picture(503, zResKindBitmap);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap[0], 'B');
    EXPECT_EQ(bitmap[1], 'M');
    const unsigned char* info = bitmap + ZI_BMP_FILE_HEADER_SIZE;
    EXPECT_EQ(u32(info + 4), 6u);
    EXPECT_EQ(u32(info + 8), 4u);
    EXPECT_EQ(u16(info + 14), 4u);
    // Header, info header, 16 palette entries and 4 rows of 4 bytes.
    EXPECT_EQ(u32(bitmap + 2), 14u + 40u + 64u + 16u);
    EXPECT_EQ(u32(bitmap + 10), 14u + 40u + 64u);
    // The black frame, the grey inside and the red pixel map at (2, 1); row 0 is the top.
    const Colour black{0, 0, 0}, grey{0xc0, 0xc0, 0xc0}, red{0xff, 0, 0};
    EXPECT_EQ(palettedPixel(info, 4, 0, 0), black);
    EXPECT_EQ(palettedPixel(info, 4, 5, 3), black);
    EXPECT_EQ(palettedPixel(info, 4, 1, 1), grey);
    EXPECT_EQ(palettedPixel(info, 4, 2, 1), red);
    EXPECT_EQ(palettedPixel(info, 4, 3, 1), red);
    EXPECT_EQ(palettedPixel(info, 4, 2, 2), red);
    EXPECT_EQ(palettedPixel(info, 4, 3, 2), grey);

    // An 8-bit gradient from top to bottom, with a white rectangle.
    const unsigned char* gradient = picture(200, zResKindBitmap) + ZI_BMP_FILE_HEADER_SIZE;
    EXPECT_EQ(u16(gradient + 14), 8u);
    EXPECT_EQ(palettedPixel(gradient, 20, 0, 0), (Colour{0, 0, 0x40}));
    EXPECT_EQ(palettedPixel(gradient, 20, 0, 19), (Colour{0x40, 0x80, 0xff}));
    EXPECT_EQ(palettedPixel(gradient, 20, 31, 16), (Colour{0xff, 0xff, 0xff}));
}

TEST(ResourceRecords, IconsHoldEachSizeAtEachDepth) {
    const unsigned char* icon = picture(100, zResKindIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(u16(icon), 0u);
    EXPECT_EQ(u16(icon + 2), unsigned(ZI_ICO_TYPE_ICON));
    ASSERT_EQ(u16(icon + 4), 4u);
    const int sizes[] = {16, 16, 32, 32};
    const int depths[] = {4, 32, 4, 32};
    // The offset at which the next image must start, moved on by each entry's stored size, so a
    // gap or an overlap between images fails.
    std::uint32_t end = ZI_ICO_HEADER_SIZE + 4 * ZI_ICO_ENTRY_SIZE;
    for (int i = 0; i < 4; ++i) {
        const unsigned char* entry = icon + ZI_ICO_HEADER_SIZE + i * ZI_ICO_ENTRY_SIZE;
        EXPECT_EQ(entry[0], sizes[i]);
        EXPECT_EQ(entry[1], sizes[i]);
        EXPECT_EQ(u16(entry + 6), unsigned(depths[i]));
        // The images follow one another after the directory.
        EXPECT_EQ(u32(entry + 12), end);
        end += u32(entry + 8);
        const unsigned char* info = icon + u32(entry + 12);
        EXPECT_EQ(u32(info + 8), 2u * sizes[i]) << "colour rows and mask";
    }
    // The 32 by 32 image at 32 bits: transparent corner, yellow middle (blue, green, red,
    // alpha), bottom row first.
    const unsigned char* entry = icon + ZI_ICO_HEADER_SIZE + 3 * ZI_ICO_ENTRY_SIZE;
    // At 32 bits there is no palette, so the pixels start right after the 40-byte info header.
    const unsigned char* rows = icon + u32(entry + 12) + 40;
    auto pixel = [&](int x, int y) { return rows + ((31 - y) * 32 + x) * 4; };
    EXPECT_EQ(pixel(0, 0)[3], 0);
    EXPECT_EQ(std::vector<int>(pixel(16, 16), pixel(16, 16) + 4),
              (std::vector<int>{0, 0xff, 0xff, 0xff}));
    EXPECT_EQ(std::vector<int>(pixel(5, 5), pixel(5, 5) + 4), (std::vector<int>{0xff, 0, 0, 0xff}));
}

// A cursor's directory entry holds the hot spot, x then y, where an icon's entry holds planes and
// bit depth. The depth is therefore read from the info header instead.
TEST(ResourceRecords, CursorsCarryTheirHotSpot) {
    const unsigned char* cursor = picture(30000, zResKindCursor);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(u16(cursor + 2), unsigned(ZI_ICO_TYPE_CURSOR));
    EXPECT_EQ(u16(cursor + 4), 1u);
    const unsigned char* entry = cursor + ZI_ICO_HEADER_SIZE;
    EXPECT_EQ(entry[0], 32);
    EXPECT_EQ(entry[1], 32);
    EXPECT_EQ(u16(entry + 4), 16u);
    EXPECT_EQ(u16(entry + 6), 15u);
    const unsigned char* info = cursor + u32(entry + 12);
    EXPECT_EQ(u16(info + 14), 1u);
    // The colour rows, then the mask: 1 where the cursor is transparent.
    const unsigned char* mask = info + 40 + 2 * 4 + 32 * 4;
    auto transparent = [&](int x, int y) {
        // Same bottom-first, high-bit-first order as the colours: (16, 0) is byte 31 * 4 + 2 =
        // 126, shifted by 7.
        return (mask[(31 - y) * 4 + x / 8] >> (7 - x % 8)) & 1;
    };
    EXPECT_EQ(transparent(0, 0), 1);
    EXPECT_EQ(transparent(16, 0), 0);
    EXPECT_EQ(transparent(0, 15), 0);
    EXPECT_EQ(palettedPixel(info, 32, 16, 1), (Colour{0xff, 0xff, 0xff}));
    EXPECT_EQ(palettedPixel(info, 32, 15, 1), (Colour{0, 0, 0}));
}

}  // namespace
