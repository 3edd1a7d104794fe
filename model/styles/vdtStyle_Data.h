// vdtStyle_Data: one style of a style set, whatever its category: texts in the template macro
// language (the main macro and, for the categories that need them, opening, closing, padded
// and table-part texts), an options bit set, an indentation level and a property dictionary.
// The conversion looks styles up by name and category and expands their texts.
//
// Which texts a category uses:
//   Paragraphs (12)  Open/Close normal, OpenPad/ClosePad padded open and close; Level >= 0
//   Tables (17)      header row Cell, Open, Close; body row Notes, OpenPad, ClosePad;
//                    footer row StyleData_1, Title, Row (row text, normal cell, cell with span)
//   NewFiles (16)    Close: script run before the page is written; Open: script run after
//
// Options bits read by the system: for paragraphs 0x01 drop a soft hyphen at a line end, 0x02
// join lines, 0x04 expand character formats, 0x08 always start a new page, 0x40 start a new
// page unless the previous paragraph did, 0x10 relative to the previous level (added for a
// stored negative Level); for markers 0x01 pass-through character mapping. Other bits are kept.
#pragma once

#include "bInt.h"
#include "bString.h"
#include "bTypedContainer.h"
#include "styles/vdtStyleProps.h"
#include "tokens/vdtClassIds.h"
#include "tokens/vdtpObject.h"

class vdtStyle_Data : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtStyle_Data, vdtpObject)

  public:
    // The Options bits the model itself writes.
    static constexpr int smOptionRelativeLevel = 0x10;
    static constexpr int smOptionGraphicsUpgraded = 0x10000;

    vdtStyle_Data() = default;

    VDT_MEMBER_ACCESSOR(bInt, Options, options_)
    VDT_MEMBER_ACCESSOR(bString, Macro, macro_)
    VDT_MEMBER_ACCESSOR(bInt, Level, level_)
    VDT_MEMBER_ACCESSOR(bString, Open, open_)
    VDT_MEMBER_ACCESSOR(bString, Close, close_)
    VDT_MEMBER_ACCESSOR(bString, OpenPad, openPad_)
    VDT_MEMBER_ACCESSOR(bString, ClosePad, closePad_)
    VDT_MEMBER_ACCESSOR(bString, Title, title_)
    VDT_MEMBER_ACCESSOR(bString, Row, row_)
    VDT_MEMBER_ACCESSOR(bString, Cell, cell_)
    VDT_MEMBER_ACCESSOR(bString, Notes, notes_)
    VDT_MEMBER_ACCESSOR(bString, StyleData_1, styleData1_)
    VDT_MEMBER_ACCESSOR(vdtStyleProps, Props, props_)

    // A table style's nine texts by role: for the heading, body and footing rows, the row
    // text, the text of a plain cell and that of a cell that spans. They live in the general
    // members, as the stored form has always kept them.
    const bString& HeadingRowText() const { return Cell(); }
    const bString& HeadingCellText() const { return Open(); }
    const bString& HeadingSpanCellText() const { return Close(); }
    const bString& BodyRowText() const { return Notes(); }
    const bString& BodyCellText() const { return OpenPad(); }
    const bString& BodySpanCellText() const { return ClosePad(); }
    const bString& FootingRowText() const { return StyleData_1(); }
    const bString& FootingCellText() const { return Title(); }
    const bString& FootingSpanCellText() const { return Row(); }

    // 0 when the other is a style holding the same tokens with equal values, else 1: styles
    // have no order. A merge uses this to tell whether an imported style differs.
    int compareTo(const RWCollectable* other) const override;
    bool isEqual(const RWCollectable* other) const override;

    // The template parser's check of a style name, through the installed text check.
    static bool fValidateName(const bString& name, unsigned& errorPosition, bString& message);
    // Checks every text that the category uses, in the category's order, with the installed
    // text check; a paragraph style's Level must not be negative. On the first failure: false,
    // `failedMember` the token of the field as the dialogs name it (a new-file style's Close
    // and Open are PreMacro 75 and PostMacro 66), `message` the field's message followed by the
    // parser's text. Every text check leaves its error offset in `errorPosition`.
    static bool fValidateData(const vdtFSToken& category, const vdtStyle_Data& style,
                              vdtFSToken& failedMember, unsigned& errorPosition, bString& message);

    // A style with every member at its default, shared and never destroyed: what the document
    // model uses for a style it cannot find.
    static const vdtStyle_Data& aDefaultStyle_Data();

    // Brings a style of a stored style set, found in the table of `category`, to the current
    // form: an anchored-frame style's old graphic options (token 65) become macro text and
    // properties and its old option bits 0x01 and 0x02 are cleared; the old extension (token
    // 43) of an anchored-frame or new-file style becomes "raz:extension"; tokens 65 and 43 are
    // then gone from every style.
    void fUpgradeStored(const vdtFSToken& category);

  private:
    struct Check;
    static const Check* sfChecksOf(const vdtFSToken& category, std::size_t& count);

    bInt* options_ = nullptr;
    bString* macro_ = nullptr;
    bInt* level_ = nullptr;
    bString* open_ = nullptr;
    bString* close_ = nullptr;
    bString* openPad_ = nullptr;
    bString* closePad_ = nullptr;
    bString* title_ = nullptr;
    bString* row_ = nullptr;
    bString* cell_ = nullptr;
    bString* notes_ = nullptr;
    bString* styleData1_ = nullptr;
    vdtStyleProps* props_ = nullptr;
};

// A list of styles, owning them; what a style set hands out as the contents of a category.
using vdtSlistvdtStyle_Data = bTypedSlist<vdtStyle_Data, vdtClassId::vdtSlistvdtStyle_Data>;
