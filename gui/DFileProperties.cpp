/*
 * Assembles the notebook of property pages for a file tree node and commits their edits on OK.
 * Each page is built on a definition registered with the notebook just before. On OK the four
 * editing pages report whether they wrote anything, and these answers decide both the dialog's
 * changed flag and whether the project is marked modified.
 */
#include "DFileProperties.h"

#include "DFilePropertiesGeneral.h"
#include "DFilePropertiesMacros.h"
#include "DFilePropertiesMappings.h"
#include "DFilePropertiesOutput.h"
#include "DFilePropertiesShared.h"
#include "DFilePropertiesXREFs.h"
#include "WMain.h"
#include "WProject.h"
#include "project/vdtFileSet.h"
#include "zFontSpec.h"
#include "zPicture.h"
#include "zResource.h"

namespace {

// The first page's record sizes the pages' area; the kit reads it while the notebook is made.
zPageDef* firstPage() {
    // Static because the notebook's base constructor receives a pointer to it; later dialogs reuse
    // the same definition.
    static zPageDef first{zResId(DFilePropertiesMappings::pageId)};
    return &first;
}

// A new page definition, kept by the notebook, for the page built on it.
zPageDef* pageDefinition(zNotebookDialog& dialog, int id) {
    auto* definition = new zPageDef(zResId(id));
    dialog.addPage(definition);
    return definition;
}

}  // namespace

DFileProperties::DFileProperties(zWindow* parent)
    : zNotebookDialog(parent, firstPage(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                      "File Properties") {
    setFont(zFontSpec("Helv", 120, 400));
    // The order of these calls sets the tab order, which differs from the commit order in onOk.
    mappings_ =
        new DFilePropertiesMappings(this, pageDefinition(*this, DFilePropertiesMappings::pageId));
    output_ = new DFilePropertiesOutput(this, pageDefinition(*this, DFilePropertiesOutput::pageId));
    xrefs_ = new DFilePropertiesXREFs(this, pageDefinition(*this, DFilePropertiesXREFs::pageId));
    macros_ = new DFilePropertiesMacros(this, pageDefinition(*this, DFilePropertiesMacros::pageId));
    general_ =
        new DFilePropertiesGeneral(this, pageDefinition(*this, DFilePropertiesGeneral::pageId));
    setIcon(zIcon(zResId(iconId)));
    setText(zResId(captionString).loadStr());
    show();
}

int DFileProperties::onOk(zEvent*) {
    // Every page commits, in this order, whatever the others did.
    const bool committed[] = {mappings_->fCommittAnyChanges(), macros_->fCommittAnyChanges(),
                              output_->fCommittAnyChanges(), xrefs_->fCommittAnyChanges()};
    for (const bool changed : committed) {
        changed_ = changed_ || changed;
    }
    if (changed_) {
        // The node is read again to reach the project; if none is found, changed_ still tells the
        // caller about the commit.
        DFilePropertiesNode node;
        node.fRead();
        if (node.project != nullptr) {
            node.project->fSetModified(true);
        }
    }
    return 0;
}

int DFileProperties::onHelp(zEvent*) {
    if (WMain* main = mainWindow()) {
        main->fDisplayHelp("user_guide", "mappings");
    }
    return 0;
}
