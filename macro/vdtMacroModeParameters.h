// The parameters that WRITE, WRITEMACRO, COPY, COPYIMAGE and MOVE share: an optional mode, a path
// style, then the action's own. With four parameters or more the first is the mode; with three
// the mode is "overwrite". Mode and style are read with their ASCII letters in lower case.
#pragma once

#include <cstddef>

#include "app/bpcAsciiCase.h"
#include "vdtMacroRecord.h"

struct vdtMacroModeParameters {
    explicit vdtMacroModeParameters(const vdtMacroRecord& macro)
        : aValid(macro.aParameters().entries() >= 3),
          first(macro.aParameters().entries() >= 4 ? 2 : 1),
          mode(bpcAsciiLowered(first == 2 ? macro.aParameter(0).view() : "overwrite")),
          style(bpcAsciiLowered(macro.aParameter(first - 1).view())) {}
    // False with fewer than three parameters: the action does nothing.
    bool aValid;
    // The index of the first parameter after the style.
    std::size_t first;
    bString mode;
    bString style;
};
