// bzpBmpPane: the picture of the about box and start-up splash, optionally with the version and
// the notice written over it. A click anywhere on it closes the dialog it is in.
#pragma once

#include <memory>

#include "bString.h"
#include "resourceIds.h"
#include "zPane.h"
#include "zPicture.h"

class bzpBmpPane : public zPane {
  public:
    // The picture with the about texts, and the one without.
    static constexpr int textsPicture = resid::kBmpAboutTexts;
    static constexpr int plainPicture = 201;

    bzpBmpPane(zWindow* parent, zSizer* sizer, bool aboutTexts);
    ~bzpBmpPane() override;

    int draw(zDrawEvt* event) override;
    // Hides the dialog the pane is in (ends its modal run when it runs as the about box).
    int mouseButtonDown(zMouseClickEvt* event) override;

    // The picture's size; 0 by 0 when the table in force has no such picture.
    zDimension aPictureSize() const;
    bool aAboutTexts() const { return aboutTexts_; }

    // Where the texts go, measured in their fonts: the version line with its top-left corner at
    // (200, 174), the notice ending at x 499 with its top at 285.
    zRect fVersionBox() const;
    zRect fNoticeBox() const;
    // "Version", a blank and the application's version.
    static bString sfVersionText();

  private:
    std::unique_ptr<zBitmap> picture_;
    bool aboutTexts_;
};
