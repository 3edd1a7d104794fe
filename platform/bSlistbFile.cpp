/*
 * Ties the file list to its class id for object streams.
 */
#include "bSlistbFile.h"

#include "RWFactory.h"

RW_DEFINE_PERSISTENT(bSlistbFile, bClassId::bSlistbFile)
