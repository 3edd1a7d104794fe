// Whole files through the scanner: a fixture of our own and the real corpus. The corpus token
// streams were listed once (fixtures/corpus/token-streams.txt, with two files' streams in full)
// and every change to the scanner must give them back byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CorpusDir.h"
#include "scan/frameMifscan.h"

namespace {

const std::string kFixtures = PAGESMITH_SOURCE_DIR "/mif/tests/fixtures/";

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Scans a whole file and checks that every token stands where the scanner says, that it read
// every byte, and that it ended balanced at the document's top level. Gives the token count.
int expectScansToTheEnd(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);) {
        lines.push_back(line);
    }
    frameMifscan scanner;
    EXPECT_TRUE(scanner.BeginFile(path.c_str())) << path;
    int tokens = 0;
    int misplaced = 0;
    for (int token; (token = scanner.GetToken()) != 0 || scanner.aOpenFiles() > 0;) {
        ++tokens;
        // Each token stands where it says: its text, or a string's backquote and text.
        const std::string& line = lines.at(scanner.aLine() - 1);
        std::string at = line.substr(scanner.aColumn() - 1);
        std::string head(scanner.rere().substr(0, scanner.rere().find('\n')));
        misplaced += at.rfind(head, 0) != 0 && at.rfind("`" + head, 0) != 0;
    }
    EXPECT_FALSE(scanner.aFailed()) << path << ": " << scanner.aError();
    EXPECT_EQ(misplaced, 0) << path;
    EXPECT_EQ(scanner.aBytesRead(), text.size()) << path;
    EXPECT_EQ(scanner.aContext(), frameMifscan::cxDocumentTop) << path;
    EXPECT_EQ(scanner.aDepth(), 0) << path;
    return tokens;
}

TEST(MifscanFileTest, ASmallDocumentScansToTheEnd) {
    EXPECT_GT(expectScansToTheEnd(kFixtures + "scan-to-the-end.mif"), 100);
}

TEST(MifscanCorpusTest, EveryCorpusFileScansToTheEnd) {
    PAGESMITH_REQUIRE_CORPUS();
    int files = 0;
    for (const std::filesystem::path& file : pagesmithCorpusMifFiles()) {
        ++files;
        EXPECT_GT(expectScansToTheEnd(file), 100) << file;
    }
    EXPECT_GE(files, 10);
}

// A file's token stream in miftokens' listing format (value, TAB, text, line feed for each
// token, the final end of input included) and its token count.
struct Stream {
    std::string listing;
    long tokens = 0;
};

Stream listTokens(const std::string& path) {
    Stream stream;
    frameMifscan scanner;
    EXPECT_TRUE(scanner.BeginFile(path.c_str())) << path;
    int token;
    do {
        token = scanner.GetToken();
        ++stream.tokens;
        stream.listing += std::to_string(token);
        stream.listing += '\t';
        stream.listing += scanner.rere();
        stream.listing += '\n';
    } while (token != frameMifscan::tkEndOfInput ||
             (scanner.aOpenFiles() > 0 && !scanner.aFailed()));
    EXPECT_FALSE(scanner.aFailed()) << path << ": " << scanner.aError();
    return stream;
}

std::uint64_t fnv1a64(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 0x100000001b3u;
    }
    return hash;
}

TEST(MifscanCorpusTest, EveryCorpusFileGivesItsListedTokenStream) {
    PAGESMITH_REQUIRE_CORPUS();
    std::istringstream listed(readWhole(kFixtures + "corpus/token-streams.txt"));
    int files = 0;
    for (std::string line; std::getline(listed, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string name, digest;
        long tokens = 0;
        std::size_t size = 0;
        ASSERT_TRUE(fields >> name >> tokens >> size >> digest) << line;
        ++files;
        Stream stream = listTokens(pagesmithCorpusFile(name));
        EXPECT_EQ(stream.tokens, tokens) << name;
        EXPECT_EQ(stream.listing.size(), size) << name;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx",
                      static_cast<unsigned long long>(fnv1a64(stream.listing)));
        EXPECT_EQ(hex, digest) << name;
        // Where the whole stream is kept, a change shows as the first line that differs.
        std::filesystem::path whole = kFixtures + "corpus/" + name + ".tokens";
        if (std::filesystem::exists(whole)) {
            std::istringstream want(readWhole(whole)), got(stream.listing);
            int number = 1;
            for (std::string a, b; std::getline(want, a);) {
                std::getline(got, b);
                ASSERT_EQ(b, a) << name << ": line " << number;
                ++number;
            }
        }
    }
    EXPECT_GE(files, 10);
}

}  // namespace
