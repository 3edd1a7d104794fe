/* Preloaded into a program under test: the password entry of the user running it names the
 * folder in PAGESMITH_TEST_HOME as its home, so the program keeps its option store there and
 * never in the real home. Every other entry, and every entry without the variable, is the
 * system's. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

typedef int (*getpwuid_r_function)(uid_t, struct passwd*, char*, size_t, struct passwd**);

int getpwuid_r(uid_t uid, struct passwd* entry, char* buffer, size_t size, struct passwd** result) {
    getpwuid_r_function next = (getpwuid_r_function)dlsym(RTLD_NEXT, "getpwuid_r");
    if (next == NULL) {
        *result = NULL;
        return ENOSYS;
    }
    const int status = next(uid, entry, buffer, size, result);
    const char* home = getenv("PAGESMITH_TEST_HOME");
    if (status == 0 && *result != NULL && home != NULL && *home != '\0' && uid == getuid()) {
        entry->pw_dir = (char*)home;
    }
    return status;
}
