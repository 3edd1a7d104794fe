#include "files/bChangeDir.h"

#include <unistd.h>

#include "files/bcFileNames.h"
#include "files/bpFileInfo.h"

bChangeDir::bChangeDir(const bFile& file) {
    // A file's folder is made here, its status read as it is made; a folder given as such is
    // read again.
    bFile target;
    if (file.fIsDirectory()) {
        target = file;
        if (!target.QueryStat()) {
            return;
        }
    } else if (!bcParentDir(file, target) || target.aNotFound()) {
        return;
    }
    bpFileInfo::fGetCurrentDir(previous_);
    // Without a readable working directory there is nowhere to return to.
    if (previous_.aAbsPath().isNull()) {
        return;
    }
    failed_ = chdir(target.aAbsPath().data()) != 0;
}

bChangeDir::~bChangeDir() {
    // A destructor cannot report; the way back fails only when the directory was removed.
    if (!failed_ && chdir(previous_.aAbsPath().data()) != 0) {
        failed_ = true;
    }
}
