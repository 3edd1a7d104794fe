// The link-target registry of a project: for each document file, for each target name that the
// document holds (a cross-reference or hypertext destination), where the conversion put it. The
// engine registers targets while it scans and looks them up while it converts; the registry is
// rebuilt with every scan and never stored.
#pragma once

#include <cstdint>

#include "RWFactory.h"
#include "bString.h"
#include "bTypedContainer.h"
#include "files/bFile.h"
#include "vdtClassIds.h"

// One target: its anchor inside its output file (the engine stores a paragraph number in
// decimal) and the number under which the engine finds the generated-file record of that output
// file. A persistent object whose stored body is empty: nothing of it is ever written.
class vdtTagInfo : public RWCollectable {
    RW_DECLARE_PERSISTENT(vdtTagInfo)

  public:
    vdtTagInfo() = default;
    vdtTagInfo(const bString& text, std::uint32_t number) : text_(text), number_(number) {}
    vdtTagInfo(const vdtTagInfo&) = default;
    vdtTagInfo& operator=(const vdtTagInfo&) = default;

    bString& aText() { return text_; }
    const bString& aText() const { return text_; }
    std::uint32_t& aNumber() { return number_; }
    std::uint32_t aNumber() const { return number_; }

  private:
    bString text_;
    std::uint32_t number_ = 0;
};

// Target name to target, owning both; fInsert never replaces an existing name.
using vdtHashbStringvdtTagInfo =
    bTypedHash<bString, vdtTagInfo, vdtClassId::vdtHashbStringvdtTagInfo>;

// Document file to its targets, owning the inner tables. Files are keys by absolute path.
class vdtHashbFilevdtHbSvdtTagInfo
    : public bTypedHash<bFile, vdtHashbStringvdtTagInfo, vdtClassId::vdtHashbFilevdtHbSvdtTagInfo> {
    B_TYPED_PERSISTENT(vdtHashbFilevdtHbSvdtTagInfo, vdtClassId::vdtHashbFilevdtHbSvdtTagInfo)

  public:
    vdtHashbFilevdtHbSvdtTagInfo() = default;
    vdtHashbFilevdtHbSvdtTagInfo(const vdtHashbFilevdtHbSvdtTagInfo&) = default;
    vdtHashbFilevdtHbSvdtTagInfo& operator=(const vdtHashbFilevdtHbSvdtTagInfo&) = default;

    // Registers target `name` of document `file`. `newFile` tells whether the file had no
    // targets yet (its table is then made, under a copy of `file`). The first registration of a
    // name wins: a name the file already has changes nothing and gives false.
    bool fInsertTagInfo(const bFile& file, const bString& name, const bString& text,
                        std::uint32_t number, bool& newFile);
    // The target `name` of document `file`. `fileMissing` tells whether the file has no
    // targets at all; the outputs are filled only when the result is true.
    bool fLookupTagInfo(const bFile& file, const bString& name, bool& fileMissing, bString& text,
                        std::uint32_t& number) const;
    // The first document, in the table's order, that has target `name`; false, the outputs
    // untouched, when none has.
    bool fLookupTagInfoInAllFiles(const bString& name, bFile& file, bString& text,
                                  std::uint32_t& number) const;
};
