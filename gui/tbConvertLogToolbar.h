// tbConvertLogToolbar: the generation log window's toolbar: Save As and Print, each showing a
// 16 by 15 image of the log toolbar's strip.
#pragma once

#include "zToolbar.h"

class tbConvertLogToolbar : public zToolbar {
  public:
    static constexpr int bitmapId = 502;
    static constexpr int saveAsCommand = 572;
    static constexpr int printCommand = 605;

    // The toolbar owns the strip and deletes it.
    tbConvertLogToolbar(zWindow* parent, zSizer* sizer);
};
