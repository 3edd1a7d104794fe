/*
 * Sends every append to the sink on top of the stack and hands popped sinks back as plain
 * collectable objects. Objects that arrive without a static type are matched by class id before
 * they are cast. All appends end in fAppendToTop, the one place here that applies the cap and
 * records a failure, so a new kind of source has to pass through it too.
 */
#include "vdtMacroOutputStack.h"

#include <type_traits>

#include "bClassIds.h"
#include "vdtMacroAppend.h"

namespace {

RWCollectable* objectOf(const std::variant<bString*, bVBuffer*, bOfstream*>& sink) {
    return std::visit([](auto* object) -> RWCollectable* { return object; }, sink);
}

// The object as the class its id names, or null when it is not one.
template <class T, class Object>
auto asClass(Object& object, RWClassID id) {
    using Target = std::conditional_t<std::is_const_v<Object>, const T, T>;
    // The id must match exactly, so an object of a derived class that has its own id is not taken
    // for a T.
    return object.isA() == id ? dynamic_cast<Target*>(&object) : nullptr;
}

}  // namespace

bool vdtMacroOutputStack::fPushOutput(RWCollectable& sink) {
    if (auto* text = asClass<bString>(sink, bClassId::bString)) {
        fPush(*text);
    } else if (auto* stream = asClass<bOfstream>(sink, bClassId::bOfstream)) {
        fPush(*stream);
    } else if (auto* buffer = asClass<bVBuffer>(sink, bClassId::bVBuffer)) {
        fPush(*buffer);
    } else {
        return false;
    }
    return true;
}

RWCollectable* vdtMacroOutputStack::fPop() {
    if (sinks_.empty()) {
        return nullptr;
    }
    RWCollectable* top = objectOf(sinks_.back());
    sinks_.pop_back();
    return top;
}

RWCollectable* vdtMacroOutputStack::fTop() const {
    return sinks_.empty() ? nullptr : objectOf(sinks_.back());
}

template <class... Source>
bool vdtMacroOutputStack::fAppendToTop(const Source&... source) {
    if (sinks_.empty()) {
        // Output with nowhere to go is dropped and counts as whole, so no failure is remembered.
        return true;
    }
    const bool whole = std::visit(
        [&](auto* sink) {
            // The branch is chosen at compile time for each sink class; only the string call takes
            // the cap as an argument.
            if constexpr (std::is_same_v<decltype(sink), bString*>) {
                return vdtMacroAppend::fAppend(*sink, cap_, source...);
            } else {
                return vdtMacroAppend::fAppend(*sink, source...);
            }
        },
        sinks_.back());
    // A later append that succeeds does not clear an earlier failure.
    failed_ = failed_ || !whole;
    return whole;
}

bool vdtMacroOutputStack::fAppend(const bString& text) {
    return fAppendToTop(text);
}

bool vdtMacroOutputStack::fAppend(const char* bytes, unsigned length) {
    return fAppendToTop(bytes, length);
}

bool vdtMacroOutputStack::fAppend(const bVBuffer& buffer) {
    return fAppendToTop(buffer);
}

bool vdtMacroOutputStack::fAppend(const bFile& file) {
    return fAppendToTop(file);
}

bool vdtMacroOutputStack::fAppendData(const RWCollectable& data) {
    if (const auto* file = asClass<bFile>(data, bClassId::bFile)) {
        return fAppend(*file);
    }
    if (const auto* text = asClass<bString>(data, bClassId::bString)) {
        return fAppend(*text);
    }
    if (const auto* buffer = asClass<bVBuffer>(data, bClassId::bVBuffer)) {
        return fAppend(*buffer);
    }
    return true;
}
