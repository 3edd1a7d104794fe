/*
 * Edits the macro values of a document on a working copy, one name at a time. The table's index
 * remembers which name the edit box belongs to, so the box is committed under the old name before
 * another is shown. A value ending in a NUL character stands for the template's own text, with
 * Override unticked. Changes go into the working table and a separate list of changes, and both
 * are used when the page commits.
 */
#include "DFilePropertiesMacros.h"

#include "DFilePropertiesShared.h"
#include "StyleChoices.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "text/vdtEol.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zListBox.h"

DFilePropertiesMacros::DFilePropertiesMacros(zNotebookDialog* dialog, zPageDef* page)
    : zDialogPage(dialog, page) {
    names_ = new zComboBoxStatic(this, nameControl);
    value_ = new zEditBox(this, valueControl);
    override_ = new zCheckBox(this, overrideControl);
    names_->setNotifySelChange(this, &DFilePropertiesMacros::selChangeName);
    override_->setNotifyClicked(this, &DFilePropertiesMacros::clickedOverride);

    DFilePropertiesNode node;
    if (node.fRead()) {
        document_ = node.document;
        working_ = document_->Macros();
    }
    const int names = document_ != nullptr ? fTable().aRows() : 0;
    for (int row = 0; row < names; ++row) {
        names_->add(fTable().fNameAt(row));
    }
    // Covers a node that could not be read as well as an empty table; the Override handler then
    // returns early because no name is selected.
    if (names == 0) {
        names_->selection(-1);
        value_->disable();
        return;
    }
    // The index must match the name on display, because fCommittValue stores the edit box's text
    // under it.
    fTable().Index().aValue() = 0;
    names_->selection(0);
    fShowValue(fStored(fTable().fNameAt(0)));
}

bString DFilePropertiesMacros::fStored(const bString& name) {
    // A successful lookup leaves the hash on the found entry, which fValue() then reads; an
    // unknown name yields an empty string.
    return fTable().Hash().fLookup(name) ? fTable().Hash().fValue() : bString();
}

void DFilePropertiesMacros::fStore(const bString& name, const bString& value) {
    if (fTable().Hash().fLookup(name)) {
        fTable().Hash().fValue() = value;
    } else {
        fTable().Hash().fInsert(name, value);
    }
    // Noted beside the table so that the commit can also apply just the altered names.
    StyleChoices::sfNote(changes_, name, value);
    changed_ = true;
}

void DFilePropertiesMacros::fShowValue(const bString& value) {
    const bool usesTemplate = value.fLastCharIsEqual('\0');
    // The marker is cut off for display: "abc" plus NUL shows as "abc" in a disabled box with
    // Override unticked, while plain "abc" shows enabled and ticked.
    bString shown = usesTemplate ? bString(value.view().substr(0, value.length() - 1)) : value;
    value_->enable(!usesTemplate);
    override_->check(!usesTemplate);
    value_->setText(vdtEol::DisplayConvert(shown));
}

int DFilePropertiesMacros::selChangeName(zNotifyEvt*) {
    if (document_ == nullptr) {
        return 0;
    }
    const int chosen = names_->selection();
    // The combo box already stands on the new name but the index still holds the old one. Going
    // from row 0 to row 2, the box's text is stored under row 0, so this must precede fShowValue
    // and the index update.
    fCommittValue();
    if (chosen < 0 || chosen >= fTable().aRows()) {
        return 0;
    }
    names_->selection(chosen);
    fShowValue(fStored(fTable().fNameAt(chosen)));
    fTable().Index().aValue() = chosen;
    return 0;
}

void DFilePropertiesMacros::fCommittValue() {
    if (document_ == nullptr) {
        return;
    }
    const int current = fTable().aIndex();
    // With Override unticked the box shows template text, which must not be stored as the
    // document's own value.
    if (current < 0 || current >= fTable().aRows() || override_->check() == 0) {
        return;
    }
    bString text = value_->text();
    // Normalised before the comparison, since the box was filled with text converted for display
    // and the table is compared in its stored form.
    vdtEol::Normalize(text);
    const bString& name = fTable().fNameAt(current);
    if (!text.fIsEqual(fStored(name))) {
        fStore(name, text);
    }
}

int DFilePropertiesMacros::clickedOverride(zNotifyEvt*) {
    const int chosen = names_->selection();
    if (document_ == nullptr || chosen < 0 || chosen >= fTable().aRows()) {
        return 0;
    }
    const bString name = fTable().fNameAt(chosen);
    bString text;
    const vdtStyleSet_Entry* macros = document_->aStyleSet().fEntry(vdtFSToken(vdtFSToken::eUser));
    // A name the template lacks gives row -1 and leaves the text empty.
    const int row = macros != nullptr ? macros->fRowOf(name) : -1;
    if (const vdtStyle_Data* style = row >= 0 ? macros->fStyleAt(row) : nullptr) {
        text = style->Macro();
    }
    bString shown = text;
    value_->setText(vdtEol::DisplayConvert(shown));
    if (override_->check() == 0) {
        // The explicit length is needed, as "\0" read as a C string would be empty. Unticking with
        // template text "abc" stores four characters; ticking stores the plain three, so either
        // click replaces what was typed before.
        text = text + bString("\0", 1);
        value_->disable();
    } else {
        value_->enable();
    }
    fStore(name, text);
    return 0;
}

bool DFilePropertiesMacros::fCommittAnyChanges() {
    // Takes in the name still on display, which no selection change has committed; it may set
    // changed_, so it comes before the test.
    fCommittValue();
    DFilePropertiesNode node;
    if (!changed_ || !node.fRead()) {
        return false;
    }
    // The helper gets two ways to write: one replaces a document's whole macro table with the
    // working copy, the other applies only the noted changes to it.
    DFilePropertiesCommitNode(
        node, [this](vdtFile& document) { document.Macros() = working_; },
        [this](vdtFile& document) { document.Macros().fUpdateUserEntries(changes_); });
    return true;
}
