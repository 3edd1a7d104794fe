// frameHash_bIntAndbString: a dictionary from texts to stored objects. Nothing in the system
// makes one but the object factory reading a stored object of its class id; its stored form is
// that of bHash, the whole dictionary, each key a bString and no value nil.
#pragma once

#include "bTypedContainers.h"
#include "scaninfo/frameClassIds.h"

using frameHash_bIntAndbString =
    bTypedHash<bString, RWCollectable, frameClassId::frameHash_bIntAndbString>;
