/*
 * Keeps the creator functions in two independent tables, a paged one by id and a map by name, and
 * calls the one found to make an object. The free functions all work on the single instance from
 * getRWFactory().
 */
#include "RWFactory.h"

void RWFactory::addFunction(RWUserCreator create, RWClassID id) {
    // Id 513 falls in page 2, slot 1.
    std::unique_ptr<Page>& page = byId_[id / pageSize];
    if (page == nullptr) {
        page = std::make_unique<Page>();
    }
    RWUserCreator& slot = (*page)[id % pageSize];
    if (slot == nullptr) {
        slot = create;
    }
}

void RWFactory::addFunction(RWUserCreator create, RWClassID id, const std::string& name) {
    addFunction(create, id);
    // Most classes register under one shared name: a name held already costs no new entry.
    byName_.try_emplace(name, create);
}

// Clears only the slot, so the id can be registered anew. The page stays, and so does any entry by
// name.
void RWFactory::removeFunction(RWClassID id) {
    if (Page* page = byId_[id / pageSize].get()) {
        (*page)[id % pageSize] = nullptr;
    }
}

void RWFactory::removeFunction(const std::string& name) {
    byName_.erase(name);
}

RWCollectable* RWFactory::create(RWClassID id) const {
    const RWUserCreator create = creatorOf(id);
    return create != nullptr ? create() : nullptr;
}

RWCollectable* RWFactory::create(const std::string& name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second();
}

// Built on first call, so registrations made during static initialisation find it whatever order
// they run in.
RWFactory* getRWFactory() {
    // Never destroyed: registration objects remove themselves during static destruction, in
    // an order relative to this table that nothing fixes.
    static RWFactory* factory = new RWFactory;
    return factory;
}

void rwAddToFactory(RWUserCreator create, RWClassID id) {
    // Under this shared name the map keeps only the first creator registered; the other classes
    // are reached by id.
    static const std::string unnamed = "No_RWStringID";
    getRWFactory()->addFunction(create, id, unnamed);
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
    // Builds a string from the name, which must therefore not be null.
    getRWFactory()->removeFunction(std::string(name));
}

RWCollectable* rwCreateFromFactory(RWClassID id) {
    return getRWFactory()->create(id);
}

RWCollectable* rwCreateFromFactory(const char* name) {
    return getRWFactory()->create(std::string(name));
}
