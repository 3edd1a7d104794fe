/*
 * Turns one set of image options into style properties and a macro that reads those properties
 * back through $GET_STYLEPROP, and stores the options in a versioned stream. The two results of
 * fGenerate60MacroAndProps belong together: the macro refers to the raz: names and not to the
 * values, so a property renamed on one side must be renamed on the other. The blocks at the top
 * supply the macro text, and the device tables translate the options number of PNG and BMP into a
 * device name.
 */
#include "styles/vdtGraphicOptions.h"

#include <string>

#include "RWpstream.h"
#include "styles/vdtStyleProps.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtGraphicOptions, vdtClassId::vdtGraphicOptions)

namespace {

// The macro blocks: each reads one property back and sets the output file's attribute from it,
// or (a value "raz:inherit" or no property) leaves the attribute to the page. Every line but a
// block's opening one ends with the language's line continuation.
constexpr const char* alignBlock =
    "$IF_EXISTS($GET_STYLEPROP(raz:align);,\n"
    "  $IF_NOTEQUAL($GET_STYLEPROP(raz:align);, raz:inherit,\n"
    "    @SET_ATTR(align, $GET_STYLEPROP(raz:align););\\\n"
    "););\\\n";
// Width and height are worked out from the same resolution as dpi, so all three stand inside one
// condition and are inherited together.
constexpr const char* dpiBlock =
    "$IF_NOTEQUAL($GET_STYLEPROP(raz:dpi);, raz:inherit,\n"
    "@SET_ATTR(dpi, $GET_STYLEPROP(raz:dpi););\\\n"
    "@SET_ATTR(width, $IMAGEWIDTH($GET_STYLEPROP(raz:dpi);););\\\n"
    "@SET_ATTR(height, $IMAGEHEIGHT($GET_STYLEPROP(raz:dpi);););\\\n"
    ");\\\n";
constexpr const char* deviceLine = "@SET_ATTR(device, $GET_STYLEPROP(raz:device););\\\n";
constexpr const char* jpegLine = "@SET_ATTR(jpegq, $GET_STYLEPROP(raz:jpegq););\\\n";

// The block of a spacing attribute (border, hspace, vspace), named as its property.
std::string spacingBlock(const std::string& attribute) {
    return "$IF_EXISTS($GET_STYLEPROP(raz:" + attribute + ");,\n@SET_ATTR(" + attribute +
           ", $GET_STYLEPROP(raz:" + attribute + "););\\\n);\\\n";
}

// The block of a GIF switch (transparent, interlaced): the attribute set to true or cleared.
std::string switchBlock(const std::string& attribute) {
    return "$IF_EQUAL(true, $GET_STYLEPROP(raz:" + attribute + ");,\n@SET_ATTR(" + attribute +
           ", true);,\n@SET_ATTR(" + attribute + ");\\\n);\\\n";
}

bString decimal(std::int32_t value) {
    return bString(std::to_string(value));
}

struct Device {
    std::int32_t options;
    const char* name;
};

// The raster devices of the PNG and BMP options.
constexpr Device pngDevices[] = {
    {1, "pngmono"}, {2, "png16"}, {4, "png256"}, {8, "pnggray"}, {16, "png16m"},
};
constexpr Device bmpDevices[] = {{1, "bmpmono"}, {2, "bmp16"}, {4, "bmp256"}};

// Sets the device that the options choose and appends its line; nothing for other options.
template <std::size_t N>
void chooseDevice(const Device (&devices)[N], std::int32_t options, std::string& macro,
                  vdtStyleProps& props) {
    // The options number is matched as a whole and not bit by bit: for PNG, 4 chooses "png256",
    // while 5 matches no entry and adds neither property nor line.
    for (const Device& device : devices) {
        if (device.options == options) {
            props.fSetProp("raz:device", device.name);
            macro += deviceLine;
            return;
        }
    }
}

}  // namespace

// Reports equality only: 1 means different in either direction, so the result gives no sort order.
int vdtGraphicOptions::compareTo(const RWCollectable* other) const {
    return isEqual(other) ? 0 : 1;
}

bool vdtGraphicOptions::isEqual(const RWCollectable* other) const {
    auto* that = dynamic_cast<const vdtGraphicOptions*>(other);
    return that != nullptr && that->isA() == isA() && that->format == format &&
           that->options == options && that->align == align && that->dpiMode == dpiMode &&
           that->dpi == dpi && that->border == border && that->hspace == hspace &&
           that->vspace == vspace;
}

// Adds to props without clearing it, but replaces macro as a whole. The alignment, spacing and dpi
// blocks are appended whatever the option values are; the values decide only which properties are
// set, and so which blocks take effect when the macro runs.
void vdtGraphicOptions::fGenerate60MacroAndProps(bool importOnly, bString& macro,
                                                 vdtStyleProps& props) const {
    std::string text;
    switch (align) {
        case eAlignInherit:
            props.fSetProp("raz:align", "raz:inherit");
            props.fSetProp("raz:float", "raz:inherit");
            break;
        case eAlignLeft:
            props.fSetProp("raz:align", "left");
            break;
        case eAlignRight:
            props.fSetProp("raz:align", "right");
            break;
        case eAlignCenter:
            props.fSetProp("raz:align", "center");
            break;
        default:
            break;
    }
    text += alignBlock;

    const struct {
        const char* attribute;
        std::int32_t value;
    } spacings[] = {{"border", border}, {"hspace", hspace}, {"vspace", vspace}};
    for (const auto& spacing : spacings) {
        // A negative spacing means not given: -1 sets no property, and the $IF_EXISTS in the block
        // then finds nothing to apply unless props already held a value. 0 is a real value and is
        // written as "0".
        if (spacing.value >= 0) {
            props.fSetProp(bString("raz:") + spacing.attribute, decimal(spacing.value));
        }
        text += spacingBlock(spacing.attribute);
    }

    if (dpiMode == eDpiInherit) {
        props.fSetProp("raz:dpi", "raz:inherit");
    } else if (dpiMode == eDpiGiven) {
        props.fSetProp("raz:dpi", decimal(dpi));
    }
    text += dpiBlock;

    // An imported image gets no device or format properties, so the macro ends here with the
    // import call in place of the generate call.
    if (importOnly) {
        macro = bString(text + "$BZImageImport;");
        return;
    }
    switch (format) {
        case eGIF:
            props.fSetProp("raz:device", "gif8");
            text += deviceLine;
            // For GIF, options is a pair of bits, 1 for transparent and 2 for interlaced: 2 gives
            // "false" and "true", 3 gives "true" twice. Both properties are written either way,
            // since the switch block compares them with true.
            props.fSetProp("raz:transparent", (options & 1) != 0 ? "true" : "false");
            text += switchBlock("transparent");
            props.fSetProp("raz:interlaced", (options & 2) != 0 ? "true" : "false");
            text += switchBlock("interlaced");
            break;
        case eJPEG:
            props.fSetProp("raz:device", "jpeg");
            text += deviceLine;
            // For JPEG, options is itself the number written to raz:jpegq, so 75 becomes "75"; 0
            // sets no property.
            if (options != 0) {
                props.fSetProp("raz:jpegq", decimal(options));
            }
            text += jpegLine;
            break;
        case ePNG:
            chooseDevice(pngDevices, options, text, props);
            break;
        case eBMP:
            chooseDevice(bmpDevices, options, text, props);
            break;
        default:
            break;
    }
    macro = bString(text + "$BZImageGenerate;");
}

void vdtGraphicOptions::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    // The version goes first and the eight fields follow in the order in which restoreGuts indexes
    // them; a change of the order or number of fields has to be made in both methods.
    out << smVersion << static_cast<int>(format) << static_cast<int>(options)
        << static_cast<int>(align) << static_cast<int>(dpiMode) << static_cast<int>(dpi)
        << static_cast<int>(border) << static_cast<int>(hspace) << static_cast<int>(vspace);
}

void vdtGraphicOptions::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    *this = vdtGraphicOptions();
    int version = 0;
    in >> version;
    // The object has already been reset, so an unreadable or different version leaves the default
    // options and the rest of the body unread.
    if (in.fail() || version != smVersion) {
        return;
    }
    // The fields are collected here first, so a stream that fails halfway leaves the defaults and
    // not a mixture of old and new values.
    int fields[8] = {};
    for (int& field : fields) {
        in >> field;
    }
    if (in.fail()) {
        return;
    }
    format = fields[0];
    options = fields[1];
    align = fields[2];
    dpiMode = fields[3];
    dpi = fields[4];
    border = fields[5];
    hspace = fields[6];
    vspace = fields[7];
}
