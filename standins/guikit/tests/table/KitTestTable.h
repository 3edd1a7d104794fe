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

// Dialogs. The test dialog: 344 by 218 units in "Helv" 8 holding every control class: radio
// groups 192-194 (192 disabled) and 195-196, edits 197 and 201 (read-only), check boxes 198
// and 199, sorted list 203, drop-down list 204, scroll bar 205, hidden edit 206, read-only edit
// box 209 of three lines, tab control 207, bitmap pane 208 (the strip), OK (default), Cancel and
// Help.
constexpr int kitTestDialog = 9100;
constexpr int kitTestDialogWidth = 344;
constexpr int kitTestDialogHeight = 218;
// Resizable, no items, menu 604: the generation log's shape.
constexpr int kitTestMenuDialog = 9101;
// The same dialog without a control 2.
constexpr int kitTestDialogNoCancel = 9102;
// Notebook pages: 9110 "Mappings" (check box 174, combo 100), 9111 "Output" (edit 186).
constexpr int kitTestPageFirst = 9110;
constexpr int kitTestPageSecond = 9111;
// The print-progress box: Cancel (2), static texts 101 "Printing", 102 "Page", 103 "Band".
constexpr int kitTestPrintDialog = 1000;
// Wizard pages 9120 to 9123, titled "Page 1" to "Page 4"; page 1 holds edit 217.
constexpr int kitTestWizardFirst = 9120;
constexpr int kitTestWizardPages = 4;

zColor kitTestCellColour(int cell);
