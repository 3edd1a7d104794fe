// The Output, XREFs and Macros pages worked as a user would: a tab chosen, rows selected, a
// style chosen, a cell clicked and typed into, a macro chosen, its value typed, its box clicked.
#include "propertypages.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <string>

#include "DFileProperties.h"
#include "DFilePropertiesMacros.h"
#include "DFilePropertiesOutput.h"
#include "DFilePropertiesXREFs.h"
#include "bEscapedText.h"
#include "commands.h"
#include "document/vdtMacros.h"
#include "windowrun.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zListBox.h"
#include "zTabCtrl.h"
#include "zTextCodec.h"

namespace guiprobe {

namespace {

// Prints and works the Output, XREFs and Macros pages for the properties command. Both entry
// points compare the dialog's current page with its page pointers and pass the work to a helper
// for that page. Output and XREFs share the table actions at the end of fPropertyPageAction, while
// Macros answers for all its words itself. An action sets a control's state and then usually sends
// the notification a click would, and it moves the word index onto the last argument it used. The
// three-way result tells a word that belongs elsewhere from one that failed.
std::string pagesQuoted(const std::string& text) {
    return bQuotedText(text);
}

// Text typed as the terminal gives it (UTF-8), as the kit's display text.
bString typed(const char* text) {
    // Decoded to UTF-16 first, because that is what the codec encodes from.
    return zTextCodec::display().encode(QString::fromUtf8(text).toStdU16String());
}

// Joins the entries in order, so A, B and C give "A|B|C"; an empty combo gives an empty string.
std::string entriesOf(const zComboBoxStatic& combo) {
    std::string line;
    for (int entry = 0; entry < combo.count(); ++entry) {
        line += (entry > 0 ? "|" : "") + fShown(combo.textAt(entry));
    }
    return line;
}

void printOutput(const DFilePropertiesOutput& page) {
    const bool pages = page.aShowsPages();
    // Both branches are cast to the base class so that the conditional has one type to bind the
    // reference to.
    const zTable& table = pages ? static_cast<const zTable&>(*page.aPageTable())
                                : static_cast<const zTable&>(*page.aGraphicTable());
    std::printf("output %s\n", pages ? "pages" : "graphics");
    const zTableModel& model = *table.model();
    for (int row = 1; row <= model.rows(); ++row) {
        // The first column is read as file text and the second as display text. On the XREFs page
        // both are display text.
        std::printf("row %s %s\n", pagesQuoted(fShownFile(model.cellFile(1, row))).c_str(),
                    pagesQuoted(fShown(model.cell(2, row))).c_str());
    }
    std::printf("combo %s\n",
                entriesOf(pages ? *page.aPageCombo() : *page.aGraphicCombo()).c_str());
}

void printXREFs(const DFilePropertiesXREFs& page) {
    const zTableModel& model = *page.aTable()->model();
    for (int row = 1; row <= model.rows(); ++row) {
        std::printf("row %s %s\n", pagesQuoted(fShown(model.cell(1, row))).c_str(),
                    pagesQuoted(fShown(model.cell(2, row))).c_str());
    }
}

void printMacros(const DFilePropertiesMacros& page) {
    std::printf("names %s\n", entriesOf(*page.aNames()).c_str());
    const int chosen = page.aNames()->selection();
    // A negative selection means no macro is chosen, so there is no value or box state to print
    // after the names.
    if (chosen < 0) {
        return;
    }
    std::printf("macro %s %s enabled %d checked %d\n",
                pagesQuoted(fShown(page.aNames()->textAt(chosen))).c_str(),
                pagesQuoted(fShown(page.aValue()->text())).c_str(),
                page.aValue()->isEnabled() ? 1 : 0, page.aOverride()->check());
}

// The table and combo of the page shown that `select`, `choose` and `edit` work on; null for a
// page without them.
TwoColumnEditTable* tableShown(const DFileProperties& dialog, zComboBoxStatic** combo) {
    const zDialogPage* shown = dialog.currentPage();
    *combo = nullptr;
    // The Output page has a table and a combo for each of its two tabs; both must be picked by the
    // same test, or `choose` would work on the wrong tab's combo.
    if (shown == dialog.aOutput()) {
        const DFilePropertiesOutput& page = *dialog.aOutput();
        *combo = page.aShowsPages() ? page.aPageCombo() : page.aGraphicCombo();
        return page.aShowsPages() ? static_cast<TwoColumnEditTable*>(page.aPageTable())
                                  : static_cast<TwoColumnEditTable*>(page.aGraphicTable());
    }
    if (shown == dialog.aXREFs()) {
        // The combo stays null here, so `choose` is not taken as an action of this page.
        return dialog.aXREFs()->aTable();
    }
    return nullptr;
}

// A button 1 click on the editable cell of the row, as the kit delivers it: the cell becomes
// active and selected, then the table hears of the press; then the text is typed into the
// editor the click opened, which stays open.
bool clickAndType(QWidget* window, TwoColumnEditTable& table, int row, const char* text) {
    const int column = table.aEditableColumn();
    // Rows count from 1, so row 0 is refused, and the last valid row equals the row count.
    if (row < 1 || row > table.model()->rows()) {
        return false;
    }
    table.setSelection(zTableRange{column, column, row, row});
    table.setActiveCell(column, row);
    table.notify(zNotifyEvt::selChange);
    const zRect cell = table.cellRect(column, row);
    // The press lands in the middle of the cell: edges 10 and 110 across, 20 and 40 down, give the
    // point 60, 30.
    zMouseClickEvt press(1, zPoint{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2},
                         false);
    table.mouseButtonDown(&press);
    // The search covers children at every depth. Without a window the list is empty and the action
    // fails.
    for (QLineEdit* line :
         window != nullptr ? window->findChildren<QLineEdit*>() : QList<QLineEdit*>()) {
        // Hidden line edits are skipped and the first visible one is taken as the cell editor, so
        // the press above has to come before this search.
        if (line->isVisible()) {
            line->setText(QString::fromUtf8(text));
            return true;
        }
    }
    return false;
}

// Steps `at` onto the next word and parses it. With no word left `at` stays put; with a word that
// is no number it has already moved.
bool number(const std::vector<char*>& words, std::size_t& at, int& value) {
    return at + 1 < words.size() && fParseInt(words[++at], value);
}

PageAction result(bool done) {
    return done ? PageAction::done : PageAction::failed;
}

PageAction outputAction(DFilePropertiesOutput& page, const std::string& action,
                        const std::vector<char*>& words, std::size_t& at) {
    // Any other word goes back unclaimed with `at` untouched, so the caller can still try it as a
    // table action.
    if (action != "otab") {
        return PageAction::notTheirs;
    }
    if (at + 1 >= words.size()) {
        return PageAction::failed;
    }
    const std::string label = words[++at];
    // The label must match exactly. 0 stands for an unknown label, which relies on neither tab
    // constant being 0.
    const int tab = label == "Pages"      ? DFilePropertiesOutput::pagesTab
                    : label == "Graphics" ? DFilePropertiesOutput::graphicsTab
                                          : 0;
    if (tab == 0 || !page.aTabs()->selectTab(tab)) {
        return PageAction::failed;
    }
    // Sent only after the tab was really selected, so a refused tab causes no change event.
    page.aTabs()->notify(zNotifyEvt::selChange);
    return PageAction::done;
}

PageAction macrosAction(DFilePropertiesMacros& page, const std::string& action,
                        const std::vector<char*>& words, std::size_t& at) {
    int index = 0;
    if (action == "macro") {
        // The number is read first, then checked against the list: with four names, 0 to 3 are
        // accepted.
        if (!number(words, at, index) || index < 0 || index >= page.aNames()->count()) {
            return PageAction::failed;
        }
        page.aNames()->selection(index);
        page.aNames()->notify(zNotifyEvt::selChange);
        return PageAction::done;
    }
    if (action == "type") {
        if (at + 1 >= words.size()) {
            return PageAction::failed;
        }
        // A greyed box takes no typing.
        const char* text = words[++at];
        // The text word has been consumed by now, so a greyed field still leaves `at` in the right
        // place and the action counts as done.
        if (page.aValue()->isEnabled()) {
            page.aValue()->setText(typed(text));
        }
        return PageAction::done;
    }
    if (action == "override") {
        // Flips the box and then notifies, so the handler sees the new state. A greyed box is left
        // alone, yet the action is still done.
        if (page.aOverride()->isEnabled()) {
            page.aOverride()->check(page.aOverride()->check() == 0);
            page.aOverride()->notify(zNotifyEvt::clicked);
        }
        return PageAction::done;
    }
    return PageAction::notTheirs;
}

}  // namespace

bool fPrintPropertyPage(const DFileProperties& dialog) {
    const zDialogPage* shown = dialog.currentPage();
    if (shown == dialog.aOutput()) {
        printOutput(*dialog.aOutput());
    } else if (shown == dialog.aXREFs()) {
        printXREFs(*dialog.aXREFs());
    } else if (shown == dialog.aMacros()) {
        printMacros(*dialog.aMacros());
    } else {
        // Nothing has been printed at this point; false only says that the page is another one.
        return false;
    }
    return true;
}

PageAction fPropertyPageAction(DFileProperties& dialog, QWidget* window,
                               const std::vector<char*>& words, std::size_t& at) {
    const std::string action = words[at];
    const zDialogPage* shown = dialog.currentPage();
    if (shown == dialog.aOutput()) {
        const PageAction done = outputAction(*dialog.aOutput(), action, words, at);
        // Only `otab` is settled here. `select`, `choose` and `edit` on the Output page come back
        // as notTheirs and go on to the table actions below.
        if (done != PageAction::notTheirs) {
            return done;
        }
    } else if (shown == dialog.aMacros()) {
        // Returned as it is, even for notTheirs, since this page has no table for the actions
        // below.
        return macrosAction(*dialog.aMacros(), action, words, at);
    }
    zComboBoxStatic* combo = nullptr;
    TwoColumnEditTable* table = tableShown(dialog, &combo);
    // Decided before any argument is read, so `at` still points at the action and the caller can
    // handle the word itself.
    if (table == nullptr) {
        return PageAction::notTheirs;
    }
    int first = 0;
    int last = 0;
    if (action == "select") {
        if (!number(words, at, first) || !number(words, at, last)) {
            return PageAction::failed;
        }
        // Both columns of the rows from first to last are selected: "select 1 3" covers rows 1 to
        // 3.
        table->setSelection(zTableRange{1, 2, first, last});
        table->notify(zNotifyEvt::selChange);
        return PageAction::done;
    }
    if (action == "choose" && combo != nullptr) {
        if (!number(words, at, first) || first < 0 || first >= combo->count()) {
            return PageAction::failed;
        }
        combo->selection(first);
        combo->notify(zNotifyEvt::selChange);
        return PageAction::done;
    }
    if (action == "edit") {
        // Needs a row and a text. For "edit 2 abc" at index 0, reading the row moves `at` to 1,
        // the check finds a word at 2, and the call below takes it.
        if (!number(words, at, first) || at + 1 >= words.size()) {
            return PageAction::failed;
        }
        return result(clickAndType(window, *table, first, words[++at]));
    }
    return PageAction::notTheirs;
}

}  // namespace guiprobe
