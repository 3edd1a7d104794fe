/*
 * Keeps a menu as a list of record entries and makes toolkit menus from it on demand: a bar, a
 * drop-down or a pop-up. Removing an item edits the entries, while enabling one records a state
 * per command that reaches both the existing forms and later ones. Bar and drop-down items send
 * their command when triggered; a pop-up's choice is sent by zMenu::popup once its menu is gone.
 * Owners are held weakly, because a toolkit menu may outlive its window.
 */
#include "qt/zpMenu.h"

#include <QCursor>
#include <QVariant>

#include "qt/zpApp.h"
#include "zApp.h"
#include "zMenu.h"
#include "zStatusLineEZ.h"

namespace {

// Items carry their command as the action's data; separators and drop-down titles carry none.
void markCommand(QAction* action, int command) {
    action->setData(QVariant(command));
}

zStatusLineEZ* statusLineOf(const zpWindowRef& owner) {
    zWindow* top = zpTopLevel(owner.get());
    return top != nullptr ? top->toolkitWindow()->statusLine : nullptr;
}

}  // namespace

void zpSendCommand(const zpWindowRef& target, int command) {
    // The window is looked up at the moment of sending, so an action left over from a deleted
    // window sends nothing.
    if (zWindow* window = target.get()) {
        window->sendCommand(command);
    }
}

zpMenu::~zpMenu() {
    // Whichever form the toolkit already deleted along with its parent reads as null here, so
    // neither is deleted twice.
    delete bar.data();
    delete dropDown.data();
}

int zpMenu::commandOf(const QAction* action) {
    return action != nullptr && action->data().isValid() ? action->data().toInt() : 0;
}

QAction* zpMenu::itemOf(const QWidget* menu, int command) {
    if (menu == nullptr) {
        return nullptr;
    }
    for (QAction* action : menu->actions()) {
        // A title is searched through its drop-down and never matches itself. Separators read as
        // command 0, so callers must not ask for 0.
        if (action->menu() != nullptr) {
            if (QAction* found = itemOf(action->menu(), command)) {
                return found;
            }
        } else if (commandOf(action) == command) {
            return action;
        }
    }
    return nullptr;
}

// Makes one level of the list and calls itself for drop-downs. The container owns the actions;
// `items` holds them weakly, for setEnabled to find.
void zpMenu::fill(QWidget* container, const std::vector<ziMenuEntry>& list,
                  const zpWindowRef& owner, bool sends) {
    // Items of forms that are gone (a pop-up once closed) leave nothing behind.
    std::erase_if(items, [](const QPointer<QAction>& item) { return item == nullptr; });
    for (const ziMenuEntry& entry : list) {
        switch (entry.kind) {
            case ziMenuEntry::Kind::item: {
                auto* action = new QAction(zpFromDisplay(entry.text), container);
                markCommand(action, entry.command);
                const auto state = enabled.find(entry.command);
                // A command without a recorded state starts enabled. One greyed before this form
                // was made is greyed here, so the order of the two calls does not matter.
                action->setEnabled(state == enabled.end() || state->second);
                if (sends) {
                    // The handler outlives this loop, so it takes a copy of the command instead of
                    // a reference into the entries.
                    const int command = entry.command;
                    QObject::connect(action, &QAction::triggered,
                                     [owner, command] { zpSendCommand(owner, command); });
                }
                container->addAction(action);
                items.emplace_back(action);
                break;
            }
            case ziMenuEntry::Kind::separator: {
                auto* action = new QAction(container);
                action->setSeparator(true);
                container->addAction(action);
                break;
            }
            case ziMenuEntry::Kind::dropDown: {
                auto* menu = new QMenu(zpFromDisplay(entry.text), container);
                showHelpWhileOpen(menu, owner);
                fill(menu, entry.entries, owner, sends);
                container->addAction(menu->menuAction());
                break;
            }
        }
    }
}

QMenuBar* zpMenu::makeBar(zWindow* owner, QWidget* parent) {
    // Deleting the earlier bar takes its actions along; their pointers in `items` turn null and
    // fill drops them.
    delete bar.data();
    bar = new QMenuBar(parent);
    const zpWindowRef ref(owner);
    fill(bar, entries, ref, true);
    for (QAction* action : bar->actions()) {
        // Only the bar's own drop-downs get the hook: a nested one opens from a drop-down whose
        // hook has already run. A plain item on the bar has no menu and is skipped.
        if (QMenu* menu = action->menu()) {
            runHookBeforeOpening(menu, ref);
        }
    }
    return bar;
}

QMenu* zpMenu::makeDropDown(zWindow* owner, const bString& title, QWidget* parent) {
    delete dropDown.data();
    dropDown = new QMenu(zpFromDisplay(title), parent);
    const zpWindowRef ref(owner);
    runHookBeforeOpening(dropDown, ref);
    showHelpWhileOpen(dropDown, ref);
    fill(dropDown, entries, ref, true);
    return dropDown;
}

std::unique_ptr<QMenu> zpMenu::makePopup(zWindow* owner) {
    // A pop-up record is one drop-down whose entries pop up; any other record pops up whole.
    const bool single = entries.size() == 1 && entries.front().kind == ziMenuEntry::Kind::dropDown;
    auto menu = std::make_unique<QMenu>(zpWidget(owner));
    const zpWindowRef ref(owner);
    showHelpWhileOpen(menu.get(), ref);
    // The items are not connected to the owner, since popup sends the choice itself and the
    // command would otherwise arrive twice.
    fill(menu.get(), single ? entries.front().entries : entries, ref, false);
    return menu;
}

void zpMenu::setEnabled(int command, bool on) {
    // Recorded first for forms made later, then applied to the live ones; items sharing the
    // command change together.
    enabled[command] = on;
    for (const QPointer<QAction>& item : items) {
        if (item != nullptr && commandOf(item) == command) {
            item->setEnabled(on);
        }
    }
}

void zpMenu::runHookBeforeOpening(QMenu* dropDown, const zpWindowRef& owner) {
    QObject::connect(dropDown, &QMenu::aboutToShow, [owner] {
        if (zWindow* window = owner.get()) {
            window->command(nullptr);
        }
    });
}

void zpMenu::showHelpWhileOpen(QMenu* menu, const zpWindowRef& owner) {
    QObject::connect(menu, &QMenu::hovered, [owner](QAction* action) {
        if (zStatusLineEZ* status = statusLineOf(owner)) {
            const int command = commandOf(action);
            // The command doubles as the id of its help string. A title or separator has none, and
            // the empty string replaces the help of the item highlighted before.
            status->showHelp(command != 0 ? zResId(command).loadStr() : bString());
        }
    });
    QObject::connect(menu, &QMenu::aboutToHide, [owner] {
        if (zStatusLineEZ* status = statusLineOf(owner)) {
            status->endHelp();
        }
    });
}

zMenu::zMenu(const zResId& id) : menu_(std::make_unique<zpMenu>()) {
    menu_->entries = ziReadMenu(id);
}

// Defined here because deleting the zpMenu needs its full type.
zMenu::~zMenu() = default;

bool zMenu::isEmpty() const {
    return menu_->entries.empty();
}

namespace {

bool holds(const std::vector<ziMenuEntry>& entries, int command) {
    for (const ziMenuEntry& entry : entries) {
        if ((entry.kind == ziMenuEntry::Kind::item && entry.command == command) ||
            holds(entry.entries, command)) {
            return true;
        }
    }
    return false;
}

// Removes the items that send `command` from `entries` and from the drop-downs in them; where
// one went, the separators left at either end or doubled go too.
void removeFrom(std::vector<ziMenuEntry>& entries, int command) {
    const auto isSeparator = [](const ziMenuEntry& entry) {
        return entry.kind == ziMenuEntry::Kind::separator;
    };
    // The recursion changes only the nested lists, so comparing sizes tells whether this very list
    // lost an item. If it did not, its separators stay as the record has them. A drop-down that
    // ends up empty stays too.
    const std::size_t before = entries.size();
    std::erase_if(entries, [command](const ziMenuEntry& entry) {
        return entry.kind == ziMenuEntry::Kind::item && entry.command == command;
    });
    for (ziMenuEntry& entry : entries) {
        removeFrom(entry.entries, command);
    }
    if (entries.size() == before) {
        return;
    }
    std::vector<ziMenuEntry> kept;
    for (ziMenuEntry& entry : entries) {
        // For example, A, separator, B, separator, C without B leaves two separators in a row; the
        // second finds one at the back of `kept` and is skipped, giving A, separator, C.
        if (isSeparator(entry) && (kept.empty() || isSeparator(kept.back()))) {
            continue;
        }
        kept.push_back(std::move(entry));
    }
    // The loop lets no two separators follow each other, so at most one is left at the end.
    if (!kept.empty() && isSeparator(kept.back())) {
        kept.pop_back();
    }
    entries = std::move(kept);
}

}  // namespace

// Edits the entries only: forms already made keep the item.
void zMenu::removeItem(int command) {
    removeFrom(menu_->entries, command);
}

bool zMenu::hasItem(int command) const {
    return holds(menu_->entries, command);
}

void zMenu::enableItem(int command, bool on) {
    menu_->setEnabled(command, on);
}

bool zMenu::isItemEnabled(int command) const {
    // A command the menu does not hold counts as disabled, even if a state was recorded for it.
    if (!hasItem(command)) {
        return false;
    }
    const auto state = menu_->enabled.find(command);
    return state == menu_->enabled.end() || state->second;
}

int zMenu::popup(zWindow* owner) {
    zpToolkit();
    std::unique_ptr<QMenu> menu = menu_->makePopup(owner);
    int chosen = 0;
    if (const zModalHandler& handler = zApp::modalHandler()) {
        // Unlike exec below, this call returns at once; the handler then supplies the answer in
        // the user's place.
        menu->popup(QCursor::pos());
        zModalRun run;
        run.kind = zModalRun::Kind::popupMenu;
        run.window = owner;
        run.toolkitWindow = menu.get();
        const int answer = handler(run);
        menu->hide();
        const QAction* item = answer != 0 ? zpMenu::itemOf(menu.get(), answer) : nullptr;
        // An answer counts only if the user could have chosen it: an unknown or greyed command
        // becomes 0, as if the menu had been dismissed.
        chosen = item != nullptr && item->isEnabled() ? answer : 0;
    } else {
        // exec gives null when the menu is dismissed, which commandOf turns into 0.
        chosen = zpMenu::commandOf(menu->exec(QCursor::pos()));
    }
    // The menu is a child of the owner's widget and must go before the command is sent, because
    // the command may delete the owner and, with it, a menu still held here.
    menu.reset();
    if (chosen != 0) {
        zpSendCommand(zpWindowRef(owner), chosen);
    }
    return chosen;
}

std::vector<zMenuBarDropDown> zMenuBarContents(const zWindow* window) {
    std::vector<zMenuBarDropDown> contents;
    QWidget* shown = zpWidget(window);
    // Direct children only, so that the bar of a window nested inside is not taken for this one's.
    const QMenuBar* bar = shown != nullptr
                              ? shown->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)
                              : nullptr;
    if (bar == nullptr) {
        return contents;
    }
    for (const QAction* title : bar->actions()) {
        const QMenu* dropDown = title->menu();
        if (dropDown == nullptr) {
            continue;
        }
        zMenuBarDropDown listed{zpToDisplay(title->text()), {}};
        // Lists one level: a nested drop-down appears as an entry with its title and command 0.
        for (const QAction* action : dropDown->actions()) {
            zMenuBarEntry entry;
            entry.separator = action->isSeparator();
            entry.command = zpMenu::commandOf(action);
            entry.enabled = action->isEnabled();
            entry.label = zpToDisplay(action->text());
            listed.entries.push_back(entry);
        }
        contents.push_back(std::move(listed));
    }
    return contents;
}
