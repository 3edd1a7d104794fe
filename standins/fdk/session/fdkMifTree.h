// A MIF document or book as a tree of statements that keeps the bytes it was read from. Writing
// gives every statement no edit touched back byte for byte (comments, facets and line breaks
// included); an edited statement is written as its new text, and an inserted one on a line of
// its own.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class fdkMifNode;

// One run of a statement's text: bytes of the source, text of our own, or a statement inside.
struct fdkMifSegment {
    enum Kind { Source, Owned, Child };
    Kind kind = Source;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string text;
    fdkMifNode* child = nullptr;
};

class fdkMifNode {
  public:
    // The statement's name ("Para", "String"); empty for the file itself.
    const std::string& aToken() const { return token; }
    fdkMifNode* aParent() const { return parent; }
    // The statements directly inside, in order.
    std::vector<fdkMifNode*> aChildren() const;
    // The first statement directly inside with that name, or null.
    fdkMifNode* fFind(std::string_view name) const;
    // The text after the name up to the first statement inside or the closing bracket, as it
    // stands now: " CShown" for <CState CShown>.
    std::string_view aArguments() const;
    // The raw bytes between the quotes of the first string argument, escapes kept; false when
    // the statement has none.
    bool fRawString(std::string_view& raw) const;
    // The insets directly inside, as read: each from its first facet line ("=GIF") up to and
    // with its "=EndInset" line. None once an edit replaced the statement.
    std::vector<std::string_view> aInsets() const;

  private:
    friend class fdkMifTree;
    std::string token;
    fdkMifNode* parent = nullptr;
    const std::string* source = nullptr;
    std::size_t begin = 0;
    std::size_t argumentsBegin = 0;
    std::size_t argumentsEnd = 0;
    std::vector<fdkMifSegment> segments;
    // The source ranges of the insets directly inside.
    std::vector<std::pair<std::size_t, std::size_t>> insets;
    // Set once an edit gave the statement a text of its own, which is then written in place of
    // its bytes and statements inside.
    bool replaced = false;
    std::string replacement;
    std::size_t replacementArguments = 0;
    // Set on a statement an edit inserted: the blanks that stand before it on its line.
    bool inserted = false;
    std::string indent;
};

class fdkMifTree {
  public:
    // The deepest nesting of statements read; deeper input is malformed.
    static constexpr int kMaxDepth = 256;

    fdkMifTree();
    fdkMifTree(const fdkMifTree&) = delete;
    fdkMifTree& operator=(const fdkMifTree&) = delete;

    // Reads MIF text; false with "LINE: REASON" in `message` when it is malformed (brackets that
    // do not balance, an unterminated string or facet, nesting too deep, a cut file).
    bool fRead(std::string bytes, std::string& message);
    // The whole text as it stands now.
    std::string fWrite() const;
    // One statement's text as it stands now.
    std::string fWrite(const fdkMifNode& node) const;

    fdkMifNode& aRoot() { return root; }
    const fdkMifNode& aRoot() const { return root; }
    // Every statement with that name, in file order.
    std::vector<fdkMifNode*> fAll(std::string_view name);

    // Gives a statement a new text, a whole statement ("<CState CHidden>").
    void fReplace(fdkMifNode& node, std::string text);
    // Inserts a statement with that text just behind `after`, on a line of its own with the
    // same indentation; the new statement.
    fdkMifNode& fInsertAfter(fdkMifNode& after, std::string text);
    // Removes a statement with the line it stood on, when it stood on one alone (blanks and a
    // comment beside it). Stray bytes behind it that would begin a facet once it is gone go with
    // it: the rest of the file reads as it did.
    void fRemove(fdkMifNode& node);

  private:
    fdkMifNode& fNewNode(fdkMifNode* parent);
    std::size_t fSegmentOf(const fdkMifNode& node) const;
    std::string_view fSlice(const fdkMifSegment& segment) const;
    // A segment's text as written: its bytes of the source or its own text; empty for a child.
    std::string_view fText(const fdkMifSegment& segment) const;
    void fDropFront(fdkMifSegment& segment, std::size_t count);
    void fDropBack(fdkMifSegment& segment, std::size_t count);
    // The count of blanks that stand before segment `at` on its line when only blanks do (after
    // a line break, or at the file's start in the root), else npos.
    std::size_t fBlanksBefore(const std::vector<fdkMifSegment>& segments, std::size_t at,
                              bool isRoot) const;
    void fWriteInto(const fdkMifNode& node, std::string& out) const;

    std::string source;
    fdkMifNode root;
    // Every statement ever made, removed ones too: handles into the tree must stay valid.
    std::vector<std::unique_ptr<fdkMifNode>> nodes;
};
