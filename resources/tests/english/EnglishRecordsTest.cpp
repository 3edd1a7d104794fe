// The dialogs and pictures of the built-in English table: each dialog's title, size, style and
// controls as the program binds them, and each picture's size, depth and sharing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "zResource.h"

namespace {

// The lookup gives null for an id the table does not hold; the first test relies on that for the
// ids it expects to be absent.
const ziSdialog* dialog(int id) {
    return reinterpret_cast<const ziSdialog*>(zAppFindResource(id, zResKindDialog));
}

// Collects the items up to the end mark, an entry with neither a class ordinal nor a class name. A
// dialog whose item array is null, such as 529, gives an empty list. The pointers lead into the
// record itself, so the caller has nothing to free.
std::vector<const ziSdialogItem*> items(const ziSdialog& record) {
    std::vector<const ziSdialogItem*> found;
    for (const ziSdialogItem* item = record.items;
         item != nullptr && (item->classCode != 0 || item->className != nullptr); ++item) {
        found.push_back(item);
    }
    return found;
}

// A control the program binds: its class (the class ordinal's name, or the kit class) and id.
struct Control {
    std::string kind;
    int id;
    // Lets EXPECT_EQ compare whole lists, so a control that is missing, extra, out of order or of
    // another class fails the dialog.
    bool operator==(const Control&) const = default;
};

// GoogleTest prints a failed comparison through this, so the lists read as "push 200" and not as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Control& control) {
    return out << control.kind << " " << control.id;
}

// A class name wins over the ordinal, which counts only where className is null. The result is the
// word the expected lists use, such as "zTable" or "radio".
std::string kindOf(const ziSdialogItem& item) {
    if (item.className != nullptr) {
        return item.className;
    }
    switch (item.classCode) {
        case ZI_CLASS_BUTTON:
            // The button type shares the style with flags such as WS_VISIBLE, so it is masked out
            // before the comparison. The automatic and the plain variant of a type count as the
            // same kind.
            switch (item.style & BS_TYPEMASK) {
                case BS_AUTORADIOBUTTON:
                case BS_RADIOBUTTON:
                    return "radio";
                case BS_AUTOCHECKBOX:
                case BS_CHECKBOX:
                    return "check";
                case BS_GROUPBOX:
                    return "group";
                // Plain and default push buttons land here, as does any button type not named
                // above.
                default:
                    return "push";
            }
        case ZI_CLASS_EDIT:
            return "edit";
        case ZI_CLASS_STATIC:
            return "static";
        case ZI_CLASS_LISTBOX:
            return "list";
        case ZI_CLASS_COMBOBOX:
            return "combo";
        default:
            // Matches no expected kind, so an unforeseen ordinal fails the comparison and shows
            // its number in the message.
            return "class " + std::to_string(item.classCode);
    }
}

// The style the expected dialogs share, except 529 and 1000, which spell out their own.
constexpr unsigned kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

struct DialogCase {
    int id;
    const char* title;
    int width;
    int height;
    // Compared as a whole, so an additional flag fails just as a missing one does.
    unsigned style;
    // The controls with an id, in tab order.
    std::vector<Control> controls;
};

// Built on the first call and shared by the tests that walk the dialogs. An empty control list
// says that no item carries an id, not that the dialog has no items: labels and frames with id -1
// are not listed.
const std::vector<DialogCase>& dialogCases() {
    static const std::vector<DialogCase> cases = {
        {528,
         "Preferences Dialog",
         344,
         218,
         kDialogStyle,
         {{"radio", 192},
          {"radio", 193},
          {"radio", 194},
          {"radio", 195},
          {"radio", 196},
          {"edit", 197},
          {"push", 200},
          {"edit", 201},
          {"push", 202},
          {"check", 198},
          {"check", 199},
          {"push", 1},
          {"push", 2},
          {"push", 998}}},
        {529, "Generation Log", 320, 177, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, {}},
        {531,
         "Project Launcher",
         288,
         270,
         kDialogStyle,
         {{"radio", 228},
          {"combo", 230},
          {"push", 219},
          {"edit", 231},
          {"radio", 229},
          {"list", 232},
          {"push", 1},
          {"push", 2},
          {"push", 998}}},
        {534,
         "Add File to Project",
         274,
         194,
         kDialogStyle,
         {{"radio", 235},
          {"edit", 236},
          {"push", 237},
          {"radio", 238},
          {"edit", 239},
          {"push", 240},
          {"combo", 241},
          {"list", 242},
          {"push", 1},
          {"push", 2},
          {"push", 998}}},
        {535,
         "Arrange Project Files",
         212,
         147,
         kDialogStyle,
         {{"list", 242},
          {"push", 243},
          {"push", 244},
          {"push", 123},
          {"push", 1},
          {"push", 2},
          {"push", 998}}},
        {545,
         "Mappings",
         320,
         184,
         kDialogStyle,
         {{"zTabCtrl", 124}, {"zTable", 169}, {"combo", 100}, {"push", 123}, {"check", 174}}},
        {546,
         "Output",
         320,
         184,
         kDialogStyle,
         {{"zTabCtrl", 124},
          {"zTable", 175},
          {"zTable", 176},
          {"static", 110},
          {"combo", 177},
          {"combo", 178}}},
        {547, "Conditions", 320, 184, kDialogStyle, {}},
        {548, "XREFs", 320, 184, kDialogStyle, {{"zTable", 185}, {"push", 123}}},
        {549, "Macros", 320, 184, kDialogStyle, {{"combo", 186}, {"edit", 187}, {"check", 188}}},
        {550,
         "General",
         320,
         184,
         kDialogStyle,
         {{"static", 186}, {"static", 189}, {"static", 190}, {"static", 191}}},
        {551,
         "Project Name and Location",
         330,
         190,
         kDialogStyle,
         {{"zBitmapPane", 222},
          {"zBitmapPane", 220},
          {"edit", 217},
          {"edit", 218},
          {"push", 219},
          {"combo", 173},
          {"static", 221}}},
        {552,
         "FrameMaker Document(s) To Be Converted",
         330,
         190,
         kDialogStyle,
         {{"zBitmapPane", 222},
          {"zBitmapPane", 220},
          {"edit", 186},
          {"push", 219},
          {"check", 223}}},
        {553,
         "Conversion Mappings",
         330,
         190,
         kDialogStyle,
         {{"zTabCtrl", 124}, {"zTable", 169}, {"static", 224}, {"combo", 100}}},
        {554,
         "Finish New Project",
         330,
         190,
         kDialogStyle,
         {{"zBitmapPane", 227}, {"zBitmapPane", 220}, {"radio", 225}, {"radio", 226}}},
        {1000,
         "Print",
         127,
         58,
         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
         {{"static", 101}, {"static", 102}, {"static", 103}, {"push", 2}}},
    };
    return cases;
}

TEST(EnglishDialogs, HoldTheControlsTheProgramBinds) {
    for (const DialogCase& want : dialogCases()) {
        SCOPED_TRACE("dialog " + std::to_string(want.id));
        const ziSdialog* record = dialog(want.id);
        // A missing record ends the whole test, because the lines below read through the pointer.
        // The EXPECT checks after it let the remaining fields and dialogs still be compared.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->id, want.id);
        EXPECT_STREQ(record->title, want.title);
        EXPECT_EQ(record->width, want.width);
        EXPECT_EQ(record->height, want.height);
        EXPECT_EQ(record->style, want.style);
        EXPECT_STREQ(record->face, "Helv");
        EXPECT_EQ(record->pointSize, 8);
        // Of these dialogs only 529 names a menu, 604; the others hold -1.
        EXPECT_EQ(record->menu, want.id == 529 ? 604 : -1);
        std::vector<Control> controls;
        for (const ziSdialogItem* item : items(*record)) {
            // Dropping id -1 means that a label can be added or moved without touching the
            // expected list, while reordering the controls with ids changes the tab order and
            // fails.
            if (item->id != -1) {
                controls.push_back({kindOf(*item), item->id});
            }
        }
        EXPECT_EQ(controls, want.controls);
    }
    // The log window has no item array at all.
    EXPECT_EQ(dialog(529)->items, nullptr);
    // Dialogs no part of the program shows are left out.
    for (int id : {530, 532, 533, 536, 540, 544, 555, 556}) {
        EXPECT_EQ(dialog(id), nullptr) << id;
    }
}

// Unlike the comparison of control lists, this covers the items with id -1 too, and measures them
// against their own dialog's width and height.
TEST(EnglishDialogs, KeepEveryControlInsideAndLabelsUnaddressed) {
    for (const DialogCase& want : dialogCases()) {
        const ziSdialog* record = dialog(want.id);
        ASSERT_NE(record, nullptr);
        for (const ziSdialogItem* item : items(*record)) {
            // The trace appends the text as a C string, so an item without a caption has to hold
            // an empty string, not null.
            SCOPED_TRACE("dialog " + std::to_string(want.id) + " control " +
                         std::to_string(item->id) + " \"" + item->text + "\"");
            EXPECT_GE(item->x, 0);
            EXPECT_GE(item->y, 0);
            EXPECT_GT(item->width, 0);
            EXPECT_GT(item->height, 0);
            // An item may touch the right or bottom edge but not cross it: in dialog 1000, which
            // is 127 wide, an item at x 40 passes with width 87 and fails with width 88.
            EXPECT_LE(item->x + item->width, record->width);
            EXPECT_LE(item->y + item->height, record->height);
            EXPECT_NE(item->style & WS_CHILD, 0u);
            // The program never addresses a control without an id: only labels and frames.
            if (item->id == -1) {
                const std::string kind = kindOf(*item);
                EXPECT_TRUE(kind == "static" || kind == "group") << kind;
            }
        }
    }
}

// Reads the flag stored in the record, not the state of a window, and needs a dialog that exists.
// An unknown control adds a failure of its own, so the false it returns cannot pass for a hidden
// control under EXPECT_FALSE.
bool visible(int dialogId, int controlId) {
    for (const ziSdialogItem* item : items(*dialog(dialogId))) {
        if (item->id == controlId) {
            return (item->style & WS_VISIBLE) != 0;
        }
    }
    ADD_FAILURE() << "dialog " << dialogId << " has no control " << controlId;
    return false;
}

// A page shows the controls of its other tab by code: they start hidden in its place.
TEST(EnglishDialogs, StartHiddenWhatOnlyOneTabShows) {
    // In dialog 546 the table 175 and the combo box 177 start visible, and their counterparts 176
    // and 178 start hidden.
    EXPECT_TRUE(visible(546, 175));
    EXPECT_TRUE(visible(546, 177));
    EXPECT_FALSE(visible(546, 176));
    EXPECT_FALSE(visible(546, 178));
    EXPECT_FALSE(visible(548, 123));
    EXPECT_TRUE(visible(548, 185));
}

// Texts are compared character by character, so the & that marks an access key counts too. The
// zBitmapPane controls hold a bitmap's number as their text: control 222 of dialog 551 says "504",
// an id that BitmapsHaveTheirSizesAndDepths expects in the table.
TEST(EnglishDialogs, NameTheirPicturesAndLabels) {
    struct Text {
        int dialog;
        int control;
        const char* text;
    };
    const Text texts[] = {
        {528, 192, "&Windows File Extension Associations"},
        {528, 199, "&Remove temporary files when a project is closed or application exits"},
        {531, 228, "&Using an existing Velmora Publisher Project or Template"},
        {534, 238, "FrameMaker Document or Book"},
        {535, 244, "M&ove Down"},
        {545, 174, "&Apply these style mappings globally"},
        {546, 110, "Style:"},
        {549, 188, "Let me override the value for this macro when converting this file"},
        {551, 217, "Your Project"},
        {551, 219, "Browse..."},
        {551, 222, "504"},
        {552, 220, "505"},
        {552, 222, "506"},
        {553, 224, "Select one or more rows above, and use the popup below to make a mapping"},
        {554, 220, "507"},
        {554, 226, "No, I'll convert the content later"},
        {554, 227, "508"},
        {1000, 2, "Cancel"},
        {1000, 103, "Band"},
    };
    for (const Text& want : texts) {
        // Without this flag a control missing from the dialog would pass, as no text would ever be
        // compared for it.
        bool found = false;
        for (const ziSdialogItem* item : items(*dialog(want.dialog))) {
            if (item->id == want.control) {
                EXPECT_STREQ(item->text, want.text) << want.dialog << " " << want.control;
                found = true;
            }
        }
        EXPECT_TRUE(found) << want.dialog << " " << want.control;
    }
}

// -- Pictures

std::uint32_t little16(const unsigned char* p) {
    // Joining single bytes gives the same value whatever the host's byte order and needs no
    // aligned pointer: the bytes B0 00 become 176.
    return p[0] | (p[1] << 8);
}

std::int32_t little32(const unsigned char* p) {
    // The top byte is made unsigned before the shift, because from 80 hex upwards the result would
    // not fit a signed int. The outer cast brings the sign back: four bytes of FF give -1.
    return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                                     (std::uint32_t(p[3]) << 24));
}

// The record as raw bytes from the start of its header, or null when the table has none of that id
// and kind. The tests read the fields by their offsets in the bitmap, icon and cursor file
// formats.
const unsigned char* picture(int id, int kind) {
    return reinterpret_cast<const unsigned char*>(zAppFindResource(id, kind));
}

struct Bitmap {
    int id;
    int width;
    int height;
    int bits;
};

TEST(EnglishPictures, BitmapsHaveTheirSizesAndDepths) {
    std::vector<Bitmap> bitmaps = {{200, 529, 352, 8}, {501, 176, 16, 4},  {502, 160, 16, 4},
                                   {503, 48, 48, 4},   {504, 150, 122, 4}, {505, 48, 48, 4},
                                   {506, 440, 100, 4}, {507, 48, 48, 4},   {508, 124, 108, 4},
                                   {509, 160, 16, 4}};
    for (int id = 2000; id <= 2023; ++id) {
        bitmaps.push_back({id, 16, 16, 4});
    }
    for (const Bitmap& want : bitmaps) {
        const unsigned char* record = picture(want.id, zResKindBitmap);
        ASSERT_NE(record, nullptr) << want.id;
        EXPECT_EQ(std::memcmp(record, "BM", 2), 0) << want.id;
        // The info header follows the file header, with the width at byte 4, the height at 8 and
        // the bits per pixel at 14. A positive height means that the rows are stored from the
        // bottom up, which AboutPictureIsDarkUnderItsTexts relies on.
        const unsigned char* info = record + ZI_BMP_FILE_HEADER_SIZE;
        EXPECT_EQ(little32(info + 4), want.width) << want.id;
        EXPECT_EQ(little32(info + 8), want.height) << want.id;
        EXPECT_EQ(static_cast<int>(little16(info + 14)), want.bits) << want.id;
    }
    // The about box's other mode asks for a bitmap that no table holds.
    EXPECT_EQ(picture(201, zResKindBitmap), nullptr);
}

// The comparisons with picture() on both sides are of addresses, not contents: both ids must lead
// to one record, so a second copy of the same picture would fail.
TEST(EnglishPictures, SharedRecordsAndDistinctTreeImages) {
    EXPECT_EQ(picture(505, zResKindBitmap), picture(503, zResKindBitmap));
    EXPECT_EQ(picture(507, zResKindBitmap), picture(503, zResKindBitmap));
    EXPECT_EQ(picture(509, zResKindBitmap), picture(502, zResKindBitmap));
    EXPECT_EQ(picture(2022, zResKindBitmap), picture(2018, zResKindBitmap));
    EXPECT_EQ(picture(2023, zResKindBitmap), picture(2019, zResKindBitmap));
    // Every other tree image is a picture of its own: a missing file never looks present.
    std::set<std::string> images;
    // Stops at 2021, since 2022 and 2023 are the shared records checked above.
    for (int id = 2000; id <= 2021; ++id) {
        const unsigned char* record = picture(id, zResKindBitmap);
        // The file size stands at byte 2 of a bitmap's header, so the whole file goes into the set
        // and two images count as equal only when all their bytes match.
        images.emplace(reinterpret_cast<const char*>(record),
                       static_cast<std::size_t>(little32(record + 2)));
    }
    // Ids 2000 to 2021 are 22 images; a single pair of equal ones would leave 21 in the set.
    EXPECT_EQ(images.size(), 22u);
}

// The about box writes the version and the notice line in white: the picture is dark there.
TEST(EnglishPictures, AboutPictureIsDarkUnderItsTexts) {
    const unsigned char* record = picture(200, zResKindBitmap);
    ASSERT_NE(record, nullptr);
    // The colour table starts right after the 40 bytes of the info header, with four bytes for
    // each colour.
    const unsigned char* palette = record + ZI_BMP_FILE_HEADER_SIZE + 40;
    // Byte 10 of the file header holds the offset of the pixels from the start of the record.
    const unsigned char* rows = record + little32(record + 10);
    const int width = 529;
    const int height = 352;
    // At 8 bits a pixel takes one byte, and each row is padded to a multiple of four: 529 pixels
    // take 532 bytes.
    const int stride = (width + 3) / 4 * 4;
    struct Area {
        // Measured from the top left of the picture; right and bottom lie just outside, so the
        // first area covers 220 by 24 pixels.
        int left, top, right, bottom;
    };
    for (const Area& area : {Area{200, 174, 420, 198}, Area{260, 285, 499, 300}}) {
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                // The last row is stored first, so y is turned over: for x 200 and y 174 the row
                // is 351 - 174 = 177 and the byte 177 * 532 + 200 = 94364. That byte is a colour
                // number, which picks the entry in the table.
                const unsigned char* entry = palette + 4 * rows[(height - 1 - y) * stride + x];
                // Blue, green, red: each well below white's half.
                EXPECT_LT(entry[0] + entry[1] + entry[2], 3 * 110) << x << " " << y;
            }
        }
    }
}

TEST(EnglishPictures, IconsHoldNineImagesAndCursorsTheirHotSpots) {
    for (int id = 100; id <= 113; ++id) {
        const unsigned char* record = picture(id, zResKindIcon);
        ASSERT_NE(record, nullptr) << id;
        EXPECT_EQ(little16(record + 2), unsigned{ZI_ICO_TYPE_ICON}) << id;
        // Has to hold before the loop, which reads nine directory entries without checking the
        // count again.
        ASSERT_EQ(little16(record + 4), 9u) << id;
        std::set<std::pair<int, int>> images;
        for (int i = 0; i < 9; ++i) {
            const unsigned char* entry = record + ZI_ICO_HEADER_SIZE + i * ZI_ICO_ENTRY_SIZE;
            // The first two bytes are the width and the height, so each image must be square.
            EXPECT_EQ(entry[0], entry[1]) << id;
            // In an icon's entry, byte 6 holds the bits per pixel.
            images.emplace(entry[0], static_cast<int>(little16(entry + 6)));
        }
        const std::set<std::pair<int, int>> expected = {
            {16, 4}, {16, 8}, {16, 32}, {32, 4}, {32, 8}, {32, 32}, {48, 4}, {48, 8}, {48, 32}};
        // Three sizes in three depths make nine pairs. A repeated pair would shrink the set, so
        // nine entries match only when each combination occurs exactly once.
        EXPECT_EQ(images, expected) << id;
        // The project window's picture is its own; every other icon is the application's.
        if (id != 101) {
            // The same address is required here as well, so an equal copy of the application's
            // icon does not pass.
            EXPECT_EQ(record, picture(100, zResKindIcon)) << id;
        }
    }
    EXPECT_NE(picture(101, zResKindIcon), picture(100, zResKindIcon));

    struct Cursor {
        int id, x, y;
    };
    for (const Cursor& want : {Cursor{30000, 16, 15}, Cursor{30001, 15, 16}}) {
        const unsigned char* record = picture(want.id, zResKindCursor);
        ASSERT_NE(record, nullptr) << want.id;
        EXPECT_EQ(little16(record + 2), unsigned{ZI_ICO_TYPE_CURSOR});
        // Only the first image of the cursor is examined.
        const unsigned char* entry = record + ZI_ICO_HEADER_SIZE;
        EXPECT_EQ(entry[0], 32);
        EXPECT_EQ(entry[1], 32);
        EXPECT_EQ(entry[2], 2) << "two colours";
        // A cursor's entry has the layout of an icon's, but bytes 4 and 6 hold the hot spot's x
        // and y where an icon has its planes and bits per pixel.
        EXPECT_EQ(static_cast<int>(little16(entry + 4)), want.x);
        EXPECT_EQ(static_cast<int>(little16(entry + 6)), want.y);
    }
}

}  // namespace
