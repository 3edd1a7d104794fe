// The application object's tables of content types and file extensions, and their text file.
#include <fstream>
#include <string>

#include "app/bApp.h"
#include "files/bpStatusCache.h"

// The two tables are kept apart: this fills only the type-to-extensions side, and a lookup by
// extension finds nothing until fInsertExtensionAndContentType or a load has filled extensions_.
void bApp::fInsertContentTypeAndExtensionList(const bString& type, const bSlistbString& exts) {
    contentTypes_.fInsert(type, exts);
}

void bApp::fDeleteContentType(const bString& type) {
    contentTypes_.fDelete(type);
}

void bApp::fInsertExtensionAndContentType(const bString& ext, const bString& type) {
    extensions_.fInsert(ext, type);
}

void bApp::fDeleteExtension(const bString& ext) {
    extensions_.fDelete(ext);
}

// On a miss, type keeps what the caller had in it.
bool bApp::fLookupExtension(const bString& ext, bString& type) const {
    if (!extensions_.fLookup(ext)) {
        return false;
    }
    // aValue() gives the entry found by the fLookup above, so no other lookup may come between the
    // two.
    type = extensions_.aValue();
    return true;
}

// Writes one line per type, such as "type=text/html", a TAB, then "exts=html,htm". Only
// contentTypes_ is written; loading rebuilds extensions_ from these lists.
bool bApp::fSaveContentTypesAndExtensions(const bString& path) const {
    // Declared before the stream, so it outlives it: the stream's destructor flushes and closes
    // the file while this object still stands.
    const bpFilesChanging changing;
    std::ofstream out(std::string(path.view()), std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    bHashbStringbSlbStringIter walk(const_cast<bHashbStringbSlbString&>(contentTypes_));
    while (const RWCollectable* key = walk()) {
        out << "type=" << static_cast<const bString*>(key)->view() << "\texts=";
        bSlistbStringIter exts(*static_cast<bSlistbString*>(walk.value()));
        bool first = true;
        while (const RWCollectable* ext = exts()) {
            out << (first ? "" : ",") << static_cast<const bString*>(ext)->view();
            first = false;
        }
        out << "\n";
    }
    return true;
}

// Both tables are emptied before the file is opened, so a file that cannot be read leaves them
// empty. The result is true once at least one type line was taken; other lines are skipped.
bool bApp::fLoadContentTypesAndExtensions(const bString& path) {
    contentTypes_.fClearAndDestroy();
    extensions_.fClearAndDestroy();
    std::ifstream in(std::string(path.view()), std::ios::binary);
    if (!in) {
        return false;
    }
    bool taken = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("type=")) {
            continue;
        }
        const std::string rest = line.substr(5);
        const std::size_t typeStart = rest.find_first_not_of(" \t");
        if (typeStart == std::string::npos) {
            continue;
        }
        const std::size_t typeEnd = rest.find_first_of(" \t", typeStart);
        // Without a blank after the type, typeEnd is npos and substr takes the rest of the line.
        const bString type(rest.substr(typeStart, typeEnd - typeStart));
        bSlistbString list;
        const std::size_t exts = rest.find("exts=");
        if (exts != std::string::npos) {
            std::size_t start = exts + 5;
            // For "text/html", a TAB and "exts=html,htm", start runs 15, 20, 24; at 24 it is past
            // the size of 23 and the loop ends. Empty pieces, as in "a,,b", add nothing.
            while (start <= rest.size()) {
                std::size_t end = rest.find(',', start);
                if (end == std::string::npos) {
                    end = rest.size();
                }
                if (end > start) {
                    const bString ext(rest.substr(start, end - start));
                    extensions_.fInsert(ext, type);
                    list.fInsert(ext);
                }
                start = end + 1;
            }
        }
        // A later line for the same type replaces the earlier list.
        contentTypes_.fDelete(type);
        contentTypes_.fInsert(type, list);
        taken = true;
    }
    return taken;
}
