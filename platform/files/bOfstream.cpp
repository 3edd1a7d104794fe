/*
 * Writes bytes to a file through the stream's own buffer, with a type record ahead of the body for
 * certain types. fOpen, fWrite and an fClose that finds the file open end by copying the stream's
 * state to failed_, so a failure in a direct stream call shows in aFail() only after one of them.
 */
#include "files/bOfstream.h"

#include "RWpstream.h"
#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bOfstream, bClassId::bOfstream)

namespace {
constexpr std::size_t kWritePieceSize = 4096;
}

bOfstream::bOfstream() : std::ostream(nullptr) {}

bOfstream::bOfstream(const bFile& file, int mode, int protection) : std::ostream(nullptr) {
    fOpen(file, mode, protection);
}

bOfstream::bOfstream(const bOfstream& other)
    : std::ios(nullptr),
      RWCollectable(other),
      std::ostream(nullptr),
      file_(other.file_),
      failed_(other.failed_) {}

bOfstream::~bOfstream() {
    fClose();
}

bool bOfstream::fOpen(const bFile& file, int mode, int protection) {
    if (buffer_.fIsOpen()) {
        fClose();
    }
    file_ = file;
    // Also clears the error state left by an earlier file or by the null buffer.
    rdbuf(&buffer_);
    if (!buffer_.fOpen(file_.aAbsPath().data(), mode | bpFileStreambuf::eOut, protection)) {
        setstate(std::ios::failbit);
    } else if (file_.aType().contains(bFile::brenvik.view(), bString::ignoreCase) &&
               !file_.extension().fIsEqualIgnoreCase(bString("xml"))) {
        RWpostream header(*this);
        file_.aType().recursiveSaveOn(header);
        header.flush();
    }
    failed_ = fail();
    return !failed_;
}

bool bOfstream::fWrite(const bString& text) {
    const std::string_view bytes = text.view();
    // A text of 10000 bytes goes out as 4096, 4096 and 1808; an empty one writes nothing and only
    // reports the state.
    for (std::size_t done = 0; done < bytes.size(); done += kWritePieceSize) {
        failed_ = fail();
        if (failed_) {
            break;
        }
        const std::string_view piece = bytes.substr(done, kWritePieceSize);
        write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }
    failed_ = fail();
    return !failed_;
}

bool bOfstream::fWriteLine(const bString& text) {
    return fWrite(text) && fWrite(bString("\n"));
}

bool bOfstream::fClose() {
    if (!buffer_.fIsOpen()) {
        return false;
    }
    if (!fail()) {
        flush();
    }
    // The buffer is closed even after a failure, so the file does not stay open.
    if (!buffer_.fClose()) {
        setstate(std::ios::failbit);
    }
    failed_ = fail();
    return !failed_;
}
