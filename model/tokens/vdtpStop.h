// Stops the program on a programming error of the model's callers (a position outside a list,
// a current pair read after a failed look-up): a message naming the class on standard error,
// then abort, in every build type. No stored file can lead here.
#pragma once

[[noreturn]] void vdtpStop(const char* className, const char* what);
