// What the tests of documents and projects build their fixtures from: documents, generated-file
// records, styles and mappings made in memory, and the presence of a token's entry.
#pragma once

#include <string>

#include "document/vdtFile.h"
#include "styles/vdtStyleSet.h"

namespace modeltest {

inline bool holds(const vdtpObject& object, vdtFSToken::Tokens token) {
    const vdtFSToken key(token);
    return object.find(&key) != nullptr;
}

inline void removeToken(vdtpObject& object, vdtFSToken::Tokens token) {
    const vdtFSToken key(token);
    object.removeAndDestroy(&key);
}

// A new document of the file.
inline vdtFile* newDocument(const std::string& path) {
    auto* document = new vdtFile;
    document->fConstruct();
    document->FileInfo() = bFile(bPathType::eNative, bString(path), "");
    return document;
}

// A record whose output files are `reg` and `dos` (`reg` again when `dos` is empty).
inline vdtExternFile_Data* newRecord(const std::string& reg, const char* mapTo = "",
                                     const std::string& dos = std::string()) {
    auto* record = new vdtExternFile_Data;
    record->fConstruct();
    record->RegFileInfo() = bFile(bPathType::eNative, bString(reg), "");
    record->DOSFileInfo() =
        dos.empty() ? record->RegFileInfo() : bFile(bPathType::eNative, bString(dos), "");
    record->MapTo() = mapTo;
    return record;
}

// Appends the record to the document's table of the category, or drops it with its name.
inline void addRecord(vdtFile& document, vdtFSToken::Tokens category, const char* name,
                      vdtExternFile_Data* record) {
    const vdtFSToken token(category);
    auto* key = new bString(name);
    if (document.ExternFiles().fEntry(token)->fInsertData(key, record, token, document) == 0) {
        delete key;
        delete record;
    }
}

inline void addStyle(vdtStyleSet& set, vdtFSToken::Tokens category, const char* name,
                     const char* macro = "") {
    const vdtFSToken token(category);
    auto* key = new bString(name);
    auto* style = new vdtStyle_Data;
    style->fConstruct();
    style->Macro() = macro;
    if (set.fEntry(token)->fInsertData(token, key, style) == 0) {
        delete key;
        delete style;
    }
}

inline void map(vdtMappings_Entry& table, const char* name, const char* style) {
    auto* key = new bString(name);
    auto* value = new bString(style);
    if (table.fInsertData(key, value, vdtScan_Styles_Set()) == 0) {
        delete key;
        delete value;
    }
}

}  // namespace modeltest
