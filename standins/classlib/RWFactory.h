// The object factory: one process-wide table from class id, and from class name, to a function
// that creates a default object of that class. The first registration of an id or name stays.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "RWCollectable.h"

using RWUserCreator = RWCollectable* (*)();

class RWFactory {
  public:
    void addFunction(RWUserCreator create, RWClassID id);
    void addFunction(RWUserCreator create, RWClassID id, const std::string& name);
    void removeFunction(RWClassID id);
    void removeFunction(const std::string& name);

    // A new object of the class, owned by the caller, or null when the class is unknown.
    RWCollectable* create(RWClassID id) const;
    RWCollectable* create(const std::string& name) const;
    bool knows(RWClassID id) const { return creatorOf(id) != nullptr; }

  private:
    // By class id in pages of 256 ids, each made when the first id of its range is registered:
    // a look-up, which every member of every object built makes, is two indexings. The ids
    // of a library lie close together, so a few pages hold them all.
    static constexpr std::size_t pageSize = 256;
    using Page = std::array<RWUserCreator, pageSize>;
    RWUserCreator creatorOf(RWClassID id) const {
        const Page* page = byId_[id / pageSize].get();
        return page != nullptr ? (*page)[id % pageSize] : nullptr;
    }
    std::array<std::unique_ptr<Page>, (1u << (8 * sizeof(RWClassID))) / pageSize> byId_;
    std::map<std::string, RWUserCreator> byName_;
};

RWFactory* getRWFactory();

// One class of a library's table of stored classes: what its enable function registers.
struct RWFactoryEntry {
    RWUserCreator create;
    RWClassID id;
};

void rwAddToFactory(RWUserCreator create, RWClassID id);
void rwAddToFactory(RWUserCreator create, RWClassID id, const char* name);
// Registers each class of the table by id alone, in the table's order.
void rwAddToFactory(std::span<const RWFactoryEntry> classes);
void rwRemoveFromFactory(RWClassID id);
void rwRemoveFromFactory(const char* name);
RWCollectable* rwCreateFromFactory(RWClassID id);
RWCollectable* rwCreateFromFactory(const char* name);
