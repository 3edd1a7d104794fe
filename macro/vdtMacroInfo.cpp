/*
 * Builds and queries the table of built-in macros. A compile-time list of names and a compile-time
 * table of id ranges are combined once, when the single vdtMacroInfo object is constructed, into
 * one hash table per macro kind. Later queries go by name to those tables, for the id or the
 * parameter-count check, while the question whether a parameter stays raw goes by id straight to
 * the ranges. The names and the ranges are tied together only by the numeric ids, so static
 * assertions stop the build when either side has a gap or is out of order.
 */
#include "vdtMacroInfo.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "vdtMacroRecord.h"

// Null until the first call of sfMacroInfo, which creates the object.
vdtMacroInfo* vdtMacroInfo::smpMacroInfo = nullptr;

namespace {

// The built-in names by id.
constexpr const char* names[] = {
#define VDT_MACRO_TEXT(id, Member, text) text,
    VDT_BUILTIN_MACROS(VDT_MACRO_TEXT)
#undef VDT_MACRO_TEXT
};

// Walks the list with a running counter: ids 0, 1, 3 would fail at the third entry, where 2 is
// expected. The check matters because fInitMacroInfo uses the id as an index into `names`; a gap
// would give every later macro its neighbour's name.
constexpr bool namesFollowTheirIds() {
    int expected = 0;
#define VDT_MACRO_CHECK(id, Member, text) \
    if ((id) != expected++) {             \
        return false;                     \
    }
    VDT_BUILTIN_MACROS(VDT_MACRO_CHECK)
#undef VDT_MACRO_CHECK
    return expected == vdtMacroInfo::lastMacroID + 1;
}
static_assert(namesFollowTheirIds(), "the built-in macros must be listed by id without gaps");

// The tables a row registers its names in.
constexpr unsigned value = 1u << vdtMacroInfo::Normal;
constexpr unsigned conditional = 1u << vdtMacroInfo::If;
constexpr unsigned action = 1u << vdtMacroInfo::Action;

// The parameters kept raw, as a range of indexes from 0.
struct Raw {
    // Both ends are inclusive, and indexes count from 0: {2, 3} means the third and fourth
    // parameters.
    unsigned first;
    unsigned last;
};
// An empty range: no index is both at least 1 and at most 0.
constexpr Raw none{1, 0};
constexpr Raw all{0, UINT_MAX};

constexpr int any = vdtMacroInfo::any;

// Consecutive ids that share their tables, parameter counts and raw parameters.
struct Row {
    int first;
    int last;
    // A set of the bits above, not a single kind: EXECUTE has two and so is registered both as a
    // value macro and as an action.
    unsigned kinds;
    int minimum;
    int maximum;
    Raw raw;
};

// Must stay sorted by id, without gaps or overlaps. For example, the row for 181 to 188 accepts
// three or four parameters; indexes 0 and 1, the operands, are not raw, while 2 and 3, the
// branches, are. A new macro at the end of the list needs a row here, or a longer last row, as
// well as its name.
constexpr Row rows[] = {
    {0, 0, value, 0, any, all},              // COMMENT
    {1, 1, value, 0, 4, none},               // DATA
    {2, 37, value, 0, 3, none},              // folders and file names
    {38, 44, value, 0, 0, none},             // SEP to CONTEXT
    {45, 46, value, 0, 1, none},             // DATE, TIME
    {47, 103, value, 0, 0, none},            // LOCALE to NOTENUMBER
    {104, 104, value, 0, 1, none},           // LINKHEADER
    {105, 118, value, 0, 0, none},           // DEFAULTCHARSET to ELEMENTNAME
    {119, 119, value, 0, 1, none},           // TABLECELLX
    {120, 120, value, 0, 2, none},           // SGML_ATTR
    {121, 138, value, 0, 0, none},           // LINKNUMBER to KEYEDLISTITER_KEYTOTAL
    {139, 139, value, 1, 1, none},           // GET_GLOBAL
    {140, 140, value, 2, 2, none},           // GET_ATTR
    {141, 141, value, 1, 2, none},           // GET_COUNTER
    {142, 142, value, 1, 1, none},           // XMLNAME
    {143, 143, value, 1, 2, none},           // SOURCESTYLEITERPROP
    {144, 151, value, 1, 1, none},           // IMAGEWIDTH to HEXTODEC
    {152, 152, value, 2, 4, none},           // MAKERELATIVE
    {153, 154, value, 2, 2, none},           // TRUNC, CHOP
    {155, 155, value, 1, 1, none},           // APPLYCHARMAPS
    {156, 156, value, 3, 3, none},           // CONV
    {157, 158, value, 1, 1, none},           // IMPORT, IMPORTANDEXPAND
    {159, 160, value, 1, 3, none},           // GET_STYLEPROP, STYLEPROPITER
    {161, 164, value, 2, 2, none},           // STYLELISTITER to GET_PROP
    {165, 165, value, 1, 1, none},           // GET_PROPTOTAL
    {166, 166, value, 3, 3, none},           // JOIN_PROP
    {167, 167, value, 2, 2, none},           // GET_LIST
    {168, 168, value, 1, 1, none},           // GET_LISTTOTAL
    {169, 169, value, 2, 2, none},           // JOIN_LIST
    {170, 173, value, 1, 1, none},           // POP_LIST to GET_LISTLAST
    {174, 174, value, 2, 3, none},           // LOOP
    {175, 175, value, 1, 1, none},           // RESOURCE
    {176, 176, value, 2, 2, none},           // GET_KEYEDLISTTOTAL
    {177, 177, value, 4, 4, none},           // JOIN_KEYEDLIST
    {178, 178, value, 2, 3, none},           // ITERATE_KEYEDLIST
    {179, 179, value, 1, 1, none},           // KEYEDLISTITER_ARRAY
    {180, 180, value, 1, 4, none},           // GET_PAGE
    {181, 188, conditional, 3, 4, {2, 3}},   // two operands: IF_EQUAL to IF_NOTEQUAL_IGNORECASE
    {189, 191, conditional, 2, 3, {1, 2}},   // one operand: IF_EXISTS to IF_GLOBAL_EXISTS
    {192, 192, conditional, 3, 4, {2, 3}},   // IF_ATTR_EXISTS
    {193, 193, conditional, 2, 3, {1, 2}},   // IF_COUNTER_EXISTS
    {194, 194, conditional, 1, 2, {0, 1}},   // IF_LINKRESOLVED
    {195, 195, conditional, 3, 4, {2, 3}},   // IF_SGML_ATTR_EXISTS
    {196, 196, conditional, 2, 3, {1, 2}},   // IF_OVERRIDE
    {197, 198, conditional, 1, 2, all},      // IF_INITIALIZING, IF_GENERATING
    {199, 204, action, 1, 2, none},          // SET_GLOBAL to ADDTREEITEM
    {205, 206, action, 1, 1, none},          // DELETETREEITEM, SET_FILENAME
    {207, 207, action, 1, 3, none},          // SET_PROP
    {208, 210, action, 1, any, none},        // SET_LIST, PUSH_LIST, UNSHIFT_LIST
    {211, 211, action, 2, 2, none},          // COPY_LIST
    {212, 212, action | value, 1, 1, none},  // EXECUTE
    {213, 214, action, 3, 4, none},          // WRITE, WRITEMACRO
    {215, 215, action, 1, 2, none},          // WRITELOG
    {216, 216, action, 4, 4, none},          // MAKEIMAGE
    {217, 219, action, 3, 4, none},          // COPYIMAGE, COPY, MOVE
    {220, 220, action, 2, 2, none},          // DELETE
    {221, 222, action, 1, 2, none},          // DEBUGLOG, SET_KEYEDLIST
    {223, 224, action, 3, any, none},        // APPEND_KEYEDLIST, INSERT_INDEX
    {225, 225, action, 2, 3, none},          // CREATE_INDEX_KEYEDLISTS
};

// `next` is the id the coming row must start with: after {2, 37} it is 38, which the row {38, 44}
// meets. An overlap, a gap, a reversed range or a missing tail each makes the result false.
constexpr bool rowsCoverEveryId() {
    int next = 0;
    for (const Row& row : rows) {
        if (row.first != next || row.last < row.first) {
            return false;
        }
        next = row.last + 1;
    }
    return next == vdtMacroInfo::lastMacroID + 1;
}
static_assert(rowsCoverEveryId(), "every built-in id must be in exactly one row, in order");

// Null for an id outside the table, so callers must test the result.
const Row* rowOf(int id) {
    for (const Row& row : rows) {
        if (id >= row.first && id <= row.last) {
            return &row;
        }
    }
    return nullptr;
}

// The order decides which table answers first when a name stands in several, as EXECUTE does.
constexpr std::array<vdtMacroInfo::MacroInfoType, 3> kindsInLookupOrder = {
    vdtMacroInfo::Normal, vdtMacroInfo::If, vdtMacroInfo::Action};

}  // namespace

vdtMacroInfo& vdtMacroInfo::sfMacroInfo() {
    if (smpMacroInfo == nullptr) {
        smpMacroInfo = new vdtMacroInfo;
    }
    return *smpMacroInfo;
}

vdtMacroInfo::vdtMacroInfo() {
    fInitMacroInfo();
}

// One entry is made per id and kind, so an id whose row has two kind bits gets two separate
// entries with the same id and the same limits.
void vdtMacroInfo::fInitMacroInfo() {
    for (const Row& row : rows) {
        for (int id = row.first; id <= row.last; ++id) {
            for (MacroInfoType kind : kindsInLookupOrder) {
                if ((row.kinds & (1u << kind)) != 0) {
                    fAddMacro(names[id], kind, static_cast<MacroID>(id), row.minimum, row.maximum);
                }
            }
        }
    }
}

void vdtMacroInfo::fAddMacro(const char* name, MacroInfoType kind, MacroID id, int minimum,
                             int maximum) {
    vdtHashbStringvdtMacroInfoRec* table = fTableOf(kind);
    if (table == nullptr) {
        return;
    }
    // Made where the table keeps them: the table is filled with every built-in name at
    // start-up, so no copy of the pair is made to be inserted.
    auto* key = new bString(name);
    auto* entry = new vdtMacroInfoRec(*key, id, minimum, maximum);
    // On success the table keeps both pointers; when it refuses the pair, they still belong to
    // this method and are freed here.
    if (!table->fInsertReference(key, entry)) {
        delete key;
        delete entry;
    }
}

vdtMacroInfo::MacroID vdtMacroInfo::fGetMacroID(const bString& name) const {
    for (MacroInfoType kind : kindsInLookupOrder) {
        const vdtHashbStringvdtMacroInfoRec& table = *fTableOf(kind);
        if (table.fLookup(name)) {
            // aValue reads the entry that the fLookup just before it found, so no other lookup on
            // this table may come between the two.
            return static_cast<MacroID>(table.aValue().aID());
        }
    }
    return eNoMacro;
}

// The kind is not considered: the name of an action or a conditional counts as much as that of a
// value macro.
bool vdtMacroInfo::fIsSystemMacro(const bString& name) const {
    for (MacroInfoType kind : kindsInLookupOrder) {
        if (fTableOf(kind)->fContains(name)) {
            return true;
        }
    }
    return false;
}

// Looks only in the table of the macro's own type, so a built-in name used with the wrong sigil is
// treated as unknown. An unknown action or conditional passes only without parameters. The message
// is appended, so earlier reports in it survive.
bool vdtMacroInfo::fIsValidMacro(const vdtMacroRecord& macro, bString& message) const {
    const vdtHashbStringvdtMacroInfoRec* table = fTableOf(macro.aType());
    const unsigned count = macro.aParameters().fEntries();
    bool valid = false;
    if (table != nullptr && table->fLookup(macro.aName())) {
        valid = table->aValue().fAccepts(count);
    } else {
        // Only a value macro may be a user macro or a building block, which take anything.
        valid = macro.aType() == Normal || count == 0;
    }
    if (!valid) {
        message += "Invalid macro '";
        message += macro.aName();
        message += "' encountered.  Incorrect number of parameters encountered.";
    }
    return valid;
}

bool vdtMacroInfo::fDelayProcessing(const vdtMacroRecord& macro, unsigned index) const {
    // Only COMMENT and conditionals can have raw parameters. For IF_EXISTS, whose raw range is {1,
    // 2}, index 0 gives false and index 1 true.
    if (macro.aID() != eComment && macro.aType() != If) {
        return false;
    }
    const Row* row = rowOf(macro.aID());
    // A conditional whose id is in no row has no raw parameters.
    return row != nullptr && index >= row->raw.first && index <= row->raw.last;
}

const vdtHashbStringvdtMacroInfoRec& vdtMacroInfo::aTable(MacroInfoType kind) const {
    // Gives callers a valid reference even for a kind that has no table.
    static const vdtHashbStringvdtMacroInfoRec empty;
    const vdtHashbStringvdtMacroInfoRec* table = fTableOf(kind);
    return table != nullptr ? *table : empty;
}

// The pointers refer to entries that the tables own; the caller must not delete them.
std::vector<const vdtMacroInfoRec*> vdtMacroInfo::fEntriesByID(MacroInfoType kind) const {
    std::vector<const vdtMacroInfoRec*> entries;
    // The callback captures nothing, so the list travels through the untyped second argument.
    aTable(kind).apply(
        [](RWCollectable* member, void* list) {
            const auto* entry = static_cast<RWCollectableAssociation*>(member)->value();
            static_cast<std::vector<const vdtMacroInfoRec*>*>(list)->push_back(
                static_cast<const vdtMacroInfoRec*>(entry));
        },
        &entries);
    // A hash table's own order means nothing to a reader, so entries are sorted by id, and by name
    // where ids are equal.
    std::ranges::sort(entries, [](const vdtMacroInfoRec* a, const vdtMacroInfoRec* b) {
        return a->aID() != b->aID() ? a->aID() < b->aID() : a->aName().fCompareTo(b->aName()) < 0;
    });
    return entries;
}

vdtHashbStringvdtMacroInfoRec* vdtMacroInfo::fTableOf(MacroInfoType kind) {
    // as_const selects the const overload; without it this method would call itself without end.
    // Casting const away is sound because the object is not const here.
    return const_cast<vdtHashbStringvdtMacroInfoRec*>(std::as_const(*this).fTableOf(kind));
}

const vdtHashbStringvdtMacroInfoRec* vdtMacroInfo::fTableOf(MacroInfoType kind) const {
    switch (kind) {
        case Normal:
        case If:
        case Action:
            // The index is the distance from Normal, so If and Action must not be numbered below
            // it.
            return &tables_[kind - Normal];
    }
    return nullptr;
}
