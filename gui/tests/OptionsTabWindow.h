// A project window inside a started main window, with its Options tab showing: the window the
// option pane's screenshots and layout checks look at.
#pragma once

#include "ProjectOnDisk.h"
#include "ProjectTabCtrl.h"
#include "WMain.h"
#include "WProject.h"
#include "zGeometry.h"

// Starts `main`, places it, and opens the project of `disk` in it on its Options tab. The main
// window owns the project window.
inline WProject* openOptionsTab(WMain& main, ProjectOnDisk& disk) {
    main.fAppStartup();
    main.move(zRect{40, 40, 720, 620});
    auto* window = new WProject(&main, "guide.vdt", disk.release());
    window->fUpdateDisplay();
    window->resize(560, 480);
    window->aTabs()->selectTabAt(1);
    window->selChangeTabCtrl(nullptr);
    return window;
}
