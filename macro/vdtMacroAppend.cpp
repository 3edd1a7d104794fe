#include "vdtMacroAppend.h"

#include <array>

#include "files/bIfstream.h"

namespace {

// File contents are read in blocks of this size, into storage of the call that reads them.
constexpr std::size_t blockSize = 8192;
using Block = std::array<char, blockSize>;

// Hands the file's content (after any content-type header of the system's own files) to
// `consume` block by block while it asks for more; nothing when the file cannot be opened.
// False when a read failed part way or `consume` refused a block.
template <class Consume>
bool forEachBlock(const bFile& file, Consume&& consume) {
    bIfstream in(file);
    Block block;
    while (in.good()) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<unsigned>(in.gcount());
        if (got == 0) {
            break;
        }
        if (!consume(block.data(), got)) {
            return false;
        }
    }
    // A file that could not be opened only fails the stream; a read error makes it bad.
    return !in.bad();
}

// The part of `length` bytes that fits in a string sink under its cap.
unsigned roomFor(const bString& sink, unsigned cap, unsigned length) {
    if (cap == 0) {
        return length;
    }
    if (sink.length() >= cap) {
        return 0;
    }
    const std::size_t room = cap - sink.length();
    return length < room ? length : static_cast<unsigned>(room);
}

}  // namespace

bool vdtMacroAppend::fAppend(bString& sink, unsigned cap, const bString& source) {
    return fAppend(sink, cap, source.data(), static_cast<unsigned>(source.length()));
}

bool vdtMacroAppend::fAppend(bString& sink, unsigned cap, const char* bytes, unsigned length) {
    sink.append(std::string_view(bytes, roomFor(sink, cap, length)));
    return true;
}

bool vdtMacroAppend::fAppend(bString& sink, unsigned cap, const bVBuffer& source) {
    const vdtMacroAppendRec context{&sink, cap};
    return source.fSegment(fAppendToString, &context);
}

bool vdtMacroAppend::fAppend(bString& sink, unsigned cap, const bFile& source) {
    // Reading stops once the cap is reached: what follows would be dropped.
    bool full = false;
    const bool read = forEachBlock(source, [&](const char* bytes, unsigned length) {
        fAppend(sink, cap, bytes, length);
        full = cap != 0 && sink.length() >= cap;
        return !full;
    });
    return read || full;
}

bool vdtMacroAppend::fAppend(bVBuffer& sink, const bString& source) {
    return sink.fAppend(source);
}

bool vdtMacroAppend::fAppend(bVBuffer& sink, const char* bytes, unsigned length) {
    return sink.fAppend(bytes, length);
}

bool vdtMacroAppend::fAppend(bVBuffer& sink, const bVBuffer& source) {
    return sink.fAppend(source);
}

bool vdtMacroAppend::fAppend(bVBuffer& sink, const bFile& source) {
    return forEachBlock(
        source, [&](const char* bytes, unsigned length) { return sink.fAppend(bytes, length); });
}

bool vdtMacroAppend::fAppend(bOfstream& sink, const bString& source) {
    return fAppend(sink, source.data(), static_cast<unsigned>(source.length()));
}

bool vdtMacroAppend::fAppend(bOfstream& sink, const char* bytes, unsigned length) {
    if (sink.good()) {
        sink.write(bytes, length);
    }
    return sink.good();
}

bool vdtMacroAppend::fAppend(bOfstream& sink, const bVBuffer& source) {
    if (sink.good()) {
        sink << source;
    }
    return sink.good();
}

bool vdtMacroAppend::fAppend(bOfstream& sink, const bFile& source) {
    const bool read = forEachBlock(
        source, [&](const char* bytes, unsigned length) { return fAppend(sink, bytes, length); });
    return read && sink.good();
}

bool vdtMacroAppend::fAppendToString(const void* context, const char* bytes, const int length) {
    const auto* append = static_cast<const vdtMacroAppendRec*>(context);
    if (length > 0) {
        fAppend(*append->target, append->cap, bytes, static_cast<unsigned>(length));
    }
    return true;
}
