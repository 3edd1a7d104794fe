// Whether every control of a dialog on the screen takes the mouse: each shown, enabled control
// is clicked at its centre (a tab control on its current tab) through the window system's entry
// into the toolkit (where the toolkit finds the widget under the pointer, as for a real click), and
// must be the widget the press reaches, or hold it; a button must take it as a click. A control
// that another one covers, such as a group box made after the controls it frames, fails, and so
// does a radio button that takes clicks only on its label.
#pragma once

#include <string>
#include <vector>

class QWidget;

// One line for each control made in `holder` (a dialog's interior or a page) whose click went
// elsewhere, naming the control and the widget that took the press; empty when every control
// took its own. Group boxes only frame, so they are not clicked. A pop-up a click opens is
// closed again, and a dialog a click ended (OK, Cancel) is shown again for the next click.
std::vector<std::string> unclickableControls(QWidget* holder);
