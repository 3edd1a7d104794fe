// vdtSplitFilesInfo: a project's registry of output file names and per-file attributes. Every
// generated file has two names, both registered: the regular name (up to 255 bytes, its
// extension included) and the DOS name (an 8.3 name, lower case); the project's option decides
// which one the conversion writes. Regular names compete as the final names they are, with
// their extensions, so pic.png and pic.jpg can both be given out; DOS names compete without
// their extensions, since the DOS name without extension keys a file's attributes, which two
// files never share and which survive a change of extension.
//
// Stored: the persistent attributes (DOS name without extension to attribute name to value) and
// the default attributes, which answer for every registered file without a value of its own;
// both arrive only with stored projects. Transient, rebuilt from the documents' generated-file
// records after every load: the two name maps, the volatile attributes a generation sets, and
// the import tables of graphics that several records share by reference.
#pragma once

#include "bTypedContainers.h"
#include "files/bFile.h"
#include "files/bFileContainers.h"
#include "naming/vdtNameMap.h"
#include "tokens/vdtpObject.h"

class vdtExternFile_Data;
class vdtFile;
class vdtFileSet;

class vdtSplitFilesInfo : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtSplitFilesInfo, vdtpObject)

  public:
    vdtSplitFilesInfo() = default;

    VDT_MEMBER_ACCESSOR(bHashbStringbHbSbS, Attributes, attributes_)
    VDT_MEMBER_ACCESSOR(bHashbStringbString, DefaultAttributes, defaultAttributes_)

    // The transient tables, for the registry's callers and checks.
    const vdtNameMap& aRegToDOS() const { return regToDos_; }
    const vdtNameMap& aDOSToReg() const { return dosToReg_; }
    const bHashbStringbHbSbS& aVolatileAttributes() const { return volatile_; }
    const bHashbFilebString& aImportNames() const { return importNames_; }
    const bHashbFilebInt& aImportCounts() const { return importCounts_; }

    // Making names. None of these registers anything: the caller registers the names it uses.

    // The unique pair for a regular and a DOS name (each with or without an extension): the
    // first free candidate of each, the bases cut to leave room for the postfix and a suffix of
    // up to six letters. The DOS name is lower case, its base has no blanks and its extension at
    // most 3 bytes.
    void fFindUniqueBasenames(const bString& regName, const bString& dosName,
                              const bString& postfix, bString& outReg, bString& outDos) const;
    // The longest start of `base` that leaves the postfix and the suffix room within `max`
    // bytes, cut where a character of the name ends (frameFileNameCutLength), then the suffix
    // and the postfix; where no room is left the postfix is dropped. The regular name's `max`
    // is what 255 bytes leave beside its extension.
    void fResizePath(const bString& base, const bString& postfix, const bString& suffix, int max,
                     bString& out) const;
    // The DOS name's rule: the first `max` characters of `base` less the byte lengths of
    // `postfix` and `suffix`, then the suffix and the postfix, the postfix dropped where no
    // room is left. Characters are counted under the process locale; a byte that starts no
    // character counts as one.
    void fResizeDOSPath(const bString& base, const bString& postfix, const bString& suffix, int max,
                        bString& out) const;
    // The names of a document page or a split part of it: the source's base name with the new
    // extension, and for a numbered part above 0 the postfix splitIndex + 1. `type` is not read.
    void fGenerateUniquePaths(const bFile& source, const bString& extension, const vdtFSToken& type,
                              int splitIndex, bool numbered, bString& outReg,
                              bString& outDos) const;
    // The base name `source` has once bcSetFileExtension gives it the extension; no status is
    // read.
    static bString sfNameWithExtension(const bFile& source, const bString& extension);
    // The names of an imported graphic written once and shared: a source already registered gets
    // its registered names again, with the extension's last part appended; any other is named
    // as a page.
    void fGenerateUniquePathsForImport(const bFile& source, const bString& extension,
                                       const vdtFSToken& type, bString& outReg,
                                       bString& outDos) const;
    // The names of a path a template asked for: only its last component is made unique; the
    // paths are generated again in host notation. An empty path stands for "file".
    void fGenerateValidPaths(const bString& path, bString& outRegPath, bString& outDosPath,
                             bString& outRegName, bString& outDosName) const;

    // Registering generated-file records. An imported graphic used by reference is registered
    // once for all the records that share it, and counted.

    // Registers the record's two names; a shared import only counts one record more.
    void fAdd(const vdtExternFile_Data& record);
    // Unregisters the record's names and deletes its attributes; a shared import only counts one
    // record less until its last record goes.
    void fRemove(const vdtExternFile_Data& record);

    // Gives the record new names for a path a template or the user asked for: the old names
    // are unregistered (a shared import counts one record less, and the record stops being
    // used by reference), the path's last component is made unique, the new pair registered
    // and both files built from `base` and the new paths. The old name's attributes move to the
    // new one; while other records still share the old name, they are copied instead.
    void fReplaceRegAndDOSPath(const bString& newPath, const bFile& base,
                               vdtExternFile_Data& record);
    // Gives the record's files a new extension, the short file's cut to three bytes, and
    // registers the record again under them (fSettleRegularName). The attributes stay with the
    // DOS name.
    void fReplaceRegAndDOSExtension(const bString& extension, vdtExternFile_Data& record);
    // For a record whose regular file has just taken a new extension and is not registered
    // under it yet: when another file holds that regular name, the record's regular file gets
    // the first free suffix. A record that shares an imported graphic with records already
    // registered takes their name with its extension.
    void fSettleRegularName(vdtExternFile_Data& record) const;
    // Empties, without removing them, the volatile attribute tables of every output of the
    // document's generated-file records, as a conversion of the document starts.
    void fResetVolatileAttributes(const vdtFile& document);

    // Empties the two name maps and registers the records of every document of the project
    // (rows 1 on; row 0 holds defaults). The import tables stay as they are: only a registry
    // just made or read is loaded, and its import tables are empty.
    void fLoadExternFiles(const vdtFileSet& project);

    // Attributes. A file is named by its output file and whether that is its DOS file.

    // The registration key of a file with the file's extension: its DOS name. False when the
    // file is not registered.
    bool fGetDOSPath(const bFile& file, bool isDos, bString& out) const;
    // Sets a volatile attribute; an empty value deletes it. False when the file is not
    // registered.
    bool fSetVolatileAttribute(const bFile& file, bool isDos, const bString& name,
                               const bString& value);
    // The file's own persistent value (`own` true), else its volatile value, else the default;
    // false when the file is not registered or none holds the name.
    bool fGetAttribute(const bFile& file, bool isDos, const bString& name, bString& value,
                       bool& own) const;
    // The first two steps of fGetAttribute for a registration key.
    bool fGetVolatileOrPersistantAttribute(const bString& key, const bString& name, bString& value,
                                           bool& own) const;

    // The helpers over the tables. The regular map is keyed by the regular name as given, with
    // its extension; every other table takes a name with or without extension and keys by the
    // name without it.

    // The DOS name registered for a regular name.
    bool fRegToDOSLookup(const bString& reg) const;
    bool fRegToDOSLookup(const bString& reg, bString& dos) const;
    // The regular name registered for a DOS name, the probe lower-cased.
    bool fDOSToRegLookupIgnoreCase(const bString& dos) const;
    bool fDOSToRegLookupIgnoreCase(const bString& dos, bString& key, bString& reg) const;
    // Registers a pair in both maps; a name already there keeps its older pairing.
    void fRegToDOSAndDOSToRegInsert(const bString& dos, const bString& reg);
    void fRegToDOSAndDOSToRegDelete(const bString& dos, const bString& reg);
    // Counts an imported graphic's first record: its source named `reg`, count 1.
    void fImportedFileInsert(const bFile& source, const bString& reg);

    bHashbStringbString* fAttributesLookup(const bString& key);
    bool fAttributesDelete(const bString& key);
    bool fAttributesRemove(const bString& key, bString*& keyOut, bHashbStringbString*& tableOut);
    bool fAttributesInsertReference(bString* key, bHashbStringbString* table);
    bHashbStringbString* fVolatileAttributesLookup(const bString& key);
    bool fVolatileAttributesDelete(const bString& key);
    bool fVolatileAttributesRemove(const bString& key, bString*& keyOut,
                                   bHashbStringbString*& tableOut);
    bool fVolatileAttributesInsertReference(bString* key, bHashbStringbString* table);

    // A copy takes the volatile attributes and the name maps; the import tables stay: a copy
    // starts with empty ones, an assignment keeps the target's.
    void fCopyCleanUp(const vdtSplitFilesInfo& source);

    // The name without the text from its last dot on.
    static bString sfWithoutExtension(const bString& name);

  private:
    // Unregisters the record's names as fRemove does, deleting its attributes only with
    // `dropAttributes`.
    void fUnregister(const vdtExternFile_Data& record, bool dropAttributes);
    // The record's regular file under the name `name` in the same folder.
    static void fRenameRegular(vdtExternFile_Data& record, const bString& name);
    // Moves, or with `copy` copies, the persistent and volatile attribute tables of one DOS name
    // to another; a table already held under the new name (left from a stored project for a
    // name nothing used) is replaced.
    void fMoveAttributes(const bString& fromDos, const bString& toDos, bool copy);

    bHashbStringbHbSbS* attributes_ = nullptr;
    bHashbStringbString* defaultAttributes_ = nullptr;
    bHashbStringbHbSbS volatile_;
    vdtNameMap regToDos_;
    vdtNameMap dosToReg_;
    bHashbFilebString importNames_;
    bHashbFilebInt importCounts_;
};
