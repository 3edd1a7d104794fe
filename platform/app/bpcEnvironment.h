// The process environment: reading and setting variables, expanding references to them, the
// command search path, and sleeping.
#pragma once

#include "bInt.h"
#include "bString.h"
#include "bTypedContainers.h"

// The variable's value; the empty text when it is unset.
void bpcGetEnv(const bString& name, bString& value);
// Sets the variable for this process and the programs it starts.
void bpcPutEnv(const bString& name, const bString& value);
// Replaces every reference ("$" and the longest run of characters other than "$", "/", ":"
// and "\") by the variable's value, left to right; an inserted value is never expanded again.
// $ZUVEZIZUDEZ names the installation root the application object found when it was built.
void bpcUserEnvExpand(bString& text);
// Destroys the list's contents, then appends each non-empty directory of PATH in order.
void bpcGetPathList(bSlistbString& dirs);
void bpcSleep(const bInt& seconds);
