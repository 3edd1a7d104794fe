// frameGhostscriptFolder: a temporary folder private to one Ghostscript interpreter.
//
// Ghostscript's sandbox still lets PostScript read, write and delete files in the temporary
// folder (TMPDIR, else the system's), and the interpreter runs inside this process, with its
// environment. PostScript comes from documents and the graphics they import, so each
// interpreter is given an empty folder of its own as its temporary folder: TMPDIR names it for
// as long as the object lives, and what the interpreter left in it goes with it.
#pragma once

#include <optional>
#include <string>

#include "files/bFile.h"

class frameGhostscriptFolder {
  public:
    // Makes a new folder, readable by this user alone, under `base` (the system's temporary
    // folder when `base` is empty), and points TMPDIR at it.
    explicit frameGhostscriptFolder(const bFile& base);
    // Gives TMPDIR its earlier value back and removes the folder with everything in it; a
    // symbolic link in it is removed, never followed.
    ~frameGhostscriptFolder();
    frameGhostscriptFolder(const frameGhostscriptFolder&) = delete;
    frameGhostscriptFolder& operator=(const frameGhostscriptFolder&) = delete;

    // False when the folder could not be made: then TMPDIR is unchanged, and nothing may run.
    bool aReady() const { return !path_.empty(); }
    const std::string& aPath() const { return path_; }

  private:
    std::string path_;
    std::optional<std::string> previous_;
};
