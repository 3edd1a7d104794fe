// frameRepeatedDocument: long documents made from a real one, for measuring what a conversion
// keeps as a document grows. The paragraphs of the document's body text flow are written again
// and again, each copy after a paragraph of its own in "Heading1" (the copy's page starts
// there when that style splits pages), with fresh Unique numbers throughout; a copy can have
// every String's text repeated. Anchors of frames, tables and footnotes are left out of the
// copies, so that no item is anchored twice and no footnote text comes along.
//
// The document is taken as FrameMaker writes MIF: one statement a line, a text flow beginning
// with a line "<TextFlow" and ending with "> # end of TextFlow", its paragraphs each from a
// line " <Para" to " > # end of Para". The body text flow is the one with the most paragraphs
// among those whose lines lie in a text rectangle of a body page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class frameRepeatedDocument {
  public:
    // Takes the document's text apart; false, with the reason, when it has no body text flow.
    bool fRead(const std::string& mif, std::string& error);
    // Writes the document with `copies` copies (at least 1) of the body flow's paragraphs, each
    // String of a copy holding its text `repeat` times; false when the file cannot be written.
    bool fWrite(const std::string& path, int copies, int repeat) const;
    // The fewest copies that make the document at least `bytes` long (always at least 1).
    int fCopiesFor(std::uint64_t bytes) const;
    // The paragraphs of one copy, its heading included.
    int aParagraphsPerCopy() const { return static_cast<int>(paragraphs_) + 1; }

  private:
    // One copy's text: the heading and the paragraphs, numbered from `unique` on.
    std::string fCopy(int number, int repeat, std::uint64_t& unique) const;

    std::vector<std::string> head_;
    std::vector<std::string> body_;
    std::vector<std::string> tail_;
    std::size_t paragraphs_ = 0;
    std::uint64_t firstUnique_ = 1;
    std::string textRect_;
};
