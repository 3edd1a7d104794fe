// The option store of the application object: registered defaults, the values read from and
// written to the store file, and copies of single values.
#include <memory>
#include <optional>
#include <sstream>

#include "RWFactory.h"
#include "RWpstream.h"
#include "RWxmsg.h"
#include "app/bApp.h"
#include "app/bpAppUtility.h"
#include "app/bpcEnvironment.h"
#include "bClassIds.h"
#include "bDate.h"
#include "bSlist.h"
#include "bTime.h"
#include "files/bFile.h"
#include "files/bFileReference.h"

namespace {

// The value a record stands for; null when its class is unknown.
RWCollectable* makeDefault(const bpOption& record, const bFile& root) {
    // A null default and an empty one differ: null gives the class's default-constructed value,
    // while "" is handed to the constructor as text.
    const bool hasText = record.defaultText != nullptr;
    const bString text(hasText ? record.defaultText : "");
    switch (record.classId) {
        case bClassId::bDate:
            return hasText ? new bDate(text) : new bDate();
        case bClassId::bFile: {
            if (!hasText) {
                return new bFile();
            }
            bString path = text;
            bpcUserEnvExpand(path);
            // A trailing "/" marks a folder; any other file gets its type from the file layer.
            const bString type = path.fLastCharIsEqual('/') ? bFile::directory : bString();
            // Without an installation root the path stands alone; with one, the file is built
            // relative to it.
            return root.aAbsPath().isNull() ? new bFile(bPathType::eUNIX, path, type)
                                            : new bFile(root, bPathType::eUNIX, path, type);
        }
        case bClassId::bInt:
            return hasText ? new bInt(text) : new bInt();
        case bClassId::bString: {
            auto* value = new bString(text);
            bpcUserEnvExpand(*value);
            return value;
        }
        case bClassId::bTime:
            return hasText ? new bTime(text) : new bTime();
        case bClassId::bSlist: {
            auto* value = new bSlist();
            if (hasText) {
                bSlist::fStringToSlist(text, *value);
            }
            return value;
        }
        default:
            // The range is checked before the cast, because RWClassID has 16 bits: 0x10005 would
            // otherwise turn into 5 and create an object of another class.
            if (record.classId < 0 || record.classId > 0xffff) {
                return nullptr;
            }
            return rwCreateFromFactory(static_cast<RWClassID>(record.classId));
    }
}

// Copies the body of `value` into `out`, an object of the same class.
bool copyBody(const RWCollectable& value, RWCollectable& out) {
    // saveGuts writes only the body, without the class, so nothing in the bytes would reveal a
    // mismatch; the classes must be compared first.
    if (value.isA() != out.isA()) {
        return false;
    }
    try {
        std::ostringstream bytes;
        {
            // The inner block ends the sink before the bytes are read back.
            RWpostream sink(bytes);
            value.saveGuts(sink);
            sink.flush();
        }
        std::istringstream source(bytes.str());
        RWpistream in(source);
        // When reading fails here, the result is false but out may already be partly overwritten.
        out.restoreGuts(in);
        return !in.fail();
    } catch (const RWxmsg&) {
        return false;
    }
}

}  // namespace

// An empty name turns the option store off; fLoadOptions and fSaveOptions then succeed without
// doing anything.
void bApp::fCalcOptionsName(const bString& optionsName) {
    optionsName_ = optionsName;
    optionStoreOn_ = optionsName.length() != 0;
    fCalcOptionsName(family_, product_, version_, optionsName_, optionsDir_);
}

// Works only from its arguments and the home directory and changes no member, so fGetAppPrefs can
// use it for another product. The options name has no influence on the directory.
void bApp::fCalcOptionsName(const bString& family, const bString& product, const bString& version,
                            const bString&, bString& dir) const {
    dir = bpAppUtility::fStoreDir(aHomeDirPath(), family, product, version);
}

// Works in two stages. The table is first gathered in fresh, where the first record of a repeated
// name wins; then each gathered entry replaces the one of that name in options_. A later table
// therefore overrides an earlier one, and also any value already loaded or set, so tables have to
// be registered before fLoadOptions.
void bApp::fAddValidOptions(const bpOption* table) {
    if (table == nullptr) {
        return;
    }
    bHash fresh;
    for (const bpOption* record = table; record->name != nullptr; ++record) {
        // The pointer owns the value until release(), so a record that is skipped frees it.
        std::unique_ptr<RWCollectable> value(makeDefault(*record, productDirFile_));
        const bString name(record->name);
        if (value == nullptr || fresh.fContains(name)) {
            continue;
        }
        fresh.fInsertReference(new bString(name), value.release());
    }
    bHashIterator walk(fresh);
    RWCollectable* key = nullptr;
    RWCollectable* value = nullptr;
    // fRemove takes each pair out of fresh and options_ takes it over, so the objects move without
    // being copied.
    while (walk.fRemove(key, value)) {
        options_.fDelete(*key);
        options_.fInsertReference(key, value);
    }
}

void bApp::fAddValidOptionArrays(const bpOption* const* tables) {
    if (tables == nullptr) {
        return;
    }
    // The array ends with a null table pointer, as a table ends with a null name.
    for (const bpOption* const* table = tables; *table != nullptr; ++table) {
        fAddValidOptions(*table);
    }
}

bool bApp::fLoadOptions() {
    if (!optionStoreOn_) {
        return true;
    }
    bHash stored;
    // The stored values go into a hash of their own first, so that only those matching a
    // registered option reach options_.
    const bool loaded = bpAppUtility::fLoadOptionInfo(stored);
    if (loaded) {
        fSyncWithValidOptions(stored);
    }
    return loaded;
}

bool bApp::fSaveOptions() {
    if (!optionStoreOn_) {
        return true;
    }
    return bpAppUtility::fSaveOptionInfo(options_);
}

// The entries in options_ act as the filter: a stored value is taken only when its name is there
// with the same class. A bString stored for an option registered as bInt is ignored and the
// present value stays.
void bApp::fSyncWithValidOptions(const bHash& stored) {
    bHashIterator walk(const_cast<bHash&>(stored));
    while (const RWCollectable* key = walk()) {
        const RWCollectable* value = walk.value();
        const RWCollectable* current = options_.findValue(key);
        if (value == nullptr || current == nullptr || current->isA() != value->isA()) {
            continue;
        }
        options_.fDelete(*key);
        // Copies are inserted because stored keeps its own objects. After the fDelete above,
        // current must no longer be used.
        options_.fInsertReference(key->copy(), value->copy());
    }
}

// The caller must pass an object of the option's own class; an unknown name or another class gives
// false.
bool bApp::fGetOption(const bString& name, RWCollectable& out) const {
    const RWCollectable* value = options_.findValue(&name);
    if (value == nullptr) {
        return false;
    }
    // Relative file values resolve against the installation root.
    std::optional<bFileReference> scope;
    if (!productDirFile_.aAbsPath().isNull()) {
        // The optional starts the scope only when there is a root, yet keeps it alive until
        // copyBody has returned.
        scope.emplace(productDirFile_);
    }
    return copyBody(*value, out);
}

// Neither the name nor the class is checked against the registered options. The table gets copies,
// so the caller keeps its own objects.
void bApp::fSetOption(const bString& name, const RWCollectable& value) {
    options_.fDelete(name);
    options_.fInsertReference(name.copy(), value.copy());
}

// Reads the options of the given product into stored; this object's options_ and directory stay as
// they are.
bool bApp::fGetAppPrefs(const bString& family, const bString& product, const bString& version,
                        const bString& optionsName, bHash& stored) const {
    bString dir;
    fCalcOptionsName(family, product, version, optionsName, dir);
    return bpAppUtility::fLoadFromRegistry(dir, optionsName, stored);
}

// True means that the store was read, not that the key was there: for an absent key, out is
// unchanged.
bool bApp::fGetAppOption(const bString& family, const bString& product, const bString& version,
                         const bString& optionsName, const bString& key, RWCollectable& out) const {
    bHash stored;
    if (!fGetAppPrefs(family, product, version, optionsName, stored)) {
        return false;
    }
    const RWCollectable* value = stored.findValue(&key);
    if (value != nullptr) {
        copyBody(*value, out);
    }
    return true;
}

// heldMutexes_ changes only after the utility has succeeded, so a failed call leaves the record as
// it was. fClearMutexes keeps the same order.
bool bApp::fSetMutexes(const bSetbString& names) {
    if (!bpAppUtility::fSetMutexes(names)) {
        return false;
    }
    heldMutexes_ += names;
    return true;
}

bool bApp::fClearMutexes(const bSetbString& names) {
    if (!bpAppUtility::fClearMutexes(names)) {
        return false;
    }
    heldMutexes_ -= names;
    return true;
}

bool bApp::fForceClearMutexes(const bSetbString& names) {
    return fClearMutexes(names);
}

// The answer comes from bpAppUtility, not from heldMutexes_.
bool bApp::fQueryMutexes(bSetbString& held) {
    return bpAppUtility::fQueryMutexes(held);
}
