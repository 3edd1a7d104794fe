// bprobe hypertext TEXT: how a hypertext marker's command splits, as four lines: "file " and the
// file, "kind " and the link kind, "target " and the target, "url " and 1 when the file is a
// URL, else 0. bprobe xreftag TEXT: the tag a cross-reference marker's text points at.
#include <cstdio>

#include "bInt.h"
#include "command.h"
#include "passes/framePass.h"

namespace {

int runHypertext(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: bprobe hypertext TEXT\n");
        return 2;
    }
    bString file;
    frameLinks link;
    bool isURL = false;
    framePass::ParseHypertextFileAndTag(bString(argv[0]), file, link, isURL);
    bString kind;
    bInt(static_cast<int>(link.aKind())).fAsString(kind);
    bprobe::fPrintLine("file " + file);
    bprobe::fPrintLine("kind " + kind);
    bprobe::fPrintLine("target " + link.aTarget());
    bprobe::fPrintLine(bString(isURL ? "url 1" : "url 0"));
    return 0;
}

int runXRefTag(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: bprobe xreftag TEXT\n");
        return 2;
    }
    bString tag;
    framePass::ParseXRefLinkTag(bString(argv[0]), tag);
    bprobe::fPrintLine(tag);
    return 0;
}

}  // namespace

BPROBE_COMMAND("hypertext", "TEXT  (a hypertext marker command: its file, link kind, target, URL)",
               runHypertext);
BPROBE_COMMAND("xreftag", "TEXT  (the tag a cross-reference marker's text points at)", runXRefTag);
