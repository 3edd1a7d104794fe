/*
 * Finds an account by login name or user id; both look-ups pass their own call to one template,
 * which supplies the storage and fills the caller's record.
 */
#include "files/bpUserAccount.h"

#include <pwd.h>

#include <vector>

namespace {

// Runs one re-entrant look-up of the password database and copies what it found.
template <class LookUp>
bool sfFill(LookUp lookUp, bpUserAccount& out) {
    // Holds the strings that the entry's pointers refer to, so it must live until the last field
    // is read.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    const int error = lookUp(entry, buffer, found);
    // An unknown account can return 0 with `found` null, so both are tested; `out` then keeps its
    // old values.
    if (error != 0 || found == nullptr) {
        return false;
    }
    out.userID = found->pw_uid;
    out.groupID = found->pw_gid;
    out.login = bString(found->pw_name != nullptr ? found->pw_name : "");
    out.fullName = bString(found->pw_gecos != nullptr ? found->pw_gecos : "");
    out.home = bString(found->pw_dir != nullptr ? found->pw_dir : "");
    return true;
}

}  // namespace

bool bpUserAccount::sfByName(const bString& login, bpUserAccount& out) {
    return sfFill(
        [&login](passwd& entry, std::vector<char>& buffer, passwd*& found) {
            return getpwnam_r(login.data(), &entry, buffer.data(), buffer.size(), &found);
        },
        out);
}

bool bpUserAccount::sfByID(uid_t id, bpUserAccount& out) {
    return sfFill(
        [id](passwd& entry, std::vector<char>& buffer, passwd*& found) {
            return getpwuid_r(id, &entry, buffer.data(), buffer.size(), &found);
        },
        out);
}
