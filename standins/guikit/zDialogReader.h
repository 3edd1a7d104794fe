// ziDialogReader: builds the controls of a dialog record (kind 5) into a dialog, a notebook page
// or a wizard page. Each item becomes a control of its class and style, in item order, which is
// the tab order: 0x80 a push button (BS_DEFPUSHBUTTON the default one), check box, auto check
// box, radio button, auto radio button or group box; 0x81 an edit line or, with ES_MULTILINE, an
// edit box; 0x82 a static text; 0x83 a list box; 0x84 a scroll bar; 0x85 a combo box
// (CBS_DROPDOWNLIST a drop-down list); a class name through the classes zApp::initIntPack
// registers. A class the kit does not know gives an empty control that keeps the item's id,
// text and class. WS_VISIBLE, WS_DISABLED, WS_TABSTOP, WS_GROUP (which starts a group of radio
// buttons) and WS_VSCROLL are honoured; positions and sizes convert from dialog units in the
// record's face and point size. The program binds the controls by id.
#pragma once

#include <memory>

#include "zDialogRecord.h"
#include "zDialogUnits.h"

class zWindow;

class ziDialogReader {
  public:
    explicit ziDialogReader(const zResId& id);

    // False when the table has no such record: the reader then builds nothing.
    bool found() const { return found_; }
    const ziDialogTemplate& dialog() const { return dialog_; }
    const ziDialogUnits& units() const { return *units_; }
    // The interior's size in pixels.
    zDimension size() const;

    // Makes the controls in `dialog`'s interior.
    void buildControls(zWindow* dialog) const;

  private:
    bool found_ = false;
    ziDialogTemplate dialog_;
    std::unique_ptr<ziDialogUnits> units_;
};
