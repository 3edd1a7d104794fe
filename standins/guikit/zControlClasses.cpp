/*
 * Keeps one process-wide map from class name to maker function, created on first use; looking up a
 * null or unregistered name gives null.
 */
#include "zControlClasses.h"

#include <map>
#include <string>

namespace {

std::map<std::string, zControlMaker>& classes() {
    static std::map<std::string, zControlMaker> registered;
    return registered;
}

}  // namespace

void ziRegisterControlClass(const char* name, zControlMaker maker) {
    classes()[name] = maker;
}

zControlMaker ziFindControlClass(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    const auto found = classes().find(name);
    return found != classes().end() ? found->second : nullptr;
}
