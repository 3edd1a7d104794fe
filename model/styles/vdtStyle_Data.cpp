/*
 * Defines how a style is stored, compared, checked and brought up to date. One table ties
 * dictionary tokens to fields, and its closing step folds a negative level into the options.
 * Validation is driven by lists: sfChecksOf picks the one for the category, and fValidateData
 * walks it, handing the texts to the installed vdtMacroTextCheck. The upgrade reads two old tokens
 * that have no field in the table and removes them at the end, so a second call has nothing left
 * to convert. Validation and upgrade need a built style, since the fields start as null pointers.
 */
#include "styles/vdtStyle_Data.h"

#include <iterator>

#include "RWFactory.h"
#include "styles/vdtGraphicOptions.h"
#include "styles/vdtMacroTextCheck.h"
#include "tokens/vdtClassIds.h"
#include "tokens/vdtMessages.h"

RW_DEFINE_PERSISTENT(vdtStyle_Data, vdtClassId::vdtStyle_Data)
RW_REGISTER_PERSISTENT(vdtSlistvdtStyle_Data)

template class bTypedSlist<vdtStyle_Data, vdtClassId::vdtSlistvdtStyle_Data>;

const vdtpMemberTable<vdtStyle_Data>& vdtStyle_Data::sfMembers() {
    using S = vdtStyle_Data;
    static const vdtpMemberTable<vdtStyle_Data> table{
        {
            vdtpMemberOf<&S::options_>(vdtFSToken::eOptions, eMemberCounts),
            vdtpMemberOf<&S::macro_>(vdtFSToken::eMacro, eMemberCounts),
            vdtpMemberOf<&S::level_>(vdtFSToken::eLevel, eMemberCounts),
            vdtpMemberOf<&S::open_>(vdtFSToken::eOpen, eMemberCounts),
            vdtpMemberOf<&S::close_>(vdtFSToken::eClose, eMemberCounts),
            vdtpMemberOf<&S::openPad_>(vdtFSToken::eOpenPad, eMemberCounts),
            vdtpMemberOf<&S::closePad_>(vdtFSToken::eClosePad, eMemberCounts),
            vdtpMemberOf<&S::title_>(vdtFSToken::eTitle, eMemberCounts),
            vdtpMemberOf<&S::row_>(vdtFSToken::eRow, eMemberCounts),
            vdtpMemberOf<&S::cell_>(vdtFSToken::eCell, eMemberCounts),
            vdtpMemberOf<&S::notes_>(vdtFSToken::eNotes, eMemberCounts),
            vdtpMemberOf<&S::styleData1_>(vdtFSToken::eStyleData_1, eMemberCounts),
            // Styles stored before properties existed are complete without them.
            vdtpMemberOf<&S::props_>(vdtFSToken::eProps, eMemberOptional,
                                     [](S& o, const vdtpLevel&) { o.Props().fConstruct(); }),
        },
        [](S& o, const vdtpLevel&) {
            // Older templates marked a paragraph style that nests relative to the previous
            // level with a negative level; the bit says that now. An addition, as the old
            // reader did, so a bit already set carries into the next one.
            if (o.Level().aValue() < 0) {
                // Setting the level to 0 keeps a later build from adding the bit again: Level -1
                // with Options 0x04 becomes Level 0 with Options 0x14 and stays so.
                o.Level().aValue() = 0;
                o.Options().aValue() += smOptionRelativeLevel;
            }
        },
    };
    return table;
}

// The class test comes before the cast, so the dictionaries are compared only between two styles;
// null or another class gives 1.
int vdtStyle_Data::compareTo(const RWCollectable* other) const {
    return other != nullptr && other->isA() == isA() && fIsEqual(*static_cast<const bHash*>(other))
               ? 0
               : 1;
}

bool vdtStyle_Data::isEqual(const RWCollectable* other) const {
    return compareTo(other) == 0;
}

bool vdtStyle_Data::fValidateName(const bString& name, unsigned& errorPosition, bString& message) {
    return vdtMacroTextCheck::sfInstalled().fValidateName(name, errorPosition, message);
}

// One check of a category: the text it reads (null: the Level check), the message of a
// failure and the token reported as the failing field.
struct vdtStyle_Data::Check {
    // Points to a field that is itself a pointer, so a reader dereferences twice: once for the
    // field, once for the text.
    bString* vdtStyle_Data::*text;
    unsigned message;
    vdtFSToken::Tokens reported;
};

const vdtStyle_Data::Check* vdtStyle_Data::sfChecksOf(const vdtFSToken& category,
                                                      std::size_t& count) {
    using S = vdtStyle_Data;
    using T = vdtFSToken;
    // The lists are static because the caller keeps a pointer into them after the return. Their
    // order decides which failure is reported first.
    static constexpr Check paragraphs[] = {
        {&S::macro_, vdtMsg::eMacroField, T::eMacro},
        {nullptr, vdtMsg::eLevelBelowZero, T::eLevel},
        {&S::open_, vdtMsg::eNormalOpenField, T::eOpen},
        {&S::close_, vdtMsg::eNormalCloseField, T::eClose},
        {&S::openPad_, vdtMsg::ePaddedOpenField, T::eOpenPad},
        {&S::closePad_, vdtMsg::ePaddedCloseField, T::eClosePad},
    };
    static constexpr Check tables[] = {
        {&S::macro_, vdtMsg::eMacroField, T::eMacro},
        {&S::open_, vdtMsg::eHeaderNormalCellField, T::eOpen},
        {&S::close_, vdtMsg::eHeaderSpanCellField, T::eClose},
        {&S::openPad_, vdtMsg::eBodyNormalCellField, T::eOpenPad},
        {&S::closePad_, vdtMsg::eBodySpanCellField, T::eClosePad},
        {&S::title_, vdtMsg::eFooterNormalCellField, T::eTitle},
        {&S::row_, vdtMsg::eFooterSpanCellField, T::eRow},
        {&S::cell_, vdtMsg::eHeaderRowField, T::eCell},
        {&S::notes_, vdtMsg::eBodyRowField, T::eNotes},
        {&S::styleData1_, vdtMsg::eFooterRowField, T::eStyleData_1},
    };
    // The reported token differs from the field here: a bad text in Close is reported as PreMacro,
    // one in Open as PostMacro.
    static constexpr Check newFiles[] = {
        {&S::close_, vdtMsg::eScriptBeforeField, T::ePreMacro},
        {&S::macro_, vdtMsg::eMacroField, T::eMacro},
        {&S::open_, vdtMsg::eScriptAfterField, T::ePostMacro},
    };
    static constexpr Check others[] = {
        {&S::macro_, vdtMsg::eMacroField, T::eMacro},
    };
    switch (category.aToken()) {
        case T::eParagraphs:
            count = std::size(paragraphs);
            return paragraphs;
        case T::eTables:
            count = std::size(tables);
            return tables;
        case T::eNewFiles:
            count = std::size(newFiles);
            return newFiles;
        // Characters, markers, anchored frames, user macros, building blocks and scripts have just
        // their Macro checked.
        default:
            count = std::size(others);
            return others;
    }
}

bool vdtStyle_Data::fValidateData(const vdtFSToken& category, const vdtStyle_Data& style,
                                  vdtFSToken& failedMember, unsigned& errorPosition,
                                  bString& message) {
    // Stops at the first failure: a table style with errors in both Open and Title reports Open,
    // which stands earlier in its list.
    std::size_t count = 0;
    const Check* checks = sfChecksOf(category, count);
    for (std::size_t i = 0; i < count; ++i) {
        const Check& check = checks[i];
        if (check.text == nullptr) {
            if (style.Level().aValue() < 0) {
                // No text is parsed here, so errorPosition still holds what the Macro check before
                // it left.
                failedMember = vdtFSToken(check.reported);
                message = vdtMsg::sfLoad(check.message);
                return false;
            }
            continue;
        }
        bString parserText;
        if (!vdtMacroTextCheck::sfInstalled().fValidateText(*(style.*check.text), errorPosition,
                                                            parserText)) {
            failedMember = vdtFSToken(check.reported);
            message = vdtMsg::sfLoad(check.message) + parserText;
            return false;
        }
    }
    return true;
}

const vdtStyle_Data& vdtStyle_Data::aDefaultStyle_Data() {
    // Made on first use and kept to the end: lookups hand out references to it at any time.
    static const vdtStyle_Data* const shared = [] {
        auto* style = new vdtStyle_Data;
        // Builds the members, so that callers can read each field of the shared style.
        style->fConstruct();
        return style;
    }();
    return *shared;
}

void vdtStyle_Data::fUpgradeStored(const vdtFSToken& category) {
    const vdtFSToken graphicToken(vdtFSToken::eGraphicOptions);
    const vdtFSToken extensionToken(vdtFSToken::eExtension);
    // Points at the value inside the dictionary, so it must be used before the token is destroyed
    // at the end.
    const auto* extension = dynamic_cast<const bString*>(findValue(&extensionToken));
    int& options = Options().aValue();
    if (category.aToken() == vdtFSToken::eAnchoredFrames) {
        // Read now because bit 0x02 is cleared further down.
        const bool importOnly = (options & 0x02) != 0;
        // Token 65 marks a style not yet upgraded. Without this test a second pass would find bit
        // 0x02 already clear and delete the import property that the first pass had set.
        if (find(&graphicToken) != nullptr) {
            const auto* graphics = dynamic_cast<const vdtGraphicOptions*>(findValue(&graphicToken));
            if ((options & 0x01) != 0 && graphics != nullptr) {
                // Options 0x03 with readable graphic options becomes 0x10003 here and 0x10000 once
                // the two old bits are cleared. With bit 0x01 clear, no macro text is generated,
                // but the import property is still settled below.
                options += smOptionGraphicsUpgraded;
                graphics->fGenerate60MacroAndProps(importOnly, Macro(), Props());
            }
            // Follows the generation, which is also given Props, so the import property ends up as
            // bit 0x02 says.
            if (importOnly) {
                Props().fSetProp("raz:import-by-reference", "true");
            } else {
                Props().fDeleteProp("raz:import-by-reference");
            }
        }
        if (extension != nullptr) {
            Props().fSetProp("raz:extension", *extension);
        }
        // Clears both bits even in a style without token 65; the other options bits are kept.
        options &= ~0x03;
    } else if (category.aToken() == vdtFSToken::eNewFiles && extension != nullptr) {
        Props().fSetProp("raz:extension", *extension);
    }
    // Runs for every category, so a paragraph style loses these tokens too, without any
    // conversion. The values read above are gone after this.
    removeAndDestroy(&graphicToken);
    removeAndDestroy(&extensionToken);
}
