#include "zAccelTable.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "zTextCodec.h"

namespace {

constexpr int kMatchedModifiers = ZI_ACCEL_CONTROL | ZI_ACCEL_ALT | ZI_ACCEL_SHIFT;
constexpr unsigned kAccelKeysymF1 = 0xffbe;
constexpr int kAccelFunctionKeys = 24;

// The first character of a key name, which is display text.
unsigned firstCharacter(const char* name) {
    if (name == nullptr || *name == '\0') {
        return 0;
    }
    const std::u16string decoded = zTextCodec::display().decode(std::string_view(name));
    return decoded.empty() ? 0 : decoded.front();
}

unsigned keysymOfRow(const ziSaccelLine& row) {
    switch (row.keyKind) {
        case ZI_ACCEL_CHAR:
            return firstCharacter(row.keyName);
        case ZI_ACCEL_CODE:
            return static_cast<unsigned>(row.keyCode);
        case ZI_ACCEL_VIRTKEY:
            return ziAccelTable::sfVirtualKeysym(row.keyName);
        default:
            return 0;
    }
}

}  // namespace

ziAccelTable::ziAccelTable(const zResId& id) {
    const auto* row =
        reinterpret_cast<const ziSaccelLine*>(ziLockResource(id, zResKindAccelerator));
    if (row == nullptr) {
        return;
    }
    // The table compiler ends every table with its end row.
    for (; row->keyKind != ZI_ACCEL_END; ++row) {
        const unsigned keysym = sfCanonicalKeysym(keysymOfRow(*row));
        if (keysym != 0) {
            rows_.push_back(Row{keysym, row->modifiers & kMatchedModifiers, row->command});
        }
    }
}

std::optional<int> ziAccelTable::commandFor(unsigned keysym, int modifiers) const {
    const unsigned key = sfCanonicalKeysym(keysym);
    for (const Row& row : rows_) {
        if (row.keysym == key && (row.modifiers & ~modifiers) == 0) {
            return row.command;
        }
    }
    return std::nullopt;
}

unsigned ziAccelTable::sfCanonicalKeysym(unsigned keysym) {
    // Latin-1 keysyms are the characters' codes; the small letters sit 0x20 above the capitals
    // (0xf7, the division sign, and 0xff, y with diaeresis, have no capital there).
    if ((keysym >= 'a' && keysym <= 'z') || (keysym >= 0xe0 && keysym <= 0xfe && keysym != 0xf7)) {
        return keysym - 0x20;
    }
    return keysym;
}

unsigned ziAccelTable::sfVirtualKeysym(const char* name) {
    static const struct {
        const char* name;
        unsigned keysym;
    } kNamed[] = {
        {"VK_DELETE", 0xffff}, {"VK_INSERT", 0xff63}, {"VK_UP", 0xff52},
        {"VK_DOWN", 0xff54},   {"VK_LEFT", 0xff51},   {"VK_RIGHT", 0xff53},
    };
    if (name == nullptr) {
        return 0;
    }
    for (const auto& named : kNamed) {
        if (std::strcmp(named.name, name) == 0) {
            return named.keysym;
        }
    }
    // "VK_F" and the function key's number, 1 to 24, without leading zeros.
    if (std::strncmp(name, "VK_F", 4) != 0 || name[4] < '1' || name[4] > '9') {
        return 0;
    }
    const char* digits = name + 4;
    if (std::strlen(digits) > 2 || (digits[1] != '\0' && (digits[1] < '0' || digits[1] > '9'))) {
        return 0;
    }
    const int number = std::atoi(digits);
    return number <= kAccelFunctionKeys ? kAccelKeysymF1 + static_cast<unsigned>(number - 1) : 0;
}
