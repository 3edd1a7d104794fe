// DFilePropertiesMacros: the Macros page of the file properties dialog (record 549). It lists
// the user macros recorded for the node's document (the template's user macros) and lets the
// user override, for the document, the value of a macro, or fall back to the template's value.
//
// A stored value that ends with a NUL character is no override: the document uses the
// template's value, and the text before the NUL is that value as it was when stored. Any other
// value, the empty one included, is the document's own. The box beside the value says which of
// the two the current macro has; the value can be edited only while it is checked.
//
// OK writes the working copy into the node's document, or for the project node into the
// defaults row and the edited values into every document, which gains the macros it lacks. The
// page shows display text, as the project stores it.
#pragma once

#include "bTypedContainers.h"
#include "document/vdtMacros.h"
#include "resourceIds.h"
#include "zPagedDialog.h"

class vdtFile;
class zCheckBox;
class zComboBoxStatic;
class zEditBox;
class zNotebookDialog;

class DFilePropertiesMacros : public zDialogPage {
  public:
    static constexpr int pageId = resid::kDlgMacrosPage;
    static constexpr int nameControl = 186;
    static constexpr int valueControl = 187;
    static constexpr int overrideControl = 188;

    DFilePropertiesMacros(zNotebookDialog* dialog, zPageDef* page);
    DFilePropertiesMacros(const DFilePropertiesMacros&) = delete;
    DFilePropertiesMacros& operator=(const DFilePropertiesMacros&) = delete;

    // Stores the value shown for the current macro, then shows the chosen one. 0.
    int selChangeName(zNotifyEvt* event);
    // The box was toggled for the macro chosen: the value becomes the template's text, the
    // document's own when the box is now checked, else marked as the template's. 0.
    int clickedOverride(zNotifyEvt* event);
    // Stores the edit box's text, line endings normalised, as the current macro's override when
    // the box is checked and the text differs from what is stored.
    void fCommittValue();
    // Stores the edit box, then writes the changes into the project; true when there were any.
    bool fCommittAnyChanges();

    // For the program's probes and tests.
    zComboBoxStatic* aNames() const { return names_; }
    zEditBox* aValue() const { return value_; }
    zCheckBox* aOverride() const { return override_; }
    const vdtMacros& aWorking() const { return working_; }

  private:
    // The working copy's user-macro table.
    vdtMacros_Entry& fTable() { return working_.User(); }
    // The stored value of a macro of the working copy; empty for a name it lacks.
    bString fStored(const bString& name);
    // Writes a value into the working copy and the change table.
    void fStore(const bString& name, const bString& value);
    // Shows a stored value in the edit box and the check box.
    void fShowValue(const bString& value);

    zEditBox* value_ = nullptr;
    bString valueText_;
    zCheckBox* override_ = nullptr;
    int overrideState_ = 0;
    zComboBoxStatic* names_ = nullptr;
    bString nameText_;
    vdtFile* document_ = nullptr;
    bool changed_ = false;
    vdtMacros working_;
    bHashbStringbString changes_;
};
