/*
 * Ties the level entry class to its class id for persistence.
 */
#include "vdtMacroLevelStackEntry.h"

#include "vdtMacroClassIds.h"

RW_DEFINE_PERSISTENT(vdtMacroLevelStackEntry, vdtMacroClassId::vdtMacroLevelStackEntry)
