/*
 * Shows one of two bitmaps at the pane's origin and, when asked for, writes a version line and a
 * notice over it. Each text is measured under the same font it is drawn in, pushed on the display
 * for one scope, so the boxes match what appears. A click is passed on to the parent dialog as a
 * request to close.
 */
#include "bzpBmpPane.h"

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bzpPushedFont.h"
#include "resourceIds.h"
#include "zDialogFrame.h"
#include "zFontSpec.h"

namespace {

// The texts are written in white over the picture's dark band. The notice's font is the base
// font; the version has a larger one of its own.
constexpr zColor textColour{255, 255, 255};
// The font is built on the first call and shared by reference from then on.
const zFontSpec& baseFont() {
    static const zFontSpec font("Helv", 90, 800, 0, zFontSpec::variablePitch);
    return font;
}
const zFontSpec& versionFont() {
    static const zFontSpec font("Helv", 140, 800, 0, zFontSpec::variablePitch);
    return font;
}

constexpr zPoint versionAt{200, 174};
constexpr int noticeRight = 499;
constexpr int noticeTop = 285;

zRect boxAt(zPoint at, zDimension size) {
    return zRect{at.x, at.y, at.x + size.width, at.y + size.height};
}

}  // namespace

bzpBmpPane::bzpBmpPane(zWindow* parent, zSizer* sizer, bool aboutTexts)
    : zPane(parent, sizer),
      picture_(std::make_unique<zBitmap>(zResId(aboutTexts ? textsPicture : plainPicture))),
      aboutTexts_(aboutTexts) {}

bzpBmpPane::~bzpBmpPane() = default;

zDimension bzpBmpPane::aPictureSize() const {
    if (picture_->isNull()) {
        return zDimension{};
    }
    return zDimension{picture_->width(), picture_->height()};
}

// Without an application object the version is empty and the line ends with the blank.
bString bzpBmpPane::sfVersionText() {
    const bString version = bAppExists() ? bAppInfo().aVersion() : bString();
    return zResId(resid::kStrVersion).loadStr() + " " + version;
}

zRect bzpBmpPane::fVersionBox() const {
    const bzpPushedFont font(display(), versionFont());
    // The result is computed before the font's destructor pops it, so the extent is the larger
    // font's.
    return boxAt(versionAt, display()->textExtent(sfVersionText()));
}

zRect bzpBmpPane::fNoticeBox() const {
    const bzpPushedFont font(display(), baseFont());
    const zDimension size = display()->textExtent(zResId(resid::kStrNotice).loadStr());
    // Aligned at the right: a notice 120 pixels wide starts at x 379 and ends at 499.
    return boxAt(zPoint{noticeRight - size.width, noticeTop}, size);
}

int bzpBmpPane::draw(zDrawEvt*) {
    // A table without the picture gives an empty pane: nothing to write the texts over.
    if (picture_->isNull()) {
        return 1;
    }
    // The picture comes first, since it would cover texts drawn earlier.
    display()->bitmap(zPoint{}, *picture_);
    if (aboutTexts_) {
        const bzpPushedFont base(display(), baseFont());
        {
            // The inner scope pops the larger font before the notice is drawn, leaving the base
            // font current.
            const bzpPushedFont larger(display(), versionFont());
            display()->text(versionAt, sfVersionText(), textColour);
        }
        const zRect notice = fNoticeBox();
        display()->text(zPoint{notice.left, notice.top}, zResId(resid::kStrNotice).loadStr(),
                        textColour);
    }
    return 1;
}

// A parent that is no dialog, or none at all, makes the cast null and the click does nothing.
int bzpBmpPane::mouseButtonDown(zMouseClickEvt*) {
    auto* dialog = dynamic_cast<zDialogFrame*>(parent());
    if (dialog == nullptr) {
        return 0;
    }
    if (dialog->isModalRunning()) {
        dialog->endDlg(zDialogFrame::closed);
    } else {
        dialog->shutdown();
    }
    return 0;
}
