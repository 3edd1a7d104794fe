/*
 * Tells files apart by device and inode, so a link to the input matches; an output that does not
 * exist never does.
 */
#include "filters/frameMifFilterOutput.h"

#include <sys/stat.h>

#include "files/bcFileOperations.h"

bool frameFilterOutputIsInput(const bFile& input, const bFile& output) {
    struct stat one {};
    struct stat two {};
    return ::stat(input.aAbsPath().data(), &one) == 0 &&
           ::stat(output.aAbsPath().data(), &two) == 0 && one.st_dev == two.st_dev &&
           one.st_ino == two.st_ino;
}

void frameFilterRemoveOutput(const bFile& output) {
    struct stat info {};
    // lstat does not follow a symbolic link, so an output that is one stays.
    if (::lstat(output.aAbsPath().data(), &info) == 0 && S_ISREG(info.st_mode)) {
        bcRemove(output);
    }
}
