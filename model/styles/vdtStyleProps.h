// vdtStyleProps: the property dictionary of a template style: free-form name/value pairs that
// tell the conversion how to treat what the style produces (the extension of its output files,
// whether a graphic is rasterised and with which device) and that the style's macro text reads
// back. The system's own names live in the "raz:" namespace; the value "raz:inherit" means the
// setting comes from elsewhere. A property is either absent or has a non-empty value.
#pragma once

#include "bTypedContainers.h"
#include "tokens/vdtpObject.h"

class vdtStyleProps : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtStyleProps, vdtpObject)

  public:
    vdtStyleProps() = default;

    // Property name to value; names compare exactly.
    VDT_MEMBER_ACCESSOR(bHashbStringbString, Hash, hash_)

    // Replaces the property; an empty value removes it.
    void fSetProp(const bString& name, const bString& value);
    void fDeleteProp(const bString& name);
    // False, `value` untouched, when the property is absent.
    bool fGetProp(const bString& name, bString& value) const;

    // The validating CSS setters. Each stores the validated value under `name` (an empty value
    // removes the property) and returns true, or leaves the dictionary as it was, puts the
    // numbered message into `message` and returns false.
    //
    // A length: blanks removed, then a zero (optional sign, 0 digits, optionally a point and 0
    // digits) or a number directly followed by one of % em ex px in cm mm pt pc.
    bool fSetCSSLengthOrPercentage(const bString& name, const bString& value, bString& message);
    // A length, or a plain number of digits (a factor of the font size).
    bool fSetCSSLineHeight(const bString& name, const bString& value, bString& message);
    // The keyword setters take the first blank-separated word of the value and drop the rest.
    // Font size: a length, else a size keyword.
    bool fSetCSSFontSize(const bString& name, const bString& value, bString& message);
    bool fSetCSSTextAlign(const bString& name, const bString& value, bString& message);
    bool fSetCSSFontWeight(const bString& name, const bString& value, bString& message);
    bool fSetCSSFontStyle(const bString& name, const bString& value, bString& message);
    bool fSetCSSFontVariant(const bString& name, const bString& value, bString& message);
    // One of the sixteen colour names in their exact case, or "#" and six digits 0-9, A-F.
    bool fSetCSSColor(const bString& name, const bString& value, bString& message);
    bool fSetCSSTextTransform(const bString& name, const bString& value, bString& message);
    bool fSetCSSTextDecoration(const bString& name, const bString& value, bString& message);
    bool fSetCSSVerticalAlign(const bString& name, const bString& value, bString& message);

  private:
    bHashbStringbString* hash_ = nullptr;
};
