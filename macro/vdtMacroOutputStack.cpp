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
void vdtMacroOutputStack::fAppendToTop(const Source&... source) {
    if (sinks_.empty()) {
        return;
    }
    std::visit(
        [&](auto* sink) {
            if constexpr (std::is_same_v<decltype(sink), bString*>) {
                vdtMacroAppend::fAppend(*sink, cap_, source...);
            } else {
                vdtMacroAppend::fAppend(*sink, source...);
            }
        },
        sinks_.back());
}

void vdtMacroOutputStack::fAppend(const bString& text) {
    fAppendToTop(text);
}

void vdtMacroOutputStack::fAppend(const char* bytes, unsigned length) {
    fAppendToTop(bytes, length);
}

void vdtMacroOutputStack::fAppend(const bVBuffer& buffer) {
    fAppendToTop(buffer);
}

void vdtMacroOutputStack::fAppend(const bFile& file) {
    fAppendToTop(file);
}

void vdtMacroOutputStack::fAppendData(const RWCollectable& data) {
    if (const auto* file = asClass<bFile>(data, bClassId::bFile)) {
        fAppend(*file);
    } else if (const auto* text = asClass<bString>(data, bClassId::bString)) {
        fAppend(*text);
    } else if (const auto* buffer = asClass<bVBuffer>(data, bClassId::bVBuffer)) {
        fAppend(*buffer);
    }
}
