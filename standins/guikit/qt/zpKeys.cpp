/*
 * Translates Qt key codes into X keysyms and Qt modifier flags into accelerator bits, keeping no
 * state. A key is tried as a Latin-1 code, then as a function key, then in a table of named keys.
 */
#include "qt/zpKeys.h"

#include "zResourceRecords.h"

namespace {

constexpr unsigned kKeysymF1 = 0xffbe;
constexpr int kFunctionKeys = 35;

}  // namespace

unsigned zpKeysym(const QKeyEvent& event) {
    static const struct {
        int key;
        unsigned keysym;
    } kKeys[] = {
        {Qt::Key_Backspace, 0xff08}, {Qt::Key_Tab, 0xff09},    {Qt::Key_Return, 0xff0d},
        {Qt::Key_Enter, 0xff0d},     {Qt::Key_Escape, 0xff1b}, {Qt::Key_Home, 0xff50},
        {Qt::Key_Left, 0xff51},      {Qt::Key_Up, 0xff52},     {Qt::Key_Right, 0xff53},
        {Qt::Key_Down, 0xff54},      {Qt::Key_PageUp, 0xff55}, {Qt::Key_PageDown, 0xff56},
        {Qt::Key_End, 0xff57},       {Qt::Key_Insert, 0xff63}, {Qt::Key_Delete, 0xffff},
    };
    const int key = event.key();
    // Qt names the Latin-1 keys by their characters' codes, letters by their capitals, as X
    // keysyms do.
    if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis) {
        return static_cast<unsigned>(key);
    }
    // Both numberings are consecutive, so the offset from F1 carries over: F5 is 0xffbe + 4 =
    // 0xffc2.
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeys) {
        return kKeysymF1 + static_cast<unsigned>(key - Qt::Key_F1);
    }
    // Return and the keypad's Enter share a keysym, so the receiver cannot tell them apart.
    for (const auto& named : kKeys) {
        if (named.key == key) {
            return named.keysym;
        }
    }
    return 0;
}

int zpAccelModifiers(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    // Modifiers other than these three, such as the keypad flag, are dropped.
    if (modifiers & Qt::ControlModifier) {
        bits |= ZI_ACCEL_CONTROL;
    }
    if (modifiers & Qt::AltModifier) {
        bits |= ZI_ACCEL_ALT;
    }
    if (modifiers & Qt::ShiftModifier) {
        bits |= ZI_ACCEL_SHIFT;
    }
    return bits;
}
