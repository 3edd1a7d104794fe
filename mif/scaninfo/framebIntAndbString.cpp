/*
 * Ties framebIntAndbString to its class id for the object factory.
 */
#include "scaninfo/framebIntAndbString.h"

#include "scaninfo/frameClassIds.h"

RW_DEFINE_PERSISTENT(framebIntAndbString, frameClassId::framebIntAndbString)
