// Whether the labels of a window on the screen can be read, measured in the fonts and with the
// style metrics the toolkit draws them with: every text a control shows (push buttons, check
// boxes, radio buttons, group box titles, static texts, tabs, combo box entries, table
// headings, menu bar titles) fits the room its control gives it, lies inside the window,
// covers no other control, is drawn at a readable size and has a glyph for each character.
#pragma once

#include <string>
#include <vector>

class QWidget;

// One line for each label that cannot be read, naming the control, its text and the fault;
// empty when every label of the shown controls of `window` can be read.
std::vector<std::string> unreadableLabels(const QWidget* window);
