// bpUserAccount: one user's entry in the password database, as the file layer needs it to give
// files and folders to a user and the application object to learn who runs it.
#pragma once

#include <sys/types.h>

#include "bString.h"

struct bpUserAccount {
    uid_t userID = 0;
    gid_t groupID = 0;
    bString login;
    bString fullName;
    bString home;

    // The entry of the login name; false, `out` unchanged, when the database has none.
    static bool sfByName(const bString& login, bpUserAccount& out);
    // The entry of the user id; false, `out` unchanged, when the database has none.
    static bool sfByID(uid_t id, bpUserAccount& out);
};
