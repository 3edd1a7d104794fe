/*
 * Ties the scope stack class to its class id for persistence.
 */
#include "paths/bpSlistbpFRefCs.h"

RW_DEFINE_PERSISTENT(bpSlistbpFRefCs, bClassId::bpSlistbpFRefCs)
