// A project on disk (ProjectOnDisk.h) whose template defines styles and whose documents are
// MIF given directly, so that the engine scans them without FrameMaker: the style set holds
// the paragraph styles "Heading" and "Body", the character style "Emphasis" and the table style
// "Grid"; the project has the character-map sets "Western" and "Symbols", in that order.
#pragma once

#include <string>
#include <vector>

#include "ProjectOnDisk.h"
#include "vdtCharMapSet.h"
#include "vdtStyleSet.h"

class StyledProjectOnDisk : public ProjectOnDisk {
  public:
    explicit StyledProjectOnDisk(const std::string& folder) : ProjectOnDisk(folder) {
        vdtFileSet& model = project();
        auto* set = new vdtStyleSet;
        set->fConstruct();
        set->Name() = "Styles";
        addStyle(*set, vdtFSToken::eParagraphs, "Heading");
        addStyle(*set, vdtFSToken::eParagraphs, "Body");
        addStyle(*set, vdtFSToken::eCharacters, "Emphasis");
        addStyle(*set, vdtFSToken::eTables, "Grid");
        while (model.StyleSets().aRows() > 0) {
            model.StyleSets().fDeleteData(0);
        }
        model.StyleSets().fInsertData(set);
        while (model.CharMapSets().aRows() > 0) {
            model.CharMapSets().fDeleteData(0);
        }
        for (const char* name : {"Western", "Symbols"}) {
            auto* charMap = new vdtCharMapSet;
            charMap->fConstruct();
            charMap->Name() = name;
            model.CharMapSets().fInsertData(charMap);
        }
        model.fSetAliases();
    }

    // Appends a MIF document (relative to the project folder) with one body paragraph of each
    // format, in the font family `font` when one is given; gives its row. The document is its
    // own MIF: the scan reads it directly.
    int addMif(const std::string& relative, const std::vector<std::string>& formats,
               const std::string& font = "") {
        // Text counts as body text on a body page's text rectangle.
        std::string text =
            "<MIFFile 2015> # a document of the test\n"
            "<Page <PageType BodyPage> <TextRect <ID 11>>>\n"
            "<TextFlow <TFTag `A'>\n";
        for (const std::string& format : formats) {
            text += " <Para <PgfTag `" + format + "'> <ParaLine <TextRectID 11> ";
            if (!font.empty()) {
                text += "<Font <FFamily `" + font + "'>> ";
            }
            text += "<String `Text'>>>\n";
        }
        text += ">\n";
        touch(relative, text);
        project().fAddNormalDocumentToEnd(file(relative));
        project().fSetAliases();
        return project().Files().aRows() - 1;
    }

  private:
    static void addStyle(vdtStyleSet& set, vdtFSToken::Tokens category, const char* name) {
        const vdtFSToken token(category);
        auto* key = new bString(name);
        auto* style = new vdtStyle_Data;
        style->fConstruct();
        if (set.fEntry(token)->fInsertData(token, key, style) == 0) {
            delete key;
            delete style;
        }
    }
};
