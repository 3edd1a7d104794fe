// The template variables: five tables of the project that every processor of one generation
// shares (globals, counters, property dictionaries, lists and keyed lists), and the attributes
// of output files in the project's naming registry. The reading macros append a value; the
// actions change the tables and append nothing. A name a table lacks reads as an empty
// variable, and reading never creates an entry.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <utility>

#include "app/bpcAsciiCase.h"
#include "bInt.h"
#include "bTypedContainers.h"
#include "project/vdtFileSet.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"

namespace {

using Id = vdtMacroInfo::MacroID;

// What a variable macro reaches: the project's tables, the conversion (for the current output
// file) and the current keyed-list record, with the macro's parameters.
struct Variables {
    vdtFileSet& project;
    vdtMacroProcessorData& data;
    const bHashbStringbString& record;
    const vdtMacroRecord& macro;

    const bString& fAt(std::size_t at) const { return macro.aParameter(at); }
    std::size_t aCount() const { return macro.aParameters().entries(); }
    // Numbers are read as atoi reads them, held to the range of a counter.
    int fNumberAt(std::size_t at) const { return bInt(fAt(at)).aValue(); }
    // Output files are named by their DOS names when the project writes those.
    bool aUsesDOSNames() const { return project.Options().UseDOSFileInfo().aValue() != 0; }
};

// A reader fills `value` and gives false only when the value would come to more than `room`
// bytes; a reader that builds its value measures it first, so that it never builds more.
using Reader = bool (*)(const Variables&, std::uint64_t room, bString& value);
using Action = void (*)(const Variables&);

// Stores the text under the name, replacing what it held.
void store(bHashbStringbString& table, const bString& name, const bString& text) {
    if (table.fLookup(name)) {
        table.aValue() = text;
    } else {
        table.fInsert(name, text);
    }
}

// The typed map's value under the name, or null.
template <class Map>
auto* lookup(Map& map, const bString& name) {
    return map.fLookup(name) ? &map.aValue() : nullptr;
}

// The value under the name, creating an empty one when absent.
template <class Map>
auto& created(Map& map, const bString& name) {
    if (!map.fLookup(name)) {
        map.fInsertReference(new bString(name),
                             new std::remove_reference_t<decltype(map.aValue())>);
        map.fLookup(name);
    }
    return map.aValue();
}

const bString& item(const bSlistbString& list, std::size_t at) {
    return *static_cast<const bString*>(list.at(at));
}

bString decimalText(std::int64_t number) {
    return bString(std::to_string(number));
}

// Joins `count` pieces that `piece(k)` gives, `separator` between two; false, building nothing,
// when the text would come to more than `room` bytes.
template <class Piece>
bool join(std::size_t count, const bString& separator, std::uint64_t room, bString& value,
          Piece piece) {
    std::uint64_t length = count == 0 ? 0 : separator.length() * (count - 1);
    for (std::size_t k = 0; k < count && length <= room; ++k) {
        length += piece(k).length();
    }
    if (length > room) {
        return false;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    for (std::size_t k = 0; k < count; ++k) {
        if (k != 0) {
            text += separator.view();
        }
        text += piece(k).view();
    }
    value = bString(std::move(text));
    return true;
}

// Globals.

bool getGlobal(const Variables& v, std::uint64_t, bString& value) {
    if (const bString* global = lookup(v.project.aGlobals(), v.fAt(0))) {
        value = *global;
    }
    return true;
}

void setGlobal(const Variables& v) {
    bHashbStringbString& globals = v.project.aGlobals();
    if (v.fAt(1).length() == 0) {
        globals.fDelete(v.fAt(0));
    } else {
        store(globals, v.fAt(0), v.fAt(1));
    }
}

// Attributes of output files.

bool getAttribute(const Variables& v, std::uint64_t, bString& value) {
    const bFile file(bPathType::eNative, v.fAt(0), bString());
    bool own = false;
    v.project.SplitFilesInfo().fGetAttribute(file, v.aUsesDOSNames(), v.fAt(1), value, own);
    return true;
}

// The attribute belongs to the file the conversion is writing; without one nothing is set.
void setAttribute(const Variables& v) {
    bFile* file = nullptr;
    if (!v.data.fMPDGetSystemFileMacro(bString("FILE"), Id::eFile, file) || file == nullptr) {
        return;
    }
    v.project.SplitFilesInfo().fSetVolatileAttribute(*file, v.aUsesDOSNames(), v.fAt(0), v.fAt(1));
}

// Counters: 32-bit signed, stepping with two's-complement wrap-around, so that a template
// cannot step one into undefined behaviour.

bool getCounter(const Variables& v, std::uint64_t, bString& value) {
    const bInt* counter = lookup(v.project.aCounters(), v.fAt(0));
    const std::int32_t number = counter != nullptr ? counter->aValue() : 0;
    // A negative counter is written as its 32-bit two's complement in both bases.
    const char* format = nullptr;
    if (bpcAsciiEqualIgnoreCase(v.fAt(1).view(), "hex")) {
        format = "%x";
    } else if (bpcAsciiEqualIgnoreCase(v.fAt(1).view(), "oct")) {
        format = "%o";
    }
    if (format == nullptr) {
        value = decimalText(number);
        return true;
    }
    char text[16];
    std::snprintf(text, sizeof text, format,
                  static_cast<unsigned>(static_cast<std::uint32_t>(number)));
    value = bString(text);
    return true;
}

void setCounter(const Variables& v) {
    bHashbStringbInt& counters = v.project.aCounters();
    const int number = v.fNumberAt(1);
    if (number < 1) {
        counters.fDelete(v.fAt(0));
    } else if (bInt* counter = lookup(counters, v.fAt(0))) {
        *counter = bInt(number);
    } else {
        counters.fInsert(v.fAt(0), bInt(number));
    }
}

// Adds the step (1 without one) times `sign`; an absent counter starts from 0.
void stepCounter(const Variables& v, std::uint32_t sign) {
    const std::uint32_t step = v.aCount() > 1 ? static_cast<std::uint32_t>(v.fNumberAt(1)) : 1u;
    const std::uint32_t delta = step * sign;
    bHashbStringbInt& counters = v.project.aCounters();
    if (bInt* counter = lookup(counters, v.fAt(0))) {
        *counter =
            bInt(static_cast<std::int32_t>(static_cast<std::uint32_t>(counter->aValue()) + delta));
    } else {
        counters.fInsert(v.fAt(0), bInt(static_cast<std::int32_t>(delta)));
    }
}

void incCounter(const Variables& v) {
    stepCounter(v, 1u);
}

void decCounter(const Variables& v) {
    stepCounter(v, ~0u);
}

// Property dictionaries.

bool getProp(const Variables& v, std::uint64_t, bString& value) {
    if (bHashbStringbString* dictionary = lookup(v.project.aDictionaries(), v.fAt(0))) {
        if (const bString* text = lookup(*dictionary, v.fAt(1))) {
            value = *text;
        }
    }
    return true;
}

bool getPropTotal(const Variables& v, std::uint64_t, bString& value) {
    const bHashbStringbString* dictionary = lookup(v.project.aDictionaries(), v.fAt(0));
    value =
        decimalText(dictionary != nullptr ? static_cast<std::int64_t>(dictionary->entries()) : 0);
    return true;
}

// Every key in ascending byte order: KEY PAIR-SEPARATOR VALUE, the item separator between two.
bool joinProp(const Variables& v, std::uint64_t room, bString& value) {
    bHashbStringbString* dictionary = lookup(v.project.aDictionaries(), v.fAt(0));
    if (dictionary == nullptr) {
        return true;
    }
    bVectorbString keys;
    bHashbStringbStringIter walk(*dictionary);
    while (const auto* key = static_cast<const bString*>(walk())) {
        keys.fInsert(*key);
    }
    const bString& pairSeparator = v.fAt(1);
    bString pair;
    return join(keys.entries(), v.fAt(2), room, value, [&](std::size_t k) -> const bString& {
        const bString& key = *static_cast<const bString*>(keys.at(k));
        dictionary->fLookup(key);
        pair = key + pairSeparator + dictionary->aValue();
        return pair;
    });
}

// One parameter removes the dictionary, two remove the key, three store the value; an empty
// value removes the key, and with the last key the dictionary.
void setProp(const Variables& v) {
    bHashbStringbHbSbS& dictionaries = v.project.aDictionaries();
    const bString& name = v.fAt(0);
    const bString& key = v.fAt(1);
    const bString& text = v.fAt(2);
    if (v.aCount() < 2) {
        dictionaries.fDelete(name);
        return;
    }
    bHashbStringbString* dictionary = lookup(dictionaries, name);
    if (v.aCount() == 2) {
        if (dictionary != nullptr) {
            dictionary->fDelete(key);
        }
        return;
    }
    if (dictionary == nullptr) {
        if (text.length() != 0) {
            created(dictionaries, name).fInsert(key, text);
        }
    } else if (text.length() != 0) {
        store(*dictionary, key, text);
    } else {
        dictionary->fDelete(key);
        if (dictionary->entries() == 0) {
            dictionaries.fDelete(name);
        }
    }
}

// Lists.

bool getList(const Variables& v, std::uint64_t, bString& value) {
    const bSlistbString* list = lookup(v.project.aLists(), v.fAt(0));
    const int position = v.fNumberAt(1);
    if (list != nullptr && position >= 1 && static_cast<std::size_t>(position) <= list->entries()) {
        value = item(*list, static_cast<std::size_t>(position) - 1);
    }
    return true;
}

bool getListTotal(const Variables& v, std::uint64_t, bString& value) {
    const bSlistbString* list = lookup(v.project.aLists(), v.fAt(0));
    value = decimalText(list != nullptr ? static_cast<std::int64_t>(list->entries()) : 0);
    return true;
}

bool joinList(const Variables& v, std::uint64_t room, bString& value) {
    const bSlistbString* list = lookup(v.project.aLists(), v.fAt(0));
    if (list == nullptr) {
        return true;
    }
    return join(list->entries(), v.fAt(1), room, value,
                [list](std::size_t k) -> const bString& { return item(*list, k); });
}

// The first or last item, taken out with `take`. An item that does not fit stays where it is.
template <bool last, bool take>
bool endOfList(const Variables& v, std::uint64_t room, bString& value) {
    bSlistbString* list = lookup(v.project.aLists(), v.fAt(0));
    if (list == nullptr || list->entries() == 0) {
        return true;
    }
    const std::size_t at = last ? list->entries() - 1 : 0;
    if (item(*list, at).length() > room) {
        return false;
    }
    value = item(*list, at);
    if (take) {
        list->fDeleteAt(bInt(static_cast<int>(at)));
    }
    return true;
}

// One parameter removes the list; more make it hold exactly the items given.
void setList(const Variables& v) {
    bHashbStringbSlbString& lists = v.project.aLists();
    if (v.aCount() < 2) {
        lists.fDelete(v.fAt(0));
        return;
    }
    bSlistbString& list = created(lists, v.fAt(0));
    list.fClearAndDestroy();
    for (std::size_t at = 1; at < v.aCount(); ++at) {
        list.fInsert(v.fAt(at));
    }
}

void pushList(const Variables& v) {
    bSlistbString& list = created(v.project.aLists(), v.fAt(0));
    for (std::size_t at = 1; at < v.aCount(); ++at) {
        list.fInsert(v.fAt(at));
    }
}

// Each item in turn goes to the front, so the items end up in reverse order.
void unshiftList(const Variables& v) {
    bSlistbString& list = created(v.project.aLists(), v.fAt(0));
    for (std::size_t at = 1; at < v.aCount(); ++at) {
        list.fInsertAt(bInt(0), v.fAt(at));
    }
}

// Keyed lists: a name to keys, each key to a list of records whose fields are numbered "1",
// "2", and so on.

const bSlistbHbSbS* records(const Variables& v) {
    bHashbSbSlbHbSbS* keyed = lookup(v.project.aKeyedLists(), v.fAt(0));
    return keyed != nullptr ? lookup(*keyed, v.fAt(1)) : nullptr;
}

bool getKeyedListTotal(const Variables& v, std::uint64_t, bString& value) {
    const bSlistbHbSbS* list = records(v);
    value = decimalText(list != nullptr ? static_cast<std::int64_t>(list->entries()) : 0);
    return true;
}

// The record's fields "1", "2", ... up to the first missing number, the separator between two.
bool joinRecord(const bHashbStringbString& record, const bString& separator, std::uint64_t room,
                bString& value) {
    std::size_t fields = 0;
    while (record.fContains(decimalText(static_cast<std::int64_t>(fields) + 1))) {
        ++fields;
    }
    return join(fields, separator, room, value, [&record](std::size_t k) -> const bString& {
        record.fLookup(decimalText(static_cast<std::int64_t>(k) + 1));
        return record.aValue();
    });
}

bool joinKeyedList(const Variables& v, std::uint64_t room, bString& value) {
    const bSlistbHbSbS* list = records(v);
    if (list == nullptr) {
        return true;
    }
    // Each record is joined once, its text kept until the records are joined in turn; the
    // records together may not come to more than the room either.
    bSlistbString joined;
    std::uint64_t left = room;
    for (std::size_t at = 0; at < list->entries(); ++at) {
        bString text;
        if (!joinRecord(*static_cast<const bHashbStringbString*>(list->at(at)), v.fAt(3), left,
                        text)) {
            return false;
        }
        left -= text.length();
        joined.fInsert(text);
    }
    return join(joined.entries(), v.fAt(2), room, value,
                [&joined](std::size_t k) -> const bString& { return item(joined, k); });
}

bool keyedListIterArray(const Variables& v, std::uint64_t, bString& value) {
    if (const bString* field = lookup(v.record, v.fAt(0))) {
        value = *field;
    }
    return true;
}

// One parameter removes the keyed list, two the records under the key.
void setKeyedList(const Variables& v) {
    bHashbSbHbSbSlbHbSbS& keyedLists = v.project.aKeyedLists();
    if (v.aCount() < 2) {
        keyedLists.fDelete(v.fAt(0));
    } else if (bHashbSbSlbHbSbS* keyed = lookup(keyedLists, v.fAt(0))) {
        keyed->fDelete(v.fAt(1));
    }
}

constexpr std::pair<int, Reader> readers[] = {
    {Id::eGet_Global, getGlobal},
    {Id::eGet_Attr, getAttribute},
    {Id::eGet_Counter, getCounter},
    {Id::eGet_Prop, getProp},
    {Id::eGet_PropTotal, getPropTotal},
    {Id::eJoin_Prop, joinProp},
    {Id::eGet_List, getList},
    {Id::eGet_ListTotal, getListTotal},
    {Id::eJoin_List, joinList},
    {Id::ePop_List, endOfList<true, true>},
    {Id::eShift_List, endOfList<false, true>},
    {Id::eGet_ListFirst, endOfList<false, false>},
    {Id::eGet_ListLast, endOfList<true, false>},
    {Id::eGet_KeyedListTotal, getKeyedListTotal},
    {Id::eJoin_KeyedList, joinKeyedList},
    {Id::eKeyedListIter_Array, keyedListIterArray},
};

constexpr std::pair<int, Action> actions[] = {
    {Id::eSet_Global, setGlobal},     {Id::eSet_Attr, setAttribute},
    {Id::eSet_Counter, setCounter},   {Id::eInc_Counter, incCounter},
    {Id::eDec_Counter, decCounter},   {Id::eSet_Prop, setProp},
    {Id::eSet_List, setList},         {Id::ePush_List, pushList},
    {Id::eUnshift_List, unshiftList}, {Id::eSet_KeyedList, setKeyedList},
};

}  // namespace

bool vdtMacroProcessor::fAppendVariable(const vdtMacroRecord& macro, bString& error) {
    for (const auto& [id, reader] : readers) {
        if (id != macro.aID()) {
            continue;
        }
        // A stopped expansion reads nothing, and takes nothing off a list.
        if (root_->work_.stopped) {
            return true;
        }
        const Variables variables{project_, data_, *keyedListRecord_, macro};
        const std::uint64_t room = fRoomForValue();
        bString value;
        const bool fits = reader(variables, room, value);
        // A value that did not fit is counted as more than any bound.
        if (fAdmitValue(fits ? value.length() : std::numeric_limits<std::uint64_t>::max(), error)) {
            current_->fAppend(value);
        }
        return true;
    }
    return false;
}

void vdtMacroProcessor::fRunVariableAction(const vdtMacroRecord& macro) {
    for (const auto& [id, action] : actions) {
        if (id == macro.aID()) {
            action(Variables{project_, data_, *keyedListRecord_, macro});
            return;
        }
    }
}
