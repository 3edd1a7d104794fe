// What the kit tests' built-in table holds besides texts.
#pragma once

#include "zGeometry.h"

constexpr int kitTestStrip = 501;     // a strip of kitTestCells cells, each kitTestCellWidth square
constexpr int kitTestIcon = 100;      // one 16 by 16 red image
constexpr int kitTestCursor = 30000;  // 16 by 16, hot spot (3, 5)
constexpr int kitTestCells = 4;
constexpr int kitTestCellWidth = 16;

zColor kitTestCellColour(int cell);
