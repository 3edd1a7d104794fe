// vdtSlistvdtExpression: the expressions of one parsed macro, in written order.
#pragma once

#include "bTypedContainer.h"
#include "vdtExpression.h"
#include "vdtMacroClassIds.h"

using vdtSlistvdtExpression = bTypedSlist<vdtExpression, vdtMacroClassId::vdtSlistvdtExpression>;
using vdtSlistvdtExpressionIter = bTypedSlistIter<vdtSlistvdtExpression>;
