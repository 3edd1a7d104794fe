// The iteration macros and the style properties. An iteration expands a user macro or building
// block once per element of a collection, one level down into the current output, with the
// iteration values (known strings) set for the element; the values of the same kind that an
// enclosing iteration set are given back when it ends. LOOP evaluates a bare value macro a
// number of times; the engine's iterators hand the expansion to the conversion.
//
// Every collection is copied before its first element expands: the expanded text may change
// the variable being walked (POP_LIST inside LISTITER), which must not pull it from under the
// walk.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/bpcAsciiCase.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"

namespace {

using Id = vdtMacroInfo::MacroID;

// The style categories a template names by word, in the order the words are tried.
struct CategoryWord {
    const char* word;
    vdtFSToken::Tokens token;
};
constexpr CategoryWord categoryWords[] = {
    {"paragraph", vdtFSToken::eParagraphs}, {"character", vdtFSToken::eCharacters},
    {"marker", vdtFSToken::eMarkers},       {"page", vdtFSToken::eNewFiles},
    {"table", vdtFSToken::eTables},         {"graphic", vdtFSToken::eAnchoredFrames},
};

// The category a word names, ignoring ASCII case; any other word means paragraphs.
vdtFSToken::Tokens categoryOfWord(const bString& word) {
    for (const CategoryWord& category : categoryWords) {
        if (bpcAsciiEqualIgnoreCase(word.view(), category.word)) {
            return category.token;
        }
    }
    return vdtFSToken::eParagraphs;
}

// The word of a category; null for a category outside the six.
const char* wordOfCategory(int token) {
    for (const CategoryWord& category : categoryWords) {
        if (category.token == token) {
            return category.word;
        }
    }
    return nullptr;
}

bString decimal(std::size_t number) {
    return bString(std::to_string(number));
}

// Copies of a dictionary's pairs in the container's order.
std::vector<std::pair<bString, bString>> pairsOf(bHashbStringbString& dictionary) {
    std::vector<std::pair<bString, bString>> pairs;
    bHashbStringbStringIter walk(dictionary);
    while (const auto* key = static_cast<const bString*>(walk())) {
        pairs.emplace_back(*key, *static_cast<const bString*>(walk.value()));
    }
    return pairs;
}

}  // namespace

// The style selected by a style-property macro's parameters from `first` on: the current style
// for none, the style in scope of a scope word for one, the named style of a category for two.
struct vdtMacroProcessor::StyleSelection {
    int category = vdtFSToken::eParagraphs;
    bString name;
};

vdtMacroProcessor::StyleSelection vdtMacroProcessor::fSelectStyle(const vdtMacroRecord& macro,
                                                                  std::size_t first) {
    StyleSelection selection;
    const std::size_t count = macro.aParameters().entries();
    if (count <= first) {
        vdtFSToken category;
        data_.fMPDGetCurrentStyle(category, selection.name);
        selection.category = category.aValue();
    } else if (count == first + 1) {
        bString inScope[3];
        data_.fMPDGetCurrentStylesInScope(inScope[0], inScope[1], inScope[2]);
        const bString& scope = macro.aParameter(first);
        int at = 0;
        if (bpcAsciiEqualIgnoreCase(scope.view(), "character")) {
            selection.category = vdtFSToken::eCharacters;
            at = 1;
        } else if (bpcAsciiEqualIgnoreCase(scope.view(), "table")) {
            selection.category = vdtFSToken::eTables;
            at = 2;
        }
        selection.name = inScope[at];
    } else {
        selection.category = categoryOfWord(macro.aParameter(first));
        selection.name = macro.aParameter(first + 1);
    }
    return selection;
}

bHashbStringbString* vdtMacroProcessor::fStyleProperties(const StyleSelection& selection) {
    if (project_.StyleSets().aRows() == 0) {
        return nullptr;
    }
    vdtStyleSet& set = project_.StyleSets().Data().fAt(0);
    vdtStyleSet_Entry* entry =
        set.fEntry(vdtFSToken(static_cast<vdtFSToken::Tokens>(selection.category)));
    if (entry == nullptr || !entry->Hash().fLookup(selection.name)) {
        return nullptr;
    }
    return &entry->Hash().fValue().Props().Hash();
}

void vdtMacroProcessor::fIterate(const bString& name, const bString& text, std::span<const int> ids,
                                 const IterationValues& totals, std::size_t count,
                                 const std::function<void(std::size_t, IterationValues&)>& element,
                                 bString& error) {
    fRecursionBeginProcessingMacro(name);
    IterationValues saved;
    for (const int id : ids) {
        saved.emplace_back(id, fKnownString(id));
    }
    for (const auto& [id, value] : totals) {
        fSetKnownString(id, value);
    }
    IterationValues values;
    for (std::size_t at = 0; at < count && !root_->work_.stopped; ++at) {
        values.clear();
        element(at, values);
        // The elements walked are input: a walk over many of them may expand as many texts.
        for (const auto& [id, value] : values) {
            fSetKnownString(id, value);
            fTakeInput(value.length());
        }
        fSubProcessMacros(text, error);
    }
    for (const auto& [id, value] : saved) {
        fSetKnownString(id, value);
    }
    fRecursionEndProcessingMacro(name);
}

bool vdtMacroProcessor::fProcessIteration(const vdtMacroRecord& macro, bString& error) {
    using Handler = void (vdtMacroProcessor::*)(const vdtMacroRecord&, bString&);
    static constexpr std::pair<int, Handler> handlers[] = {
        {Id::eGet_StyleProp, &vdtMacroProcessor::fAppendStyleProp},
        {Id::eStylePropIter, &vdtMacroProcessor::fIterateStyleProps},
        {Id::eStyleListIter, &vdtMacroProcessor::fIterateStyleList},
        {Id::ePropIter, &vdtMacroProcessor::fIteratePropDictionary},
        {Id::eListIter, &vdtMacroProcessor::fIterateList},
        {Id::eLoop, &vdtMacroProcessor::fLoop},
        {Id::eIterate_KeyedList, &vdtMacroProcessor::fIterateKeyedList},
        {Id::eLinkData, &vdtMacroProcessor::fIterateSystem},
        {Id::eSgml_AttrIter, &vdtMacroProcessor::fIterateSystem},
        {Id::eStyleIter, &vdtMacroProcessor::fIterateSystem},
        {Id::eSourceStyleIter, &vdtMacroProcessor::fIterateSystem},
    };
    for (const auto& [id, handler] : handlers) {
        if (id == macro.aID()) {
            (this->*handler)(macro, error);
            return true;
        }
    }
    return false;
}

void vdtMacroProcessor::fAppendStyleProp(const vdtMacroRecord& macro, bString&) {
    const StyleSelection selection = fSelectStyle(macro, 1);
    bHashbStringbString* properties = fStyleProperties(selection);
    if (properties != nullptr && properties->fLookup(macro.aParameter(0))) {
        fTakeInput(properties->aValue().length());
        current_->fAppend(properties->aValue());
    }
}

void vdtMacroProcessor::fIterateStyleProps(const vdtMacroRecord& macro, bString& error) {
    const bString& name = macro.aParameter(0);
    const StyleSelection selection = fSelectStyle(macro, 1);
    if (!fRecursionProcessMacro(name)) {
        return;
    }
    bHashbStringbString* properties = fStyleProperties(selection);
    if (properties == nullptr) {
        return;
    }
    bString text;
    fGetNamedMacroText(name, text);
    if (text.length() == 0) {
        return;
    }
    const std::vector<std::pair<bString, bString>> pairs = pairsOf(*properties);
    static constexpr int ids[] = {Id::eStylePropIterType,  Id::eStylePropIterName,
                                  Id::eStylePropIterKey,   Id::eStylePropIterValue,
                                  Id::eStylePropIterTotal, Id::eStylePropIterNumber};
    IterationValues totals{{Id::eStylePropIterName, selection.name},
                           {Id::eStylePropIterTotal, decimal(pairs.size())}};
    // A category outside the six keeps the type an enclosing iteration set.
    if (const char* word = wordOfCategory(selection.category)) {
        totals.emplace_back(Id::eStylePropIterType, bString(word));
    }
    fIterate(
        name, text, ids, totals, pairs.size(),
        [&pairs](std::size_t at, IterationValues& values) {
            values = {{Id::eStylePropIterKey, pairs[at].first},
                      {Id::eStylePropIterValue, pairs[at].second},
                      {Id::eStylePropIterNumber, decimal(at + 1)}};
        },
        error);
}

void vdtMacroProcessor::fIterateStyleList(const vdtMacroRecord& macro, bString& error) {
    const bString& type = macro.aParameter(0);
    const bString& name = macro.aParameter(1);
    const vdtFSToken category(categoryOfWord(type));
    if (!fRecursionProcessMacro(name)) {
        return;
    }
    bString text;
    fGetNamedMacroText(name, text);
    if (text.length() == 0) {
        return;
    }
    const vdtStyleSet_Entry* entry = project_.StyleSets().Data().fAt(0).fEntry(category);
    if (entry == nullptr) {
        return;
    }
    std::vector<bString> names;
    for (int row = 0; row < entry->aRows(); ++row) {
        names.push_back(entry->fNameAt(row));
    }
    static constexpr int ids[] = {Id::eStyleListIterType, Id::eStyleListIterItem,
                                  Id::eStyleListIterTotal, Id::eStyleListIterNumber};
    const IterationValues totals{{Id::eStyleListIterType, type},
                                 {Id::eStyleListIterTotal, decimal(names.size())}};
    fIterate(
        name, text, ids, totals, names.size(),
        [&names](std::size_t at, IterationValues& values) {
            values = {{Id::eStyleListIterItem, names[at]},
                      {Id::eStyleListIterNumber, decimal(at + 1)}};
        },
        error);
}

void vdtMacroProcessor::fIteratePropDictionary(const vdtMacroRecord& macro, bString& error) {
    const bString& dictionaryName = macro.aParameter(0);
    const bString& name = macro.aParameter(1);
    if (!fRecursionProcessMacro(name)) {
        return;
    }
    bString text;
    fGetNamedMacroText(name, text);
    if (text.length() == 0 || !project_.aDictionaries().fLookup(dictionaryName)) {
        return;
    }
    const std::vector<std::pair<bString, bString>> pairs =
        pairsOf(project_.aDictionaries().aValue());
    static constexpr int ids[] = {Id::ePropIterDictName, Id::ePropIterKey, Id::ePropIterValue,
                                  Id::ePropIterTotal, Id::ePropIterNumber};
    const IterationValues totals{{Id::ePropIterDictName, dictionaryName},
                                 {Id::ePropIterTotal, decimal(pairs.size())}};
    fIterate(
        name, text, ids, totals, pairs.size(),
        [&pairs](std::size_t at, IterationValues& values) {
            values = {{Id::ePropIterKey, pairs[at].first},
                      {Id::ePropIterValue, pairs[at].second},
                      {Id::ePropIterNumber, decimal(at + 1)}};
        },
        error);
}

void vdtMacroProcessor::fIterateList(const vdtMacroRecord& macro, bString& error) {
    const bString& listName = macro.aParameter(0);
    const bString& name = macro.aParameter(1);
    if (!fRecursionProcessMacro(name)) {
        return;
    }
    bString text;
    fGetNamedMacroText(name, text);
    if (text.length() == 0 || !project_.aLists().fLookup(listName)) {
        return;
    }
    const bSlistbString items = project_.aLists().aValue();
    static constexpr int ids[] = {Id::eListIterName, Id::eListIterItem, Id::eListIterTotal,
                                  Id::eListIterNumber};
    const IterationValues totals{{Id::eListIterName, listName},
                                 {Id::eListIterTotal, decimal(items.entries())}};
    fIterate(
        name, text, ids, totals, items.entries(),
        [&items](std::size_t at, IterationValues& values) {
            values = {{Id::eListIterItem, *static_cast<const bString*>(items.at(at))},
                      {Id::eListIterNumber, decimal(at + 1)}};
        },
        error);
}

void vdtMacroProcessor::fLoop(const vdtMacroRecord& macro, bString& error) {
    // The pass evaluates the bare value macro of that name, as if the template had written it.
    const vdtMacroRecord pass(macro.aParameter(1),
                              vdtMacroInfo::sfMacroInfo().fGetMacroID(macro.aParameter(1)),
                              vdtMacroInfo::Normal);
    const int count = bInt(macro.aParameter(0)).aValue();
    const int ids[] = {Id::eLoopTotal, Id::eLoopNumber, Id::eLoopArg};
    const bString saved[] = {fKnownString(ids[0]), fKnownString(ids[1]), fKnownString(ids[2])};
    fSetKnownString(Id::eLoopTotal, bString(std::to_string(count)));
    fSetKnownString(Id::eLoopArg, macro.aParameter(2));
    vdtMacroOutputStack& output = *current_;
    // A large count is held by the bound on expansions and by the user's wish to stop.
    for (int passNumber = 1; passNumber <= count && fAdmitWork(error); ++passNumber) {
        fSetKnownString(Id::eLoopNumber, bString(std::to_string(passNumber)));
        const std::uint64_t before = root_->work_.expansions;
        fHandleMacro(pass, output, error);
        // A pass of a built-in or engine value expands no text: it counts as one expansion
        // all the same, so that a huge count of them stops at the bound as user macros do.
        if (root_->work_.expansions == before) {
            ++root_->work_.expansions;
        }
    }
    for (int at = 0; at < 3; ++at) {
        fSetKnownString(ids[at], saved[at]);
    }
}

void vdtMacroProcessor::fIterateKeyedList(const vdtMacroRecord& macro, bString& error) {
    const bString& name = macro.aParameter(0);
    const bString& listName = macro.aParameter(1);
    const bool byKey = macro.aParameters().entries() >= 3;
    const bString& key = macro.aParameter(2);
    if (!fRecursionProcessMacro(name) || !project_.aKeyedLists().fLookup(listName)) {
        return;
    }
    bHashbSbSlbHbSbS& keyed = project_.aKeyedLists().aValue();
    if (byKey && !keyed.fLookup(key)) {
        return;
    }
    bString text;
    fGetNamedMacroText(name, text);
    if (text.length() == 0) {
        return;
    }
    static constexpr int ids[] = {Id::eKeyedListIter_Name,      Id::eKeyedListIter_Key,
                                  Id::eKeyedListIter_Number,    Id::eKeyedListIter_Total,
                                  Id::eKeyedListIter_KeyNumber, Id::eKeyedListIter_KeyTotal};
    if (!byKey) {
        // Ascending key order, whatever the order the keys were made in.
        bVectorbString keys;
        bHashbSbSlbHbSbSIter walk(keyed);
        while (const auto* found = static_cast<const bString*>(walk())) {
            keys.fInsert(*found);
        }
        const IterationValues totals{{Id::eKeyedListIter_Name, listName},
                                     {Id::eKeyedListIter_KeyTotal, decimal(keys.entries())}};
        fIterate(
            name, text, ids, totals, keys.entries(),
            [&keys](std::size_t at, IterationValues& values) {
                values = {{Id::eKeyedListIter_Key, *static_cast<const bString*>(keys.at(at))},
                          {Id::eKeyedListIter_KeyNumber, decimal(at + 1)}};
            },
            error);
        return;
    }
    const bSlistbHbSbS records = keyed.aValue();
    const bHashbStringbString savedRecord = *keyedListRecord_;
    const IterationValues totals{{Id::eKeyedListIter_Name, listName},
                                 {Id::eKeyedListIter_Key, key},
                                 {Id::eKeyedListIter_Total, decimal(records.entries())}};
    fIterate(
        name, text, ids, totals, records.entries(),
        [this, &records](std::size_t at, IterationValues& values) {
            *keyedListRecord_ = *static_cast<const bHashbStringbString*>(records.at(at));
            values = {{Id::eKeyedListIter_Number, decimal(at + 1)}};
        },
        error);
    *keyedListRecord_ = savedRecord;
}

void vdtMacroProcessor::fIterateSystem(const vdtMacroRecord& macro, bString& error) {
    const bString& name = macro.aParameter(0);
    if (!fRecursionProcessMacro(name)) {
        return;
    }
    bString text;
    fGetNamedMacroText(name, text);
    if (text.length() == 0) {
        return;
    }
    fRecursionBeginProcessingMacro(name);
    data_.fMPDSystemIter(macro.aID(), text, error, *this);
    fRecursionEndProcessingMacro(name);
}
