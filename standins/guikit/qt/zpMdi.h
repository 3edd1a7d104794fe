// The toolkit side of an MDI frame: its area, margin frames, menus and children, and what the
// children report to it.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>
#include <vector>

#include "qt/zpWindow.h"
#include "zMenu.h"

class zMDIAppFrame;
class zMDIChildFrame;

struct zpMdiFrame {
    zMDIAppFrame* owner = nullptr;
    QPointer<QMdiArea> area;
    // The area's activation reports to this state.
    QMetaObject::Connection activation;
    std::unique_ptr<zWindow> topMargin;
    std::unique_ptr<zWindow> bottomMargin;
    std::unique_ptr<zMenu> menu;
    std::unique_ptr<zMenu> windowMenu;
    int firstChildId = 0;
    // The children in the order made; a child whose close was granted has left them for
    // `leaving` until the kit deletes it.
    std::vector<zMDIChildFrame*> children;
    std::vector<zMDIChildFrame*> leaving;
    zMDIChildFrame* active = nullptr;
    // The Window drop-down's entries for the children, rebuilt as children come and go.
    std::vector<QPointer<QAction>> childEntries;
    // Set while the frame deletes itself: nothing is reported any more.
    bool closing = false;

    void add(zMDIChildFrame* child);
    // A child's close was granted: it is no child any more, and goes soon.
    void leave(zMDIChildFrame* child);
    // A child is being deleted.
    void forget(zMDIChildFrame* child);
    // The toolkit reports `sub` active (null: the area lost the focus, which changes nothing).
    void activated(QMdiSubWindow* sub);
    // Makes `child` the active one and tells the frame's command hook when that changed.
    void setActive(zMDIChildFrame* child);
    void rebuildWindowEntries();
    zMDIChildFrame* childOf(const QMdiSubWindow* sub) const;
};

// The toolkit window decorations of a window style; the toolkit's own for style 0.
Qt::WindowFlags zpDecorations(unsigned style);
