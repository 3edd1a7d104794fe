/*
 * Registers the dictionary type for persistence and instantiates its template.
 */
#include "scaninfo/frameHash_bIntAndbString.h"

RW_REGISTER_PERSISTENT(frameHash_bIntAndbString)

template class bTypedHash<bString, RWCollectable, frameClassId::frameHash_bIntAndbString>;
