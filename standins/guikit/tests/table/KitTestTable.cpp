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

void put16(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void infoHeader(std::vector<unsigned char>& out, int width, int height, int bits, int colours) {
    put32(out, 40);
    put32(out, width);
    put32(out, height);
    put16(out, 1);
    put16(out, bits);
    put32(out, 0);
    put32(out, 0);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, colours);
    put32(out, 0);
}

// A 4-bit bitmap: a strip of cells each filled with one palette colour.
std::vector<unsigned char> stripBitmap() {
    const int width = kitTestCellWidth * kitTestCells;
    const int height = kitTestCellWidth;
    const int rowBytes = ((width * 4 + 31) / 32) * 4;
    std::vector<unsigned char> out = {'B', 'M'};
    const std::uint32_t pixels = 14 + 40 + 16 * 4;
    put32(out, pixels + rowBytes * height);
    put32(out, 0);
    put32(out, pixels);
    infoHeader(out, width, height, 4, 16);
    for (int i = 0; i < 16; ++i) {
        const zColor colour = i < kitTestCells ? kitTestCellColour(i) : zColor{};
        out.insert(out.end(), {colour.blue, colour.green, colour.red, 0});
    }
    for (int row = 0; row < height; ++row) {
        std::vector<unsigned char> line(rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            const int index = x / kitTestCellWidth;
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
    infoHeader(image, side, side * 2, 32, 0);
    for (int i = 0; i < side * side; ++i) {
        image.insert(image.end(), {0, 0, 0xFF, 0xFF});
    }
    image.insert(image.end(), side * 4, 0);  // the AND mask: every pixel shows
    std::vector<unsigned char> out;
    put16(out, 0);
    put16(out, type);
    put16(out, 1);
    out.insert(out.end(), {side, side, 0, 0});
    put16(out, type == ZI_ICO_TYPE_CURSOR ? 3 : 1);
    put16(out, type == ZI_ICO_TYPE_CURSOR ? 5 : 32);
    put32(out, image.size());
    put32(out, 6 + 16);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

using Key = std::pair<int, int>;

constexpr int item = ZI_MENU_ITEM, rule = ZI_MENU_SEPARATOR, popup = ZI_MENU_POPUP,
              popupEnd = ZI_MENU_POPUP_END, end = ZI_MENU_END;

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

const ziSmenuItem kWindowMenu[] = {
    {563, "&Cascade", item, 0},
    {564, "&Tile", item, 0},
    {565, "Arrange &Icons", item, 0},
    {0, nullptr, end, 0},
};

const ziSmenuItem kPopup[] = {
    {-1, "Popup", popup, 0},      {598, "&Properties...", item, 0},
    {0, nullptr, rule, 0},        {599, "&View", item, 0},
    {0, nullptr, rule, 0},        {600, "&Generate", item, 0},
    {0, nullptr, rule, 0},        {601, "&Add...", item, 0},
    {602, "&Delete...", item, 0}, {603, "&Rearrange...", item, 0},
    {0, nullptr, popupEnd, 0},    {0, nullptr, end, 0},
};

const ziSmenuItem kLogMenu[] = {
    {-1, "&File", popup, 0}, {572, "&Save As...", item, 0}, {605, "&Print...", item, 0},
    {0, nullptr, rule, 0},   {570, "&Close", item, 0},      {0, nullptr, popupEnd, 0},
    {0, nullptr, end, 0},
};

const ziSmenuItem kMenuBadKind[] = {
    {701, "&First", item, 0},
    {799, "Seventh", 7, 0},
    {702, "&Second", item, 0},
    {0, nullptr, end, 0},
};

const ziSmenuItem kMenuEmpty[] = {
    {0, nullptr, end, 0},
    {703, "Beyond the end", item, 0},
    {0, nullptr, end, 0},
};

const ziSmenuItem kMenuNested[] = {
    {0, nullptr, popupEnd, 0}, {-1, "&Outer", popup, 0},  {704, "&Before", item, 0},
    {-1, "&Inner", popup, 0},  {705, "&Deep", item, 0},   {0, nullptr, popupEnd, 0},
    {706, "&After", item, 0},  {0, nullptr, popupEnd, 0}, {707, "&Top", item, 0},
    {0, nullptr, end, 0},
};

constexpr int ctrl = ZI_ACCEL_BASE | ZI_ACCEL_CONTROL;

const ziSaccelLine kAccelerators[] = {
    {0, 568, "n", ZI_ACCEL_CHAR, ctrl},     {0, 569, "o", ZI_ACCEL_CHAR, ctrl},
    {0, 571, "s", ZI_ACCEL_CHAR, ctrl},     {0, 577, "a", ZI_ACCEL_CHAR, ctrl},
    {0, 578, "g", ZI_ACCEL_CHAR, ctrl},     {0, 587, "d", ZI_ACCEL_CHAR, ctrl},
    {0, 588, "u", ZI_ACCEL_CHAR, ctrl},     {0, 589, "i", ZI_ACCEL_CHAR, ctrl},
    {0, 591, "VK_F1", ZI_ACCEL_VIRTKEY, 1}, {0, 0, nullptr, ZI_ACCEL_END, 0},
};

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

// Records that are arrays of entries, found by kind and id.
const std::map<Key, const void*>& structuredRecords() {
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
    };
    return table;
}

const std::map<Key, std::vector<unsigned char>>& records() {
    static const std::map<Key, std::vector<unsigned char>> table = [] {
        std::map<Key, std::vector<unsigned char>> made;
        const auto text = [&](int id, const char* value, std::size_t length) {
            made[{zResKindString, id}] = std::vector<unsigned char>(value, value + length + 1);
        };
        const auto list = [&](int id, const char* value, std::size_t length) {
            made[{zResKindUser, id}] = std::vector<unsigned char>(value, value + length + 1);
        };
        text(10000, "OK", 2);
        text(10001, "Cancel", 6);
        text(10120, "Yes", 3);
        text(10121, "No", 2);
        text(511, "Velmora Publisher", 17);
        text(598, "", 0);
        text(5500, "Tabellen \x96 die", 14);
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
        list(521, "FrameMaker\0Velmora Publisher\0", 29);
        list(530, "\0Hidden\0", 8);
        made[{zResKindBitmap, kitTestStrip}] = stripBitmap();
        made[{zResKindIcon, kitTestIcon}] = iconFile(ZI_ICO_TYPE_ICON);
        made[{zResKindCursor, kitTestCursor}] = iconFile(ZI_ICO_TYPE_CURSOR);
        return made;
    }();
    return table;
}

}  // namespace

zColor kitTestCellColour(int cell) {
    static const zColor kColours[kitTestCells] = {
        {255, 0, 0}, {0, 128, 0}, {0, 0, 255},   {255, 255, 0}, {0, 255, 255}, {255, 0, 255},
        {128, 0, 0}, {0, 0, 128}, {128, 128, 0}, {0, 128, 128}, {128, 0, 128}};
    return kColours[cell];
}

extern "C" char* zAppFindResource(int id, int kind) {
    const auto structured = structuredRecords().find({kind, id});
    if (structured != structuredRecords().end()) {
        return static_cast<char*>(const_cast<void*>(structured->second));
    }
    const auto found = records().find({kind, id});
    return found != records().end()
               ? reinterpret_cast<char*>(const_cast<unsigned char*>(found->second.data()))
               : nullptr;
}
