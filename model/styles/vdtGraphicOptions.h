// vdtGraphicOptions: the fixed record with which older templates said how an anchored frame
// becomes an image (format, format options, alignment, resolution, border and spacing), stored
// under token 65 of an anchored-frame style. Current templates say the same with "raz:" style
// properties and macro text; fGenerate60MacroAndProps turns the record into those when a stored
// style set is upgraded. A plain persistent object, not a token dictionary.
#pragma once

#include <cstdint>

#include "RWFactory.h"
#include "bString.h"

class vdtStyleProps;

class vdtGraphicOptions : public RWCollectable {
    RW_DECLARE_PERSISTENT(vdtGraphicOptions)

  public:
    // The image formats.
    enum Format : std::int32_t { eGIF = 1, eJPEG = 2, ePNG = 4, eBMP = 8 };
    // The alignment codes; any other sets no alignment.
    enum Align : std::int32_t {
        eAlignInherit = 1,
        eAlignLeft = 2,
        eAlignRight = 4,
        eAlignCenter = 33
    };
    // The resolution modes; any other sets no resolution.
    enum DpiMode : std::int32_t { eDpiInherit = 1, eDpiGiven = 2 };

    vdtGraphicOptions() = default;
    vdtGraphicOptions(const vdtGraphicOptions&) = default;
    vdtGraphicOptions& operator=(const vdtGraphicOptions&) = default;

    // The format's options: for GIF bit 1 transparent and bit 2 interlaced; for JPEG the quality
    // (0: not given); for PNG 1 monochrome, 2 16 colours, 4 256 colours, 8 grey, 16 true
    // colour; for BMP 1 monochrome, 2 16 colours, 4 256 colours.
    std::int32_t format = eGIF;
    std::int32_t options = 0;
    std::int32_t align = eAlignInherit;
    std::int32_t dpiMode = eDpiInherit;
    std::int32_t dpi = 72;
    // Negative: not given.
    std::int32_t border = 0;
    std::int32_t hspace = 0;
    std::int32_t vspace = 0;

    // 0 for a record of this class with the same eight fields, else 1: there is no order.
    int compareTo(const RWCollectable* other) const override;
    bool isEqual(const RWCollectable* other) const override;

    // Sets the record's choices as properties of `props` and replaces `macro` with the text
    // that turns them into attributes of the output file and then calls the template's
    // building block: $BZImageImport; when the style places the graphic by reference
    // (`importOnly`, which sets no device), else $BZImageGenerate;.
    void fGenerate60MacroAndProps(bool importOnly, bString& macro, vdtStyleProps& props) const;

    // The body: the version 1, then the eight fields in the order above. A body of another
    // version is not read further and leaves the defaults.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    static constexpr int smVersion = 1;
};
