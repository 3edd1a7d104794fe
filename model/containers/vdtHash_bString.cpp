/*
 * Registers the two string-keyed maps as persistent classes with the factory.
 */
#include "containers/vdtHash_bString.h"

#include "RWFactory.h"

RW_REGISTER_PERSISTENT(vdtHash_bString)
RW_REGISTER_PERSISTENT(vdtHash_bString_bInt)
