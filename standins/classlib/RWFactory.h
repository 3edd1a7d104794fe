// The object factory: one process-wide table from class id, and from class name, to a function
// that creates a default object of that class. The first registration of an id or name stays.
#pragma once

#include <map>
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
    bool knows(RWClassID id) const { return byId_.count(id) != 0; }

  private:
    std::map<RWClassID, RWUserCreator> byId_;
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
