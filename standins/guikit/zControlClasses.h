// The kit control classes that a dialog record's item may name instead of a class ordinal
// ("zTabCtrl", "zBitmapPane", "zTable"). zApp::initIntPack registers the kit's own; the dialog
// reader asks here.
#pragma once

#include "zResourceRecords.h"

class zWindow;

// Makes the control of `item` in `parent` (positions already in pixels in `item`).
using zControlMaker = zWindow* (*)(zWindow* parent, const ziSdialogItem& item);

// A second registration of a name replaces the first.
void ziRegisterControlClass(const char* name, zControlMaker maker);
// Null for a name nobody registered.
zControlMaker ziFindControlClass(const char* name);

// The kit's own classes: "zTabCtrl", "zBitmapPane" (a bitmap pane's item names its bitmap by
// its text, a decimal id) and "zTable" (zTable.h).
zControlMaker ziTabCtrlMaker();
zControlMaker ziBitmapPaneMaker();
