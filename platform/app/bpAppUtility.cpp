/*
 * Fills the application object with what it can learn about its product, machine and user, and
 * works out the folder of its option store. The three loaders write straight into the object's
 * fields, and keep each folder both as path text and as a file value made from that text. The home
 * override is shared state between its setter and fLoadUserInfo, so it must be set before the user
 * is loaded to have an effect.
 */
#include "app/bpAppUtility.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/bApp.h"
#include "app/bpcAsciiCase.h"
#include "app/bpcEnvironment.h"
#include "files/bFile.h"
#include "files/bpUserAccount.h"

namespace {

// A function-local static is built on first use, so an override can be set even while other static
// objects are being built. Empty text means no override.
bString& homeOverride() {
    static bString home;
    return home;
}

// An absolute path without "." and ".." steps, repeated or trailing slashes; relative paths are
// taken against the working directory.
bString normalisedPath(const bString& path) {
    std::string text(path.view());
    if (text.empty()) {
        return bString();
    }
    if (text[0] != '/') {
        char cwd[4096];
        // When the working directory cannot be read, or does not fit the buffer, the relative path
        // comes back as it was given, so the result is not absolute in that case.
        if (getcwd(cwd, sizeof cwd) == nullptr) {
            return bString(text);
        }
        text = std::string(cwd) + "/" + text;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The text is cut at each slash and empty parts are dropped: "/a//b/../c/" leaves the parts a
    // and c and gives "/a/c".
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string part = text.substr(start, end - start);
        if (part == "..") {
            // A ".." step at the root stays at the root. The steps are resolved on the text alone,
            // so symbolic links are not followed.
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& part : parts) {
        out += "/" + part;
    }
    return bString(out.empty() ? "/" : out);
}

// An empty value for an empty path.
bFile directoryValue(const bString& path) {
    return path.length() != 0 ? bFile(bPathType::eUNIX, path, bFile::directory) : bFile();
}

}  // namespace

bString bpAppUtility::fAbsolutePath(const bString& path) {
    return normalisedPath(path);
}

void bpAppUtility::fLoadProductInfo(bApp& app, const bString& family, const bString& product,
                                    const bString& version) {
    app.family_ = family;
    app.product_ = product;
    app.version_ = version;
    app.title_ = family + " " + product + "/" + version;
    // The version text has the form 7.0: major digit, a dot, minor digit.
    app.majorVersion_ = version.length() > 0 ? bString(version.view().substr(0, 1)) : bString();
    // Index 2 skips the dot: "7.0" gives major "7" and minor "0", while "7" leaves the minor text
    // empty.
    app.minorVersion_ = version.length() > 2 ? bString(version.view().substr(2, 1)) : bString();
    app.toolkit_ = "motif";
    app.programDir_ = bApp::smProgramDir;
    app.programDirFile_ = directoryValue(app.programDir_);
    bString root;
    bpcGetEnv("ZUVEZIZUDEZ", root);
    app.productDir_ = root.length() != 0 ? normalisedPath(root) : bString();
    app.productDirFile_ = directoryValue(app.productDir_);
}

void bpAppUtility::fLoadMachineInfo(bApp& app) {
    struct utsname names {};
    // If uname fails, these three fields keep their earlier values.
    if (uname(&names) == 0) {
        app.processor_ = bString(bpcAsciiLowered(names.machine));
        app.system_ = bString(bpcAsciiLowered(names.sysname));
        app.hostName_ = bString(bpcAsciiLowered(names.nodename));
    }
    app.platformType_ = 1;
    bpcGetEnv("LANG", app.language_);
    if (app.language_.length() == 0) {
        app.language_ = "unknown";
    }
}

void bpAppUtility::fLoadUserInfo(bApp& app, const bString& login) {
    bpUserAccount account;
    // The real user id is used, not the effective one, so a set-user-ID program still describes
    // the person who started it.
    const bool found = login.length() == 0 ? bpUserAccount::sfByID(getuid(), account)
                                           : bpUserAccount::sfByName(login, account);
    if (found) {
        app.loginName_ = account.login;
        app.fullName_ = account.fullName;
        app.homeDir_ = normalisedPath(account.home);
    }
    // The override comes after the account lookup, so it wins over the account's home and also
    // applies when no account was found.
    if (homeOverride().length() != 0) {
        app.homeDir_ = normalisedPath(homeOverride());
    }
    app.homeDirFile_ = directoryValue(app.homeDir_);
}

void bpAppUtility::fSetHomeOverride(const bString& home) {
    homeOverride() = home;
}

bString bpAppUtility::fStoreDir(const bString& home, const bString& family, const bString& product,
                                const bString& version) {
    bString dir = home;
    // A home that is empty, the root, /dev/null or missing cannot hold a store, so the system-wide
    // folder takes its place. Otherwise home "/home/u", family "F", product "P" and version "7.0"
    // give "/home/u/.Brenvik/FP/7.0".
    if (dir.length() == 0 || dir == bString("/") || dir == bString("/dev/null") ||
        directoryValue(dir).aNotFound()) {
        dir = "/etc/brenvik";
    }
    const bString major = version.length() > 0 ? bString(version.view().substr(0, 1)) : bString();
    const bString minor = version.length() > 2 ? bString(version.view().substr(2, 1)) : bString();
    return dir + "/.Brenvik/" + family + product + "/" + major + "." + minor;
}
