/*
 * Binds the persistent class to the id its stored objects carry.
 */
#include "framebIntAndbString.h"

#include "frameClassIds.h"

RW_DEFINE_PERSISTENT(framebIntAndbString, frameClassId::framebIntAndbString)
