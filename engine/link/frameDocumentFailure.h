// The text of a request to FrameMaker that failed for one document, for the log and the
// generation's error text: a Generate All works on many documents, and the link's own messages
// name none.
#pragma once

#include "bString.h"
#include "files/bFile.h"

// The document's name (its base name, as the log names the files it makes), a colon, and the
// command object's error text, which begins on a line of its own when it begins with a line
// break. A cancel is the user's, not the document's: the cancel text stands alone.
bString frameDocumentFailure(const bFile& document, const bString& message);
