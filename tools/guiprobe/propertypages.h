// The Output, XREFs and Macros pages of the file properties dialog in guiprobe's `properties`:
// what each prints, and the actions that work on the page shown.
#pragma once

#include <cstddef>
#include <vector>

class DFileProperties;

namespace guiprobe {

// Prints the page shown when it is the Output, XREFs or Macros page; false for another page.
bool fPrintPropertyPage(const DFileProperties& dialog);

// What an action of those pages did.
enum class PageAction { notTheirs, done, failed };
// Runs the action words[at] (its arguments after it, `at` left on the last one used) when the
// page shown is one of those pages and the action is one of theirs.
PageAction fPropertyPageAction(DFileProperties& dialog, const std::vector<char*>& words,
                               std::size_t& at);

}  // namespace guiprobe
