// vdtScan: what the latest scan of a document found: the names of its formats and fonts by
// category, the new files, tables and anchored frames it would produce (with the graphics each
// imports), its conditions, its paragraph list and its cross-reference formats. A document owns
// one outside its stored dictionary: a scan record is never written to a project, and a
// document read from one starts with an empty record.
#pragma once

#include "bTypedContainers.h"
#include "containers/vdtHash_bString.h"
#include "document/vdtNameTypeList.h"
#include "document/vdtScan_Styles_Set.h"
#include "tokens/vdtpObject.h"

// The scanned names, one set per category: Paragraphs, Characters, Markers, Tables, Fonts.
class vdtScan_Styles : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtScan_Styles, vdtpObject)

  public:
    vdtScan_Styles() = default;

    VDT_MEMBER_ACCESSOR(vdtScan_Styles_Set, Paragraphs, paragraphs_)
    VDT_MEMBER_ACCESSOR(vdtScan_Styles_Set, Characters, characters_)
    VDT_MEMBER_ACCESSOR(vdtScan_Styles_Set, Markers, markers_)
    VDT_MEMBER_ACCESSOR(vdtScan_Styles_Set, Tables, tables_)
    VDT_MEMBER_ACCESSOR(vdtScan_Styles_Set, Fonts, fonts_)

    // The set of token 12, 13, 14, 15 or 17; null for any other.
    vdtScan_Styles_Set* fEntry(const vdtFSToken& category);
    const vdtScan_Styles_Set* fEntry(const vdtFSToken& category) const;

  private:
    vdtScan_Styles_Set* paragraphs_ = nullptr;
    vdtScan_Styles_Set* characters_ = nullptr;
    vdtScan_Styles_Set* markers_ = nullptr;
    vdtScan_Styles_Set* tables_ = nullptr;
    vdtScan_Styles_Set* fonts_ = nullptr;
};

// The scanned items, one list per kind: NewFiles, Tables, AnchoredFrames.
class vdtScan_Files : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtScan_Files, vdtpObject)

  public:
    vdtScan_Files() = default;

    VDT_MEMBER_ACCESSOR(vdtList_NameTypeList, NewFiles, newFiles_)
    VDT_MEMBER_ACCESSOR(vdtList_NameTypeList, Tables, tables_)
    VDT_MEMBER_ACCESSOR(vdtList_NameTypeList, AnchoredFrames, anchoredFrames_)

    // The list of token 16, 17 or 18; null for any other.
    vdtList_NameTypeList* fEntry(const vdtFSToken& kind);
    const vdtList_NameTypeList* fEntry(const vdtFSToken& kind) const;

  private:
    vdtList_NameTypeList* newFiles_ = nullptr;
    vdtList_NameTypeList* tables_ = nullptr;
    vdtList_NameTypeList* anchoredFrames_ = nullptr;
};

class vdtScan : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtScan, vdtpObject)

  public:
    vdtScan() = default;

    VDT_MEMBER_ACCESSOR(vdtScan_Styles, Styles, styles_)
    VDT_MEMBER_ACCESSOR(vdtScan_Files, Files, files_)
    // Condition name to the number the scan pass set for it.
    VDT_MEMBER_ACCESSOR(vdtHash_bString_bInt, Conditions, conditions_)
    // One name per body paragraph, in document order: its scope tag, which is the paragraph
    // format's name unless the project uses elements for paragraphs.
    VDT_MEMBER_ACCESSOR(bSlistbString, ParaCounts, paraCounts_)
    // Cross-reference format name to its definition.
    VDT_MEMBER_ACCESSOR(bHashbStringbString, XRefFormats, xRefFormats_)

    // Destroys every member and everything in it, then builds the members again: empty sets,
    // lists and hashes. A complete record whose members are empty already stays as it is.
    void fReset();

  private:
    // Whether each member and each member of Styles and Files is there, with nothing else.
    bool fMembersInPlace() const;
    // Whether each of them, in place, is empty.
    bool fMembersEmpty() const;

    vdtScan_Styles* styles_ = nullptr;
    vdtScan_Files* files_ = nullptr;
    vdtHash_bString_bInt* conditions_ = nullptr;
    bSlistbString* paraCounts_ = nullptr;
    bHashbStringbString* xRefFormats_ = nullptr;
};
