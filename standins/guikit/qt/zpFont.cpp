/*
 * Builds a QFont from a font description. The face is first exchanged through a small substitution
 * table; size, weight, family and pitch are then set only where the description gives them, so the
 * toolkit's defaults stand for the rest.
 */
#include "qt/zpFont.h"

#include <algorithm>

#include "qt/zpApp.h"

namespace {

struct FaceSubstitute {
    const char16_t* named;
    const char* used;
};

// "Helv" is the tables' dialog face; the Japanese module's dialog face is the Windows
// proportional Gothic, whose free counterpart is IPA P Gothic.
const FaceSubstitute kFaces[] = {
    {u"", "DejaVu Sans"},
    {u"Helv", "DejaVu Sans"},
    {u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", "IPAPGothic"},
};

}  // namespace

QString zpFontFace(const QString& face) {
    for (const FaceSubstitute& substitute : kFaces) {
        // The match is exact, case included; a face without a row passes through unchanged.
        if (face == QString::fromUtf16(substitute.named)) {
            return QString::fromLatin1(substitute.used);
        }
    }
    return face;
}

QFont zpFont(const zFontSpec& spec) {
    QFont font(zpFontFace(zpFromDisplay(spec.face())));
    if (spec.pointSize() > 0) {
        // The size comes in tenths of a point, so 125 gives 12.5 points.
        font.setPointSizeF(spec.pointSize() / 10.0);
    }
    if (spec.weight() > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::clamp(spec.weight(), 1, 1000)));
    }
    static const struct {
        int family;
        QFont::StyleHint hint;
    } kFamilies[] = {{0x10, QFont::Serif},
                     {0x20, QFont::SansSerif},
                     {0x30, QFont::TypeWriter},
                     {0x40, QFont::Cursive},
                     {0x50, QFont::Decorative}};
    for (const auto& family : kFamilies) {
        // Only the high four bits name the family: 0x22 matches the 0x20 row.
        if ((spec.family() & 0xF0) == family.family) {
            font.setStyleHint(family.hint);
        }
    }
    if (spec.pitch() == zFontSpec::fixedPitch) {
        font.setFixedPitch(true);
    }
    return font;
}
