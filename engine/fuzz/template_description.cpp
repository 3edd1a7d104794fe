// Reads arbitrary template descriptions into a new project and puts their options and mappings
// in force: a malformed line is an error naming its line, never a crash, and the project stays
// whole.
//
// Building a project costs more than reading most descriptions, so one is built for the run and
// put back as it was built after each input: the rows a description added to the style set's
// tables and the character mapping sets it appended go, the rows it changed and the defaults
// row's mappings take their built contents again. Options reach the project's documents and
// settings as well: after a description that put one in force the project is built afresh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "frameTemplateDescription.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

vdtFileSet* newProject() {
    auto* project = new vdtFileSet;
    project->fConstruct();
    return project;
}

struct Setting {
    Setting() {
        bpEnableRuntimeObjects();
        bpEnablePlatformRuntimeObjects();
        vdtpEnableModelClasses();
        built = newProject();
        project = newProject();
    }
    // As built, never read into.
    vdtFileSet* built = nullptr;
    vdtFileSet* project = nullptr;
};

Setting& setting() {
    static Setting* const made = new Setting;
    return *made;
}

// Whether a line of the text may state a mapping, as the reader splits its lines (any keyword
// that begins so counts).
bool mayMap(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) {
            continue;
        }
        const std::string_view keyword = std::string_view(line).substr(start);
        if (keyword.starts_with("map")) {
            return true;
        }
    }
    return false;
}

// The style set's nine tables as built: added rows deleted, built rows given their built
// contents, the built row selected.
void restoreStyleSet(vdtStyleSet& set, vdtStyleSet& built) {
    for (int category = 0; built.fSelect(category) != nullptr; ++category) {
        vdtStyleSet_Entry& table = *set.fSelect(category);
        vdtStyleSet_Entry& clean = *built.fSelect(category);
        for (int row = table.aRows() - 1; row >= 0; --row) {
            const bString name(table.fNameAt(row));
            if (clean.Hash().fLookup(name) && table.Hash().fLookup(name)) {
                table.Hash().fValue() = clean.Hash().fValue();
            } else {
                table.fDeleteData(row);
            }
        }
        table.Index() = clean.Index();
    }
}

void restore(Setting& s, bool mapped) {
    restoreStyleSet(s.project->StyleSets().Data().fAt(0), s.built->StyleSets().Data().fAt(0));
    vdtSelection_CharMapSets& sets = s.project->CharMapSets();
    while (sets.aRows() > s.built->CharMapSets().aRows()) {
        sets.fDeleteData(sets.aRows() - 1);
    }
    sets.Index() = s.built->CharMapSets().Index();
    if (mapped) {
        s.project->Files().Data().fAt(0).Mappings() = s.built->Files().Data().fAt(0).Mappings();
    }
    s.project->fSetAliases();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setting& s = setting();
    const std::string text(reinterpret_cast<const char*>(data), size);
    vdtFileSet& project = *s.project;
    frameTemplateDescription description;
    bString error;
    const bool ok = description.fRead(text, "f", project, error);
    if (ok != error.isNull() || (!ok && error.view().substr(0, 2) != "f:")) {
        std::abort();
    }
    description.fApply(project);
    // Every style set still has its four scripts.
    if (project.StyleSets().Data().fAt(0).Scripts().aRows() != 4) {
        std::abort();
    }
    if (!description.aOptions().empty()) {
        delete s.project;
        s.project = newProject();
    } else {
        restore(s, mayMap(text));
    }
    return 0;
}
