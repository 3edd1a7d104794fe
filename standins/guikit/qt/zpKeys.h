// Toolkit keys to the kit's names for them: X keysyms (zKeyEvt) and the accelerator rows'
// modifier bits.
#pragma once

#include <QKeyEvent>

// The keysym of the key pressed, letters by their capital; 0 for a key the kit has no name for.
unsigned zpKeysym(const QKeyEvent& event);
// The modifiers held, as ZI_ACCEL_CONTROL, ZI_ACCEL_ALT and ZI_ACCEL_SHIFT bits.
int zpAccelModifiers(Qt::KeyboardModifiers modifiers);
