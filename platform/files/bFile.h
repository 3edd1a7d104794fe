// bFile: the system's one file value. It holds the path text it was built from (relative when
// given relative), the absolute path that text denotes, a snapshot of the file's status taken
// when it was built, and a content type. It never opens the file.
//
// The absolute path names the file as the kernel resolves it: it holds no "." or ".." step and
// no empty name, whatever notation the text came in, so equality, hashing and containment
// (bcFileInDirHier) go by the file itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>

#include "RWCollectable.h"
#include "RWFactory.h"
#include "bString.h"
#include "bTime.h"
#include "files/bpFileInfo.h"
#include "paths/bPathComponentList.h"
#include "paths/bPathType.h"

class bPath;
class bSString;

class bFile : public RWCollectable {
    RW_DECLARE_PERSISTENT(bFile)

  public:
    // The content types the system assigns.
    static const bString directory;
    static const bString ascii;
    static const bString binary;
    static const bString miffile;
    static const bString mifbook;
    static const bString framefile;
    static const bString framebook;
    static const bString html;
    static const bString gif;
    static const bString png;
    static const bString jpeg;
    static const bString postscript;
    static const bString xml;
    // The mark of the system's own types: a type is one of them when it contains this text in
    // any letter case.
    static const bString brenvik;
    static const bString bApp94;
    static const bString vdtFileSet95;
    static const bString vdtFileSet97;
    static const bString vdtFileSet40;
    static const bString vdtFileSet70;
    static const bString vseIndex94;
    static const bString vdtasxmlfile;

    // No path, marked not found.
    bFile();
    // `text` in `notation`, resolved against `base` (against its folder when `base` is not a
    // directory). A relative text without a usable base keeps its text, gets no absolute path
    // and is marked not found without a stat. An empty `type` becomes "directory" when the
    // text's notation marks it as one (a URL ending in a slash).
    bFile(const bFile& base, bPathType::TypeEnum notation, const bString& text,
          const bString& type);
    bFile(bPathType::TypeEnum notation, const bString& text, const bString& type);
    // The absolute path from `absolute`, the path text from `path`, both generated in the native
    // notation; stat-ed.
    bFile(const bPathComponentList& absolute, const bPathComponentList& path, const bString& type);
    // A copy reflects the disk at the time of copying: it stats again.
    bFile(const bFile& other);
    // Copies every field, the status record included; no stat.
    bFile& operator=(const bFile& other);
    // As the copy, taking the texts of a value about to go instead of copying them; `other` is
    // left with empty texts.
    bFile& operator=(bFile&& other) noexcept;
    ~bFile() override;

    // Refreshes the status fields; true when the file exists.
    bool QueryStat();
    // QueryStat, then determines the content type from the extension table of the application
    // object (when one is registered) or from the file's bytes; true when the file exists.
    bool QueryStatAndType();
    // True when a fresh stat gives the same not-found flag, size and both times.
    bool isCurrent() const;
    bool IsRelative() const;
    bool IsReadable() const;
    bool IsWritable() const;
    bool IsExecutable() const;
    const bString& userName() const;
    const bString& groupName() const;

    // The path text before its base name, trailing slash included; empty without a base name.
    bString pathname() const;
    bString basename() const;
    // Empty when the base name has no dot.
    bString extension() const;
    // The folder part of the absolute path, trailing slash included.
    bString absolutePath() const;
    bString& fDisplayAbsoluteName(bString& out) const;
    bPath& fAsbPath(bPath& out) const;
    // The base name, or with `longForm` the long listing line; no line feed. Flushes `out`.
    void list(bSString& out, bool longForm) const;

    const bString& aAbsPath() const { return absPath_; }
    // The path text the value was built from; empty when the value is its base directory.
    const bString& aPath() const { return path_; }
    bString& aType() { return type_; }
    const bString& aType() const { return type_; }
    std::int64_t aSize() const { return size_; }
    const bTime& aModTime() const { return modTime_; }
    const bTime& aChangeTime() const { return changeTime_; }
    // -1 after a failed stat.
    int aMode() const { return mode_; }
    bool aNotFound() const { return notFound_; }
    const bpFileInfo& aFileInfo() const { return info_; }
    bool fIsDirectory() const { return type_.fIsEqual(directory); }

    // Byte order of the absolute path texts; two values without an absolute path are equal.
    int compareTo(const RWCollectable* other) const override;
    bool isEqual(const RWCollectable* other) const override;
    unsigned hash() const override { return absPath_.hash(); }
    bool operator==(const bFile& other) const { return isEqual(&other); }
    bool operator!=(const bFile& other) const { return !isEqual(&other); }
    bool operator<(const bFile& other) const { return compareTo(&other) < 0; }
    bool operator>(const bFile& other) const { return compareTo(&other) > 0; }
    bool operator<=(const bFile& other) const { return compareTo(&other) <= 0; }
    bool operator>=(const bFile& other) const { return compareTo(&other) >= 0; }

    static bString& fDOSToHost(const bString& text, bString& out);
    // Backslash characters of the process locale become slashes; the second byte of a
    // two-byte character is never taken for a backslash. `flag` changes nothing.
    static bString& fDOSBackslashToSlash(const bString& text, bool flag, bString& out);
    static bString& fHostToDOS(const bString& text, bString& out);

    // The path text as built (so a relative path stays relative), seven zero longs, and the
    // content type with TAB and the notation letter "U" appended. Reading resolves the path
    // text against the innermost file-reference scope.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    friend class bpFileInfo;

    // With `stat` false the value is marked not found without a stat: for a caller that has
    // just learnt from the system that no file stands at the path.
    void InitFile(const bFile& base, bPathType::TypeEnum notation, const bString& text,
                  const bString& type, bool stat = true);
    void InitFileFromComponents(const bPathComponentList& base, const bPathComponentList& path,
                                const bString& type, bool stat = true);
    // The fields of a value whose texts need no resolving.
    void fInitPlain(bString absolute, const bString& path, const bString& type, bool stat);
    // Every field but the three texts, as an assignment takes them.
    void fCopyFields(const bFile& other);
    void fInitSubStringIndexes();

    bString absPath_;
    bString path_;
    std::int64_t size_ = 0;
    bTime modTime_{0};
    bTime changeTime_{0};
    int mode_ = 0;
    // Held in place: a file value is made for every name a conversion handles.
    bpFileInfo info_;
    // Mutable so that a save can mark it with the notation in place: the stream numbers the
    // objects it writes by address, so the marked text must be this member, not a temporary.
    mutable bString type_;
    bool notFound_ = true;
    std::size_t baseStart_ = RW_NPOS;
    std::size_t baseLength_ = 0;
    std::size_t extStart_ = RW_NPOS;
    std::size_t extLength_ = 0;
};

// The long listing line, without a line feed.
std::ostream& operator<<(std::ostream& out, const bFile& file);
