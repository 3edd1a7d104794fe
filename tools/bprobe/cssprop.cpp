// bprobe cssprop SETTER VALUE: one validating CSS setter of style properties, called with the
// property name "p" and VALUE on an empty property dictionary. Prints "set V" with the stored
// value, "removed" when the call succeeded and left no property, or "refused" and the error
// text (exit 1). Message texts are "msg " and the message number.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/bApp.h"
#include "bpEnableRuntimeObjects.h"
#include "command.h"
#include "styles/vdtStyleProps.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

using Setter = bool (vdtStyleProps::*)(const bString&, const bString&, bString&);

struct Named {
    const char* name;
    Setter setter;
};

constexpr Named setters[] = {
    {"length", &vdtStyleProps::fSetCSSLengthOrPercentage},
    {"lineheight", &vdtStyleProps::fSetCSSLineHeight},
    {"fontsize", &vdtStyleProps::fSetCSSFontSize},
    {"textalign", &vdtStyleProps::fSetCSSTextAlign},
    {"fontweight", &vdtStyleProps::fSetCSSFontWeight},
    {"fontstyle", &vdtStyleProps::fSetCSSFontStyle},
    {"fontvariant", &vdtStyleProps::fSetCSSFontVariant},
    {"color", &vdtStyleProps::fSetCSSColor},
    {"texttransform", &vdtStyleProps::fSetCSSTextTransform},
    {"textdecoration", &vdtStyleProps::fSetCSSTextDecoration},
    {"verticalalign", &vdtStyleProps::fSetCSSVerticalAlign},
};

// Names every message by its number, so that the output shows which one a setter chose.
class NumberedApp : public bApp {
  public:
    NumberedApp() : bApp("Probe", "bprobe", "1.0") {}
    const bString& fLoadString(unsigned id) override {
        text_ = bString("msg " + std::to_string(id));
        return text_;
    }

  private:
    bString text_;
};

void printLine(const char* prefix, const bString& text) {
    std::fputs(prefix, stdout);
    std::fwrite(text.data(), 1, text.length(), stdout);
    std::fputc('\n', stdout);
}

int runCssProp(int argc, char** argv) {
    const Named* chosen = nullptr;
    for (const Named& named : setters) {
        if (argc == 2 && std::strcmp(argv[0], named.name) == 0) {
            chosen = &named;
        }
    }
    if (chosen == nullptr) {
        std::fputs(
            "bprobe cssprop: expected SETTER VALUE, SETTER one of length lineheight fontsize "
            "textalign fontweight fontstyle fontvariant color texttransform "
            "textdecoration verticalalign\n",
            stderr);
        return 2;
    }

    bpEnableRuntimeObjects();
    vdtpEnableModelClasses();
    NumberedApp app;
    vdtStyleProps props;
    props.fConstruct();
    bString message;
    if (!(props.*chosen->setter)(bString("p"), bString(argv[1]), message)) {
        printLine("refused ", message);
        return 1;
    }
    bString value;
    if (props.fGetProp(bString("p"), value)) {
        printLine("set ", value);
    } else {
        std::puts("removed");
    }
    return 0;
}

}  // namespace

BPROBE_COMMAND("cssprop", "SETTER VALUE", runCssProp);
