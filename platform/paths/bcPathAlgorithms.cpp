/*
 * Translates path texts between notations by way of a list of typed components. A lister chosen by
 * the source notation walks the text with a Cursor and appends schemes, volumes, servers, shares,
 * entries and the like; the Generator then walks that list and writes the target notation, so no
 * pair of notations needs code of its own. Both directions reduce the notation first and take
 * their functions from one rule table. The positions from bpcInitListInfo and sfLeadPosition must
 * be set before a generating method runs, because the separators depend on them. A step up over a
 * known name is resolved while listing, not while writing.
 */
#include "paths/bcPathAlgorithms.h"

#include "bPathPatterns.h"
#include "paths/bcNameScan.h"

namespace {

using K = bComponentType;

// The text still to be listed: the input from a cursor on. Patterns are matched at the cursor
// ("^" anchors there), so consuming the front never copies the rest.
struct Cursor {
    // A reference, not a copy: the string must outlive the cursor and stay unchanged while it is
    // in use.
    const bString& text;
    // Stays at or below text.length(), because sfErase clamps each advance. Past the end, the
    // unsigned subtraction in length() would wrap to a huge count.
    std::size_t position = 0;

    std::size_t length() const { return text.length() - position; }
    std::string_view view() const {
        return std::string_view(text.data(), text.length()).substr(position);
    }
};

// The length of a match of `pattern` at the very front, or -1.
long sfFront(const bRegExp& pattern, const Cursor& rest) {
    std::size_t length = 0;
    const std::size_t at = pattern.index(rest.text, &length, rest.position);
    // A search can also hit further on, so only a match starting exactly at the cursor counts. An
    // empty match gives 0 and no match gives -1, which is why callers test for > 0 or raise the
    // result to 0.
    return at == rest.position ? static_cast<long>(length) : -1;
}

long sfFront(const bRegExp& pattern, const bString& text) {
    return sfFront(pattern, Cursor{text});
}

bString sfHead(const Cursor& rest, std::size_t length) {
    return bString(rest.view().substr(0, length));
}

bString sfHead(const bString& text, std::size_t length) {
    // Clamped, because the pointer and length constructor would otherwise read past the end of the
    // text.
    return bString(text.data(), std::min(length, static_cast<std::size_t>(text.length())));
}

void sfErase(Cursor& rest, std::size_t count) {
    rest.position += std::min(count, rest.length());
}

bool sfStartsWith(const Cursor& rest, std::string_view prefix) {
    return rest.view().starts_with(prefix);
}

bool sfEqualsIgnoreCase(const bString& text, const char* word) {
    return text.fIsEqualIgnoreCase(bString(word));
}

// Drops every leading byte that is one of `bytes`.
void sfSkipAny(Cursor& rest, std::string_view bytes) {
    while (rest.length() != 0 && bytes.find(rest.view().front()) != std::string_view::npos) {
        sfErase(rest, 1);
    }
}

// Runs `step` while text is left and each step consumes some of it; a step returns false to end
// the listing. Text that no rule takes ends the loop instead of spinning on it.
template <class Step>
void sfStepThrough(Cursor& rest, Step step) {
    while (rest.length() != 0) {
        const std::size_t before = rest.length();
        if (!step() || rest.length() == before) {
            return;
        }
    }
}

// A name replaces the leading "." that stood until it.
void sfEndDot(bool& dot, bPathComponentList& list) {
    if (dot) {
        dot = false;
        list.fClearAndDestroy();
    }
}

// "." and ".." and names of the DOS, UNIX and URL listings. A leading "." stands until the first
// name, which replaces it; ".." after it becomes one up step.
void sfTakeEntry(int notation, const bString& entry, bool& dot, bPathComponentList& list) {
    if (entry == ".") {
        // In "./a" the "." is listed and then replaced by the name. In "/./a" the list already
        // holds the root, so the "." leaves no trace.
        if (list.isEmpty()) {
            list.fAppend(notation, K::eCurrent);
            dot = true;
        }
        return;
    }
    if (entry == "..") {
        // The up step takes the place of the lone current component, so the flag must go as well.
        // Left set, it would make the next name clear the list and lose the step: "./../a" has to
        // end as one up step and a.
        dot = false;
        bpcAddUpComponent(list);
        return;
    }
    sfEndDot(dot, list);
    list.fAppend(notation, K::eEntry, entry);
}

// Every lister gets the notation as given, its reduced form, the text and the emptied list.
using Lister = void (*)(int notation, bPathType::TypeEnum reduced, Cursor rest,
                        bPathComponentList& list);

// The names after the front of a DOS or UNIX path, between runs of "/". A name is what both
// notations' entry expression "^[^/]+" takes, scanned directly: this runs for every component of
// every file value.
void sfListSlashEntries(int notation, Cursor rest, bPathComponentList& list) {
    bool dot = false;
    sfStepThrough(rest, [&] {
        // This also drops a leading "/" that the caller recorded as a root but did not consume.
        // After trailing slashes n is 0, and the loop ends because no text is left.
        sfSkipAny(rest, "/");
        if (const std::size_t n = bcNameRunLength(rest.text.view(), rest.position); n > 0) {
            sfTakeEntry(notation, sfHead(rest, n), dot, list);
            sfErase(rest, n);
        }
        return true;
    });
}

void sfListDOS(int notation, bPathType::TypeEnum, Cursor rest, bPathComponentList& list) {
    if (long n = sfFront(aDOSDriveTemplate(), rest); n > 0) {
        list.fAppend(notation, K::eVolume, sfHead(rest, n));
        sfErase(rest, n);
    } else if (sfStartsWith(rest, "\\\\")) {
        sfErase(rest, 2);
        // With no match the length becomes 0, so two backslashes alone still list a server, with
        // an empty name.
        const long server = std::max(0L, sfFront(aDOSServerNameTemplate(), rest));
        list.fAppend(notation, K::eServer, sfHead(rest, server));
        sfErase(rest, server);
        // Either slash may part the server from the share, but the share itself runs to the next
        // "/". With "\sh/d" left after the server, the share is sh and the entry d.
        sfSkipAny(rest, "/\\");
        if (long share = sfFront(aDOSEntryTemplate(), rest); share > 0) {
            list.fAppend(notation, K::eShare, sfHead(rest, share));
            sfErase(rest, share);
        }
    } else if (sfStartsWith(rest, "/")) {
        list.fAppend(notation, K::eDriveRoot);
    }
    sfListSlashEntries(notation, rest, list);
}

void sfListUNIX(int notation, bPathType::TypeEnum, Cursor rest, bPathComponentList& list) {
    if (sfStartsWith(rest, "/")) {
        list.fAppend(notation, K::eRoot);
    }
    sfListSlashEntries(notation, rest, list);
}

void sfListMac(int notation, bPathType::TypeEnum, Cursor rest, bPathComponentList& list) {
    if (long n = sfFront(aMacEntryTemplate(), rest); n > 0) {
        // A first name that takes the whole text is a relative entry; with anything after it, it
        // is the volume. The comparison needs the length from before the erase below.
        list.fAppend(notation,
                     static_cast<std::size_t>(n) == rest.length() ? K::eEntry : K::eVolume,
                     sfHead(rest, n));
        sfErase(rest, n);
    }
    sfStepThrough(rest, [&] {
        while (rest.length() > 1 && sfStartsWith(rest, "::")) {
            bpcAddUpComponent(list);
            // One colon of the pair stays behind, to pair with the next one or to serve as the
            // separator. So "::" is one step up and ":::" is two.
            sfErase(rest, 1);
        }
        if (sfStartsWith(rest, ":")) {
            // A lone ":" is the current directory. So is ":a::", where the step up has already
            // removed a when the last colon is reached.
            if (list.isEmpty() && rest.length() == 1) {
                list.fAppend(notation, K::eCurrent);
            }
            sfErase(rest, 1);
        }
        if (long n = sfFront(aMacEntryTemplate(), rest); n > 0) {
            list.fAppend(notation, K::eEntry, sfHead(rest, n));
            sfErase(rest, n);
        }
        return true;
    });
}

// MIF paths: codes of three bytes ("<r>") or, inside a MIF string, four ("<r\>").
void sfListMIF(int notation, bPathType::TypeEnum reduced, Cursor rest, bPathComponentList& list) {
    const bool inString = bPathType::sfGroup(reduced) == bPathType::eMIFStringGroup;
    const std::size_t codeLength = inString ? 4 : 3;
    const bRegExp& entry = inString ? aMIFEscapedEntryTemplate() : aMIFEntryTemplate();
    // Each pass consumes a whole code, so the loop ends. Text that does not begin with a code, or
    // a code with an unknown letter, stops the listing and keeps the components found so far.
    while (rest.length() >= codeLength) {
        const std::string_view code = rest.view().substr(0, codeLength);
        if (code.front() != '<' || code.back() != '>' || (inString && code[2] != '\\')) {
            break;
        }
        const char letter = code[1];
        sfErase(rest, codeLength);
        K::TypeEnum kind = K::eEntry;
        switch (letter) {
            case 'r':
                list.fAppend(notation, K::eRoot);
                continue;
            case 'u':
                bpcAddUpComponent(list);
                continue;
            case 'v':
                kind = K::eVolume;
                break;
            case 'h':
                kind = K::eServer;
                break;
            case 'c':
                kind = K::eEntry;
                break;
            default:
                return;
        }
        // A code with no name after it still adds its component, with an empty name.
        const long n = std::max(0L, sfFront(entry, rest));
        list.fAppend(notation, kind, sfHead(rest, n));
        sfErase(rest, n);
    }
}

// Takes one name, with at most one "/" before it, and lists it as `kind`; false tells the caller
// to stop listing. "." and ".." are handled by sfTakeEntry whatever `kind` is. In "a//b" the
// second call finds an empty name and adds nothing, but it has consumed a slash, so sfStepThrough
// goes on and reaches b.
bool sfProcessURLEntry(bComponentType::TypeEnum kind, int notation, Cursor& rest, bool& dot,
                       bPathComponentList& list) {
    if (sfStartsWith(rest, "/")) {
        sfErase(rest, 1);
    }
    const long length = std::max(0L, sfFront(aURLEntryTemplate(), rest));
    const bString entry = sfHead(rest, length);
    sfErase(rest, length);
    if (entry == "." || entry == ".." || entry.length() == 0) {
        if (entry.length() != 0) {
            sfTakeEntry(notation, entry, dot, list);
        }
        return true;
    }
    sfEndDot(dot, list);
    // The longer of a "#fragment" and a "?query" ends the entry and the listing.
    const auto find = [&entry](const bRegExp& pattern, std::size_t& length) {
        length = 0;
        const std::size_t at = pattern.index(entry, &length, 0);
        // A failed search has to count as length 0, or a stale length could win the comparison
        // below.
        if (at == RW_NPOS) {
            length = 0;
        }
        return at;
    };
    std::size_t fragmentLength = 0;
    std::size_t queryLength = 0;
    const std::size_t fragment = find(aURLNumberNameTemplate(), fragmentLength);
    const std::size_t query = find(aURLCGIParametersTemplate(), queryLength);
    if (fragmentLength == 0 && queryLength == 0) {
        list.fAppend(notation, kind, entry);
        return true;
    }
    // On equal lengths the query wins; the case where both are 0 has returned above.
    const bool isQuery = queryLength >= fragmentLength;
    const std::size_t keptAt = isQuery ? query : fragment;
    const std::size_t keptLength = isQuery ? queryLength : fragmentLength;
    // The part before the mark may be empty: "?q" lists an entry without a name and then the query
    // q. The + 1 and - 1 below drop the mark itself, so a match "?q=1" of 4 bytes leaves the 3
    // bytes "q=1".
    list.fAppend(notation, kind, sfHead(entry, keptAt));
    list.fAppend(notation, isQuery ? K::eQuery : K::eFragment,
                 bString(entry.data() + keptAt + 1, keptLength - 1));
    return false;
}

// A scheme and its separator of `separator` bytes, matched by `pattern` at the front: listed,
// consumed and kept in `scheme`.
bool sfTakeScheme(const bRegExp& pattern, long separator, int notation, Cursor& rest,
                  bString& scheme, bPathComponentList& list) {
    const long n = sfFront(pattern, rest);
    if (n <= 0) {
        return false;
    }
    scheme = sfHead(rest, n - separator);
    list.fAppend(notation, K::eScheme, scheme);
    sfErase(rest, n);
    return true;
}

// "scheme://authority[:port]": the authority and the port as components of their own.
void sfTakeAuthority(int notation, const bString& scheme, Cursor& rest, bPathComponentList& list) {
    const long end = std::max(0L, sfFront(aURLEntryTemplate(), rest));
    bString authority = sfHead(rest, end);
    bString port;
    std::size_t portLength = 0;
    const std::size_t colon = aURLColonPortTemplate().index(authority, &portLength, 0);
    if (colon != RW_NPOS) {
        // In "host:8080" the match starts at 4 and is 5 bytes long, so the port is the 4 bytes
        // from 5 on. It must be copied out before `authority` is cut to "host", which discards
        // those bytes.
        port = bString(authority.data() + colon + 1, portLength - 1);
        authority = sfHead(authority, colon);
    }
    if (sfEqualsIgnoreCase(scheme, "file")) {
        authority = "localhost";
    }
    list.fAppend(notation, K::eAuthority, authority);
    if (port.length() != 0) {
        list.fAppend(notation, K::ePort, port);
    }
    sfErase(rest, end);
}

void sfListURL(int notation, bPathType::TypeEnum reduced, Cursor rest, bPathComponentList& list) {
    bString scheme;
    // Entries after "scheme://authority[:port]"; 0 when there was no authority.
    std::size_t afterAuthority = 0;
    if (bPathType::sfGroup(reduced) == bPathType::eURLGroup) {
        // Separators are tried from the longest to the shortest. sfTakeScheme lists the scheme as
        // a side effect, so in the last branch news and mailto still get their scheme component
        // but no authority, while other schemes get an empty one.
        if (sfTakeScheme(aURLTypeTemplate(), 3, notation, rest, scheme, list)) {
            sfTakeAuthority(notation, scheme, rest, list);
            afterAuthority = list.entries();
        } else if (sfTakeScheme(aURLType2Template(), 2, notation, rest, scheme, list)) {
            list.fAppend(notation, K::eAuthority);
        } else if (sfTakeScheme(aURLType3Template(), 1, notation, rest, scheme, list) &&
                   !sfEqualsIgnoreCase(scheme, "news") && !sfEqualsIgnoreCase(scheme, "mailto")) {
            list.fAppend(notation, K::eAuthority);
        }
    }
    // The list came in empty, so anything in it now is a scheme and what followed it.
    const bool schemeRead = !list.isEmpty();
    if (rest.view().ends_with('/')) {
        list.isDirectory = true;
    }
    // The slash is only recorded here; sfProcessURLEntry consumes it together with the first name.
    // After a scheme it is a mere separator and adds no component.
    if (!schemeRead && sfStartsWith(rest, "/")) {
        list.fAppend(notation, K::eDriveRoot);
    }
    bool dot = false;
    bool more = true;
    if (schemeRead && sfEqualsIgnoreCase(scheme, "file")) {
        if (reduced == bPathType::eURLDOS) {
            // The copy looks past the slash for a drive while `rest` keeps its place for the call
            // that lists the name.
            Cursor probe = rest;
            if (sfStartsWith(probe, "/")) {
                sfErase(probe, 1);
            }
            if (sfFront(aDOSDriveTemplate(), probe) > 0) {
                more = sfProcessURLEntry(K::eVolume, notation, rest, dot, list);
            } else {
                // A server path may stand after more slashes ("file:////srv/sh" and the
                // "file://///srv/sh" that generating writes): the server is the first name, not
                // an empty entry, which would make the server the share.
                while (sfStartsWith(rest, "//")) {
                    sfErase(rest, 1);
                }
                more = sfProcessURLEntry(K::eServer, notation, rest, dot, list);
                if (more && rest.length() != 0) {
                    more = sfProcessURLEntry(K::eShare, notation, rest, dot, list);
                }
            }
        } else if (reduced == bPathType::eURLMac) {
            more = sfProcessURLEntry(K::eVolume, notation, rest, dot, list);
        }
    }
    // `more` is false when the volume, server or share ended in a query or fragment; nothing may
    // be listed after that.
    if (more) {
        sfStepThrough(rest,
                      [&] { return sfProcessURLEntry(K::eEntry, notation, rest, dot, list); });
    }
    if (afterAuthority != 0 && list.entries() == afterAuthority) {
        list.isDirectory = true;
    }
}

bool sfIsEntryLike(K::TypeEnum kind) {
    return kind == K::eEntry || kind == K::eUp || kind == K::eCurrent;
}

// The first share when it stands before the first entry (or there is none), else that entry.
int sfLeadPosition(const bPathComponentList& list, int first) {
    // For a server, a share and an entry at positions 0, 1 and 2, `first` is 2 and the lead is 1.
    // Without any entry the whole list is searched, and -1 is returned when there is no share
    // either.
    const std::size_t end = first < 0 ? list.entries() : static_cast<std::size_t>(first);
    for (std::size_t i = 0; i < end; ++i) {
        if (list.fComponentAt(i).kind == K::eShare) {
            return static_cast<int>(i);
        }
    }
    return first;
}

// Defaults of the schemes whose port is left out of a generated URL.
bool sfIsDefaultPort(const bString& scheme, const bString& port) {
    static const struct {
        const char* scheme;
        const char* port;
    } defaults[] = {{"http", "80"},   {"https", "443"}, {"ftp", "21"},
                    {"gopher", "70"}, {"mailto", "25"}, {"news", "119"}};
    for (const auto& entry : defaults) {
        // The scheme is compared ignoring case but the port as plain text, so "080" is not taken
        // for "80" and gets written.
        if (sfEqualsIgnoreCase(scheme, entry.scheme) && port == entry.port) {
            return true;
        }
    }
    return false;
}

// One path being written. Components that open a path mostly call reset(), so the last of them
// wins over what earlier ones wrote, while names are appended with add(). It refers to the
// caller's list and output, so both must outlive it.
struct Generator {
    bPathType::TypeEnum to;
    const bPathComponentList& list;
    bString& out;
    // `first` and `last` are the positions of the first and last entry, up or current component,
    // -1 when there is none. `last` need not be the end of the list, since a query or fragment may
    // follow it; isLast() tests for the true end.
    int first = -1;
    int last = -1;
    // Where the names begin in the notations that write a share like an entry (Mac, URL and
    // file URL): a share before the first entry takes that entry's role, so the entry after it
    // gets its separator ("srv:sh:d", not "srv::shd").
    int lead = -1;

    bString nameAt(std::size_t i) const {
        bString name;
        list.fComponentAt(i).fComponent(to, name);
        return name;
    }
    void reset(const bString& text) { out = text; }
    void add(const bString& text) { out += text; }
    bool isLast(std::size_t i) const { return i + 1 == list.entries(); }
    bool isLead(std::size_t i) const { return static_cast<int>(i) == lead; }
    bool endsInSlash() const { return out.fLastCharIsEqual('/'); }

    // Writes the list in a notation that separates by "/". Entries, up and current steps are
    // written alike in all of them ("/" before all but the first); `write` takes the other kinds.
    // `begin` is the position of the first name: the first entry, or the lead.
    template <class Write>
    void slashPath(int begin, Write write) {
        for (std::size_t i = 0; i < list.entries(); ++i) {
            const K::TypeEnum kind = list.fComponentAt(i).kind;
            switch (kind) {
                case K::eEntry:
                case K::eUp:
                    // The name at `begin` gets no "/" because what stands before it, such as a
                    // root or volume, has written its own. Root, a and b grow as "/", "/a",
                    // "/a/b", while a and b alone give "a/b".
                    if (static_cast<int>(i) != begin) {
                        add("/");
                    }
                    add(kind == K::eUp ? bString("..") : nameAt(i));
                    break;
                case K::eCurrent:
                    // "." is written only when it is the whole path so far; after a front such as
                    // "/" it would add nothing.
                    if (out.length() == 0 && static_cast<int>(i) == begin) {
                        add(".");
                    }
                    break;
                default:
                    write(i, kind);
                    break;
            }
        }
    }

    void plainDOS() {
        bool serverWritten = false;
        slashPath(first, [&](std::size_t i, K::TypeEnum kind) {
            switch (kind) {
                case K::eScheme:
                case K::eAuthority:
                case K::eRoot:
                case K::eDriveRoot:
                    reset("/");
                    break;
                case K::eVolume: {
                    const bString name = nameAt(i);
                    // A volume that looks like a drive stands at the front, "c:" giving "c:/". Any
                    // other name becomes a first directory, "vol" giving "/vol/".
                    reset(sfFront(aDOSDriveTemplate(), name) > 0 ? name + "/" : "/" + name + "/");
                    break;
                }
                case K::eServer:
                    // Only the first server is written. Server srv, share sh and entry d give
                    // "\\srv\sh/d", and a server with nothing after it gives "\\srv" without a
                    // closing separator.
                    if (!serverWritten) {
                        serverWritten = true;
                        reset("\\\\" + nameAt(i));
                        if (!isLast(i)) {
                            add("\\");
                        }
                    }
                    break;
                case K::eShare:
                    // A share can only be named through its server, so without one it is left out.
                    if (serverWritten) {
                        add(nameAt(i));
                        if (!isLast(i)) {
                            add("/");
                        }
                    }
                    break;
                default:
                    break;
            }
        });
    }

    void plainMac() {
        for (std::size_t i = 0; i < list.entries(); ++i) {
            const K::TypeEnum kind = list.fComponentAt(i).kind;
            switch (kind) {
                case K::eVolume:
                case K::eServer:
                    reset(nameAt(i) + ":");
                    break;
                case K::eEntry:
                case K::eShare:
                    // A lone name is written bare: for the list a, `out` is empty and lead equals
                    // last, so no ":" goes before it. For a, b the lead is 0 and last is 1, so a
                    // gets a leading ":" that marks the path as relative, giving ":a:b". With a
                    // component before the lead, i is not 0 and the colon is dropped: volume v, a,
                    // b gives "v:a:b", and root, a, b gives "a:b", where a stands in the volume's
                    // place.
                    if ((out.length() != 0 || lead != last) && (!isLead(i) || i == 0)) {
                        add(":");
                    }
                    add(nameAt(i));
                    break;
                case K::eUp:
                    if (out.length() == 0 && static_cast<int>(i) == last) {
                        add(":");
                    }
                    add(":");
                    break;
                case K::eCurrent:
                    // A path that is nothing but the current directory becomes ":", which
                    // sfListMac reads back as current.
                    if (out.length() == 0 && isLead(i) && static_cast<int>(i) == last) {
                        add(":");
                    }
                    break;
                default:
                    break;
            }
        }
    }

    void plainUNIX() {
        slashPath(first, [&](std::size_t i, K::TypeEnum kind) {
            // Every kind of front becomes "/", and the names of volumes and servers are dropped:
            // volume c: and entry d give "/d".
            switch (kind) {
                case K::eScheme:
                case K::eAuthority:
                case K::eRoot:
                case K::eDriveRoot:
                case K::eVolume:
                case K::eServer:
                    reset("/");
                    break;
                case K::eShare:
                    // The share writes the slashes on both of its sides, because slashPath puts
                    // none before the first entry. Server, share sh and entry d give "/sh/d".
                    if (!endsInSlash()) {
                        add("/");
                    }
                    add(nameAt(i));
                    if (!isLast(i)) {
                        add("/");
                    }
                    break;
                default:
                    break;
            }
        });
    }

    // MIF codes of three bytes ("<r>") or, inside a MIF string, four ("<r\>").
    void mif() {
        const bool inString = bPathType::sfGroup(to) == bPathType::eMIFStringGroup;
        const auto code = [inString](char letter) {
            const char text[] = {'<', letter, '\\', '>'};
            // The array has no terminating zero, so its length of 4 must be passed along. Outside
            // a MIF string the backslash is left out, which gives 3 bytes.
            return inString ? bString(text, 4) : bString(std::string{'<', letter, '>'});
        };
        const bool unixFlavour = bPathType::sfFlavour(to) == bPathType::eUNIX;
        for (std::size_t i = 0; i < list.entries(); ++i) {
            switch (list.fComponentAt(i).kind) {
                case K::eScheme:
                case K::eAuthority:
                case K::eServer:
                    // The reset makes an authority replace the scheme before it: http and host end
                    // as "<h>host".
                    reset(code('h') + nameAt(i));
                    break;
                case K::eRoot:
                    reset(code('r'));
                    break;
                case K::eDriveRoot:
                    // Only the UNIX flavour has a root code of its own; the DOS and Mac flavours
                    // get a volume code with an empty name.
                    reset(code(unixFlavour ? 'r' : 'v'));
                    break;
                case K::eVolume:
                    reset(code('v') + nameAt(i));
                    break;
                case K::eEntry:
                case K::eShare:
                    add(code('c') + nameAt(i));
                    break;
                case K::eUp:
                    add(code('u'));
                    break;
                // Current, port, fragment and query components have no code, so a list of just "."
                // gives an empty text.
                default:
                    break;
            }
        }
    }

    void url() {
        bString scheme;
        bool schemeWritten = false;
        bool authorityDone = false;
        slashPath(lead, [&](std::size_t i, K::TypeEnum kind) {
            switch (kind) {
                case K::eScheme: {
                    scheme = nameAt(i);
                    schemeWritten = true;
                    // These schemes take ":" alone. Setting authorityDone makes an authority that
                    // follows in the list be passed over, so no host or "/" gets into a mail or
                    // news address.
                    const bool noAuthority =
                        sfEqualsIgnoreCase(scheme, "news") || sfEqualsIgnoreCase(scheme, "mailto");
                    reset(scheme + (noAuthority ? ":" : "://"));
                    authorityDone = noAuthority;
                    break;
                }
                case K::eAuthority: {
                    if (authorityDone) {
                        break;
                    }
                    authorityDone = true;
                    // An authority without a scheme is taken as that of a file URL, and `scheme`
                    // is set so that the tests below treat it as one.
                    if (!schemeWritten) {
                        reset("file://");
                        scheme = "file";
                        schemeWritten = true;
                    }
                    const bool fileScheme = sfEqualsIgnoreCase(scheme, "file");
                    const bString host = nameAt(i);
                    if (!(fileScheme && sfEqualsIgnoreCase(host, "localhost"))) {
                        add(host);
                    }
                    if (!fileScheme && i + 1 < list.entries() &&
                        list.fComponentAt(i + 1).kind == K::ePort) {
                        const bString port = nameAt(i + 1);
                        if (!sfIsDefaultPort(scheme, port)) {
                            add(":" + port);
                        }
                    }
                    add("/");
                    break;
                }
                case K::eRoot:
                case K::eVolume:
                case K::eServer:
                    if (!schemeWritten) {
                        add(kind == K::eServer ? "file://///" : "file:///");
                        scheme = "file";
                        schemeWritten = true;
                        authorityDone = true;
                    }
                    if (kind != K::eRoot) {
                        add(nameAt(i));
                        if (!isLast(i)) {
                            add("/");
                        }
                    }
                    break;
                case K::eDriveRoot:
                    // After a scheme the "/" is there already; only a path without one needs it.
                    if (out.length() == 0) {
                        add("/");
                    }
                    break;
                case K::eShare:
                    // The lead follows the "/" its server wrote.
                    if (!isLead(i)) {
                        add("/");
                    }
                    add(nameAt(i));
                    break;
                case K::eFragment:
                    add("#" + nameAt(i));
                    break;
                case K::eQuery:
                    add("?" + nameAt(i));
                    break;
                default:
                    break;
            }
        });
    }

    void fileURL() {
        // No scheme, host or server name is written in this notation, just the path that would
        // follow them. Fragments and queries are dropped too.
        slashPath(lead, [&](std::size_t i, K::TypeEnum kind) {
            switch (kind) {
                case K::eScheme:
                case K::eAuthority:
                case K::eRoot:
                case K::eDriveRoot:
                case K::eServer:
                    reset("/");
                    break;
                case K::eVolume:
                    // The closing slash belongs to the volume because the lead gets none from
                    // slashPath: volume c: and entry d give "/c:/d".
                    reset("/" + nameAt(i));
                    if (!isLast(i)) {
                        add("/");
                    }
                    break;
                case K::eShare:
                    add("/" + nameAt(i));
                    break;
                default:
                    break;
            }
        });
    }
};

// How each notation is listed and generated, and whether a directory ends in "/".
struct Rules {
    Lister list;
    void (Generator::*generate)();
    bool slashAfterDirectory;
};

// The rules of a reduced notation: the plain group by flavour, the others by group.
const Rules& sfRules(bPathType::TypeEnum reduced) {
    // Row 0 of both tables is empty and must not be used: reduction turns the native flavour into
    // UNIX, and the plain group never looks into `groups`. The row order has to follow the values
    // of bPathType.
    static const Rules plain[] = {{},
                                  {sfListDOS, &Generator::plainDOS, false},
                                  {sfListMac, &Generator::plainMac, false},
                                  {sfListUNIX, &Generator::plainUNIX, false}};
    static const Rules groups[] = {{},
                                   {sfListMIF, &Generator::mif, false},
                                   {sfListMIF, &Generator::mif, false},
                                   {sfListURL, &Generator::url, true},
                                   {sfListURL, &Generator::fileURL, true}};
    const int group = bPathType::sfGroup(reduced);
    // `reduced` must have passed sfIsReduced, or the index may fall outside the tables or on an
    // empty row. Notation 2 uses plain[2]; 13 is group 3 and uses the URL row.
    return group == bPathType::ePlainGroup ? plain[bPathType::sfFlavour(reduced)] : groups[group];
}

// The reduced form of `notation`; false for a value that no notation has.
bool sfReduce(int notation, bPathType::TypeEnum& reduced) {
    bool plainNames = false;
    // For 32 the flag is taken off, leaving 12, and the native flavour becomes UNIX, giving 15.
    // The value 40 passes through unchanged and is refused. The flag itself is not used here, so
    // 21 is handled by the same rules as 1.
    bPathType::sfTransPathType(notation, reduced, plainNames);
    return bPathType::sfIsReduced(reduced);
}

}  // namespace

// Applies one ".." to the end of the list. It removes a trailing entry, so "a/.." leaves the list
// empty, and adds a further step after an existing one. After a root, volume, server, share or
// authority it changes nothing, so "/.." stays the root.
void bpcAddUpComponent(bPathComponentList& list) {
    while (!list.isEmpty()) {
        const bPathComponent& last = list.fComponentAt(list.entries() - 1);
        switch (last.kind) {
            case K::eEntry:
                list.fDeleteLast();
                return;
            case K::eUp:
                list.fAppend(last.notation, K::eUp);
                return;
            case K::eCurrent:
                if (list.entries() == 1) {
                    // `last` refers to the component about to be deleted, so its notation has to
                    // be copied first.
                    const bPathType::TypeEnum notation = last.notation;
                    list.fDeleteLast();
                    list.fAppend(notation, K::eUp);
                }
                return;
            case K::eFragment:
            case K::eQuery:
                // A query or fragment belongs to the name before it, so it is removed and the loop
                // looks again at what is now last.
                list.fDeleteLast();
                continue;
            default:
                return;
        }
    }
    // Reached when the list is empty, also after the loop has removed its last query or fragment.
    // No component is left to give a notation, so UNIX is used.
    list.fAppend(bPathType::eUNIX, K::eUp);
}

void bpcInitListInfo(const bPathComponentList& list, int& first, int& last) {
    first = -1;
    last = -1;
    for (std::size_t i = 0; i < list.entries(); ++i) {
        // Shares are not counted here; sfLeadPosition brings them in for the notations that write
        // a share like an entry.
        if (sfIsEntryLike(list.fComponentAt(i).kind)) {
            if (first < 0) {
                first = static_cast<int>(i);
            }
            last = static_cast<int>(i);
        }
    }
}

bool bpcProcessURLEntryAs(bComponentType::TypeEnum kind, int notation, bString& rest, bool& dot,
                          bPathComponentList& list) {
    // The cursor needs a string that stays put while `rest` is replaced by what is left over.
    const bString text = rest;
    Cursor cursor{text};
    const bool more = sfProcessURLEntry(kind, notation, cursor, dot, list);
    rest = bString(cursor.view());
    return more;
}

void bcListComponents(int notation, const bString& text, bPathComponentList& out, bool directory) {
    out.fClearAndDestroy();
    out.isDirectory = directory;
    bPathType::TypeEnum reduced = bPathType::eUNIX;
    // A value that no notation has leaves the list empty, with only the directory flag set as
    // given.
    if (sfReduce(notation, reduced)) {
        sfRules(reduced).list(notation, reduced, Cursor{text}, out);
    }
}

void bcGeneratePath(int notation, const bPathComponentList& list, bString& out) {
    out = bString();
    bPathType::TypeEnum to = bPathType::eUNIX;
    if (!sfReduce(notation, to)) {
        return;
    }
    const Rules& rules = sfRules(to);
    // The members are set in declaration order here, and the three positions stay at -1 until the
    // lines below fill them in.
    Generator generator{to, list, out};
    bpcInitListInfo(list, generator.first, generator.last);
    generator.lead = sfLeadPosition(list, generator.first);
    (generator.*rules.generate)();
    if (rules.slashAfterDirectory && list.isDirectory && out.length() != 0 &&
        !out.fLastCharIsEqual('/')) {
        out += "/";
    }
}

void bcPathTrans(int from, const bString& text, int to, bString& out, bool directory) {
    // The list is the only link between the two halves: for notation 3 to 2, "/a/b" becomes root,
    // a, b and then "a:b". An unknown `from` gives an empty list, and so an empty text.
    bPathComponentList list;
    bcListComponents(from, text, list, directory);
    bcGeneratePath(to, list, out);
}
