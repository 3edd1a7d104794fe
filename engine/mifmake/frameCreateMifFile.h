// Obtaining the MIF of a document or book, the only form of them the system reads.
#pragma once

#include "bString.h"
#include "files/bFile.h"

// Makes the MIF of `source` (a FrameMaker document or book, or a MIF file) as `target` in the
// destination folder `folder`; true when the target exists afterwards.
//
// A FrameMaker document or book is saved as MIF by FrameMaker, through the engine's command
// object. A MIF document or book (content type "application/vnd.mif" or
// "application/vnd.mifbook") is copied by the system itself, its relative paths relocated
// (frameCopyMifRelocated), so that a project of MIF files generates without FrameMaker. A book's
// MIF goes straight to the target; a document's goes to a first temporary name in the folder
// and from there through the cross-reference filter to the target, and the first file is then
// removed.
//
// An empty target path means "choose a name": a new temporary name in the folder (from the
// source's base name, extension "mif") is written back into `target`, so the document
// remembers it. So is a target that does not lie in the folder, or that is the source itself:
// it is never removed or written. An existing target is removed before anything is made, so a
// stale MIF never survives a failed request. Removals reach only files inside the folder.
//
// On failure `message` says why: the destination folder is missing (4002), the source is
// missing (4003, its path text), FrameMaker's error text when its command failed, else 4007
// (the target's path text for a book, the source's for a document).
bool frameCreateMifFile(const bFile& source, const bFile& folder, bFile& target, bString& message);
