#include "naming/vdtpInsideFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return std::string();
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isDots(const std::string& name) {
    return name.empty() || name == "." || name == "..";
}

// The absolute path with links resolved as far as it exists; the part that does not exist yet
// (folders still to be made) follows as written, and must lead nowhere but down: false for a
// "." or ".." there, and when the existing part cannot be resolved (a link pointing nowhere
// counts as existing, and resolves to nothing).
bool resolvedAsFarAsItExists(const std::string& path, std::string& out) {
    if (path.empty() || path.front() != '/') {
        return false;
    }
    std::string existing = path;
    while (existing.size() > 1 && existing.back() == '/') {
        existing.pop_back();
    }
    // Most often the whole path exists (an output folder, the folder of a page): resolving it
    // answers at once, and the walk below is only for a path with a part still to be made.
    out = vdtpResolvedPath(existing);
    if (!out.empty()) {
        return true;
    }
    std::vector<std::string> missing;
    // Straight from the file system, never from a generation's status cache: a link swapped in
    // since an earlier answer must be seen here (see vdtpLiesInside).
    struct stat status {};
    while (!existing.empty() && lstat(existing.c_str(), &status) != 0) {
        if (isDots(nameOf(existing))) {
            return false;
        }
        missing.push_back(nameOf(existing));
        existing = parentOf(existing);
    }
    out = vdtpResolvedPath(existing);
    if (out.empty()) {
        return false;
    }
    for (auto name = missing.rbegin(); name != missing.rend(); ++name) {
        out += (out.back() == '/' ? "" : "/") + *name;
    }
    return true;
}

}  // namespace

std::string vdtpResolvedPath(const std::string& path) {
    if (path.empty()) {
        return std::string();
    }
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real != nullptr ? std::string(real.get()) : std::string();
}

bool vdtpWithin(const std::string& inner, const std::string& outer) {
    if (outer.empty() || inner.compare(0, outer.size(), outer) != 0) {
        return false;
    }
    return inner.size() == outer.size() || outer.back() == '/' || inner[outer.size()] == '/';
}

bool vdtpLiesInside(const bFile& path, const bFile& folder) {
    std::string target(path.aAbsPath().view());
    while (target.size() > 1 && target.back() == '/') {
        target.pop_back();
    }
    if (target.empty() || target.front() != '/' || isDots(nameOf(target))) {
        return false;
    }
    std::string given(folder.aAbsPath().view());
    while (given.size() > 1 && given.back() == '/') {
        given.pop_back();
    }
    std::string root;
    if (!resolvedAsFarAsItExists(given, root)) {
        return false;
    }
    // A file directly in the folder (a page in the output folder, as a rule) is held by the
    // folder just resolved: resolving the same path a second time would read the same links.
    const std::string holding = parentOf(target);
    if (holding == given) {
        return true;
    }
    std::string holder;
    return resolvedAsFarAsItExists(holding, holder) && vdtpWithin(holder, root);
}
