/*
 * Runs dialogs made of several pages, either as tabs with OK, Cancel and Help or as a wizard that
 * steps through a stack. A derived constructor calls build to make the widget, the page area and
 * the buttons; only then can pages be made, because each zDialogPage enters itself in the dialog's
 * pages_ and calls pageAdded, which puts its widget into the tabs or the stack. Page positions
 * there and in pages_ run in the same order, so one index serves both. Button presses go through a
 * hook first where there is one, and a nonzero result keeps the dialog as it is.
 */
#include "zPagedDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "qt/zpApp.h"
#include "qt/zpControls.h"
#include "qt/zpDialog.h"
#include "qt/zpFont.h"
#include "qt/zpWindow.h"
#include "zDialogReader.h"

// The toolkit side of a dialog of pages: the tabs or the stack that shows the pages, and the
// row of buttons below.
struct zpPages {
    // One of `tabs` and `stack` is set by build and the other stays null; area() relies on this.
    QTabWidget* tabs = nullptr;
    QStackedWidget* stack = nullptr;
    // Keyed by the id passed to `press`. Looking up an id that build was not given would insert a
    // null button.
    std::map<int, QPushButton*> buttons;

    QWidget* area() const { return tabs != nullptr ? static_cast<QWidget*>(tabs) : stack; }
};

namespace {

struct ButtonSpec {
    int id;
    // The id of a string in the table, not the text itself.
    int label;
};

// Makes the dialog's widget with the pages' area and the buttons, each pressing `press`.
void build(zWindow* dialog, zpPages& view, bool notebook, const ziDialogReader& first,
           unsigned style, const std::vector<ButtonSpec>& buttons,
           const std::function<void(int)>& press, QWidget* owner) {
    auto* widget = new zpDialogWidget(owner);
    Qt::WindowFlags flags = Qt::Dialog;
    // Style 0 keeps Qt's usual dialog decorations. Any other style without WS_SYSMENU gets a title
    // bar alone, as CustomizeWindowHint turns the default hints off.
    if ((style & WS_SYSMENU) == 0 && style != 0) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    }
    widget->setWindowFlags(flags);
    widget->setFont(zpFont(first.units().font()));
    auto* column = new QVBoxLayout(widget);
    if (notebook) {
        view.tabs = new QTabWidget(widget);
    } else {
        view.stack = new QStackedWidget(widget);
    }
    const zDimension size = first.size();
    view.area()->setMinimumSize(size.width, size.height);
    column->addWidget(view.area(), 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (const ButtonSpec& spec : buttons) {
        auto* button = new QPushButton(zpFromDisplay(zResId(spec.label).loadStr()), widget);
        // Push buttons in a Qt dialog are auto-default, so the one with the focus would take
        // Enter. Switched off, Enter stays with the button the constructor makes the default.
        button->setAutoDefault(false);
        const int id = spec.id;
        QObject::connect(button, &QPushButton::clicked, button, [press, id] { press(id); });
        view.buttons[id] = button;
        row->addWidget(button);
    }
    column->addLayout(row);
    // The pages place their controls where their records say, so they do not grow with the
    // dialog: without a sizing frame the dialog keeps the size its pages and buttons take.
    if ((style & WS_THICKFRAME) == 0) {
        column->setSizeConstraint(QLayout::SetFixedSize);
    }
    dialog->toolkitWindow()->attach(widget);
}

}  // namespace

// The parent and the first page are not used here: the derived constructors hand the parent's
// widget to build as owner and read the page's record themselves. Until build attaches a widget
// the dialog has none.
zPagedDialog::zPagedDialog(zWindow*, zPageDef*, unsigned style, const bString&)
    : zDialogFrame(nullptr, nullptr, style, Deferred::widget), view_(std::make_unique<zpPages>()) {}

zPagedDialog::~zPagedDialog() {
    // Each page's destructor takes it out of pages_, which is what ends this loop. The pages have
    // to go here, while the list they reach through dialog_ still exists.
    while (!pages_.empty()) {
        delete pages_.back();
    }
    auto& children = toolkitWindow()->children;
    while (!children.empty()) {
        delete children.back();
    }
}

void zPagedDialog::addPage(zPageDef* page) {
    // Only stores the definition; pages_ grows when a zDialogPage is constructed.
    definitions_.emplace_back(page);
}

void zPagedDialog::endOk() {
    // The transfers run before the dialog ends, and only on this way out: endCancel leaves them
    // undone.
    ziRunTransfers(this);
    completed_ = true;
    endDlg(accepted);
}

void zPagedDialog::endCancel() {
    completed_ = false;
    endDlg(cancelled);
}

zDialogPage::zDialogPage(zPagedDialog* dialog, zPageDef* page)
    : zWindow(dialog, nullptr, 0, page != nullptr ? page->id() : 0, Deferred::widget),
      dialog_(dialog),
      pageId_(page != nullptr ? page->id() : 0) {
    const ziDialogReader reader{zResId(pageId_)};
    title_ = reader.dialog().title;
    auto* widget = new zpForwarding<QWidget>(nullptr);
    widget->setFont(zpFont(reader.units().font()));
    // The page itself is its record's size: a notebook's tabs and frame come on top of it.
    const zDimension size = reader.size();
    widget->setMinimumSize(size.width, size.height);
    toolkitWindow()->attach(widget);
    reader.buildControls(this);
    // Entered before pageAdded is called, because the wizard counts pages() there to tell whether
    // the current page is the last.
    dialog_->pages_.push_back(this);
    dialog_->pageAdded(this);
}

zDialogPage::~zDialogPage() {
    auto& pages = dialog_->pages_;
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
    auto& children = toolkitWindow()->children;
    while (!children.empty()) {
        delete children.back();
    }
}

zNotebookDialog::zNotebookDialog(zWindow* parent, zPageDef* firstPage, unsigned style,
                                 const bString& title)
    : zPagedDialog(parent, firstPage, style, title) {
    const ziDialogReader first{zResId(firstPage != nullptr ? firstPage->id() : 0)};
    build(
        this, *view_, true, first, style, {{accepted, 10000}, {cancelled, 10001}, {998, 10003}},
        [this](int id) {
            zNotifyEvt event(this, id, zNotifyEvt::clicked);
            // A nonzero result from onOk matches no later branch either, so the dialog stays open.
            // Cancel asks no hook here, unlike in the wizard.
            if (id == accepted && onOk(&event) == 0) {
                endOk();
            } else if (id == cancelled) {
                endCancel();
            } else if (id == 998) {
                onHelp(&event);
            }
        },
        zpWidget(parent));
    view_->buttons[accepted]->setDefault(true);
    setText(title);
}

int zNotebookDialog::onOk(zEvent*) {
    return 0;
}

int zNotebookDialog::onHelp(zEvent*) {
    return 0;
}

void zNotebookDialog::pageAdded(zDialogPage* page) {
    view_->tabs->addTab(zpWidget(page), zpFromDisplay(page->title()));
}

zDialogPage* zNotebookDialog::currentPage() const {
    const int index = view_->tabs->currentIndex();
    // The index is -1 while there are no tabs, which gives null.
    return index >= 0 && index < static_cast<int>(pages().size()) ? pages()[index] : nullptr;
}

void zNotebookDialog::selectPage(int index) {
    view_->tabs->setCurrentIndex(index);
}

zWizardDialog::zWizardDialog(zWindow* parent, zPageDef* firstPage, unsigned style,
                             const bString& title)
    : zPagedDialog(parent, firstPage, style, title) {
    const ziDialogReader first{zResId(firstPage != nullptr ? firstPage->id() : 0)};
    build(
        this, *view_, false, first, style,
        {{backId, 10005}, {nextId, 10006}, {cancelled, 10001}, {998, 10003}},
        [this](int id) {
            if (id == backId) {
                back();
            } else if (id == nextId) {
                next();
            } else if (id == cancelled) {
                cancel();
            } else {
                zNotifyEvt event(this, id, zNotifyEvt::clicked);
                onHelp(&event);
            }
        },
        zpWidget(parent));
    view_->buttons[nextId]->setDefault(true);
    auto* widget = static_cast<zpDialogWidget*>(zpWidget(this));
    // Sends Escape through onCancel as well, so that a program's refusal holds for the key as for
    // the button.
    widget->onEscape = [this] { cancel(); };
    setText(title);
    // Sets the buttons' first state. With no pages yet the index is -1 and the count 0, so -1 == 0
    // - 1 counts as last: Back is grey and Next carries string 10004.
    showPage(0);
}

int zWizardDialog::onBack(zEvent*) {
    return 0;
}
int zWizardDialog::onNext(zEvent*) {
    return 0;
}
int zWizardDialog::onCancel(zEvent*) {
    return 0;
}
int zWizardDialog::onHelp(zEvent*) {
    return 0;
}
int zWizardDialog::onFinish(zEvent*) {
    return 0;
}

int zWizardDialog::kill(zEvent* event) {
    // Closing the window is Cancel.
    return onCancel(event);
}

int zWizardDialog::currentIndex() const {
    return view_->stack->currentIndex();
}

int zWizardDialog::currentPageId() const {
    const int index = currentIndex();
    return index >= 0 && index < static_cast<int>(pages().size()) ? pages()[index]->pageId() : 0;
}

void zWizardDialog::pageAdded(zDialogPage* page) {
    view_->stack->addWidget(zpWidget(page));
    // Stays on the current page but refreshes the buttons: when a second page joins the first,
    // index 0 is no longer the last and the label goes from string 10004 to 10006.
    showPage(currentIndex());
}

void zWizardDialog::showPage(int index) {
    const int count = static_cast<int>(pages().size());
    // An index out of range leaves the page as it is; the buttons are still brought up to date
    // from the page really shown.
    if (index >= 0 && index < count) {
        view_->stack->setCurrentIndex(index);
    }
    const bool last = currentIndex() == count - 1;
    view_->buttons[backId]->setEnabled(currentIndex() > 0);
    view_->buttons[nextId]->setText(zpFromDisplay(zResId(last ? 10004 : 10006).loadStr()));
}

void zWizardDialog::back() {
    zNotifyEvt event(this, backId, zNotifyEvt::clicked);
    // On the first page the hook is not even asked. The index is read again after the hook, so the
    // step counts from the page then shown.
    if (currentIndex() > 0 && onBack(&event) == 0) {
        showPage(currentIndex() - 1);
    }
}

void zWizardDialog::next() {
    zNotifyEvt event(this, nextId, zNotifyEvt::clicked);
    // The last page asks onFinish in place of onNext. With three pages, index 2 finishes, while
    // index 0 asks onNext and goes to 1.
    if (currentIndex() == static_cast<int>(pages().size()) - 1) {
        if (onFinish(&event) == 0) {
            endOk();
        }
    } else if (onNext(&event) == 0) {
        showPage(currentIndex() + 1);
    }
}

void zWizardDialog::cancel() {
    zNotifyEvt event(this, cancelled, zNotifyEvt::clicked);
    // Serves both the Cancel button and Escape; a nonzero result keeps the wizard open on its
    // page.
    if (onCancel(&event) == 0) {
        endCancel();
    }
}
