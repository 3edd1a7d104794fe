#include "RWCollectable.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RWFactory.h"
#include "RWSmallBlocks.h"
#include "RWpstream.h"
#include "RWxmsg.h"

// Small collectables take recycled memory (RWSmallBlocks). A sanitised build leaves every
// object to the general heap, whose checks see each one.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RW_RECYCLE_SMALL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define RW_RECYCLE_SMALL 0
#endif
#endif
#ifndef RW_RECYCLE_SMALL
#define RW_RECYCLE_SMALL 1
#endif

void* RWCollectable::operator new(std::size_t size) {
#if RW_RECYCLE_SMALL
    if (size != 0 && size <= RWSmallBlocks::kLargest) {
        return RWSmallBlocks::fTake(size);
    }
#endif
    return ::operator new(size);
}

void RWCollectable::operator delete(void* object, std::size_t size) noexcept {
    if (object == nullptr) {
        return;
    }
#if RW_RECYCLE_SMALL
    if (size != 0 && size <= RWSmallBlocks::kLargest) {
        RWSmallBlocks::fGive(object, size);
        return;
    }
#else
    static_cast<void>(size);
#endif
    ::operator delete(object);
}

RWCollectable* RWCollectable::newSpecies() const {
    return new RWCollectable;
}
RWCollectable* RWCollectable::copy() const {
    return new RWCollectable;
}
RWClassID RWCollectable::isA() const {
    return rwid::RWCollectable;
}

int RWCollectable::compareTo(const RWCollectable* other) const {
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    const auto that = reinterpret_cast<std::uintptr_t>(other);
    return self == that ? 0 : (self > that ? 1 : -1);
}

unsigned RWCollectable::hash() const {
    const auto address = reinterpret_cast<std::uintptr_t>(this);
    return static_cast<unsigned>(address ^ (address >> 3));
}

bool RWCollectable::isEqual(const RWCollectable* other) const {
    return this == other;
}
void RWCollectable::restoreGuts(RWvistream&) {}
void RWCollectable::saveGuts(RWvostream&) const {}

RWCollectable* RWCollectable::nilObject() {
    static RWCollectable* nil = new RWCollectable;
    return nil;
}

// The objects of one graph being written, numbered by identity in the order their records
// begin. Number 0 is the nil object. Every object written is numbered, so the numbers stand in
// an open-addressed table keyed on the address (linear probing, a power of two in size, at most
// half full) rather than in a node apiece from the heap.
struct RWWriteGraph {
    // Free while its object is null; a new table is value-initialised, so all zeros.
    struct Slot {
        const RWCollectable* object;
        int number;
    };
    std::vector<Slot> slots = std::vector<Slot>(std::size_t{1} << initialBits);
    unsigned bits = initialBits;
    std::size_t numbered = 0;
    int next = 1;

    static constexpr unsigned initialBits = 6;

    // The slot that holds `object`, or the free slot where it would go.
    Slot& slotOf(const RWCollectable* object) {
        const std::size_t mask = slots.size() - 1;
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
        std::size_t at = static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> (64 - bits));
        while (slots[at].object != nullptr && slots[at].object != object) {
            at = (at + 1) & mask;
        }
        return slots[at];
    }
    // Gives an object that has no number the next one.
    void number(const RWCollectable* object) {
        if (2 * (numbered + 1) > slots.size()) {
            const std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(2 * slots.size()));
            ++bits;
            for (const Slot& slot : old) {
                if (slot.object != nullptr) {
                    slotOf(slot.object) = slot;
                }
            }
        }
        slotOf(object) = Slot{object, next++};
        ++numbered;
    }
};

// The records of one graph being read. Names of classes stored by name share the numbering.
struct RWReadGraph {
    struct Entry {
        RWCollectable* object = nullptr;
        // The object whose body held this record (null for the graph's root): a later
        // back-reference from another owner gets a copy, so no object has two owners.
        const RWCollectable* owner = nullptr;
        // The objects a copy of this object makes: itself and, once for every time it holds
        // them, the objects its body read.
        std::uint64_t copyWeight = 1;
        bool complete = false;
        bool forgotten = false;
        bool isName = false;
        std::string name;
    };
    // An object whose body is being read, with the copy weight gathered so far.
    struct Body {
        const RWCollectable* object;
        std::uint64_t copyWeight;
    };
    std::vector<Entry> entries;
    // Bodies being read, outermost first.
    std::vector<Body> reading;
    // The stream's byte count when the graph opened, and the objects made since.
    std::uint64_t firstByte = 0;
    std::uint64_t made = 0;

    explicit RWReadGraph(const RWvistream& in) : firstByte(in.bytesRead()) {
        Entry nil;
        nil.object = RWCollectable::nilObject();
        nil.complete = true;
        entries.push_back(nil);
    }
    const RWCollectable* currentOwner() const {
        return reading.empty() ? nullptr : reading.back().object;
    }

    // A copy is deep, so back-references to back-references multiply the objects made with
    // every level: a small stream could ask for more than any memory. The objects made by
    // records and copies are therefore bounded by the bytes read, with room to spare for
    // every graph the system writes (a copy is made only for a sharing the writer never
    // produces). False, with nothing counted, when `count` more would pass that bound.
    bool mayMake(const RWvistream& in, std::uint64_t count) {
        const std::uint64_t bound =
            objectsPerByte * (in.bytesRead() - firstByte) + objectsWithoutBytes;
        if (count > bound || made > bound - count) {
            return false;
        }
        made += count;
        return true;
    }
    // Adds the weight of an object that the body being read now holds.
    void holds(std::uint64_t copyWeight) {
        if (!reading.empty()) {
            std::uint64_t& total = reading.back().copyWeight;
            total = copyWeight > UINT64_MAX - total ? UINT64_MAX : total + copyWeight;
        }
    }

    static constexpr std::uint64_t objectsPerByte = 4;
    static constexpr std::uint64_t objectsWithoutBytes = 4096;
};

namespace {

[[noreturn]] void throwBadReference() {
    throw RWInternalErr("[REF] Bad persistence reference");
}

[[noreturn]] void throwNoCreate(RWClassID id) {
    char message[128];
    std::snprintf(message, sizeof message,
                  "[NOCREATE] RWFactory: no create function for class with ID %hu (0x%hx)", id, id);
    throw RWInternalErr(message);
}

// Opens a graph on a stream for the outermost record call and closes it when that call ends,
// also when a malformed stream throws.
template <class Graph>
class GraphScope {
  public:
    template <class... Args>
    explicit GraphScope(Graph*& slot, const Args&... args) : slot_(slot) {
        if (slot_ == nullptr) {
            slot_ = new Graph(args...);
            opened_ = true;
        }
    }
    ~GraphScope() {
        if (opened_) {
            delete slot_;
            slot_ = nullptr;
        }
    }
    GraphScope(const GraphScope&) = delete;
    GraphScope& operator=(const GraphScope&) = delete;
    Graph& graph() { return *slot_; }

  private:
    Graph*& slot_;
    bool opened_ = false;
};

// Keeps `object` on the stack of bodies being read while its body is read.
class ReadingScope {
  public:
    ReadingScope(RWReadGraph& graph, const RWCollectable* object) : graph_(graph) {
        graph_.reading.push_back({object, 1});
    }
    ~ReadingScope() { graph_.reading.pop_back(); }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

    // The copy weight of the object, complete once its body is read.
    std::uint64_t copyWeight() const { return graph_.reading.back().copyWeight; }

  private:
    RWReadGraph& graph_;
};

}  // namespace

void RWCollectable::recursiveSaveOn(RWvostream& out) const {
    GraphScope<RWWriteGraph> scope(out.graph_);
    RWWriteGraph& graph = scope.graph();
    if (this == nilObject()) {
        out << '@' << 0;
        return;
    }
    if (const RWWriteGraph::Slot& found = graph.slotOf(this); found.object != nullptr) {
        out << '@' << found.number;
        return;
    }
    graph.number(this);
    out << ':' << isA() << '{';
    saveGuts(out);
    out << '}';
}

RWvostream& operator<<(RWvostream& out, const RWCollectable* object) {
    (object ? object : RWCollectable::nilObject())->recursiveSaveOn(out);
    return out;
}

RWvostream& operator<<(RWvostream& out, const RWCollectable& object) {
    object.recursiveSaveOn(out);
    return out;
}

namespace {

// Reads the class part of a new-object record, after the ":" mark: the id, or for classes
// stored by name the name (new, or a number given to it before). Returns false when the
// stream failed.
bool readClass(RWvistream& in, RWReadGraph& graph, RWClassID& id, std::string& name, bool& byName) {
    in >> id;
    if (!in.good()) {
        return false;
    }
    byName = false;
    if (id == rwid::NewNameMark) {
        unsigned length = 0;
        in >> length;
        if (!in.good()) {
            return false;
        }
        in.getString(name, length);
        byName = true;
    } else if (id == rwid::SeenNameMark) {
        int number = -1;
        in >> number;
        if (!in.good()) {
            return false;
        }
        if (number < 0 || static_cast<std::size_t>(number) >= graph.entries.size() ||
            !graph.entries[number].isName) {
            throwBadReference();
        }
        name = graph.entries[number].name;
        byName = true;
    }
    return in.good();
}

}  // namespace

// One record: the shared road of tryRecursiveRestore (into == null) and recursiveRestoreFrom.
static void restoreRecord(RWvistream& in, RWReadGraph& graph, RWCollectable*& target,
                          RWCollectable* into, RWRestoreResult* result) {
    char mark = 0;
    in >> mark;
    if (!in.good()) {
        return;
    }
    if (mark == '@') {
        int number = -1;
        in >> number;
        if (!in.good()) {
            return;
        }
        if (number < 0 || static_cast<std::size_t>(number) >= graph.entries.size()) {
            throwBadReference();
        }
        RWReadGraph::Entry& entry = graph.entries[number];
        // A record still being read cannot be referred to: an object would contain itself.
        if (entry.isName || entry.forgotten || !entry.complete) {
            throwBadReference();
        }
        if (into != nullptr) {
            if (entry.object != into) {
                throwBadReference();
            }
            return;
        }
        if (number == 0) {
            target = nullptr;
            return;
        }
        if (entry.owner == graph.currentOwner()) {
            graph.holds(entry.copyWeight);
            target = entry.object;
            return;
        }
        // Another owner already holds the object: this one gets its own copy.
        if (!graph.mayMake(in, entry.copyWeight)) {
            in.setFail();
            return;
        }
        graph.holds(entry.copyWeight);
        target = entry.object->copy();
        if (result) {
            result->fresh = true;
        }
        return;
    }
    if (mark != ':') {
        in.setFail();
        return;
    }
    if (graph.reading.size() >= static_cast<std::size_t>(RWCollectable::maxNesting)) {
        in.setFail();
        return;
    }
    RWClassID id = 0;
    std::string name;
    bool byName = false;
    if (!readClass(in, graph, id, name, byName)) {
        return;
    }
    char open = 0;
    in >> open;
    if (!in.good() || open != '{' || !graph.mayMake(in, 1)) {
        in.setFail();
        return;
    }
    RWCollectable* object = into;
    std::unique_ptr<RWCollectable> created;
    if (object == nullptr) {
        created.reset(byName ? rwCreateFromFactory(name.c_str()) : rwCreateFromFactory(id));
        if (!created) {
            throwNoCreate(id);
        }
        object = created.get();
    }
    const std::size_t number = graph.entries.size();
    RWReadGraph::Entry entry;
    entry.object = object;
    entry.owner = graph.currentOwner();
    graph.entries.push_back(entry);
    if (byName && id == rwid::NewNameMark) {
        RWReadGraph::Entry nameEntry;
        nameEntry.isName = true;
        nameEntry.complete = true;
        nameEntry.name = name;
        graph.entries.push_back(nameEntry);
    }
    {
        ReadingScope reading(graph, object);
        object->restoreGuts(in);
        graph.entries[number].copyWeight = reading.copyWeight();
    }
    graph.holds(graph.entries[number].copyWeight);
    // The closing mark is read but not checked.
    char close = 0;
    in >> close;
    graph.entries[number].complete = true;
    if (into == nullptr) {
        target = created.release();
        if (result) {
            result->fresh = true;
        }
    }
}

void RWCollectable::tryRecursiveRestore(RWvistream& in, RWCollectable*& target,
                                        RWRestoreResult* result) {
    if (!in.good()) {
        return;
    }
    GraphScope<RWReadGraph> scope(in.graph_, in);
    restoreRecord(in, scope.graph(), target, nullptr, result);
}

void RWCollectable::recursiveRestoreFrom(RWvistream& in, RWCollectable* target) {
    if (!in.good() || target == nullptr) {
        return;
    }
    GraphScope<RWReadGraph> scope(in.graph_, in);
    RWCollectable* unused = nullptr;
    restoreRecord(in, scope.graph(), unused, target, nullptr);
}

void RWCollectable::forgetRestored(RWvistream& in, const RWCollectable* object) {
    RWReadGraph* graph = in.graph_;
    if (graph == nullptr || object == nullptr) {
        return;
    }
    // Records are numbered in pre-order, so everything read inside the object follows it.
    for (std::size_t i = graph->entries.size(); i-- > 1;) {
        if (graph->entries[i].object == object) {
            for (std::size_t j = i; j < graph->entries.size(); ++j) {
                graph->entries[j].forgotten = true;
            }
            return;
        }
    }
}

void rwRejectRestored(RWvistream& in, RWCollectable* object, bool fresh) {
    in.setFail();
    if (fresh) {
        RWCollectable::forgetRestored(in, object);
        delete object;
    }
}

RWvistream& operator>>(RWvistream& in, RWCollectable*& target) {
    target = nullptr;
    RWCollectable::tryRecursiveRestore(in, target);
    return in;
}

RWCollectable* rwCreateRWCollectable() {
    return new RWCollectable;
}

namespace {
struct RegisterBaseObject {
    RegisterBaseObject() {
        rwAddToFactory(rwCreateRWCollectable, rwid::RWCollectable, "RWCollectable");
    }
} registerBaseObject;
}  // namespace
