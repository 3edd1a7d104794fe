// bChangeDir: a scope guard that makes a directory the process's working directory and returns
// to the previous one when it ends. Guards nest in the order of their lifetimes.
#pragma once

#include "files/bFile.h"

class bChangeDir {
  public:
    // Changes to `file` when it is a directory, else to its folder. A missing target, or a
    // failing change, leaves the working directory as it was and the guard failed.
    explicit bChangeDir(const bFile& file);
    bChangeDir(const bChangeDir&) = delete;
    bChangeDir& operator=(const bChangeDir&) = delete;
    ~bChangeDir();

    bool fail() const { return failed_; }

  private:
    bool failed_ = true;
    bFile previous_;
};
