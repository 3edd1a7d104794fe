/*
 * Lists a directory's files into a named group, a vector that places each file by its compareTo,
 * and can sort again, merge, restore and print such groups. The sort key is held both in the
 * dictionary and in each file, and sortBy changes the two together. The static casts to bVector
 * and bSFile rely on restoreInsert, which refuses stored entries of another shape. Printing goes
 * through the iterator, which gathers pointers to the dictionary's own files.
 */
#include "files/bSFileDict.h"

#include <ostream>

#include "RWpstream.h"
#include "bClassIds.h"
#include "bRegExp.h"
#include "bVector.h"
#include "files/bSFile.h"
#include "files/bSlistbFile.h"
#include "files/bcDirListing.h"

RW_DEFINE_PERSISTENT(bSFileDict, bClassId::bSFileDict)

const char* const bSFileDict::everything = "everything";

namespace {

// An empty group passes; a null element does not.
bool holdsOnlyFiles(const bVector& group) {
    for (std::size_t i = 0; i < group.entries(); ++i) {
        if (dynamic_cast<const bSFile*>(group.at(i)) == nullptr) {
            return false;
        }
    }
    return true;
}

}  // namespace

bSFileDict::bSFileDict() = default;

bSFileDict::bSFileDict(const bFile& dir, const bRegExp& filter, sortedBy key) : sortedBy_(key) {
    bSlistbFile entries;
    bcGetDirAbsolute(dir, entries);
    auto* group = new bVector;
    for (std::size_t i = 0; i < entries.entries(); ++i) {
        const bFile& entry = entries.fFileAt(i);
        if (entry.fIsDirectory()) {
            continue;
        }
        std::size_t length = 0;
        // An empty match does not count: "x*" matches zero characters at the start of "/a/b" and
        // so does not select it.
        if (filter.index(entry.aAbsPath(), &length, 0) != RW_NPOS && length != 0) {
            // The listing needs its own copy, since the local entries list ends with this
            // constructor.
            group->insert(new bSFile(entry, key));
        }
    }
    // The group is added even when no file passed the filter.
    fInsertReference(new bString(everything), group);
}

bSFileDict::bSFileDict(const bSFileDict& other)
    : bHash(other), sortedBy_(other.sortedBy_), unused_(other.unused_) {}

bSFileDict& bSFileDict::operator=(const bSFileDict& other) {
    if (this != &other) {
        // The groups arrive in the order of the other's key, so that key has to be copied with
        // them.
        bHash::operator=(other);
        sortedBy_ = other.sortedBy_;
        unused_ = other.unused_;
    }
    return *this;
}

void bSFileDict::sortBy(sortedBy key) {
    if (key == sortedBy_) {
        return;
    }
    bHashIterator walk(*this);
    while (walk() != nullptr) {
        auto* group = static_cast<bVector*>(walk.value());
        // In their present order, so that files equal under the new key keep it.
        std::vector<RWCollectable*> files;
        for (std::size_t i = 0; i < group->entries(); ++i) {
            files.push_back(group->at(i));
        }
        // Emptied before any key changes, because inserting into a vector that still held files
        // sorted by the old key would misplace them. The file objects live on and are put back
        // below.
        group->clear();
        for (RWCollectable* file : files) {
            // The key must be set before the insert, which compares by it.
            static_cast<bSFile*>(file)->fSetSortKey(key);
            group->insert(file);
        }
    }
    sortedBy_ = key;
}

bSFileDict& bSFileDict::operator+=(const bSFileDict& other) {
    // Gathering the groups first means that nothing is inserted into a hash while it is being
    // walked.
    std::vector<std::pair<const bString*, const bVector*>> groups;
    bHashIterator walk(const_cast<bSFileDict&>(other));
    while (walk() != nullptr) {
        groups.emplace_back(static_cast<const bString*>(walk.key()),
                            static_cast<const bVector*>(walk.value()));
    }
    for (const auto& [name, files] : groups) {
        auto* group = static_cast<bVector*>(findValue(name));
        if (group == nullptr) {
            group = new bVector;
            fInsertReference(new bString(*name), group);
        }
        // Taken apart first: on itself the group grows while it is copied.
        std::vector<const RWCollectable*> sources;
        // Adding a dictionary to itself takes the 3 files of a group as sources and leaves 6 in
        // it.
        for (std::size_t i = 0; i < files->entries(); ++i) {
            sources.push_back(files->at(i));
        }
        for (const RWCollectable* file : sources) {
            group->insert(file->copy());
        }
    }
    return *this;
}

void bSFileDict::restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) {
    auto* entry = dynamic_cast<RWCollectableAssociation*>(object);
    const auto* group = entry ? dynamic_cast<const bVector*>(entry->value()) : nullptr;
    if (entry == nullptr || dynamic_cast<const bString*>(entry->key()) == nullptr ||
        group == nullptr || !holdsOnlyFiles(*group)) {
        in.setFail();
        // The refused object is given up here, and the return keeps it from reaching the base
        // class, which would file it.
        dropRestored(in, object, fresh);
        return;
    }
    bHash::restoreInsert(in, object, fresh);
}

bSFileDictIterator::bSFileDictIterator(const bSFileDict& dict) {
    bHashIterator walk(const_cast<bSFileDict&>(dict));
    while (walk() != nullptr) {
        const auto* group = static_cast<const bVector*>(walk.value());
        for (std::size_t i = 0; i < group->entries(); ++i) {
            // The pointers stay owned by the dictionary, and their order is fixed now.
            files_.push_back(static_cast<bSFile*>(group->at(i)));
        }
    }
}

bSFile* bSFileDictIterator::operator()() {
    // next_ stops at the size, so further calls after the end keep giving null.
    current_ = next_ < files_.size() ? files_[next_++] : nullptr;
    return current_;
}

bSFile* bSFileDictIterator::key() const {
    return current_;
}

std::ostream& operator<<(std::ostream& out, const bSFileDict& dict) {
    bSFileDictIterator walk(dict);
    while (const bSFile* file = walk()) {
        out << *file << '\n';
    }
    return out;
}
