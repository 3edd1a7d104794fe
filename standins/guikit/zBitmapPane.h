// zBitmapPane: a pane that shows a bitmap resource at its top left in the bitmap's own size. A
// dialog record's item of class "zBitmapPane" names its bitmap by its text, a decimal id.
#pragma once

#include <memory>

#include "zPane.h"
#include "zPicture.h"

class zBitmapPane : public zPane {
  public:
    zBitmapPane(zWindow* parent, zSizer* sizer, unsigned style = 0, int id = 0);
    // Takes over the pane made from a dialog record's item `id`.
    zBitmapPane(zWindow* dialog, int id);

    // Takes over `picture` (null shows none) and repaints.
    void setBitmap(zBitmap* picture);
    const zBitmap* bitmap() const { return picture_.get(); }

    int draw(zDrawEvt* event) override;

  private:
    std::unique_ptr<zBitmap> picture_;
};
