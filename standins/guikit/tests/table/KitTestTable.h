// What the kit tests' built-in table holds besides texts. Menus 566, 562, 596 and 604, the
// accelerator table 500, the strip 501 and the strings of their commands are those of the
// program's table; the others are the tests' own.
#pragma once

#include "zGeometry.h"

constexpr int kitTestStrip = 501;     // a strip of kitTestCells cells, each kitTestCellWidth square
constexpr int kitTestIcon = 100;      // one 16 by 16 red image
constexpr int kitTestCursor = 30000;  // 16 by 16, hot spot (3, 5)
constexpr int kitTestCells = 11;
constexpr int kitTestCellWidth = 16;

constexpr int kitTestMenuBar = 566;     // File, Project and Help
constexpr int kitTestWindowMenu = 562;  // Cascade, Tile, Arrange Icons
constexpr int kitTestPopup = 596;       // one drop-down "Popup": 598 to 603
constexpr int kitTestLogMenu = 604;     // File: 572, 605, a separator, 570
constexpr int kitTestAccelerators = 500;
// An item of kind 7 between two good ones (701 and 702).
constexpr int kitTestMenuBadKind = 9001;
// The end mark first, then an item that must not be read.
constexpr int kitTestMenuEmpty = 9002;
// A drop-down inside a drop-down, and a drop-down end with none open.
constexpr int kitTestMenuNested = 9003;
// Rows for the matching rules: a key code, Alt and Shift required, virtual keys, a command 0.
constexpr int kitTestAccelCases = 9009;

zColor kitTestCellColour(int cell);
