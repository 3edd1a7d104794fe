// Copying a MIF document or book into another folder so that it still names the files it names
// where it stands: the relative paths of imported graphics and of book components and generated
// files (frameMifRelocator) are written back absolute. A source that lies in the target's folder
// is copied byte for byte: its relative paths already lead from there.
#pragma once

#include "files/bFile.h"

class frameMifXrefSourceScan;

// How the target is opened.
enum class frameMifTarget {
    // As every copy: an existing target is replaced (a symbolic link standing there too, never
    // written through; a folder is not) and the target takes the source's permission bits. The
    // copy is written beside the target and renamed over it, so a failed copy leaves the old
    // target whole. A target that is the source itself is left untouched, and the copy
    // succeeds.
    eReplace,
    // A work file the system fills itself: created exclusively (O_CREAT|O_EXCL|O_NOFOLLOW,
    // mode 0600); an existing target, of any kind, fails the copy and is left alone.
    eCreateNew,
};

// Copies the MIF `source` to `target`, relocating its relative paths against `source`. True
// when the target was written and closed whole. The source must be a regular file. A copy that
// fails once the target was opened removes what it wrote, so no cut-short MIF stays behind.
// With `written`, the bytes written to the target are fed to it (none when the target is the
// source itself).
bool frameCopyMifRelocated(const bFile& source, const bFile& target,
                           frameMifTarget how = frameMifTarget::eReplace,
                           frameMifXrefSourceScan* written = nullptr);
