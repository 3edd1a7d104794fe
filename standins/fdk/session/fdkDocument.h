// One open document or book of the stand-in: its MIF tree and what the API calls reach inside
// it (variables, conditions, cross-reference formats, paragraph text positions).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fdkApi.h"
#include "fdkMifTree.h"

// How a file at a path reads as a document or book.
enum class fdkReadResult { Read, NotMif, Malformed };

class fdkDocument {
  public:
    // Reads plain MIF or the stand-in's form of FrameMaker's files (a first line "<MakerFile"
    // or "<BookFile", then the MIF). Malformed MIF leaves "LINE: REASON" in `message`.
    fdkReadResult fRead(std::string bytes, std::string& message);

    bool aIsBook() const { return book; }
    // The file the document was read from, in the file system's encoding ("" for a document
    // never saved): relative paths inside it are taken against its folder.
    const std::string& aFile() const { return file; }
    void fSetFile(std::string path) { file = std::move(path); }
    // Whether the file's text is MIF 8 or later, whose literal bytes are UTF-8.
    bool aIsMif8() const { return mif8; }
    fdkMifTree& aTree() { return tree; }

    // The statements the object properties walk, in file order.
    std::vector<fdkMifNode*> fVariables();
    std::vector<fdkMifNode*> fConditions();
    std::vector<fdkMifNode*> fXRefFormats();

    // The API text of a child statement's string value ("" with false when there is none).
    bool fChildText(const fdkMifNode& node, std::string_view child, std::string& text) const;
    // Sets a child statement's string value, or its keyword when `keyword` is set; a missing
    // child is added behind the last one. False when the statement holds none to add it behind.
    bool fSetChild(fdkMifNode& node, std::string_view child, std::string_view value, bool keyword);

    // A variable's own position in its paragraph, and the paragraph.
    fdkMifNode* fParagraphOf(const fdkMifNode& node) const;
    int fPositionOf(const fdkMifNode& paragraph, const fdkMifNode& node);
    // A variable's text as the API gives it: its definition with literal text kept, the page
    // numbers as "1", every other building block and character format tag dropped.
    std::string fVariableText(const fdkMifNode& variable);
    // Inserts text into a paragraph at a position; the position behind it.
    int fAddText(fdkMifNode& paragraph, int position, std::string_view text);

  private:
    struct Element {
        fdkMifNode* node;
        int start;
        int length;
    };
    std::vector<Element> fElements(const fdkMifNode& paragraph);
    std::string fStringStatement(std::string_view apiText) const;

    fdkMifTree tree;
    std::string file;
    bool book = false;
    bool mif8 = false;
};
