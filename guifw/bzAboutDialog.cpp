#include "bzAboutDialog.h"

#include "bzpBmpPane.h"
#include "resourceIds.h"
#include "zApp.h"
#include "zResourceRecords.h"
#include "zSizer.h"

namespace {

zWindow* rootWindow() {
    return app != nullptr ? app->rootWindow() : nullptr;
}

}  // namespace

bzAboutDialog::bzAboutDialog(bool aboutTexts)
    : zDialogFrame(rootWindow(), nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                   zResId(resid::kStrCopyrightCaption).loadStr()) {
    picture_ = std::make_unique<bzpBmpPane>(this, new zSizeWithParent, aboutTexts);
    picture_->show();

    // The interior is the picture; the window system's decoration comes on top of it.
    const zRect outside = exterior();
    const zRect inside = interior();
    const zDimension picture = picture_->aPictureSize();
    const int width = picture.width + outside.width() - inside.width();
    const int height = picture.height + outside.height() - inside.height();
    resize(width, height);

    const zDimension screen = app != nullptr ? app->screenSize() : zDimension{};
    move((screen.width - width) / 2, (screen.height - height) / 2);
}

bzAboutDialog::~bzAboutDialog() = default;

int bzAboutDialog::kill(zEvent*) {
    return 0;
}
