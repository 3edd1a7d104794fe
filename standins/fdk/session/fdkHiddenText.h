// What a saved MIF file holds of the text of hidden conditions. FrameMaker keeps conditional
// text whose conditions are all hidden out of the document's flows: a MIF file it saves carries
// that text in a text flow tagged "HIDDEN" on a page of type HiddenPage, each run behind the
// Conditional statement that marked it, and the flows read on without it. So a reader that
// takes text only from body pages sees exactly the text the document shows.
//
// Text is hidden when every condition of its Conditional statement is hidden in the condition
// catalog (CState CHidden) and the document does not show all conditions (DShowAllConditions
// Yes). The state of a Conditional statement lasts until an Unconditional statement or the end
// of its text flow or table cell. Whole-paragraph conditions are left as they stand.
#pragma once

#include <string>

// The MIF text as it is saved: the text of hidden conditions moved onto a hidden page. Text
// that hides nothing, and text that does not read as MIF, comes back unchanged.
std::string fdkMoveHiddenText(const std::string& mif);
