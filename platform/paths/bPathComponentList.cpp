/*
 * Ties the component list class to its persistent class id.
 */
#include "paths/bPathComponentList.h"

RW_DEFINE_PERSISTENT(bPathComponentList, bClassId::bPathComponentList)
