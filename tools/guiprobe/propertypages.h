// The Output, XREFs and Macros pages of the file properties dialog in guiprobe's `properties`:
// what each prints, and the actions that work on the page shown.
#pragma once

#include <cstddef>
#include <vector>

class DFileProperties;
class QWidget;

namespace guiprobe {

// Prints the page shown when it is the Output, XREFs or Macros page; false for another page.
bool fPrintPropertyPage(const DFileProperties& dialog);

// What an action of those pages did.
enum class PageAction { notTheirs, done, failed };
// Runs the action words[at] (its arguments after it, `at` left on the last one used) when the
// page shown is one of those pages and the action is one of theirs. `window` is the dialog's
// toolkit window, in which the cell editor is typed into.
PageAction fPropertyPageAction(DFileProperties& dialog, QWidget* window,
                               const std::vector<char*>& words, std::size_t& at);

}  // namespace guiprobe
