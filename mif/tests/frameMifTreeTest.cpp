// Reading MIF statements into a tree: what is built from well-formed text, which statements are
// built at all, and where malformed text is reported.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CorpusDir.h"
#include "read/frameMifTree.h"

namespace {

bool everything(std::string_view) {
    return true;
}

// The statements written back as MIF on one line, siblings side by side: strings in their quotes
// with their escapes as read, and a statement's facet lines between bars after its values.
std::string written(const std::vector<frameMifStatement>& statements) {
    std::string out;
    for (const frameMifStatement& statement : statements) {
        out += "<" + statement.name;
        for (const frameMifStatement::Value& value : statement.values) {
            out += value.string ? " `" + value.text + "'" : " " + value.text;
        }
        if (!statement.facets.empty()) {
            out += " |" + std::string(statement.facets) + "|";
        }
        // Values and children are held in separate lists, so their order relative to each other is
        // lost: <A 1<B>2> is written back as <A 1 2 <B>>. The recursion ends at a statement
        // without children.
        if (!statement.children.empty()) {
            out += " " + written(statement.children);
        }
        out += ">";
    }
    return out;
}

std::string nested(std::size_t depth) {
    // A depth of 3 gives <<<>>>, three statements without names, each inside the one before.
    return std::string(depth, '<') + std::string(depth, '>');
}

}  // namespace

TEST(frameMifTreeTest, BuildsTheStatementsAsWritten) {
    struct Case {
        const char* name;
        const char* text;
        const char* tree;
    };
    // A line whose first character is = or & is a facet line. The facets of a statement are one
    // stretch of the text from its first such line to its last, without the final line end. With
    // =a, <F 1> and &b on successive lines, <F 1> is therefore inside the facets and is also built
    // as a child. Facet lines outside any statement are dropped.
    const Case cases[] = {
        {"nested, values and siblings", "<A 1 2\n <B <C x>>\n <D>\n>\n<E>",
         "<A 1 2 <B <C x>><D>><E>"},
        {"no blank before or after a statement", "<A 1<B>2>", "<A 1 2 <B>>"},
        {"tabs and carriage returns", "<A\r\n\t1\r\n>\r\n", "<A 1>"},
        {"a string beside words", "<A x`y'z>", "<A x `y' z>"},
        {"escapes kept as written", "<S `a\\>b\\qc\\Qd\\\\e\\xd2 f'>",
         "<S `a\\>b\\qc\\Qd\\\\e\\xd2 f'>"},
        {"an escaped quote does not end the string", "<S `it\\'s'>", "<S `it\\'s'>"},
        {"brackets, # and a line end inside a string", "<S `a>b<c#d\ne'>", "<S `a>b<c#d\ne'>"},
        {"an empty string", "<S `'>", "<S `'>"},
        {"comments to the end of the line", "# <X>\n<A 1 # <B> >\n 2#>\n>", "<A 1 2>"},
        {"lengths as written", "<R 0.5\" 12.0 pt 3mm -1,5 cm>", "<R 0.5\" 12.0 pt 3mm -1,5 cm>"},
        {"facet lines are kept whole, what they hold unread",
         "<A\n <I\n=EPSI\n&%!PS <x> `open\n&>\n=EndInset\n  <F `f'>\n >\n <B>\n>",
         "<A <I |=EPSI\n&%!PS <x> `open\n&>\n=EndInset| <F `f'>><B>>"},
        {"facets run from the first line to the end of the last", "<I\n=a\n <F 1>\n&b\n>",
         "<I |=a\n <F 1>\n&b| <F 1>>"},
        {"facet lines belong to the innermost statement", "<I\n <F\n=a\n >\n>", "<I <F |=a|>>"},
        {"facet lines at the top level and after a carriage return", "=x\n<I\r\n=y\r\n>",
         "<I |=y\r|>"},
        {"\"=\" and \"&\" within a line are words", "<A =x &y>", "<A =x &y>"},
        {"nothing", "", ""},
        {"only a comment", "# <A>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<frameMifStatement> out;
        std::string error;
        ASSERT_TRUE(frameReadMifTree(c.text, everything, out, error)) << error;
        EXPECT_EQ(written(out), c.tree);
    }
}

TEST(frameMifTreeTest, BuildsOnlyTheWantedTopLevelStatements) {
    // The predicate decides about top-level statements only: In is built although this returns
    // false for its name, and the Keep inside Skip is not built although it returns true.
    const auto keep = [](std::string_view name) { return name == "Keep"; };
    std::vector<frameMifStatement> out;
    std::string error;
    // The unwanted statements hold a wanted name, brackets in a string and facets; their
    // nesting still decides where the next top-level statement begins.
    ASSERT_TRUE(frameReadMifTree(
        "<Skip <Keep 1 <Keep>> `>'\n=x\n>\n<Keep 2 <In a> <In b>>\n<Other>", keep, out, error))
        << error;
    EXPECT_EQ(written(out), "<Keep 2 <In a><In b>>");

    ASSERT_EQ(out.size(), 1u);
    // Of several children with the same name the first is returned, here the one holding a. The
    // search covers the children and not the statement itself, so looking for Keep below gives
    // null.
    const frameMifStatement* in = out[0].fChild("In");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->values[0].text, "a");
    EXPECT_EQ(out[0].fChild("Keep"), nullptr);
}

TEST(frameMifTreeTest, ReportsMalformedTextAtItsLine) {
    struct Case {
        const char* name;
        const char* text;
        int line;
    };
    // A statement left open is noticed only when the text ends, so its line is the last one: after
    // two line ends that is 3. A string left open is reported where it starts, however many lines
    // it has swallowed since.
    const Case cases[] = {
        {"a \">\" closing nothing", "<A>\n\n>", 3},
        {"a \">\" closing nothing after an unwanted statement", "<U <V>>\n>>", 2},
        {"a statement left open", "<A\n <B>\n", 3},
        {"a \">\" in a comment closes nothing", "<A # >\n", 2},
        {"a \">\" on a facet line closes nothing", "<A\n=>\n", 3},
        {"a string left open, at its first line", "<A\n `abc\ndef>\n>\n", 2},
        {"a string ending in an escaped quote", "<A `abc\\'>", 1},
        {"a string ending in a backslash", "<A `abc\\", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<frameMifStatement> out;
        std::string error;
        EXPECT_FALSE(frameReadMifTree(
            c.text, [](std::string_view name) { return name != "U"; }, out, error));
        // Only the part up to the first colon is compared, which leaves the wording free. A
        // message without a colon gives an empty string here, because npos + 1 is 0, and so fails
        // the comparison.
        EXPECT_EQ(error.substr(0, error.find(':') + 1), "line " + std::to_string(c.line) + ":")
            << error;
    }
}

TEST(frameMifTreeTest, KeepsWhatWasBuiltBeforeTheFault) {
    std::vector<frameMifStatement> out;
    std::string error;
    EXPECT_FALSE(frameReadMifTree("<A 1>\n<B <C>\n", everything, out, error));
    // B is kept with its child although it was never closed. Callers must therefore go by the
    // return value, since a filled list does not mean that the text was well formed.
    EXPECT_EQ(written(out), "<A 1><B <C>>");
}

TEST(frameMifTreeTest, LimitsHowDeepStatementsNest) {
    std::vector<frameMifStatement> out;
    std::string error;
    ASSERT_TRUE(frameReadMifTree(nested(kMifTreeMaxDepth), everything, out, error)) << error;
    std::size_t depth = 0;
    // Each statement has at most one child here, so following the first child down to an empty
    // list counts the levels. The limit itself is still accepted; one level more is refused below.
    for (const std::vector<frameMifStatement>* level = &out; !level->empty();
         level = &level->front().children) {
        ++depth;
    }
    EXPECT_EQ(depth, kMifTreeMaxDepth);

    // Unwanted statements count as deep as wanted ones.
    for (const bool wanted : {true, false}) {
        // The list still holds the deep tree from the successful read, and the error that of the
        // previous round, so both are emptied first.
        out.clear();
        error.clear();
        EXPECT_FALSE(frameReadMifTree(
            "\n" + nested(kMifTreeMaxDepth + 1), [wanted](std::string_view) { return wanted; }, out,
            error));
        EXPECT_EQ(error.substr(0, 7), "line 2:") << error;
    }
}

// FrameMaker's own MIF reads whole: every top-level statement it writes begins a line.
TEST(frameMifTreeCorpusTest, ReadsEveryCorpusFile) {
    PAGESMITH_REQUIRE_CORPUS();
    for (const auto& path : pagesmithCorpusMifFiles()) {
        SCOPED_TRACE(path.filename().string());
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as the
        // declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        std::vector<frameMifStatement> out;
        std::string error;
        ASSERT_TRUE(frameReadMifTree(text, everything, out, error)) << error;
        // A line beginning with < is counted as a top-level statement. The search needs a line end
        // before the bracket, so a statement at the very start of the text is counted separately;
        // indented ones are left out as nested.
        std::size_t lines = text.starts_with('<') ? 1 : 0;
        for (std::size_t at = text.find("\n<"); at != std::string::npos;
             at = text.find("\n<", at + 1)) {
            ++lines;
        }
        EXPECT_EQ(out.size(), lines);
    }
}
