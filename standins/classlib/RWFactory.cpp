#include "RWFactory.h"

void RWFactory::addFunction(RWUserCreator create, RWClassID id) {
    byId_.emplace(id, create);
}

void RWFactory::addFunction(RWUserCreator create, RWClassID id, const std::string& name) {
    byId_.emplace(id, create);
    byName_.emplace(name, create);
}

void RWFactory::removeFunction(RWClassID id) {
    byId_.erase(id);
}

void RWFactory::removeFunction(const std::string& name) {
    byName_.erase(name);
}

RWCollectable* RWFactory::create(RWClassID id) const {
    auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second();
}

RWCollectable* RWFactory::create(const std::string& name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second();
}

RWFactory* getRWFactory() {
    // Never destroyed: registration objects remove themselves during static destruction, in
    // an order relative to this table that nothing fixes.
    static RWFactory* factory = new RWFactory;
    return factory;
}

void rwAddToFactory(RWUserCreator create, RWClassID id) {
    getRWFactory()->addFunction(create, id, "No_RWStringID");
}

void rwAddToFactory(RWUserCreator create, RWClassID id, const char* name) {
    getRWFactory()->addFunction(create, id, name);
}

void rwAddToFactory(std::span<const RWFactoryEntry> classes) {
    for (const RWFactoryEntry& entry : classes) {
        rwAddToFactory(entry.create, entry.id);
    }
}

void rwRemoveFromFactory(RWClassID id) {
    getRWFactory()->removeFunction(id);
}

void rwRemoveFromFactory(const char* name) {
    getRWFactory()->removeFunction(std::string(name));
}

RWCollectable* rwCreateFromFactory(RWClassID id) {
    return getRWFactory()->create(id);
}

RWCollectable* rwCreateFromFactory(const char* name) {
    return getRWFactory()->create(std::string(name));
}
