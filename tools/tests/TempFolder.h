// A folder of a test's own under the temporary folder, removed with everything in it at the
// end; an empty path when it could not be made.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

class TempFolder {
  public:
    // `prefix` starts the folder's name: a short one keeps the paths below it short.
    explicit TempFolder(const std::string& prefix = "guiprobe")
        : path_((std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string()) {
        if (mkdtemp(path_.data()) == nullptr) {
            path_.clear();
        }
    }
    ~TempFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};
