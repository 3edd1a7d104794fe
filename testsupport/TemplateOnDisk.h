// A template for the new-project wizard, built through the model in a folder of a test's own
// (ProjectOnDisk's folders): styles of style set 0 by category, character-map sets in order,
// a building block, the in-house template id, and a Support folder whose files a new project
// copies. Saved as a template file the program and the tools load.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ProjectOnDisk.h"
#include "vdtCharMapSet.h"
#include "vdtStyleSet.h"
#include "vdtStyle_Data.h"

class TemplateOnDisk : public ProjectOnDisk {
  public:
    explicit TemplateOnDisk(const std::string& folder) : ProjectOnDisk(folder) {
        vdtSelection_CharMapSets& sets = project().CharMapSets();
        while (sets.aRows() > 0) {
            sets.fDeleteData(0);
        }
    }

    // Appends a style to a category of style set 0 (the first style of a category is its
    // default style).
    void addStyle(vdtFSToken::Tokens category, const std::string& name) {
        auto* style = new vdtStyle_Data;
        style->fConstruct();
        auto* key = new bString(name);
        const vdtFSToken token(category);
        if (project().StyleSets().Data().fAt(0).fEntry(token)->fInsertData(token, key, style) ==
            0) {
            delete key;
            delete style;
        }
    }
    // Appends a character-map set.
    void addCharMapSet(const std::string& name, const std::string& charset) {
        auto* set = new vdtCharMapSet;
        set->fConstruct();
        set->Name() = bString(name);
        set->Charset() = bString(charset);
        project().CharMapSets().fInsertData(set);
    }
    void setInHouseId(const std::string& id) { project().InHouseTemplateID() = bString(id); }
};
