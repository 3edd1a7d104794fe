/*
 * Prints one resource record as plain text on standard output, in a layout chosen by the record's
 * kind. resPrintRecord looks the kind up in a table of printers that share one signature, and the
 * printer found reads the record through the kit's structures or, for images, at byte offsets.
 * Text taken from records mostly passes through resQuoted, which keeps line breaks and unprintable
 * bytes from disturbing the line layout.
 */
#include "ResRecordPrint.h"

#include <cstdint>
#include <cstdio>
#include <map>

#include "zResource.h"

namespace {

std::uint32_t little16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

// The top byte is widened to unsigned before its shift, since shifting a promoted int into the
// sign bit would overflow. The bytes F0 FF FF FF give -16.
std::int32_t little32(const unsigned char* p) {
    return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                                     (std::uint32_t(p[3]) << 24));
}

const unsigned char* bytes(const char* record) {
    return reinterpret_cast<const unsigned char*>(record);
}

void printString(int, const char* record) {
    std::printf("string %s\n", resQuoted(record).c_str());
}

// The kit's own reading of a list: a first byte NUL is the empty list.
void printList(int id, const char*) {
    // The list is built from the id alone and the record pointer is ignored, so the id must belong
    // to the record being printed.
    const zResStrBlock list(id);
    std::printf("list %zu\n", list.entries());
    for (const bString& entry : list) {
        std::printf("%s\n", resQuoted(entry.data()).c_str());
    }
}

void printMenu(int, const char* record) {
    const auto* entry = reinterpret_cast<const ziSmenuItem*>(record);
    for (;; ++entry) {
        std::printf("%d %d %d %s\n", entry->kind, entry->command, entry->state,
                    resQuoted(entry->text).c_str());
        // Tested after printing, so the end row appears in the output too. A table without one
        // would be read past its end.
        if (entry->kind == ZI_MENU_END) {
            return;
        }
    }
}

void printDialog(int, const char* record) {
    const auto* dialog = reinterpret_cast<const ziSdialog*>(record);
    std::printf("dialog %d %d %d %d %d style 0x%08x menu %d font %s %d title %s\n", dialog->id,
                dialog->x, dialog->y, dialog->width, dialog->height, dialog->style, dialog->menu,
                resQuoted(dialog->face).c_str(), dialog->pointSize,
                resQuoted(dialog->title).c_str());
    if (dialog->items == nullptr) {
        std::printf("items none\n");
        return;
    }
    // The list ends at an item with neither a class code nor a class name; unlike a menu's end
    // row, it is not printed.
    for (const ziSdialogItem* item = dialog->items;
         item->classCode != 0 || item->className != nullptr; ++item) {
        // The code is shown only for an item without a class name: code 10 prints as 0x0a.
        char classCode[16];
        std::snprintf(classCode, sizeof classCode, "0x%02x", item->classCode);
        std::printf("item %s %d %d %d %d %d style 0x%08x %s\n",
                    item->className != nullptr ? item->className : classCode, item->id, item->x,
                    item->y, item->width, item->height, item->style, resQuoted(item->text).c_str());
    }
}

void printAccelerators(int, const char* record) {
    const auto* row = reinterpret_cast<const ziSaccelLine*>(record);
    for (;; ++row) {
        std::printf("accel %d %d %d %s %d\n", row->command, row->keyKind, row->modifiers,
                    resQuoted(row->keyName).c_str(), row->keyCode);
        if (row->keyKind == ZI_ACCEL_END) {
            return;
        }
    }
}

// The file header, then the info header: width and height as 32-bit numbers at 4 and 8, the
// bits per pixel as a 16-bit number at 14.
void printBitmap(int, const char* record) {
    // The last number printed comes from offset 2 of the file header, not from the info header.
    const unsigned char* info = bytes(record) + ZI_BMP_FILE_HEADER_SIZE;
    std::printf("bitmap %d %d %u %d\n", little32(info + 4), little32(info + 8), little16(info + 14),
                little32(bytes(record) + 2));
}

// A directory entry's width and height bytes; 0 stands for 256.
int side(unsigned char byte) {
    return byte == 0 ? 256 : byte;
}

void printIcon(int, const char* record) {
    const unsigned count = little16(bytes(record) + 4);
    std::printf("icon %u\n", count);
    for (unsigned i = 0; i < count; ++i) {
        // Entries follow the header back to back, and the count read above is the only limit on
        // the walk.
        const unsigned char* entry = bytes(record) + ZI_ICO_HEADER_SIZE + i * ZI_ICO_ENTRY_SIZE;
        std::printf("image %d %d %u\n", side(entry[0]), side(entry[1]), little16(entry + 6));
    }
}

// A cursor's first directory entry holds the hot spot where an icon's holds planes and bits.
void printCursor(int, const char* record) {
    const unsigned char* entry = bytes(record) + ZI_ICO_HEADER_SIZE;
    std::printf("cursor %d %d hotspot %u %u\n", side(entry[0]), side(entry[1]), little16(entry + 4),
                little16(entry + 6));
}

using Printer = void (*)(int id, const char* record);

const std::map<int, Printer>& printers() {
    static const std::map<int, Printer> table = {
        {zResKindString, printString},
        {zResKindUser, printList},
        {zResKindMenu, printMenu},
        {zResKindDialog, printDialog},
        {zResKindAccelerator, printAccelerators},
        {zResKindBitmap, printBitmap},
        {zResKindIcon, printIcon},
        {zResKindCursor, printCursor},
    };
    return table;
}

}  // namespace

// A null pointer gives a bare - and an empty string gives "", so the two stay distinct in the
// output.
std::string resQuoted(const char* text) {
    if (text == nullptr) {
        return "-";
    }
    static const std::map<char, const char*> escapes = {
        {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}, {'\\', "\\\\"}, {'"', "\\\""}};
    std::string out = "\"";
    for (const char* p = text; *p != '\0'; ++p) {
        // Without the unsigned cast, a byte such as 0xE9 could be negative where char is signed
        // and would not format as \xe9.
        const auto byte = static_cast<unsigned char>(*p);
        if (auto escape = escapes.find(*p); escape != escapes.end()) {
            out += escape->second;
        } else if (byte >= 0x20 && byte <= 0x7E) {
            out += *p;
        } else {
            // Room for the backslash, the x, two digits and the closing NUL.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        }
    }
    return out + "\"";
}

// False means the kind has no printer and nothing was printed.
bool resPrintRecord(int kind, int id, const char* record) {
    const auto printer = printers().find(kind);
    if (printer == printers().end()) {
        return false;
    }
    printer->second(id, record);
    return true;
}
