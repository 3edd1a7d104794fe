/*
 * Turns a path text in a given notation into a file value holding that text, the absolute path it
 * resolves to, a status snapshot and a content type. InitFile takes plain native texts as they
 * stand and sends others through component lists to InitFileFromComponents; either way the status
 * is settled once the texts are in place. fInitSubStringIndexes then locates the base name and
 * extension as offsets into path_, so it must run after path_ changes. Comparison uses the
 * absolute path, while the name accessors slice path_. Saving writes path_ and the type; restoring
 * resolves that path again in the current file-reference scope.
 */
#include "files/bFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>
#include <string_view>

#include "RWpstream.h"
#include "app/bpExtensionTypes.h"
#include "bClassIds.h"
#include "bSString.h"
#include "files/bFileReference.h"
#include "files/bIfstream.h"
#include "files/bpFileInfo.h"
#include "paths/bPath.h"
#include "paths/bcNameScan.h"
#include "paths/bcPathAlgorithms.h"
#include "paths/bcPathArithmetic.h"
#include "paths/bpFileRefCmpnts.h"

RW_DEFINE_PERSISTENT(bFile, bClassId::bFile)

const bString bFile::directory("directory");
const bString bFile::ascii("text/plain");
const bString bFile::binary("binary");
const bString bFile::miffile("application/vnd.mif");
const bString bFile::mifbook("application/vnd.mifbook");
const bString bFile::framefile("application/vnd.framemaker");
const bString bFile::framebook("application/vnd.framemakerbook");
const bString bFile::html("text/html");
const bString bFile::gif("image/gif");
const bString bFile::png("image/png");
const bString bFile::jpeg("image/jpeg");
const bString bFile::postscript("text/postscript");
const bString bFile::xml("text/xml");
const bString bFile::brenvik("brenvik");
const bString bFile::bApp94("brenvik-b-app-94");
const bString bFile::vdtFileSet95("brenvik-vdt-fileset-95");
const bString bFile::vdtFileSet97("brenvik-vdt-fileset-97");
const bString bFile::vdtFileSet40("brenvik-vdt-fileset-40");
const bString bFile::vdtFileSet70("brenvik-vdt-70");
const bString bFile::vseIndex94("brenvik-vse-index-94");
const bString bFile::vdtasxmlfile("brenvik-vdt-xml");

namespace {

// The stored body carries this many long integers that no reader uses.
constexpr int unusedLongs = 7;

bString generated(const bPathComponentList& list) {
    bString out;
    bcGeneratePath(bPathType::eNative, list, out);
    return out;
}

// Whether a native path text has a "." or ".." segment, or an empty one after the root, which
// the kernel resolves but a comparison of texts would not.
bool hasStepsToResolve(std::string_view text) {
    // The root slash is skipped, so "/" alone has no segment and gives false.
    std::size_t start = text.starts_with('/') ? 1 : 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('/', start), text.size());
        const std::string_view segment = text.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return true;
        }
        // Moves past the slash. A single trailing slash ends the loop without yielding an empty
        // segment, so "/a/" gives false here, and isPlainNative has to test for it separately.
        start = end + 1;
    }
    return false;
}

// Whether a native path text is listed and generated back as it stands: no empty, "." or ".."
// segment and no trailing slash, so that it needs no resolving.
bool isPlainNative(std::string_view text) {
    // Texts of one character, "/" among them, fail the size test and go through component listing
    // instead.
    return text.size() > 1 && text.back() != '/' && !hasStepsToResolve(text);
}

// The text less the slashes it ends with; a text of slashes alone stays as it is.
std::string_view withoutTrailingSlashes(std::string_view text) {
    const std::size_t last = text.find_last_not_of('/');
    return last == std::string_view::npos ? text : text.substr(0, last + 1);
}

// The folder against which a relative text is resolved: the base's absolute path, or its folder
// when the base is no directory; empty when the base's path is not plain.
std::string_view plainBaseFolder(std::string_view base, bool directory) {
    // A base of "/" that is not typed as a directory has no name to drop, so it too is left to the
    // component route.
    if (!base.starts_with('/') || hasStepsToResolve(base) || (!directory && base.size() < 2)) {
        return std::string_view();
    }
    if (directory) {
        return base;
    }
    // "/a/b.txt" gives "/a"; for "/b.txt" the only slash is the root itself, which must be kept,
    // so the folder is "/".
    const std::size_t slash = base.rfind('/');
    return slash == 0 ? base.substr(0, 1) : base.substr(0, slash);
}

// The absolute path names its file as the kernel finds it: a name that is "." or ".." only in
// the notation it came from (Mac text, a MIF name, a decoded URL code), or that holds a "/"
// there, is a step or a level once written natively, so the text is listed again as UNIX text,
// which resolves those steps (".." above the root stays at the root). Containment, equality and
// hashing then go by the file itself.
bString canonical(const bPathComponentList& list) {
    const bString text = generated(list);
    if (!hasStepsToResolve(text.view())) {
        return text;
    }
    bString out;
    bcPathTrans(bPathType::eUNIX, text, bPathType::eUNIX, out, false);
    return out;
}

// Days since 1970-01-01 of a civil date, for comparing calendar days.
long daysFromCivil(long year, unsigned month, unsigned day) {
    // January and February count as the last months of the year before, which puts the leap day at
    // the end of the counted year and keeps the month formula free of leap cases.
    year -= month <= 2 ? 1 : 0;
    // Integer division truncates toward zero, so a negative year is shifted by 399 first to land
    // in the right 400-year era.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    // Counts days from 1 March: March becomes month 0, so 1 March gives 0, and January becomes
    // month 10, so 1 January gives 1532 / 5 = 306.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 is the count at 1970-01-01. That date gives era 4 and day
    // 135080 of the era: 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long>(dayOfEra) - 719468;
}

// Pads on the left and doesn't cut: "root" at width 8 gets four spaces, while a text of 8 or more
// bytes comes back whole.
bString rightAligned(const bString& text, std::size_t width) {
    const std::size_t length = text.length();
    return length >= width ? text : bString(std::string(width - length, ' ')) + text;
}

// localtime_r fills the caller's own struct, so list can hold two broken-down times at once. It
// returns null when the year can't be represented, which gives false here.
bool localFields(std::time_t when, std::tm& out) {
    return localtime_r(&when, &out) != nullptr;
}

}  // namespace

bFile::bFile() = default;

bFile::bFile(const bFile& base, bPathType::TypeEnum notation, const bString& text,
             const bString& type) {
    InitFile(base, notation, text, type);
    fInitSubStringIndexes();
}

// The default base has no absolute path, so a relative text stays unresolved and only an absolute
// one is looked up on disk.
bFile::bFile(bPathType::TypeEnum notation, const bString& text, const bString& type)
    : bFile(bFile(), notation, text, type) {}

// Only the absolute path is made canonical; path_ may keep "." or ".." steps from its list. The
// type is taken as given, even when empty.
bFile::bFile(const bPathComponentList& absolute, const bPathComponentList& path,
             const bString& type) {
    absPath_ = canonical(absolute);
    path_ = generated(path);
    type_ = type;
    QueryStat();
    fInitSubStringIndexes();
}

// The assignment brings over the texts and the name offsets, which a stat doesn't compute;
// QueryStat then refreshes the status. Code that must keep the status already held assigns
// instead, as bcInsertFileValue does.
bFile::bFile(const bFile& other) : RWCollectable(other), info_(other.info_) {
    *this = other;
    QueryStat();
}

bFile& bFile::operator=(const bFile& other) {
    if (&other == this) {
        return *this;
    }
    absPath_ = other.absPath_;
    path_ = other.path_;
    type_ = other.type_;
    fCopyFields(other);
    return *this;
}

// fCopyFields may run after the texts have been moved out because it reads none of them.
bFile& bFile::operator=(bFile&& other) noexcept {
    if (&other == this) {
        return *this;
    }
    absPath_ = std::move(other.absPath_);
    path_ = std::move(other.path_);
    type_ = std::move(other.type_);
    fCopyFields(other);
    return *this;
}

// Shared by both assignments, so a new field that is not a text has to be added here. The name
// offsets fit only the path_ of the same value, which the callers take over along with them.
void bFile::fCopyFields(const bFile& other) {
    info_ = other.info_;
    size_ = other.size_;
    modTime_ = other.modTime_;
    changeTime_ = other.changeTime_;
    mode_ = other.mode_;
    notFound_ = other.notFound_;
    baseStart_ = other.baseStart_;
    baseLength_ = other.baseLength_;
    extStart_ = other.extStart_;
    extLength_ = other.extLength_;
}

bFile::~bFile() = default;

// Sets the texts, type and status but not the name offsets, so a caller must run
// fInitSubStringIndexes afterwards.
void bFile::InitFile(const bFile& base, bPathType::TypeEnum notation, const bString& text,
                     const bString& type, bool stat) {
    // Most values are made from native texts that need no resolving (an absolute path from
    // another value, a plain name in a known folder): their fields are the text itself, without
    // listing the components and generating them back. A folder's text often ends in slashes
    // (a pathname, a folder setting), which native listing drops: the text less them is taken
    // the same way.
    const std::string_view plain = withoutTrailingSlashes(text.view());
    if (notation == bPathType::eNative && isPlainNative(plain)) {
        // When nothing was trimmed the caller's string is reused; otherwise "/usr/lib/" is stored
        // as "/usr/lib" in both texts.
        const bool whole = plain.size() == text.length();
        if (plain.starts_with('/')) {
            if (whole) {
                fInitPlain(text, text, type, stat);
            } else {
                const bString trimmed(plain);
                fInitPlain(trimmed, trimmed, type, stat);
            }
            return;
        }
        // With the base file "/home/a/x.txt" and the text "b.txt", the folder is "/home/a" and the
        // absolute path "/home/a/b.txt", while path_ stays "b.txt".
        const std::string_view folder = plainBaseFolder(base.absPath_.view(), base.fIsDirectory());
        if (!folder.empty()) {
            std::string absolute(folder);
            // Only the root folder "/" or a base text stored with a trailing slash ends in one
            // already; adding another would leave an empty segment in the absolute path.
            if (absolute.back() != '/') {
                absolute += '/';
            }
            absolute.append(plain);
            fInitPlain(bString(std::move(absolute)), whole ? text : bString(plain), type, stat);
            return;
        }
    }
    bString hostText;
    if (notation == bPathType::eDOS) {
        fDOSToHost(text, hostText);
    } else {
        hostText = text;
    }
    bPathComponentList list;
    bcListComponents(notation, hostText, list, false);
    bString givenType = type;
    // A type passed by the caller wins; the directory mark of the notation only fills in an empty
    // one.
    if (givenType.isNull() && list.isDirectory) {
        givenType = directory;
    }
    // An absolute text ignores the base, so an empty list stands in for it.
    if (!bcIsRelative(list)) {
        InitFileFromComponents(bPathComponentList(), list, givenType, stat);
        return;
    }
    bPathComponentList baseList;
    if (!base.absPath_.isNull()) {
        bcListComponents(bPathType::eNative, base.absPath_, baseList, false);
    }
    if (base.absPath_.isNull() || bcIsRelative(baseList)) {
        // Nothing to resolve against: the value keeps its relative text and is not stat-ed.
        path_ = generated(list);
        type_ = givenType;
        notFound_ = true;
        absPath_ = bString();
        return;
    }
    // A file as base stands for its folder, so its own name is dropped before resolving. The test
    // goes by the base's content type, not its mode bits.
    if (!base.fIsDirectory()) {
        bPathComponent removed;
        bcTrimLastComponent(baseList, removed);
    }
    InitFileFromComponents(baseList, list, givenType, stat);
}

// Takes the absolute text by value so that a freshly joined one can be moved in. The path must be
// set before the status call, which receives nothing but this object.
void bFile::fInitPlain(bString absolute, const bString& path, const bString& type, bool stat) {
    notFound_ = false;
    type_ = type;
    absPath_ = std::move(absolute);
    path_ = path;
    if (stat) {
        QueryStat();
    } else {
        bpFileInfo::fMarkMissing(*this);
    }
}

// Callers pass an empty base with an absolute path. The notFound_ flag set first is provisional,
// since the stat or fMarkMissing at the end settles the status.
void bFile::InitFileFromComponents(const bPathComponentList& base, const bPathComponentList& path,
                                   const bString& type, bool stat) {
    notFound_ = false;
    type_ = type;
    // An empty path denotes the base itself; path_ stays empty, so the value has no base name.
    if (path.isEmpty()) {
        absPath_ = canonical(base);
        path_ = bString();
    } else if (!bcIsRelative(path)) {
        // An absolute path is kept in canonical form in both texts, so its "." and ".." steps
        // vanish from path_ as well.
        absPath_ = canonical(path);
        path_ = absPath_;
    } else {
        bPathComponentList resolved;
        bcResolvePath(base, path, resolved);
        // Here the two texts differ: "../x" against "/a/b" gives the absolute path "/a/x", while
        // path_ keeps "../x".
        absPath_ = canonical(resolved);
        path_ = generated(path);
    }
    if (stat) {
        QueryStat();
    } else {
        bpFileInfo::fMarkMissing(*this);
    }
}

// For "docs/a.txt" the base name starts at 5 with length 5 and the extension at 7 with length 3.
// The fields are reset first so that a path without a base name doesn't keep offsets from an
// earlier text.
void bFile::fInitSubStringIndexes() {
    baseStart_ = RW_NPOS;
    baseLength_ = 0;
    extStart_ = RW_NPOS;
    extLength_ = 0;
    const std::string_view path = path_.view();
    const std::size_t start = bcLastNameStart(path);
    if (start == RW_NPOS) {
        return;
    }
    baseStart_ = start;
    baseLength_ = path.size() - start;
    const std::size_t ext = bcAfterLastDot(path, start);
    if (ext != RW_NPOS && ext != start) {
        extStart_ = ext;
        extLength_ = path.size() - ext;
    }
}

bool bFile::QueryStat() {
    bpFileInfo::fStatFile(*this);
    return !notFound_;
}

// Tries the cheapest source first: a directory needs no further look, then the extension table
// decides, and the file is opened only when neither gives a type.
bool bFile::QueryStatAndType() {
    if (!QueryStat()) {
        return false;
    }
    if (fIsDirectory()) {
        return true;
    }
    const bString ext = extension();
    // The table is null when no application object has registered one; the type then comes from
    // the file's bytes.
    const bpExtensionTypes* table = bpExtensionTypes::sfCurrent();
    bString tableType;
    if (!ext.isNull() && table != nullptr && table->fLookupExtension(ext, tableType)) {
        type_ = tableType;
        return true;
    }
    // The status was read just above.
    bIfstream in;
    in.fOpen(true, *this, 0, bpFileStreambuf::defaultProtection, true);
    // A file that exists but can't be opened keeps the type it had, and the result is still true.
    if (!in.aFail()) {
        type_ = in.aFile().aType();
    }
    in.fClose();
    return true;
}

bool bFile::isCurrent() const {
    // The copy constructor stats again, so this copy holds the disk's present status while the
    // object keeps its snapshot. Filling it by assignment would copy the old status and make the
    // comparison pass without looking at the disk.
    const bFile fresh(*this);
    return fresh.notFound_ == notFound_ && fresh.size_ == size_ && fresh.modTime_ == modTime_ &&
           fresh.changeTime_ == changeTime_;
}

// Goes by path_, so a value built from a relative text counts as relative even though it has an
// absolute path.
bool bFile::IsRelative() const {
    return bpFileInfo::fIsRelative(path_);
}

bool bFile::IsReadable() const {
    return bpFileInfo::fIsReadable(*this);
}

bool bFile::IsWritable() const {
    return bpFileInfo::fIsWritable(*this);
}

bool bFile::IsExecutable() const {
    return bpFileInfo::fIsExecutable(*this);
}

const bString& bFile::userName() const {
    return bpFileInfo::fUserName(*this);
}

const bString& bFile::groupName() const {
    return bpFileInfo::fGroupName(*this);
}

// Like basename and extension, cuts a new string out of path_ by the stored offsets: "docs/a.txt"
// gives "docs/", "a.txt" and "txt".
bString bFile::pathname() const {
    return baseStart_ == RW_NPOS ? bString() : bString(path_.view().substr(0, baseStart_));
}

bString bFile::basename() const {
    return baseStart_ == RW_NPOS ? bString()
                                 : bString(path_.view().substr(baseStart_, baseLength_));
}

bString bFile::extension() const {
    return extStart_ == RW_NPOS ? bString() : bString(path_.view().substr(extStart_, extLength_));
}

// Unlike pathname, works on absPath_, so a relative path text still yields its full folder.
bString bFile::absolutePath() const {
    return bpFileInfo::fPathname(absPath_);
}

bString& bFile::fDisplayAbsoluteName(bString& out) const {
    out = absPath_;
    return out;
}

bPath& bFile::fAsbPath(bPath& out) const {
    out = bPath(bPathType::eNative, absPath_);
    return out;
}

void bFile::list(bSString& out, bool longForm) const {
    if (!longForm) {
        out << basename().view();
        out.flush();
        return;
    }
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Runs parallel to the letters below, from owner read to others execute. Mode 0644 sets 0400,
    // 0200, 040 and 04, which prints "rw-r--r--".
    static const int bits[] = {0400, 0200, 0100, 040, 020, 010, 04, 02, 01};
    static const char letters[] = "rwxrwxrwx";
    bString line(fIsDirectory() ? "d" : "-");
    for (int i = 0; i < 9; ++i) {
        line += (mode_ & bits[i]) != 0 ? letters[i] : '-';
    }
    // Names of any length, each right-aligned in at least 8 columns as ls aligns them.
    for (const bString& name : {userName(), groupName(), bString(std::to_string(size_))}) {
        line += ' ';
        line += rightAligned(name, 8);
    }
    line += ' ';

    // modTime_ counts from the epoch of RWTime, so the offset is taken off to get Unix time. The
    // signed 64-bit result lets a time before 1970 come out negative.
    const std::int64_t unixTime =
        static_cast<std::int64_t>(modTime_.seconds()) - RWTime::posixOffset;
    std::tm modified{};
    std::tm today{};
    // If either time can't be broken down, the date is left out and the line goes on with the
    // name.
    if (localFields(static_cast<std::time_t>(unixTime), modified) &&
        localFields(std::time(nullptr), today)) {
        // Both dates are in local time and compared as calendar days, so the hour of day doesn't
        // shift the limit below.
        const long modifiedDay =
            daysFromCivil(modified.tm_year + 1900L, static_cast<unsigned>(modified.tm_mon + 1),
                          static_cast<unsigned>(modified.tm_mday));
        const long todayDay =
            daysFromCivil(today.tm_year + 1900L, static_cast<unsigned>(today.tm_mon + 1),
                          static_cast<unsigned>(today.tm_mday));
        // Fields of a few bytes each, whatever the date.
        char field[32];
        std::snprintf(field, sizeof field, "%s %2d ", months[modified.tm_mon], modified.tm_mday);
        line += field;
        // From 180 days back to one day ahead, both included, the time of day is shown; outside
        // that range the year is.
        if (modifiedDay >= todayDay - 180 && modifiedDay <= todayDay + 1) {
            std::snprintf(field, sizeof field, "%02d:%02d", modified.tm_hour, modified.tm_min);
        } else {
            // The leading space makes a four-digit year as wide as "hh:mm", which keeps the names
            // aligned.
            std::snprintf(field, sizeof field, " %04d", modified.tm_year + 1900);
        }
        line += field;
    }
    line += ' ';
    line += basename();
    out << line.view();
    out.flush();
}

// An object of another class is ordered by class id and doesn't compare as 0; null sorts before
// any file value.
int bFile::compareTo(const RWCollectable* other) const {
    const auto* that = dynamic_cast<const bFile*>(other);
    if (that == nullptr) {
        return other == nullptr || isA() > other->isA() ? 1 : -1;
    }
    const int result = absPath_.fCompareTo(that->absPath_);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// Equality rests on absPath_ alone, the same field hash() uses. The two must stay on one field, or
// equal files could land in different hash buckets.
bool bFile::isEqual(const RWCollectable* other) const {
    return dynamic_cast<const bFile*>(other) != nullptr && compareTo(other) == 0;
}

bString& bFile::fDOSToHost(const bString& text, bString& out) {
    return fDOSBackslashToSlash(text, false, out);
}

bString& bFile::fDOSBackslashToSlash(const bString& text, bool, bString& out) {
    std::string result;
    result.reserve(text.length());
    const char* bytes = text.data();
    const std::size_t length = text.length();
    // Resets the shift state mblen keeps between calls, so an earlier text can't affect this one.
    std::mblen(nullptr, 0);
    for (std::size_t i = 0; i < length;) {
        // Looks at two bytes at most, and at one for the last byte, so mblen doesn't read past the
        // end.
        const std::size_t limit = length - i < 2 ? length - i : 2;
        int step = std::mblen(bytes + i, limit);
        // mblen gives 0 for a NUL byte and -1 for an invalid or incomplete character; taking one
        // byte keeps the loop advancing and copies the byte as it is.
        if (step <= 0) {
            step = 1;
        }
        // In a Shift-JIS locale the pair 0x83 0x5C is one character of step 2, so its second byte,
        // equal to a backslash, is copied unchanged. "C:\a" becomes "C:/a".
        if (step == 1 && bytes[i] == '\\') {
            result += '/';
        } else {
            result.append(bytes + i, static_cast<std::size_t>(step));
        }
        i += static_cast<std::size_t>(step);
    }
    // Written only after the input has been read, so out may be the same string as text.
    out = bString(result);
    return out;
}

// Can go byte by byte, without mblen, because the slash byte 0x2F doesn't occur inside a multibyte
// character in UTF-8 or Shift-JIS.
bString& bFile::fHostToDOS(const bString& text, bString& out) {
    std::string result(text.data(), text.length());
    for (char& c : result) {
        if (c == '/') {
            c = '\\';
        }
    }
    out = bString(result);
    return out;
}

// restoreGuts reads these parts in the same order, so a change to one needs the same change in the
// other.
void bFile::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    path_.recursiveSaveOn(out);
    for (int i = 0; i < unusedLongs; ++i) {
        out << 0L;
    }
    // Stored paths are written in host notation; the letter tells a reader so.
    type_.append("\tU");
    type_.recursiveSaveOn(out);
    // Takes off the two bytes just added: "text/xml" grows from 8 to 10 bytes for the write and is
    // cut back to 8. Until then fIsDirectory would not recognise a directory type.
    type_.remove(type_.length() - 2);
}

void bFile::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    *this = bFile();
    RWCollectable::recursiveRestoreFrom(in, &path_);
    for (int i = 0; i < unusedLongs; ++i) {
        long unused = 0;
        in >> unused;
    }
    RWCollectable::recursiveRestoreFrom(in, &type_);
    // After a failed read the value stays marked not found, with no absolute path and no stat.
    if (!in.good()) {
        return;
    }
    // Applies when the type carries no notation mark or an unknown letter.
    bPathType::TypeEnum notation = bPathType::eNative;
    const std::size_t length = type_.length();
    // "text/html" followed by TAB and "M" has 11 bytes: the TAB is at 9 and the letter at 10, and
    // removing from 9 restores the type. The length test keeps the unsigned subtraction from
    // wrapping.
    if (length >= 2 && type_[length - 2] == '\t') {
        switch (type_[length - 1]) {
            case 'U':
                notation = bPathType::eUNIX;
                break;
            case 'M':
                notation = bPathType::eMac;
                break;
            case 'D':
                notation = bPathType::eDOS;
                break;
            default:
                break;
        }
        type_.remove(length - 2);
    }
    // A value saved without a path is complete at this point: it keeps its type and remains not
    // found.
    if (path_.isNull()) {
        return;
    }
    bString text = path_;
    if (notation == bPathType::eDOS) {
        fDOSBackslashToSlash(path_, false, text);
    }
    bPathComponentList list;
    bcListComponents(notation, text, list, false);
    const bpFileRefCmpnts& scope = bFileReference::Current();
    // A separate copy, because the call below takes the type by reference while it assigns type_.
    const bString type = type_;
    InitFileFromComponents(scope.baseList != nullptr ? *scope.baseList : bPathComponentList(), list,
                           type);
    // InitFileFromComponents has rewritten path_ without touching the offsets, which were cleared
    // at the start of the restore.
    fInitSubStringIndexes();
}

std::ostream& operator<<(std::ostream& out, const bFile& file) {
    bSString line;
    file.list(line, true);
    out << line.aString().view();
    return out;
}
