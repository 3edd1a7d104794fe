/*
 * Works on paths already split into components, deciding each step by a component's kind. Two kind
 * switches steer the arithmetic: one names the kinds that open an absolute path, the other the
 * kinds a relative path adds to the path it is applied to. Resolving takes an up step by trimming
 * the result, while making a path relative writes up steps through bpcAddUpComponent. The output
 * list is emptied or overwritten before the inputs are fully read, so it has to be a separate list
 * from them.
 */
#include "paths/bcPathArithmetic.h"

#include "bPathPatterns.h"
#include "paths/bcNameScan.h"
#include "paths/bcPathAlgorithms.h"

namespace {

using K = bComponentType;

K::TypeEnum sfKind(const bPathComponentList& list, std::size_t i) {
    return list.fComponentAt(i).kind;
}

void sfAppendCopy(bPathComponentList& list, const bPathComponent& component) {
    list.fInsert(component);
}

// Kinds that begin an absolute path.
bool sfStartsAbsolute(K::TypeEnum kind) {
    switch (kind) {
        case K::eScheme:
        case K::eAuthority:
        case K::eRoot:
        case K::eVolume:
        case K::eServer:
            return true;
        default:
            return false;
    }
}

// Kinds that a relative path carries over onto the path it is applied to.
bool sfCarriesOver(K::TypeEnum kind) {
    switch (kind) {
        case K::eEntry:
        case K::eShare:
        case K::ePort:
        case K::eFragment:
        case K::eQuery:
            return true;
        default:
            return false;
    }
}

// The match has to begin at 0 and span the full text; a pattern found inside a longer name does
// not count.
bool sfWhole(const bRegExp& pattern, const bString& text) {
    std::size_t length = 0;
    return pattern.index(text, &length, 0) == 0 && length == text.length();
}

}  // namespace

bool bcIsRelative(const bPathComponentList& list) {
    return list.isEmpty() || !sfStartsAbsolute(sfKind(list, 0));
}

void bcTrimLastComponent(bPathComponentList& list, bPathComponent& removed) {
    // Looks at the end afresh on each call, because deletions move it; an empty list would make
    // entries() - 1 wrap.
    const auto lastKind = [&list] { return sfKind(list, list.entries() - 1); };
    while (!list.isEmpty() && (lastKind() == K::eFragment || lastKind() == K::eQuery)) {
        list.fDeleteLast();
    }
    // A root, volume or up step stays, so repeated trimming stops at the front of an absolute
    // path.
    if (!list.isEmpty() && lastKind() == K::eEntry) {
        removed = list.fComponentAt(list.entries() - 1);
        list.fDeleteLast();
    }
}

void bcResolvePath(const bPathComponentList& base, const bPathComponentList& relative,
                   bPathComponentList& out) {
    if (!bcIsRelative(relative)) {
        out = relative;
        out.isDirectory = relative.isDirectory;
        return;
    }
    if (relative.isEmpty()) {
        out = base;
        out.isDirectory = base.isDirectory;
        return;
    }
    // A drive root restarts below the base's front: volume C, a, b with drive root, x gives volume
    // C, x. The drive root itself is not copied, as sfCarriesOver refuses it.
    if (sfKind(relative, 0) == K::eDriveRoot) {
        out.fClearAndDestroy();
        // The base's front with the share and port that belong to it; its entries go.
        for (std::size_t i = 0; i < base.entries(); ++i) {
            const K::TypeEnum kind = sfKind(base, i);
            if (sfStartsAbsolute(kind) || kind == K::eShare || kind == K::ePort) {
                sfAppendCopy(out, base.fComponentAt(i));
            }
        }
    } else {
        out = base;
    }
    // Current steps fall through both tests and vanish. Up steps past the top are dropped too:
    // root, a with up, up, b gives root, b.
    for (std::size_t i = 0; i < relative.entries(); ++i) {
        const K::TypeEnum kind = sfKind(relative, i);
        if (sfCarriesOver(kind)) {
            sfAppendCopy(out, relative.fComponentAt(i));
        } else if (kind == K::eUp) {
            bPathComponent removed;
            bcTrimLastComponent(out, removed);
        }
    }
    out.isDirectory = relative.isDirectory;
}

void bcMakeRelative(bool, const bPathComponentList& base, const bPathComponentList& target,
                    bPathComponentList& out) {
    out.fClearAndDestroy();
    if (bcIsRelative(base) || bcIsRelative(target)) {
        out.fAppend(bPathType::eUNIX, K::eCurrent);
        out.isDirectory = target.isDirectory;
        return;
    }
    std::size_t common = 0;
    // Counts the leading components that match. With base root, a, b, c and target root, a, d this
    // stops at 2; the loops below then write two up steps and d.
    while (common < base.entries() && common < target.entries() &&
           base.fComponentAt(common) == target.fComponentAt(common)) {
        ++common;
    }
    for (std::size_t i = common; i < base.entries(); ++i) {
        const K::TypeEnum kind = sfKind(base, i);
        if (kind == K::eEntry) {
            bpcAddUpComponent(out);
        } else if (kind != K::eCurrent && kind != K::ePort && kind != K::eFragment &&
                   kind != K::eQuery) {
            // A differing front, say another volume, ends the count: up steps cannot cross it, and
            // the target's own front restarts the result below.
            break;
        }
    }
    for (std::size_t i = common; i < target.entries(); ++i) {
        const K::TypeEnum kind = sfKind(target, i);
        if (kind == K::eUp) {
            bpcAddUpComponent(out);
        } else if (kind != K::eCurrent) {
            // A front component (a root, a volume...) starts the result afresh.
            if (!sfCarriesOver(kind)) {
                out.fClearAndDestroy();
            }
            sfAppendCopy(out, target.fComponentAt(i));
        }
    }
    // Equal paths leave nothing to write, so "." stands for the base itself.
    if (out.isEmpty()) {
        out.fAppend(bPathType::eUNIX, K::eCurrent);
    }
    out.isDirectory = target.isDirectory;
}

void bcMakeReference(const bPathComponentList& base, const bPathComponentList& target,
                     bPathComponentList& out) {
    out.fClearAndDestroy();
    out.isDirectory = true;
    if (bcIsRelative(base) || !bcIsRelative(target)) {
        return;
    }
    if (target.entries() == 1 && sfKind(target, 0) == K::eCurrent) {
        out = base;
        return;
    }
    // At least the base's first component has to be left over; the test also keeps the unsigned
    // subtraction below from wrapping.
    if (base.entries() <= target.entries()) {
        return;
    }
    const std::size_t kept = base.entries() - target.entries();
    for (std::size_t i = 0; i < kept; ++i) {
        sfAppendCopy(out, base.fComponentAt(i));
    }
    // The tail of the base must equal the target: root, a, b, c with b, c keeps 2 and yields root,
    // a. One mismatch empties the result, which is how failure shows.
    for (std::size_t i = kept; i < base.entries(); ++i) {
        if (base.fComponentAt(i) != target.fComponentAt(i - kept)) {
            out.fClearAndDestroy();
            return;
        }
    }
}

bool bcValidPath(int notation, const bPathComponentList& list) {
    bPathType::TypeEnum reduced = bPathType::eUNIX;
    bool plainNames = false;
    bPathType::sfTransPathType(notation, reduced, plainNames);
    if (reduced != bPathType::eDOS) {
        return true;
    }
    // Only the last entry may pass by the file pattern, so its position is found first; -1 means
    // there is no entry.
    int lastEntry = -1;
    for (std::size_t i = 0; i < list.entries(); ++i) {
        if (sfKind(list, i) == K::eEntry) {
            lastEntry = static_cast<int>(i);
        }
    }
    for (std::size_t i = 0; i < list.entries(); ++i) {
        bString name;
        list.fComponentAt(i).fComponent(bPathType::eDOS, name);
        const K::TypeEnum kind = sfKind(list, i);
        // Fewer than 9 characters means at most 8, the longest a directory, server or share name
        // may be.
        const bool shortDirectory = name.length() < 9 && sfWhole(aDOSDirectoryTemplate(), name);
        switch (kind) {
            case K::eDriveRoot:
            case K::eUp:
            case K::eCurrent:
                break;
            case K::eVolume:
                if (!sfWhole(aDOSDriveTemplate(), name)) {
                    return false;
                }
                break;
            case K::eServer:
            case K::eShare:
                if (!shortDirectory) {
                    return false;
                }
                break;
            case K::eEntry:
                if (static_cast<int>(i) != lastEntry) {
                    if (!shortDirectory) {
                        return false;
                    }
                } else if (!shortDirectory) {
                    std::size_t extensionLength = 0;
                    const std::size_t at = aDOSExtensionTemplate().index(name, &extensionLength, 0);
                    // Fewer than 13 allows 12 characters: 8 for the name, 1 dot and 3 for the
                    // extension.
                    if (!(name.length() < 13 && sfWhole(aDOSFileTemplate(), name) &&
                          at != RW_NPOS && extensionLength <= 3)) {
                        return false;
                    }
                }
                break;
            default:
                return false;
        }
    }
    return true;
}

void bcSetPathExtension(const bString& extension, bString& path) {
    const std::size_t at = bcLastDotOfName(path.view());
    // The stem ends before the dot: "a/page.htm" keeps "a/page", and "txt" or ".txt" then both
    // give "a/page.txt".
    const bString stem = at == RW_NPOS ? path : bString(path.data(), at);
    if (extension.length() == 0) {
        path = stem;
        return;
    }
    path = stem + (extension.data()[0] == '.' ? extension : "." + extension);
}
