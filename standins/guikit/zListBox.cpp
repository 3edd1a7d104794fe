/*
 * Gives list boxes and combo boxes one set of entry operations. Each zListControl method wraps its
 * widget in a short-lived Entries, which finds out which of the two Qt classes it has and does the
 * work. Text is converted on the way in and out, as display or as file text, so the lists
 * themselves hold plain QStrings. Changes made here run with the widget's signals blocked, which
 * keeps selection notifications for what the user does.
 */
#include "zListBox.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "qt/zpApp.h"
#include "qt/zpControlItem.h"
#include "qt/zpWindow.h"

namespace {

// The entries of a list box or a combo box, whichever the control is.
struct Entries {
    QListWidget* list = nullptr;
    QComboBox* combo = nullptr;

    explicit Entries(const zWindow* control) {
        // The cast that does not fit gives null, so at most one pointer is set. With neither set,
        // count() is 0 and the index checks fail.
        QWidget* widget = zpWidget(control);
        list = qobject_cast<QListWidget*>(widget);
        combo = qobject_cast<QComboBox*>(widget);
    }
    int count() const {
        return list != nullptr ? list->count() : combo != nullptr ? combo->count() : 0;
    }
    bool contains(int index) const { return index >= 0 && index < count(); }
    QString at(int index) const {
        // Passing this check also proves that one of the pointers is set, which the line below
        // relies on.
        if (!contains(index)) {
            return {};
        }
        return list != nullptr ? list->item(index)->text() : combo->itemText(index);
    }
    // The position of a new entry: the end, or its place in a sorted list box.
    int placeOf(const QString& text) const {
        if (list == nullptr || !list->property("zpSorted").toBool()) {
            return count();
        }
        int place = 0;
        // "<=" steps past equal entries, so a duplicate lands after those already there: "BEE"
        // added to "Ant", "bee", "cat" gets place 2. The search assumes the entries are already in
        // order.
        while (place < count() && QString::compare(at(place), text, Qt::CaseInsensitive) <= 0) {
            ++place;
        }
        return place;
    }
    int insert(const QString& text, int index) {
        if (list == nullptr && combo == nullptr) {
            return -1;
        }
        // A negative index appends too: -1 or 7 in a list of three both become 3, and 3 is
        // returned.
        if (index < 0 || index > count()) {
            index = count();
        }
        // The program's changes send no notification.
        const QSignalBlocker quiet(list != nullptr ? static_cast<QObject*>(list) : combo);
        if (list != nullptr) {
            list->insertItem(index, text);
        } else {
            combo->insertItem(index, text);
        }
        return index;
    }
    void select(int index) {
        const QSignalBlocker quiet(list != nullptr ? static_cast<QObject*>(list) : combo);
        if (list != nullptr) {
            list->setCurrentRow(contains(index) ? index : -1);
            // Qt keeps the current row apart from the selection, so the selection is cleared
            // explicitly as well.
            if (!contains(index)) {
                list->clearSelection();
            }
        } else if (combo != nullptr) {
            combo->setCurrentIndex(contains(index) ? index : -1);
        }
    }
    int selected() const {
        if (list != nullptr) {
            const int row = list->currentRow();
            // A row can be current without being selected; that counts as no selection.
            return row >= 0 && list->item(row)->isSelected() ? row : -1;
        }
        return combo != nullptr ? combo->currentIndex() : -1;
    }
};

}  // namespace

int zListControl::add(const bString& text) {
    Entries entries(this);
    const QString shown = zpFromDisplay(text);
    return entries.insert(shown, entries.placeOf(shown));
}

int zListControl::addFile(const bString& text) {
    Entries entries(this);
    const QString shown = zpFromFile(text);
    return entries.insert(shown, entries.placeOf(shown));
}

int zListControl::insert(const bString& text, int index) {
    // The index is taken as given even in a sorted list box; only add() and addFile() look for the
    // ordered place.
    return Entries(this).insert(zpFromDisplay(text), index);
}

bool zListControl::remove(int index) {
    Entries entries(this);
    if (!entries.contains(index)) {
        return false;
    }
    const QSignalBlocker quiet(zpWidget(this));
    if (entries.list != nullptr) {
        // takeItem() hands the item over to the caller, so it has to be deleted here.
        delete entries.list->takeItem(index);
    } else {
        entries.combo->removeItem(index);
    }
    return true;
}

void zListControl::clear() {
    Entries entries(this);
    const QSignalBlocker quiet(zpWidget(this));
    if (entries.list != nullptr) {
        entries.list->clear();
    } else if (entries.combo != nullptr) {
        entries.combo->clear();
    }
}

int zListControl::count() const {
    return Entries(this).count();
}

bString zListControl::textAt(int index) const {
    return zpToDisplay(Entries(this).at(index));
}

bString zListControl::fileTextAt(int index) const {
    return zpToFile(Entries(this).at(index));
}

int zListControl::find(const bString& text) const {
    const Entries entries(this);
    const QString wanted = zpFromDisplay(text);
    for (int i = 0; i < entries.count(); ++i) {
        // An exact comparison in which case counts, unlike the ordering in placeOf().
        if (entries.at(i) == wanted) {
            return i;
        }
    }
    return -1;
}

int zListControl::selection() const {
    return Entries(this).selected();
}

void zListControl::selection(int index) {
    Entries(this).select(index);
}

int zListControl::selection(const bString& text) {
    const int index = find(text);
    // When nothing was found, index is -1 and this call clears the selection.
    selection(index);
    return index;
}

zListBox::zListBox(zWindow* parent, const zRect& exterior, unsigned style, int id)
    : zListControl(parent, zpControlItem(ZI_CLASS_LISTBOX, nullptr, style, id, bString()),
                   exterior) {}

bool zListBox::moveEntry(int from, int to) {
    Entries entries(this);
    if (entries.list == nullptr || !entries.contains(from) || !entries.contains(to)) {
        return false;
    }
    // Read before the item is taken out, since removing it changes the current row.
    const bool wasSelected = entries.selected() == from;
    const QSignalBlocker quiet(entries.list);
    QListWidgetItem* item = entries.list->takeItem(from);
    // `to` is the position in the finished list. Moving 0 to 2 in A, B, C, D leaves B, C, D after
    // the removal, and inserting at 2 gives B, C, A, D.
    entries.list->insertItem(to, item);
    if (wasSelected) {
        entries.list->setCurrentRow(to);
    }
    return true;
}

zComboBoxStatic::zComboBoxStatic(zWindow* parent, const zRect& exterior, unsigned style, int id)
    : zListControl(
          parent,
          zpControlItem(ZI_CLASS_COMBOBOX, nullptr, style | CBS_DROPDOWNLIST, id, bString()),
          exterior) {}

// With the published Windows values CBS_DROPDOWNLIST is 3 and CBS_DROPDOWN is 2. Adding 2 to a
// style holding 3 would leave 3, a list without an edit field, so both bits are cleared first.
zComboBoxFull::zComboBoxFull(zWindow* parent, const zRect& exterior, unsigned style, int id)
    : zListControl(parent,
                   zpControlItem(ZI_CLASS_COMBOBOX, nullptr,
                                 (style & ~CBS_DROPDOWNLIST) | CBS_DROPDOWN, id, bString()),
                   exterior) {}
