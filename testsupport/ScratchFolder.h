// A new folder under the system's temporary folder, removed with everything below it when the
// object goes; the path is empty when the folder could not be made.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix = "scratch")
        : path_((std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string()) {
        if (mkdtemp(path_.data()) == nullptr) {
            path_.clear();
        }
    }
    ~ScratchFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  private:
    std::string path_;
};
