// A project on disk (ProjectOnDisk.h) whose template, read from a template description,
// defines styles, and whose documents are MIF given directly, so that the engine scans them without
// FrameMaker: the style set holds the paragraph styles "Heading" and "Body", the character style
// "Emphasis" and the table style "Grid"; the project has the character-map sets "Western" and
// "Symbols", in that order.
#pragma once

#include <string>
#include <vector>

#include "ProjectOnDisk.h"
#include "frameTemplateDescription.h"

class StyledProjectOnDisk : public ProjectOnDisk {
  public:
    // The template, as the engine's template descriptions write it.
    static constexpr const char* kTemplate =
        "style paragraph Heading\n"
        "style paragraph Body\n"
        "style character Emphasis\n"
        "style table Grid\n"
        "charmap Western ISO-8859-1\n"
        "charmap Symbols ISO-8859-1\n";

    // `more` is read after kTemplate: more statements of a template description.
    explicit StyledProjectOnDisk(const std::string& folder, const std::string& more = "")
        : ProjectOnDisk(folder) {
        frameTemplateDescription description;
        bString error;
        read = description.fRead(std::string(kTemplate) + more, "styled", project(), error);
        description.fApply(project());
        project().fSetAliases();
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

    // Whether the template was read.
    bool read = false;
};
