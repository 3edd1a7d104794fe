// The toolkit side of the kit's controls: the widget of each control kind, made from a dialog
// record's item or in code, and the delivery of its notifications.
#pragma once

#include <QWidget>
#include <functional>

#include "zResourceRecords.h"

class zWindow;

// Makes the widget of `item`'s class and style in `parent` at `exterior` (pixels), showing the
// item's text (display text), shown when the style has WS_VISIBLE and enabled unless it has
// WS_DISABLED. Never null: a class the kit does not know gives a plain widget.
QWidget* zpMakeControlWidget(const ziSdialogItem& item, const QRect& exterior, QWidget* parent);
// A kit control class made as a generic control gives way to its own widget `made` (made in the
// generic widget's parent), in its place, geometry, enabling and visibility.
void zpReplaceControlWidget(zWindow* control, QWidget* made);

// Radio buttons form groups as in the records: a group runs from an item with WS_GROUP to the
// next such item. The reader starts a group of the widgets made after this call.
void zpStartRadioGroup(QWidget* dialog);

// The widget of control `id` in `dialog`; null when it has none.
QWidget* zpControlWidget(const zWindow* dialog, int id);

// Checks or unchecks a check box or radio button, also the checked button of an exclusive
// group.
void zpSetChecked(QWidget* button, bool on);

// Moves the widget of the control with `id` that the kit made in `dialog` to `taker`, in the
// made control's place among the dialog's children. Gives the made control, which the caller
// deletes once it has taken what else it needs; null when the dialog made none with that id.
zWindow* ziTakeOverControl(zWindow* taker, zWindow* dialog, int id);

// Registers what a storage-bound control of `dialog` stores when its top-level dialog is
// accepted.
void ziAddTransfer(zWindow* dialog, std::function<void()> transfer);
// Stores the bound values of the controls inside `dialog`, pages included.
void ziRunTransfers(zWindow* dialog);
