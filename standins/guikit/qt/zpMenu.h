// The toolkit side of a zMenu: the record's entries and the toolkit menus made from them.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "qt/zpWindow.h"
#include "zMenuRecord.h"

struct zpMenu {
    ~zpMenu();

    // The menu bar form for `owner`, inside `parent` (the window that shows it).
    QMenuBar* makeBar(zWindow* owner, QWidget* parent);
    // All the entries as one drop-down titled `title` (display text), for a menu bar of
    // `owner`.
    QMenu* makeDropDown(zWindow* owner, const bString& title, QWidget* parent);
    // The pop-up form; its items send nothing themselves (the choice is what the pop-up gives
    // back).
    std::unique_ptr<QMenu> makePopup(zWindow* owner);

    void setEnabled(int command, bool on);
    // Runs `owner`'s command hook, with no event, before `dropDown` of its menu bar opens, so
    // that what the hook greys shows greyed.
    static void runHookBeforeOpening(QMenu* dropDown, const zpWindowRef& owner);
    // Menu help: the status line of `owner`'s top-level window shows the highlighted item's
    // string while `menu` is open.
    static void showHelpWhileOpen(QMenu* menu, const zpWindowRef& owner);
    // The command an action sends; 0 for separators and drop-down titles.
    static int commandOf(const QAction* action);
    // The first item of a menu bar or menu (or of their drop-downs) that sends `command`; null
    // when there is none.
    static QAction* itemOf(const QWidget* menu, int command);

    std::vector<ziMenuEntry> entries;
    // The state the program gave each command; items start enabled.
    std::map<int, bool> enabled;
    // Every item made from the entries, in any form.
    std::vector<QPointer<QAction>> items;
    QPointer<QMenuBar> bar;
    QPointer<QMenu> dropDown;

  private:
    void fill(QWidget* container, const std::vector<ziMenuEntry>& list, const zpWindowRef& owner,
              bool sends);
};

// Delivers a command to a window as a menu, accelerator or tool button does.
void zpSendCommand(const zpWindowRef& target, int command);
