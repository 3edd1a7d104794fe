#include "files/bSlistbFile.h"

#include "RWFactory.h"
// Wherever file lists are used, the other file containers can be read from a stream too.
#include "bPathPatterns.h"
#include "bSeRe.h"
#include "files/bFileContainers.h"

RW_DEFINE_PERSISTENT(bSlistbFile, bClassId::bSlistbFile)

void bSlistbFile::fConstruct(const bString& text) {
    clearAndDestroy();
    const bFile noBase;
    bSeRe cursor(text);
    while (cursor.fFind(bNotEolTemplate())) {
        append(new bFile(noBase, bPathType::eNative, cursor.fSubString(), bString()));
        cursor.fAdvance();
    }
}

void bSlistbFile::fTranslate(bString& out) const {
    out = bString();
    for (const RWCollectable* member : members_) {
        if (member != nullptr) {
            out += static_cast<const bFile&>(*member).aAbsPath();
            out += '\n';
        }
    }
}
