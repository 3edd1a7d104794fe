// macroeval append CAP PIECE...: pushes an empty string sink with the cap CAP on an output
// stack and appends each piece in order: "t:TEXT" the text, "f:PATH" the file's content,
// "b:SIZE:TEXT" a spilling buffer of memory size SIZE (its work file in the temporary folder)
// holding TEXT, appended with one append. Prints the sink's bytes and a line feed.
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <variant>

#include "files/bFile.h"
#include "files/bVBuffer.h"
#include "files/bcFileNames.h"
#include "macroeval.h"
#include "vdtMacroOutputStack.h"

namespace macroeval {

namespace {

struct Text {
    std::string bytes;
};
struct FileContent {
    std::string path;
};
struct Buffered {
    unsigned long size;
    std::string bytes;
};
using Piece = std::variant<Text, FileContent, Buffered>;

// A buffer's memory block is allocated whole: keep it to a size a check needs.
constexpr unsigned long maxBufferSize = 64ul << 20;

bool parsePiece(const std::string& operand, Piece& piece) {
    const std::string_view text = operand;
    if (text.starts_with("t:")) {
        piece = Text{std::string(text.substr(2))};
    } else if (text.starts_with("f:")) {
        piece = FileContent{std::string(text.substr(2))};
    } else if (text.starts_with("b:")) {
        const std::size_t colon = text.find(':', 2);
        unsigned long size = 0;
        if (colon == std::string_view::npos ||
            !fParseNumber(text.substr(2, colon - 2), maxBufferSize, size)) {
            return false;
        }
        piece = Buffered{size, std::string(text.substr(colon + 1))};
    } else {
        return false;
    }
    return true;
}

bFile folder(const std::filesystem::path& path) {
    return bFile(bPathType::eNative, bString(path.string()), bFile::directory);
}

// A relative path names a file below the working directory.
bFile fileAt(const std::string& path) {
    bFile here;
    return bFile(bcGetCurrentDir(here), bPathType::eNative, bString(path), bString());
}

void append(vdtMacroOutputStack& stack, const Piece& piece) {
    if (const auto* text = std::get_if<Text>(&piece)) {
        stack.fAppend(bString(text->bytes));
    } else if (const auto* file = std::get_if<FileContent>(&piece)) {
        stack.fAppend(fileAt(file->path));
    } else if (const auto* buffered = std::get_if<Buffered>(&piece)) {
        std::error_code error;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        bVBuffer buffer(folder(error ? std::filesystem::path("/tmp") : temporary), buffered->size);
        buffer.fAppend(bString(buffered->bytes));
        stack.fAppend(buffer);
    }
}

}  // namespace

int runAppend(const Invocation& invocation) {
    const std::vector<std::string> operands = invocation.fOperands();
    unsigned long cap = 0;
    if (!fParseNumber(operands[0], UINT_MAX, cap)) {
        return kUsage;
    }
    std::vector<Piece> pieces(operands.size() - 1);
    for (std::size_t i = 1; i < operands.size(); ++i) {
        if (!parsePiece(operands[i], pieces[i - 1])) {
            return kUsage;
        }
    }

    bString sink;
    vdtMacroOutputStack stack(static_cast<unsigned>(cap));
    stack.fPush(sink);
    for (const Piece& piece : pieces) {
        append(stack, piece);
    }
    stack.fPop();
    std::fwrite(sink.data(), 1, sink.length(), stdout);
    std::fputc('\n', stdout);
    return kRan;
}

}  // namespace macroeval
