/*
 * Keeps the rows of a name-keyed table consistent across the name list, the hash and the display
 * strings. An insertion finds a place with one of the fPlace methods, enters the pair in the hash,
 * adds the row and then builds its string; a place of -1 travels on as a refusal. Ordering
 * compares lower-case forms first and exact bytes on a tie, and the walking search, the halving
 * search and the order check must all agree on that rule. fRepair rebuilds or clears rows after a
 * load that found only one of Data and Hash.
 */
#include "containers/vdtpSelectionTable.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "app/bpcAsciiCase.h"

namespace {

// The order of lower and other's lower-case form (bString::fToLower). A place is searched row
// by row, so a plain ASCII name, as nearly every one is, is compared as it is lowered instead of
// being copied first.
int compareLowered(const bString& lower, const bString& other) {
    // The caller must have lowered `lower` already; only `other` is lowered here. Any byte of 0x80
    // or above in `other` sends the comparison to fToLower on a copy.
    const std::string_view b = other.view();
    if (!std::all_of(b.begin(), b.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        bString otherLower(other);
        otherLower.fToLower();
        return lower.fCompareTo(otherLower);
    }
    const std::string_view a = lower.view();
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // `lower` may still hold bytes of 0x80 or above, which a signed char would place before
        // the ASCII letters.
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(bpcAsciiLower(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    // Where the common part is equal the shorter name comes first: "ab" against "ABC" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

int vdtpSelectionTable::fRowOf(const bString& name) const {
    const int rows = aRows();
    for (int row = 0; row < rows; ++row) {
        if (fNameAt(row).fIsEqual(name)) {
            return row;
        }
    }
    return -1;
}

int vdtpSelectionTable::fPlaceOf(const bString& name) const {
    return fPlaceFrom(name, 0);
}

bool vdtpSelectionTable::fRowsInOrder() const {
    const int rows = aRows();
    for (int row = 1; row < rows; ++row) {
        const bString& name = fNameAt(row);
        bString lower(name);
        lower.fToLower();
        const bString& before = fNameAt(row - 1);
        const int order = compareLowered(lower, before);
        // Comparing neighbours is enough to prove the whole order. A tie in lower case needs a
        // strictly greater exact name, so "beta" followed by "Beta" fails, and so does a repeated
        // name. A table of no rows or one row is in order.
        if (order < 0 || (order == 0 && name.fCompareTo(before) <= 0)) {
            return false;
        }
    }
    return true;
}

int vdtpSelectionTable::fPlaceInOrder(const bString& name) const {
    bString lower(name);
    lower.fToLower();
    // The first row not before the name: in a table in order every row ahead of it is before
    // the name, so the walk of fPlaceOf passes them all and stops there.
    int first = 0;
    int count = aRows();
    // Rows before `first` come before the name, and rows from first + count on do not. For "d"
    // among "a", "c", "e", "g", the probe of "e" cuts count to 2, the probe of "c" moves first to
    // 2, and the answer is 2.
    while (count > 0) {
        const int half = count / 2;
        const bString& other = fNameAt(first + half);
        int order = compareLowered(lower, other);
        if (order == 0) {
            order = name.fCompareTo(other);
        }
        if (order > 0) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    // If the table has the name, the search stops exactly on its row, so one comparison finds the
    // duplicate.
    return first < aRows() && fNameAt(first).fIsEqual(name) ? -1 : first;
}

// With rows "z", "a", "c" and a firstRow of 1, "b" skips "z", passes "a" and gets row 2.
int vdtpSelectionTable::fPlaceFrom(const bString& name, int firstRow) const {
    bString lower(name);
    lower.fToLower();
    const int rows = aRows();
    for (int row = 0; row < rows; ++row) {
        if (row < firstRow) {
            // A row kept in front still refuses its own name.
            if (fNameAt(row).fIsEqual(name)) {
                return -1;
            }
            continue;
        }
        const bString& other = fNameAt(row);
        int order = compareLowered(lower, other);
        if (order == 0) {
            order = name.fCompareTo(other);
            if (order == 0) {
                return -1;
            }
        }
        if (order < 0) {
            // Rows further down are not looked at, so in an unsorted table a duplicate there goes
            // unnoticed here; fInsertRowAt walks all rows to catch it.
            return row;
        }
    }
    return rows;
}

int vdtpSelectionTable::fDeleteData(int row) {
    const int rows = aRows();
    if (row < 0 || row >= rows) {
        return 1;
    }
    Display().fDeleteAt(bInt(row));
    // The hash entry goes first because its key is read from Data; after the row's deletion
    // fNameAt(row) would name the next row.
    hash_->fDelete(fNameAt(row));
    Data().fDeleteAt(bInt(row));
    fAdjustIndexAfterDeletion(rows - 1);
    return 1;
}

int vdtpSelectionTable::fInsertRowAt(bString* name, RWCollectable* value, int row) {
    // A damaged table may hold a name in one of Data and Hash only; either refuses it, so that
    // the two never disagree about a row.
    if (name == nullptr || fRowOf(*name) >= 0) {
        return -1;
    }
    return fInsertNewRowAt(name, value, row);
}

int vdtpSelectionTable::fInsertNewRowAt(bString* name, RWCollectable* value, int row) {
    // The insertion into the hash is the last condition, so each refusal comes before any row,
    // string or Index has changed. The test of row also catches the -1 that the fPlace methods
    // return for a name already present.
    if (name == nullptr || value == nullptr || row < 0 || row > aRows() ||
        hash_->fContains(*name) || !hash_->fInsertReference(name, value)) {
        return -1;
    }
    Index().aValue() = row;
    Display().fInsertAt(bInt(row), bString());
    Data().fInsertAt(bInt(row), *name);
    return row;
}

int vdtpSelectionTable::fInsertShown(bString* name, RWCollectable* value) {
    return name != nullptr ? fInsertShownAt(name, value, fPlaceOf(*name)) : 0;
}

int vdtpSelectionTable::fInsertShownAt(bString* name, RWCollectable* value, int row) {
    const int inserted = fInsertRowAt(name, value, row);
    if (inserted < 0) {
        return 0;
    }
    // The string is built last, when the name and its value are both in the table for the class's
    // rule to read.
    fUpdateDisplayEntry(inserted);
    return 1;
}

void vdtpSelectionTable::fUpdateDisplay() {
    for (int row = 0; row < aRows(); ++row) {
        fUpdateDisplayEntry(row);
    }
}

void vdtpSelectionTable::fSetDisplay(int row, const bString& text) {
    if (row >= 0 && row < static_cast<int>(Display().fEntries())) {
        Display().fAt(row) = text;
    }
}

void vdtpSelectionTable::fSetDisplay(int row, bString&& text) {
    if (row >= 0 && row < static_cast<int>(Display().fEntries())) {
        Display().fAt(row) = std::move(text);
    }
}

void vdtpSelectionTable::fRepair(const vdtpLevel& level) {
    // When both members existed, or both were created, neither branch runs and only Display and
    // Index are adjusted.
    if (level.fExisted(vdtFSToken::eData) && level.fCreated(vdtFSToken::eHash)) {
        Data().fClearAndDestroy();
    } else if (level.fCreated(vdtFSToken::eData) && level.fExisted(vdtFSToken::eHash)) {
        bHashIterator walk(*hash_);
        while (RWCollectable* key = walk()) {
            auto* name = dynamic_cast<bString*>(key);
            // The iterator's order is not the row order, so each name is placed among those
            // already added. A key that is not a bString gets no row.
            const int row = name != nullptr ? fPlaceOf(*name) : -1;
            if (row >= 0) {
                Data().fInsertAt(bInt(row), *name);
            }
        }
    }
    fMatchDisplay(aRows());
}
