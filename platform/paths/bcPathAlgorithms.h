// Listing a path text of any notation into components and generating text back from them.
// None of these report anything: text that no rule of its notation takes ends the listing.
#pragma once

#include "bString.h"
#include "paths/bPathComponentList.h"
#include "paths/bPathType.h"

// Empties `out`, sets its directory flag from `directory` and lists `text` into it. Names are
// stored with `notation` as given, so a plain-names notation (20-39) escapes them.
void bcListComponents(int notation, const bString& text, bPathComponentList& out, bool directory);
// Overwrites `out` with the list written in `notation`.
void bcGeneratePath(int notation, const bPathComponentList& list, bString& out);
// Lists `text` in `from` and generates it in `to`.
void bcPathTrans(int from, const bString& text, int to, bString& out, bool directory);

// Takes one URL path entry from the front of `rest` as a component of `kind`; false when the
// entry ended in a fragment or query.
bool bpcProcessURLEntryAs(bComponentType::TypeEnum kind, int notation, bString& rest, bool& dot,
                          bPathComponentList& list);
// One parent step: removes a trailing entry, stops at a root, or adds an up step.
void bpcAddUpComponent(bPathComponentList& list);
// Positions of the first and last entry, up or current step; -1 for both when there is none.
void bpcInitListInfo(const bPathComponentList& list, int& first, int& last);
