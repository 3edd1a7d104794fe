// Feeds arbitrary bytes to the object-stream reader with the model's classes registered: every
// build, upgrade and warning of a stored model object must report or fail, never crash, leak or
// reach an object the build deleted. A table, a list or an item read from the bytes is then
// worked on: no operation may read past the end of what a damaged stored object held.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ObjectStreamFuzz.h"
#include "app/bpTextTableApp.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "vdtConditions.h"
#include "vdtMacros.h"
#include "vdtMessages.h"
#include "vdtScan.h"
#include "vdtpEnableModelClasses.h"

namespace {

// Takes the warnings of incomplete objects, so that their texts are built too.
class QuietApp : public bpTextTableApp {
  public:
    QuietApp() : bpTextTableApp("Fuzz", "Model", "1.0", vdtMsg::sfEnglish) {}
    void fLogMsg(const bString&, const bInt&) override {}
};

// Deletes the first row, inserts a name, rebuilds the strings, and deletes every row again.
template <class Table, class Value>
void workTable(Table& table) {
    table.fUpdateDisplay();
    table.fDeleteData(0);
    table.fDeleteData(table.aIndex());
    auto* name = new bString("fuzz");
    auto* value = new Value();
    if (table.fInsertData(name, value) == 0) {
        delete name;
        delete value;
    }
    for (int row = table.aRows(); row > 0; --row) {
        table.fDeleteData(0);
    }
}

void workConditions(vdtConditions& conditions) {
    bSlistbString names;
    bSlistbInt shown;
    bSlistbInt values;
    conditions.fGetConditions(names, shown, values);
    const vdtConditions other(conditions);
    conditions.fAddAndOrReplaceEntries(true, true, other);
    bInt row;
    for (const vdtConditions_Entry* group : {&conditions.Show(), &conditions.Hide()}) {
        if (group->aRows() > 0) {
            const bString first(group->fNameAt(0));
            conditions.fSetConditionToShow(first, row);
            conditions.fSetConditionToHide(first, row);
            conditions.fDeleteCondition(first);
        }
    }
    workTable<vdtConditions_Entry, bInt>(conditions.Show());
}

void workMacros(vdtMacros& macros) {
    const vdtMacros other(macros);
    macros.fAddAndOrReplaceEntries(true, true, other);
    vdtMacros_Entry& user = macros.User();
    for (int row = 0; row < user.aRows(); ++row) {
        bString text;
        bool isOverride = false;
        user.fLookupMacro(user.fNameAt(row), text, isOverride);
    }
    workTable<vdtMacros_Entry, bString>(user);
}

void workItems(const vdtList_NameTypeList& items) {
    for (unsigned i = 0; i < items.fEntries(); ++i) {
        const vdtNameTypeList& item = items.fAt(static_cast<int>(i));
        (void)item.Name().length();
        (void)item.ImportedFacets().fEntries();
        (void)item.ImportedFiles().fEntries();
        (void)item.HasCallOuts().aValue();
    }
}

void work(RWCollectable& object) {
    if (auto* group = dynamic_cast<vdtConditions_Entry*>(&object)) {
        workTable<vdtConditions_Entry, bInt>(*group);
    } else if (auto* table = dynamic_cast<vdtMacros_Entry*>(&object)) {
        workTable<vdtMacros_Entry, bString>(*table);
    } else if (auto* conditions = dynamic_cast<vdtConditions*>(&object)) {
        workConditions(*conditions);
    } else if (auto* macros = dynamic_cast<vdtMacros*>(&object)) {
        workMacros(*macros);
    } else if (auto* list = dynamic_cast<vdtSelection_FSToken*>(&object)) {
        vdtFSToken::Tokens token{};
        list->fTokenAt(list->aIndex(), token);
        list->fDeleteData(list->aIndex());
    } else if (auto* scan = dynamic_cast<vdtScan*>(&object)) {
        for (const int kind : {16, 17, 18}) {
            if (const auto* items =
                    scan->Files().fEntry(vdtFSToken(static_cast<vdtFSToken::Tokens>(kind)))) {
                workItems(*items);
            }
        }
        scan->fReset();
    } else if (auto* items = dynamic_cast<vdtList_NameTypeList*>(&object)) {
        workItems(*items);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (bpEnableRuntimeObjects(), bpEnablePlatformRuntimeObjects(),
                                    vdtpEnableModelClasses(), true);
    static QuietApp app;
    (void)registered;
    // A copy builds every member of every model object again.
    fuzzObjectStream(data, size, [](const RWCollectable& root) {
        std::unique_ptr<RWCollectable> twin(root.copy());
        work(*twin);
    });
    return 0;
}
