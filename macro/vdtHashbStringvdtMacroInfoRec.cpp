/*
 * Instantiates the name table once and registers it for persistence.
 */
#include "vdtHashbStringvdtMacroInfoRec.h"

#include "RWFactory.h"

template class bTypedHash<bString, vdtMacroInfoRec, vdtMacroClassId::vdtHashbStringvdtMacroInfoRec>;

RW_REGISTER_PERSISTENT(vdtHashbStringvdtMacroInfoRec)
