#include "bzMDIApp.h"

#include <array>
#include <cstdint>

#include "bInt.h"
#include "zMenu.h"
#include "zOneShotTimer.h"
#include "zResourceRecords.h"
#include "zSizer.h"

namespace {

// A resizable top-level frame: caption, system menu, sizing border, minimise and maximise.
constexpr unsigned kFrameStyle = WS_OVERLAPPEDWINDOW;
constexpr const char* kFrameName = "bzMDIApp";

}  // namespace

bzMDIApp::bzMDIApp(const bString& family, const bString& product, const bString& version,
                   int menuId, const bString& optionsName, const bpOption* table, bool aboutTexts)
    : bzMDIApp(family, product, version, menuId, optionsName,
               std::array<const bpOption*, 2>{table, nullptr}.data(), aboutTexts) {}

bzMDIApp::bzMDIApp(const bString& family, const bString& product, const bString& version,
                   int menuId, const bString& optionsName, const bpOption* const* tables,
                   bool aboutTexts)
    : zMDIAppFrame(nullptr, new zSizeWithParent, kFrameStyle, kFrameName, nullptr, firstMdiChildId),
      bzApp(family, product, version, optionsName, tables, aboutTexts, true, this) {
    setMenu(new zMenu(zResId(menuId)));
    fConstructor(family, product);
}

bzMDIApp::~bzMDIApp() = default;

void bzMDIApp::fConstructor(const bString& family, const bString& product) {
    // The client program finds the running main program by exactly this title.
    setText(family + " " + product);
    startup_ = std::make_unique<zOneShotTimer>(this, &bzMDIApp::fAppStartup, startupMilliseconds);
}

void bzMDIApp::fAppStartup() {
    startup_.reset();
    hideAbout();
    show();
}

int bzMDIApp::kill(zEvent*) {
    // The frame's placement, which the next start restores as it is: the window manager's frame
    // around it is known only once it shows, so a stored exterior would come back larger and
    // higher at every start. The stored form: signed 16-bit position, unsigned 16-bit size.
    const zRect frame = placement();
    fSetOption("x", bInt(static_cast<std::int16_t>(frame.left)));
    fSetOption("y", bInt(static_cast<std::int16_t>(frame.top)));
    fSetOption("w", bInt(static_cast<std::uint16_t>(frame.width())));
    fSetOption("h", bInt(static_cast<std::uint16_t>(frame.height())));
    return 0;
}
