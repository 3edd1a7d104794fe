/*
 * Derives a child-to-parent map of style names from one style set and answers look-ups in it.
 * Qualifying names are first grouped by level, then each name is turned into a pattern and tried
 * on the names one level below. A successful look-up copies the parent into a member, which the
 * getter hands out afterwards, so the look-up has to come first.
 */
#include "styles/vdtStyleLevelInfo.h"

#include <map>
#include <vector>

#include "bRegExp.h"
#include "styles/vdtStyleSet.h"
#include "text/vdtPatterns.h"
#include "tokens/vdtpStop.h"

void vdtStyleLevelInfo::fReset(const vdtStyleSet& styleSet) {
    fSetLevelFamilyParents(styleSet);
}

void vdtStyleLevelInfo::fSetLevelFamilyParents(const vdtStyleSet& styleSet) {
    parents_.fClearAndDestroy();
    const bRegExp& number = vdtLevelNumberTemplate();

    // The members of each level, in row order.
    std::map<int, std::vector<bString>> levels;
    const vdtStyleSet_Entry& paragraphs = styleSet.Paragraphs();
    for (int row = 0; row < paragraphs.aRows(); ++row) {
        const bString& name = paragraphs.fNameAt(row);
        const vdtStyle_Data* style = paragraphs.fStyleAt(row);
        if (style != nullptr && style->Level().aValue() > 0 && name.index(number) != RW_NPOS) {
            levels[style->Level().aValue()].push_back(name);
        }
    }

    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        const auto below = levels.find(level->first - 1);
        // A gap ends a family: with levels 1 and 3 only, level 3 looks for level 2 and gets no
        // parent.
        if (level->first < 2 || below == levels.end()) {
            continue;
        }
        for (const bString& child : level->second) {
            // The name's numbers may differ; the rest of the name is pattern text as it stands.
            bString patternText(child);
            // "Heading2" becomes "Heading[1-9][0-9]*", which matches "Heading1".
            patternText.fReplaceAll(number, bString("[1-9][0-9]*"));
            const bRegExp pattern(patternText);
            for (const bString& candidate : below->second) {
                if (candidate.index(pattern) != RW_NPOS) {
                    parents_.fInsert(child, candidate);
                    // The first match in row order wins, so each child is inserted with one parent
                    // at most.
                    break;
                }
            }
        }
    }
}

bool vdtStyleLevelInfo::fLookupParentStyleName(const bString& name) {
    if (!parents_.fLookup(name)) {
        return false;
    }
    parent_ = parents_.aValue();
    found_ = true;
    return true;
}

const bString& vdtStyleLevelInfo::fParentStyleName() const {
    if (!found_) {
        vdtpStop("vdtStyleLevelInfo", "no parent looked up");
    }
    return parent_;
}
