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
        {255, 0, 0}, {0, 128, 0}, {0, 0, 255}, {255, 255, 0}};
    return kColours[cell];
}

extern "C" char* zAppFindResource(int id, int kind) {
    const auto found = records().find({kind, id});
    return found != records().end()
               ? reinterpret_cast<char*>(const_cast<unsigned char*>(found->second.data()))
               : nullptr;
}
