/*
 * Instantiates the expression list here and registers it for creation by class id.
 */
#include "vdtSlistvdtExpression.h"

#include "RWFactory.h"

template class bTypedSlist<vdtExpression, vdtMacroClassId::vdtSlistvdtExpression>;

RW_REGISTER_PERSISTENT(vdtSlistvdtExpression)
