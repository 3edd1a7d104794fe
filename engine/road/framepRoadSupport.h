// What the entries of the generation road share: the document rows of a project, the abort poll
// with its error text, and the road's numbered messages.
#pragma once

#include "bString.h"

class vdtFile;
class vdtFileSet;

// The number of rows of the project's file list, row 0 included.
int framepRows(const vdtFileSet& project);
// Whether the row holds a document: 1 to n-1.
bool framepIsDocumentRow(const vdtFileSet& project, int row);
vdtFile& framepDocument(vdtFileSet& project, int row);

// Polls the abort request (letting the front end process its events); when the user asked to
// stop, the error text becomes the cancel text and the answer is true.
bool framepCancelled(bString& error);

// A message of the road with its "%s" filled, copied out of the application's message buffer.
bString framepRoadMessage(unsigned id, const bString& argument);
