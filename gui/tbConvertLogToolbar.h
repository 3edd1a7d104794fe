// tbConvertLogToolbar: the generation log window's toolbar: Save As and Print, each showing a
// 16 by 15 image of the log toolbar's strip.
#pragma once

#include "resourceIds.h"
#include "zToolbar.h"

class tbConvertLogToolbar : public zToolbar {
  public:
    static constexpr int bitmapId = resid::kBmpLogTools;
    static constexpr int saveAsCommand = resid::kCmdFileSaveAs;
    static constexpr int printCommand = resid::kCmdLogPrint;

    // The toolbar owns the strip and deletes it.
    tbConvertLogToolbar(zWindow* parent, zSizer* sizer);
};
