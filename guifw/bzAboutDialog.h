// bzAboutDialog: the about box, which doubles as the start-up splash. It holds the product
// picture, is sized to it and centred on the screen; it is shown modeless as the splash and
// modally as the about box. A click on the picture hides it.
#pragma once

#include <memory>

#include "zDialogFrame.h"

class bzpBmpPane;

class bzAboutDialog : public zDialogFrame {
  public:
    // Owned by the application's root window, captioned "Copyright Notice"; not yet shown.
    // `aboutTexts` writes the version and the notice over the picture.
    explicit bzAboutDialog(bool aboutTexts);
    ~bzAboutDialog() override;

    // Closing goes on.
    int kill(zEvent* event) override;

    bzpBmpPane* aPicture() const { return picture_.get(); }

  private:
    std::unique_ptr<bzpBmpPane> picture_;
};
