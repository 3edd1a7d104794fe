// vdtHashbStringvdtMacroInfoRec: one name table of the macro table, from a built-in name
// (compared exactly) to its entry.
#pragma once

#include "bTypedContainers.h"
#include "vdtMacroClassIds.h"
#include "vdtMacroInfoRec.h"

using vdtHashbStringvdtMacroInfoRec =
    bTypedHash<bString, vdtMacroInfoRec, vdtMacroClassId::vdtHashbStringvdtMacroInfoRec>;
using vdtHashbStringvdtMacroInfoRecIter = bTypedHashIter<vdtHashbStringvdtMacroInfoRec>;
