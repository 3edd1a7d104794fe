// Pushing a document's settings into FrameMaker before its MIF is read again: which of its
// conditions are shown, and its cross-reference formats. FrameMaker applies them to the
// document's temporary MIF and rewrites it.
#pragma once

#include "bInt.h"
#include "bString.h"

class vdtFileSet;

// Sends the names of the document's Show group, in the order of its rows, for the temporary MIF
// of the document in `row`: FrameMaker shows exactly those conditions and hides every other.
// Whatever the result, the document then needs a scan, every document a new pre-conversion, and
// the temporary MIF is stat-ed again. On failure `message` is the command object's error text.
// A row outside 1 to the last document gives false and an empty message, and sends nothing:
// row 0 holds the defaults, never a document.
bool frameSetConditions(vdtFileSet& project, const bInt& row, bString& message);

// Sends the document's cross-reference formats, in the order of its format table, for its
// temporary MIF: FrameMaker applies the definitions, updates the cross-references and rewrites
// the MIF, which is then stat-ed again. No flag changes. Rows as for frameSetConditions.
bool frameSetXRefFormats(vdtFileSet& project, const bInt& row, bString& message);
