// DFileProperties: the modal notebook in which the user looks at and edits what belongs to one
// node of a project's file tree, the project itself or one document with its generated pages
// and graphics. Its pages, in tab order: Mappings, Output, XREFs, Macros and General. Each
// editing page works on its own copy; nothing is written into the project until OK commits the
// pages in a fixed order. The pages find their node themselves (DFilePropertiesShared.h).
#pragma once

#include "resourceIds.h"
#include "zPagedDialog.h"

class DFilePropertiesGeneral;
class DFilePropertiesMacros;
class DFilePropertiesMappings;
class DFilePropertiesOutput;
class DFilePropertiesXREFs;

class DFileProperties : public zNotebookDialog {
  public:
    static constexpr int captionString = resid::kStrFilePropertiesTitle;
    static constexpr int iconId = resid::kIconFileProperties;

    // Builds the dialog on `parent` (the file tree) and shows it; the caller runs it with
    // modal(), reads aChanged() and deletes it.
    explicit DFileProperties(zWindow* parent);

    // Commits the pages: Mappings, Macros, Output, then XREFs, every one of them; when any
    // changed something, the active project is marked modified. 0 lets the kit close the
    // dialog.
    int onOk(zEvent* event) override;
    // Help topic "mappings" of context "user_guide". 0.
    int onHelp(zEvent* event) override;

    // Whether OK committed a change; false after Cancel.
    bool aChanged() const { return changed_; }

    DFilePropertiesMappings* aMappings() const { return mappings_; }
    DFilePropertiesOutput* aOutput() const { return output_; }
    DFilePropertiesXREFs* aXREFs() const { return xrefs_; }
    DFilePropertiesMacros* aMacros() const { return macros_; }
    DFilePropertiesGeneral* aGeneral() const { return general_; }

  private:
    // The pages are the notebook's and die with it.
    DFilePropertiesMappings* mappings_ = nullptr;
    DFilePropertiesOutput* output_ = nullptr;
    DFilePropertiesXREFs* xrefs_ = nullptr;
    DFilePropertiesMacros* macros_ = nullptr;
    DFilePropertiesGeneral* general_ = nullptr;
    bool changed_ = false;
};
