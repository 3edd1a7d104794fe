// The built-in table of the kit's tests, written by hand: the kit's button labels, a few texts
// and lists, and pictures made here from plain pixel rules.
#include "KitTestTable.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "zResourceRecords.h"

namespace {

// Appends the low 16 bits, low byte first, whatever the machine's byte order: 0x1234 becomes 34
// 12. Higher bits are dropped.
void put16(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

// Writes the low half first, so 2835 (0x0B13) becomes 13 0B 00 00.
void put32(std::vector<unsigned char>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Appends exactly 40 bytes, the size its first field states; the offsets worked out by the callers
// count on that. A positive height means the rows are stored bottom to top.
void infoHeader(std::vector<unsigned char>& out, int width, int height, int bits, int colours) {
    put32(out, 40);
    put32(out, width);
    put32(out, height);
    put16(out, 1);
    put16(out, bits);
    // Compression 0 means plain pixels, for which the image size that follows may also be 0.
    put32(out, 0);
    put32(out, 0);
    // Pixels per metre across and down, about 72 per inch.
    put32(out, 2835);
    put32(out, 2835);
    put32(out, colours);
    put32(out, 0);
}

// A 4-bit bitmap: a strip of cells each filled with one palette colour.
std::vector<unsigned char> stripBitmap() {
    const int width = kitTestCellWidth * kitTestCells;
    const int height = kitTestCellWidth;
    // Bitmap rows are padded to a multiple of 4 bytes. A width of 10 would need 40 bits: (40 + 31)
    // / 32 is 2, so the row takes 8 bytes.
    const int rowBytes = ((width * 4 + 31) / 32) * 4;
    std::vector<unsigned char> out = {'B', 'M'};
    // The pixel rows start after the file header, the info header and 16 palette entries of 4
    // bytes, at offset 118. A change to the palette size must be made here, in the header call and
    // in the loop below.
    const std::uint32_t pixels = 14 + 40 + 16 * 4;
    put32(out, pixels + rowBytes * height);
    put32(out, 0);
    put32(out, pixels);
    infoHeader(out, width, height, 4, 16);
    // All 16 entries are written even when there are fewer cells, because the header announces 16
    // colours. A pixel's value is its cell number, so 4 bits allow at most 16 cells.
    for (int i = 0; i < 16; ++i) {
        const zColor colour = i < kitTestCells ? kitTestCellColour(i) : zColor{};
        out.insert(out.end(), {colour.blue, colour.green, colour.red, 0});
    }
    // Every row is the same, so the bottom-to-top row order makes no difference to the picture.
    for (int row = 0; row < height; ++row) {
        std::vector<unsigned char> line(rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            const int index = x / kitTestCellWidth;
            // Two pixels share a byte, the left one in the high half: x = 2 and x = 3 both go into
            // byte 1. The bits are or-ed in so that the second pixel keeps the first.
            line[x / 2] |= x % 2 == 0 ? index << 4 : index;
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

// A 16 by 16 icon (type 1) or cursor (type 2) of one 32-bit image: a red square, or a cursor
// whose hot spot is (3, 5).
std::vector<unsigned char> iconFile(int type) {
    const int side = 16;
    std::vector<unsigned char> image;
    // An icon image states twice its real height, here 32, because the colour rows and the mask
    // rows are counted together.
    infoHeader(image, side, side * 2, 32, 0);
    for (int i = 0; i < side * side; ++i) {
        // Blue, green, red, alpha: opaque red.
        image.insert(image.end(), {0, 0, 0xFF, 0xFF});
    }
    // A mask row of 16 one-bit pixels fills 2 bytes and is padded to 4, so 16 rows take 64 bytes.
    // The whole image is then 40 + 1024 + 64 = 1128 bytes.
    image.insert(image.end(), side * 4, 0);  // the AND mask: every pixel shows
    std::vector<unsigned char> out;
    put16(out, 0);
    put16(out, type);
    put16(out, 1);
    out.insert(out.end(), {side, side, 0, 0});
    // These two fields depend on the type: an icon gives 1 plane and 32 bits per pixel, a cursor
    // gives its hot spot.
    put16(out, type == ZI_ICO_TYPE_CURSOR ? 3 : 1);
    put16(out, type == ZI_ICO_TYPE_CURSOR ? 5 : 32);
    put32(out, image.size());
    // The image follows the 6-byte directory header and the single 16-byte entry, so it starts at
    // offset 22. A second image would need another entry and move this offset.
    put32(out, 6 + 16);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

using Key = std::pair<int, int>;

// Short names for the kind column of the menu arrays below.
constexpr int item = ZI_MENU_ITEM, rule = ZI_MENU_SEPARATOR, popup = ZI_MENU_POPUP,
              popupEnd = ZI_MENU_POPUP_END, end = ZI_MENU_END;

// Reads as three top-level drop-downs. Each `popup` needs its own `popupEnd` before the next one
// starts, or the next drop-down would land inside it. Several commands, such as 568, also have a
// string of the same id in records().
const ziSmenuItem kMenuBar[] = {
    {-1, "&File", popup, 0},
    {568, "&New...\tCtrl+N", item, 0},
    {569, "&Open...\tCtrl+O", item, 0},
    {570, "&Close", item, 0},
    {0, nullptr, rule, 0},
    {571, "&Save\tCtrl+S", item, 0},
    {572, "Save &As...", item, 0},
    {0, nullptr, rule, 0},
    {574, "&Preferences...", item, 0},
    {0, nullptr, rule, 0},
    {575, "E&xit", item, 0},
    {0, nullptr, popupEnd, 0},
    {-1, "&Project", popup, 0},
    {577, "Generate &All\tCtrl+A", item, 0},
    {578, "Generate &Selected\tCtrl+G", item, 0},
    {579, "&Delete Generated", item, 0},
    {580, "&Generation Log...", item, 0},
    {0, nullptr, rule, 0},
    {581, "&Properties...", item, 0},
    {0, nullptr, rule, 0},
    {582, "&View File", item, 0},
    {583, "&Add Files...", item, 0},
    {584, "Delete &Files...", item, 0},
    {585, "&Rearrange Files...", item, 0},
    {0, nullptr, popupEnd, 0},
    {-1, "&Help", popup, 0},
    {591, "&Contents\tF1", item, 0},
    {0, nullptr, rule, 0},
    {592, "&Velmora on the Web", item, 0},
    {593, "&Brightpath Support", item, 0},
    {594, "&Update Center", item, 0},
    {0, nullptr, rule, 0},
    {595, "&About...", item, 0},
    {0, nullptr, popupEnd, 0},
    {0, nullptr, end, 0},
};

// A flat list with no drop-down around it: ziReadMenu gives three items at the top level.
const ziSmenuItem kWindowMenu[] = {
    {563, "&Cascade", item, 0},
    {564, "&Tile", item, 0},
    {565, "Arrange &Icons", item, 0},
    {0, nullptr, end, 0},
};

// The rows read left to right, then down. Everything lies inside one drop-down, so ziReadMenu
// returns a single top-level entry, "Popup", with nine entries of its own.
const ziSmenuItem kPopup[] = {
    {-1, "Popup", popup, 0},      {598, "&Properties...", item, 0},
    {0, nullptr, rule, 0},        {599, "&View", item, 0},
    {0, nullptr, rule, 0},        {600, "&Generate", item, 0},
    {0, nullptr, rule, 0},        {601, "&Add...", item, 0},
    {602, "&Delete...", item, 0}, {603, "&Rearrange...", item, 0},
    {0, nullptr, popupEnd, 0},    {0, nullptr, end, 0},
};

// Commands 572 and 570 also appear in the menu bar, so a command id is not unique across menus.
// kMenuDialog names this menu as its own.
const ziSmenuItem kLogMenu[] = {
    {-1, "&File", popup, 0}, {572, "&Save As...", item, 0}, {605, "&Print...", item, 0},
    {0, nullptr, rule, 0},   {570, "&Close", item, 0},      {0, nullptr, popupEnd, 0},
    {0, nullptr, end, 0},
};

// Kind 7 is none of the menu kinds. ziReadMenu reports it and carries on, so the result is the two
// items 701 and 702.
const ziSmenuItem kMenuBadKind[] = {
    {701, "&First", item, 0},
    {799, "Seventh", 7, 0},
    {702, "&Second", item, 0},
    {0, nullptr, end, 0},
};

// The first row is already the end mark, so reading stops before 703 and the menu has no entries.
const ziSmenuItem kMenuEmpty[] = {
    {0, nullptr, end, 0},
    {703, "Beyond the end", item, 0},
    {0, nullptr, end, 0},
};

// The leading `popupEnd` closes nothing, as no drop-down is open. "Outer" then holds 704, "Inner"
// and 706, "Inner" holds 705, and 707 is back at the top level. The result has two top-level
// entries, "Outer" and 707.
const ziSmenuItem kMenuNested[] = {
    {0, nullptr, popupEnd, 0}, {-1, "&Outer", popup, 0},  {704, "&Before", item, 0},
    {-1, "&Inner", popup, 0},  {705, "&Deep", item, 0},   {0, nullptr, popupEnd, 0},
    {706, "&After", item, 0},  {0, nullptr, popupEnd, 0}, {707, "&Top", item, 0},
    {0, nullptr, end, 0},
};

// Base bit 1 and control bit 2, so 3.
constexpr int ctrl = ZI_ACCEL_BASE | ZI_ACCEL_CONTROL;

// Commands 587, 588 and 589 have a key here but no entry in kMenuBar. The F1 row carries the base
// bit alone, so it asks for no modifier.
const ziSaccelLine kAccelerators[] = {
    {0, 568, "n", ZI_ACCEL_CHAR, ctrl},     {0, 569, "o", ZI_ACCEL_CHAR, ctrl},
    {0, 571, "s", ZI_ACCEL_CHAR, ctrl},     {0, 577, "a", ZI_ACCEL_CHAR, ctrl},
    {0, 578, "g", ZI_ACCEL_CHAR, ctrl},     {0, 587, "d", ZI_ACCEL_CHAR, ctrl},
    {0, 588, "u", ZI_ACCEL_CHAR, ctrl},     {0, 589, "i", ZI_ACCEL_CHAR, ctrl},
    {0, 591, "VK_F1", ZI_ACCEL_VIRTKEY, 1}, {0, 0, nullptr, ZI_ACCEL_END, 0},
};

// Edge cases, one per row: command 0, an upper-case key name, a key given by code with a null
// name, and modifiers alone and combined. VK_F24 is the last function key Windows defines, so
// VK_F25 and VK_NOSUCHKEY name no key. The row for 720 has the end kind although it carries a key
// and a command, which leaves 721 beyond the end.
const ziSaccelLine kAccelCases[] = {
    {0, 0, "x", ZI_ACCEL_CHAR, ctrl},
    {0, 710, "Y", ZI_ACCEL_CHAR, ctrl},
    {'k', 711, nullptr, ZI_ACCEL_CODE, ctrl},
    {0, 712, "m", ZI_ACCEL_CHAR, ZI_ACCEL_BASE | ZI_ACCEL_ALT},
    {0, 713, "p", ZI_ACCEL_CHAR, ZI_ACCEL_BASE | ZI_ACCEL_SHIFT | ZI_ACCEL_CONTROL},
    {0, 714, "VK_DELETE", ZI_ACCEL_VIRTKEY, 1},
    {0, 715, "VK_INSERT", ZI_ACCEL_VIRTKEY, ctrl},
    {0, 716, "VK_UP", ZI_ACCEL_VIRTKEY, 1},
    {0, 717, "VK_F24", ZI_ACCEL_VIRTKEY, 1},
    {0, 718, "VK_F25", ZI_ACCEL_VIRTKEY, 1},
    {0, 719, "VK_NOSUCHKEY", ZI_ACCEL_VIRTKEY, 1},
    {0, 720, "q", ZI_ACCEL_END, ctrl},
    {0, 721, "r", ZI_ACCEL_CHAR, ctrl},
};

// For controls that are visible but not reached with Tab, such as labels and group boxes.
constexpr unsigned shown = WS_CHILD | WS_VISIBLE;
// The WS_TABSTOP bit has the same value as WS_MAXIMIZEBOX, and WS_GROUP the same as
// WS_MINIMIZEBOX; on child controls they carry the tab and group meaning.
constexpr unsigned stop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// Leaves out WS_VISIBLE; kDialog and kPrint add it themselves, which gives ziReadDialog a bit to
// clear.
constexpr unsigned dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// The order of the rows matters. A WS_GROUP item starts a group that runs to the next one, so 192
// to 194 form one set of radio buttons and 195 and 196 another. Control 206 lacks WS_VISIBLE and
// starts hidden. The last row, with class code and class name both 0, must stay last, as
// ziReadDialog has no other way to find the end.
const ziSdialogItem kDialogItems[] = {
    {ZI_CLASS_BUTTON, nullptr, -1, "View Generated Files Using", shown | BS_GROUPBOX, 7, 4, 160,
     50},
    {ZI_CLASS_BUTTON, nullptr, 192, "&Windows", stop | WS_GROUP | WS_DISABLED | BS_AUTORADIOBUTTON,
     14, 14, 140, 10},
    {ZI_CLASS_BUTTON, nullptr, 193, "&Internet", shown | BS_AUTORADIOBUTTON, 14, 26, 140, 10},
    {ZI_CLASS_BUTTON, nullptr, 194, "&Navigator", shown | BS_AUTORADIOBUTTON, 14, 38, 140, 10},
    {ZI_CLASS_BUTTON, nullptr, -1, "File Tree Options", shown | WS_GROUP | BS_GROUPBOX, 175, 4, 160,
     50},
    {ZI_CLASS_BUTTON, nullptr, 195, "&View", stop | WS_GROUP | BS_AUTORADIOBUTTON, 182, 14, 140,
     10},
    {ZI_CLASS_BUTTON, nullptr, 196, "&Show", shown | BS_AUTORADIOBUTTON, 182, 26, 140, 10},
    {ZI_CLASS_STATIC, nullptr, -1, "Default Folder for New &Projects", shown | WS_GROUP, 7, 60, 200,
     8},
    {ZI_CLASS_EDIT, nullptr, 197, "", stop | WS_BORDER | ES_AUTOHSCROLL, 7, 70, 200, 12},
    {ZI_CLASS_EDIT, nullptr, 201, "read only", stop | WS_BORDER | ES_READONLY, 7, 86, 200, 12},
    {ZI_CLASS_BUTTON, nullptr, 198, "&Automatically", stop | BS_AUTOCHECKBOX, 7, 102, 200, 10},
    {ZI_CLASS_BUTTON, nullptr, 199, "&Remove", stop | BS_CHECKBOX, 7, 114, 200, 10},
    {ZI_CLASS_LISTBOX, nullptr, 203, "", stop | WS_BORDER | WS_VSCROLL | LBS_SORT, 220, 60, 60, 50},
    {ZI_CLASS_COMBOBOX, nullptr, 204, "", stop | CBS_DROPDOWNLIST, 220, 114, 100, 60},
    {ZI_CLASS_SCROLLBAR, nullptr, 205, "", shown | SBS_VERT, 284, 60, 10, 50},
    {ZI_CLASS_EDIT, nullptr, 206, "hidden", WS_CHILD | WS_TABSTOP | WS_BORDER, 7, 130, 100, 12},
    {ZI_CLASS_EDIT, nullptr, 209, "first line\nsecond line\nthird line",
     stop | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 110, 126, 97, 18},
    {0, "zTabCtrl", 207, "", stop, 7, 146, 200, 14},
    {0, "zBitmapPane", 208, "501", shown, 220, 146, 60, 20},
    {ZI_CLASS_BUTTON, nullptr, 1, "OK", stop | WS_GROUP | BS_DEFPUSHBUTTON, 170, 198, 50, 14},
    {ZI_CLASS_BUTTON, nullptr, 2, "Cancel", stop, 226, 198, 50, 14},
    {ZI_CLASS_BUTTON, nullptr, 998, "Help", stop, 282, 198, 50, 14},
    {0, nullptr, 0, nullptr, 0, 0, 0, 0, 0},
};

// The test dialog's items with control 2 renumbered 3: Escape has nothing to press.
const ziSdialogItem* noCancelItems() {
    // The copy is static because kDialogNoCancel keeps the pointer returned here; a local vector
    // would be gone by the time the record is read. The closing row is copied with the rest, and
    // its id 0 is left alone by the renumbering.
    static const std::vector<ziSdialogItem> items = [] {
        std::vector<ziSdialogItem> copied(std::begin(kDialogItems), std::end(kDialogItems));
        for (ziSdialogItem& item : copied) {
            item.id = item.id == 2 ? 3 : item.id;
        }
        return copied;
    }();
    return items.data();
}

// The values follow the field order of ziSdialog: items, id, style, x, y, width, height, title,
// face, point size, menu, reserved. Moving one would still compile where the types agree.
const ziSdialog kDialog = {kDialogItems,
                           kitTestDialog,
                           dialogStyle | WS_VISIBLE,
                           10,
                           20,
                           kitTestDialogWidth,
                           kitTestDialogHeight,
                           "Preferences Dialog",
                           "Helv",
                           8,
                           -1,
                           0};
// Has the size and position of kDialog, but its own id, title and items, and no WS_VISIBLE.
const ziSdialog kDialogNoCancel = {
    noCancelItems(),     kitTestDialogNoCancel, dialogStyle, 10, 20, kitTestDialogWidth,
    kitTestDialogHeight, "No Cancel",           "Helv",      8,  -1, 0};
// A null item array makes the loop in ziReadDialog run zero times. The style 0x00cc0000 is
// WS_CAPTION, WS_SYSMENU and WS_THICKFRAME together, and the menu field names a menu instead of
// the usual -1.
const ziSdialog kMenuDialog = {nullptr,
                               kitTestMenuDialog,
                               0x00cc0000u,
                               0,
                               0,
                               300,
                               150,
                               "Generation Log",
                               "Helv",
                               8,
                               kitTestLogMenu,
                               0};

// Items of the first of two page records, which have the same size, 260 by 120, and differ in
// title and controls.
const ziSdialogItem kPageFirstItems[] = {
    {ZI_CLASS_BUTTON, nullptr, 174, "&Apply globally", stop | BS_AUTOCHECKBOX, 7, 7, 150, 10},
    {ZI_CLASS_COMBOBOX, nullptr, 100, "", stop | CBS_DROPDOWNLIST, 7, 22, 150, 60},
    {0, nullptr, 0, nullptr, 0, 0, 0, 0, 0},
};
const ziSdialogItem kPageSecondItems[] = {
    {ZI_CLASS_EDIT, nullptr, 186, "page two", stop | WS_BORDER | ES_AUTOHSCROLL, 7, 7, 150, 12},
    {0, nullptr, 0, nullptr, 0, 0, 0, 0, 0},
};
const ziSdialog kPageFirst = {kPageFirstItems, kitTestPageFirst, dialogStyle, 0,  0, 260, 120,
                              "Mappings",      "Helv",           8,           -1, 0};
const ziSdialog kPageSecond = {
    kPageSecondItems, kitTestPageSecond, dialogStyle, 0, 0, 260, 120, "Output", "Helv", 8, -1, 0};

// The print-progress box: what is printing, the page and the band, and Cancel.
const ziSdialogItem kPrintItems[] = {
    {ZI_CLASS_BUTTON, nullptr, 2, "Cancel", stop | BS_PUSHBUTTON, 45, 40, 36, 14},
    {ZI_CLASS_STATIC, nullptr, 101, "Printing", shown, 7, 4, 113, 8},
    {ZI_CLASS_STATIC, nullptr, 102, "Page", shown, 7, 14, 113, 8},
    {ZI_CLASS_STATIC, nullptr, 103, "Band", shown, 7, 24, 113, 8},
    {0, nullptr, 0, nullptr, 0, 0, 0, 0, 0},
};
// The texts are 113 wide from x = 7, which leaves the same margin of 7 on the right of the 127
// units.
const ziSdialog kPrint = {kPrintItems,
                          kitTestPrintDialog,
                          dialogStyle | WS_VISIBLE,
                          0,
                          0,
                          127,
                          58,
                          "Print",
                          "Helv",
                          8,
                          -1,
                          0};

const ziSdialogItem kWizardFirstItems[] = {
    {ZI_CLASS_STATIC, nullptr, -1, "Project &Name:", shown, 7, 7, 100, 8},
    {ZI_CLASS_EDIT, nullptr, 217, "Your Project", stop | WS_BORDER | ES_AUTOHSCROLL, 7, 18, 150,
     12},
    {0, "zBitmapPane", 220, "501", shown, 180, 7, 60, 20},
    {0, nullptr, 0, nullptr, 0, 0, 0, 0, 0},
};
// Three wizard pages share this one array. That works because a record only points at its items
// and ziReadDialog only reads them.
const ziSdialogItem kWizardOtherItems[] = {
    {ZI_CLASS_STATIC, nullptr, -1, "Another page of the wizard.", shown, 7, 7, 200, 8},
    {0, nullptr, 0, nullptr, 0, 0, 0, 0, 0},
};
// The ids run on from kitTestWizardFirst. Another page needs a row here, a larger
// kitTestWizardPages and an entry in structuredRecords(), which lists the pages one by one.
const ziSdialog kWizardPages[kitTestWizardPages] = {
    {kWizardFirstItems, kitTestWizardFirst, dialogStyle, 0, 0, 250, 110, "Page 1", "Helv", 8, -1,
     0},
    {kWizardOtherItems, kitTestWizardFirst + 1, dialogStyle, 0, 0, 250, 110, "Page 2", "Helv", 8,
     -1, 0},
    {kWizardOtherItems, kitTestWizardFirst + 2, dialogStyle, 0, 0, 250, 110, "Page 3", "Helv", 8,
     -1, 0},
    {kWizardOtherItems, kitTestWizardFirst + 3, dialogStyle, 0, 0, 250, 110, "Page 4", "Helv", 8,
     -1, 0},
};

// Records that are arrays of entries, found by kind and id.
const std::map<Key, const void*>& structuredRecords() {
    // Keys are kind first, then id, the reverse of the lookup's arguments. Menu and accelerator
    // arrays stand for the address of their first row, while a dialog is a single struct and needs
    // the &.
    static const std::map<Key, const void*> table = {
        {{zResKindMenu, kitTestMenuBar}, kMenuBar},
        {{zResKindMenu, kitTestWindowMenu}, kWindowMenu},
        {{zResKindMenu, kitTestPopup}, kPopup},
        {{zResKindMenu, kitTestLogMenu}, kLogMenu},
        {{zResKindMenu, kitTestMenuBadKind}, kMenuBadKind},
        {{zResKindMenu, kitTestMenuEmpty}, kMenuEmpty},
        {{zResKindMenu, kitTestMenuNested}, kMenuNested},
        {{zResKindAccelerator, kitTestAccelerators}, kAccelerators},
        {{zResKindAccelerator, kitTestAccelCases}, kAccelCases},
        {{zResKindDialog, kitTestDialog}, &kDialog},
        {{zResKindDialog, kitTestDialogNoCancel}, &kDialogNoCancel},
        {{zResKindDialog, kitTestMenuDialog}, &kMenuDialog},
        {{zResKindDialog, kitTestPageFirst}, &kPageFirst},
        {{zResKindDialog, kitTestPrintDialog}, &kPrint},
        {{zResKindDialog, kitTestPageSecond}, &kPageSecond},
        {{zResKindDialog, kitTestWizardFirst}, &kWizardPages[0]},
        {{zResKindDialog, kitTestWizardFirst + 1}, &kWizardPages[1]},
        {{zResKindDialog, kitTestWizardFirst + 2}, &kWizardPages[2]},
        {{zResKindDialog, kitTestWizardFirst + 3}, &kWizardPages[3]},
    };
    return table;
}

// Holds the records that are plain bytes: texts, string lists and picture files. The map is built
// on the first call and not changed afterwards, so pointers into its vectors stay valid between
// lookups.
const std::map<Key, std::vector<unsigned char>>& records() {
    static const std::map<Key, std::vector<unsigned char>> table = [] {
        std::map<Key, std::vector<unsigned char>> made;
        const auto text = [&](int id, const char* value, std::size_t length) {
            // The extra byte is the literal's own NUL. A reader that looks for the end of the text
            // would otherwise run past the vector.
            made[{zResKindString, id}] = std::vector<unsigned char>(value, value + length + 1);
        };
        // Here the extra NUL is the empty text that ends the list, so `value` must already hold a
        // NUL after each text and `length` must count those.
        const auto list = [&](int id, const char* value, std::size_t length) {
            made[{zResKindUser, id}] = std::vector<unsigned char>(value, value + length + 1);
        };
        text(10000, "OK", 2);
        text(10001, "Cancel", 6);
        text(10003, "Help", 4);
        text(10004, "Finish", 6);
        text(10005, "< Back", 6);
        text(10006, "Next >", 6);
        text(10116, "Filter", 6);
        text(10117, "Directories", 11);
        text(10120, "Yes", 3);
        text(10121, "No", 2);
        text(511, "Velmora Publisher", 17);
        text(598, "", 0);
        // The escape \x96 is one byte and the space after it ends the escape, so the length is 8 +
        // 1 + 1 + 1 + 3 = 14.
        text(5500, "Tabellen \x96 die", 14);
        // Measures the text with strlen, so it suits single texts only; a list would be cut at its
        // first inner NUL.
        const auto plain = [&](int id, const char* value) { text(id, value, std::strlen(value)); };
        plain(510, "&Window");
        plain(563, "Cascade MDI Child Windows");
        plain(564, "Tile MDI Child Windows");
        plain(565, "Arrange Iconized MDI Child Windows");
        plain(568, "Create a new project");
        plain(569, "Open an existing project");
        plain(571, "Save the current project");
        plain(577, "Regenerate the entire project");
        plain(591, "Display the help table of contents");
        // These records exist and hold just a NUL, so the lookup returns a pointer and loadStr()
        // an empty text. A missing id gives a null pointer instead. Number 598 was set above and
        // is replaced by the same value.
        for (int id = 598; id <= 603; ++id) {
            plain(id, "");
        }
        plain(2118, "New");
        plain(2119, "Open");
        plain(2120, "Save");
        plain(2131, "Regenerate the entire project");
        plain(2132, "Regenerate the selected file only");
        plain(2133, "Delete all generated files");
        plain(2134, "View the generation log");
        plain(2135, "Design styles");
        plain(2136, "View/print styles and style mappings");
        plain(2137, "Import styles");
        plain(2138, "Help Contents");
        // 10 + 1 + 17 + 1 = 29 bytes, read by zResStrBlock as two texts.
        list(521, "FrameMaker\0Velmora Publisher\0", 29);
        // The first byte is NUL, so zResStrBlock stops at once and "Hidden" is not listed.
        list(530, "\0Hidden\0", 8);
        made[{zResKindBitmap, kitTestStrip}] = stripBitmap();
        made[{zResKindIcon, kitTestIcon}] = iconFile(ZI_ICO_TYPE_ICON);
        made[{zResKindCursor, kitTestCursor}] = iconFile(ZI_ICO_TYPE_CURSOR);
        return made;
    }();
    return table;
}

}  // namespace

// `cell` must lie between 0 and kitTestCells - 1, as nothing checks it here; stripBitmap() tests
// the index before it calls.
zColor kitTestCellColour(int cell) {
    static const zColor kColours[kitTestCells] = {
        {255, 0, 0}, {0, 128, 0}, {0, 0, 255},   {255, 255, 0}, {0, 255, 255}, {255, 0, 255},
        {128, 0, 0}, {0, 0, 128}, {128, 128, 0}, {0, 128, 128}, {128, 0, 128}};
    return kColours[cell];
}

// Looks among the structured records first, then among the byte records. The two maps hold
// different kinds, so the order does not change the answer. The casts only fit the shared
// signature: the records are constant and callers must not write to them.
extern "C" char* zAppFindResource(int id, int kind) {
    const auto structured = structuredRecords().find({kind, id});
    if (structured != structuredRecords().end()) {
        return static_cast<char*>(const_cast<void*>(structured->second));
    }
    // Even an empty text is stored as one NUL byte, so a record that exists never comes back as
    // null.
    const auto found = records().find({kind, id});
    return found != records().end()
               ? reinterpret_cast<char*>(const_cast<unsigned char*>(found->second.data()))
               : nullptr;
}
