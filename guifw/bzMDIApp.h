// bzMDIApp: the program's top-level window and its application object in one: the kit's MDI
// frame joined with bzApp, so that every hook reached through bAppInfo() lands on the main
// window. It captions itself from the product names, shows the splash for the first two seconds
// and, by default, stores its geometry in the options when it closes.
#pragma once

#include <memory>

#include "bzApp.h"
#include "zMDIAppFrame.h"

class zOneShotTimer;

class bzMDIApp : public zMDIAppFrame, public bzApp {
  public:
    // The first id given to MDI children and their Window-menu entries.
    static constexpr int firstMdiChildId = 1000;
    // How long the splash stays before the frame shows.
    static constexpr int startupMilliseconds = 2000;

    // A resizable top-level frame named "bzMDIApp" with the menu of record `menuId`, and the
    // application object with the splash (`aboutTexts` writes the version on it). The frame
    // becomes the kit's root window.
    bzMDIApp(const bString& family, const bString& product, const bString& version, int menuId,
             const bString& optionsName, const bpOption* table, bool aboutTexts);
    bzMDIApp(const bString& family, const bString& product, const bString& version, int menuId,
             const bString& optionsName, const bpOption* const* tables, bool aboutTexts);
    ~bzMDIApp() override;

    // The start-up timer's handler: the timer goes, the splash hides and the frame shows.
    virtual void fAppStartup();
    // Stores the frame's placement (zWindow::placement: position and size inside the window
    // manager's frame) as the options x, y, w and h (not saved here) and lets it close.
    int kill(zEvent* event) override;

    bool aStartupPending() const { return startup_ != nullptr; }

  protected:
    // The caption: the family name, a blank and the product name; then the start-up timer.
    void fConstructor(const bString& family, const bString& product);

  private:
    std::unique_ptr<zOneShotTimer> startup_;
};
