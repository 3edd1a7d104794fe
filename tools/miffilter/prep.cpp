/*
 * Runs the preparation filter once and prints the four collections it fills. The collections are
 * hashed, so their contents are first copied into vectors and sorted by number, which makes the
 * output repeatable. The copied entries still point at values owned elsewhere, so the collections
 * must outlive the printing.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "RWSet.h"
#include "bHash.h"
#include "bInt.h"
#include "bPair.h"
#include "bSet.h"
#include "filters/frameMifPrep.h"
#include "miffilter.h"

namespace miffilter {
namespace {

// The ids of a set of bInt, ascending, joined by blanks.
std::string sfIds(const RWCollectable* collectable) {
    // Null, or an object that is not a bSet, fails the cast and gives an empty text.
    std::vector<int> ids;
    if (const auto* set = dynamic_cast<const bSet*>(collectable)) {
        // The iterator wants a non-const set, hence the cast; the walk only reads.
        bSetIterator next(const_cast<bSet&>(*set));
        while (RWCollectable* member = next()) {
            ids.push_back(static_cast<bInt*>(member)->aValue());
        }
    }
    // Sorted as numbers, not as text: 12, 7 and 3 become "3 7 12".
    std::sort(ids.begin(), ids.end());
    std::string text;
    for (int id : ids) {
        text += (text.empty() ? "" : " ") + std::to_string(id);
    }
    return text;
}

// The entries of a hash keyed by bInt, by ascending key.
std::vector<std::pair<int, const RWCollectable*>> sfEntries(const bHash& hash) {
    std::vector<std::pair<int, const RWCollectable*>> entries;
    RWHashDictionaryIterator next(const_cast<bHash&>(hash));
    // The walk yields keys, and value() belongs to the key just returned, so both are taken in the
    // same step.
    while (RWCollectable* key = next()) {
        entries.emplace_back(static_cast<bInt*>(key)->aValue(), next.value());
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

// Values must be bPair objects, since the cast is unchecked: the first half holds the frame ids,
// the second the table ids.
void sfPrintAnchors(const char* label, const bHash& hash) {
    for (const auto& [id, value] : sfEntries(hash)) {
        const auto* pair = static_cast<const bPair*>(value);
        std::printf("%s\t%d\tframes=%s\ttables=%s\n", label, id, sfIds(pair->aFirst()).c_str(),
                    sfIds(pair->aSecond()).c_str());
    }
}

}  // namespace

int runPrep(const tools::Invocation& invocation) {
    const std::vector<std::string> operands = invocation.fOperands();
    frameMifPrep filter(fHostFile(operands[0]));
    bSet dropped;
    bHash frames;
    bHash tables;
    bHash rects;
    // The result is kept until the end, so the collections are printed even when the filter
    // reports failure.
    bool result = filter.fPrepPassThru(fHostFile(operands[1]), dropped, frames, tables, rects);
    std::printf("dropped\t%s\n", sfIds(&dropped).c_str());
    for (const auto& [id, inside] : sfEntries(frames)) {
        std::printf("frame\t%d\t%s\n", id, sfIds(inside).c_str());
    }
    sfPrintAnchors("table", tables);
    sfPrintAnchors("rect", rects);
    return fResult(result);
}

}  // namespace miffilter
