/*
 * Creates a private folder, points TMPDIR at it and undoes both on destruction. TMPDIR belongs to
 * the whole process, so objects whose lives overlap must be destroyed in reverse order of
 * creation.
 */
#include "image/frameGhostscriptFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "files/bpStatusCache.h"

namespace {

constexpr const char* kVariable = "TMPDIR";

}  // namespace

frameGhostscriptFolder::frameGhostscriptFolder(const bFile& base) {
    std::string folder(base.aAbsPath().view());
    if (folder.empty()) {
        std::error_code error;
        folder = std::filesystem::temp_directory_path(error).string();
        if (error) {
            return;
        }
    }
    // mkdtemp replaces the six X in place, so the pattern then holds the real path.
    std::string pattern = folder + "/gs.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    bcFilesChanged();
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* value = ::getenv(kVariable)) {
        previous_ = value;
    }
    if (::setenv(kVariable, pattern.c_str(), 1) != 0) {
        std::error_code ignored;
        std::filesystem::remove(pattern, ignored);
        bcFilesChanged();
        return;
    }
    // Set last, so the destructor does nothing after a failed construction.
    path_ = pattern;
}

frameGhostscriptFolder::~frameGhostscriptFolder() {
    if (path_.empty()) {
        return;
    }
    if (previous_) {
        ::setenv(kVariable, previous_->c_str(), 1);
    } else {
        ::unsetenv(kVariable);
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    bcFilesChanged();
}
