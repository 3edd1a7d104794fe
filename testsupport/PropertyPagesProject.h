// The project the file properties dialog's Output, XREFs and Macros pages are tried on: a
// StyledProjectOnDisk whose template adds the page styles "Default" (extension html) and "Htm"
// (extension htm), the graphic style "Gif" and the user macros Banner and Footer; documents
// p1.mif and p2.mif, each generating one page (p1.html, p2.html); the cross-reference format
// Page in the defaults row, See and Page in p1.mif and Fig in p2.mif; p1.mif storing Banner's
// old template text ("old" and a NUL) and its own Footer ("mine foot").
#pragma once

#include <memory>
#include <string>

#include "StyledProjectOnDisk.h"

struct PropertyPagesProject {
    static constexpr const char* kMore =
        "style page Default\n"
        "prop raz:extension html\n"
        "style page Htm\n"
        "prop raz:extension htm\n"
        "style graphic Gif\n"
        "prop raz:extension gif\n"
        "user Banner Template banner\n"
        "user Footer Template footer\n";

    // The project in `folder`, not yet scanned.
    static std::unique_ptr<StyledProjectOnDisk> sfMake(const std::string& folder) {
        auto disk = std::make_unique<StyledProjectOnDisk>(folder, kMore);
        disk->addMif("p1.mif", {"Body"});
        disk->addMif("p2.mif", {"Heading"});
        const struct {
            int row;
            const char* name;
            const char* value;
        } formats[] = {
            {0, "Page", "row0 page"},
            {1, "See", "p1 see"},
            {1, "Page", "p1 page"},
            {2, "Fig", "p2 fig"},
        };
        vdtSelection_Files& documents = disk->project().Files();
        for (const auto& format : formats) {
            documents.Data().fAt(format.row).aXRefFormats().fInsert(format.name, format.value);
        }
        vdtMacros_Entry& macros = documents.Data().fAt(1).Macros().User();
        if (macros.Hash().fLookup("Banner")) {
            macros.Hash().fValue() = bString("old\0", 4);
        }
        if (macros.Hash().fLookup("Footer")) {
            macros.Hash().fValue() = "mine foot";
        }
        return disk;
    }
};
