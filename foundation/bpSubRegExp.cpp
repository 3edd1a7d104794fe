/*
 * Ties the single-expression class to its id for the object stream.
 */
#include "bpSubRegExp.h"

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bpSubRegExp, bClassId::bpSubRegExp)
