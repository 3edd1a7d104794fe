// The one way the model removes a file that a project names (generated pages and images,
// temporary MIF files, added files, preview files): only inside the folders its caller gives.
// Paths come from project and template files, which anyone can write; a crafted one must not
// reach any other file of the user's.
#pragma once

#include <vector>

#include "files/bFile.h"

// The folders a removal may reach: a project's output, graphics and temporary folders, or the
// folders a caller names (the old temporary folder while it moves).
class vdtRemovalFolders {
  public:
    vdtRemovalFolders() = default;
    explicit vdtRemovalFolders(std::vector<bFile> folders) : folders_(std::move(folders)) {}
    // `outputDir`: the folder that the relative paths of generated images lead from (a
    // project's OutputDir).
    vdtRemovalFolders(std::vector<bFile> folders, const bFile& outputDir)
        : folders_(std::move(folders)) {
        // Assigned, not copied: a copy would read the folder's status once more.
        outputDir_ = outputDir;
    }

    void fAdd(const bFile& folder) { folders_.push_back(folder); }
    const std::vector<bFile>& aFolders() const { return folders_; }
    const bFile& aOutputDir() const { return outputDir_; }

    // The file a generated-file record names: a relative path (an image's) is taken under the
    // output folder, never the working folder; without an output folder it stays without an
    // absolute path, so nothing removes it.
    bFile fRecordFile(const bFile& path) const;

  private:
    std::vector<bFile> folders_;
    bFile outputDir_;
};

// Removes `path` when it is a regular file or a symbolic link (the link itself, whatever it
// points to) whose folder, links resolved, lies inside one of `folders`. With `tree`, a folder
// that lies, links resolved, strictly inside one of them (never one of them itself) goes too,
// with everything below it, no link followed. Anything else is left in place. True when
// something was removed.
bool vdtpRemoveInFolders(const bFile& path, const vdtRemovalFolders& folders, bool tree = false);
