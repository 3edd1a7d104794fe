/*
 * Steps through concatenated GIFs block by block. walkGifs runs one Reader over the bytes and
 * calls oneGif for as long as "GIF" comes next, so each image starts where the one before it
 * ended; whatever is left must be semicolons. The Reader holds the only position, which its
 * reading methods move forward, and a read that runs out of bytes ends the walk with a message.
 */
#include "GifWalk.h"

namespace {

// Keeps at_ no greater than bytes_.size(); the subtraction in skip and the substr calls rely on
// it.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool byte(int& value) {
        if (at_ >= bytes_.size()) {
            return false;
        }
        // The cast keeps bytes from 0x80 up positive where char is signed.
        value = static_cast<unsigned char>(bytes_[at_++]);
        return true;
    }
    bool word(int& value) {
        int low = 0;
        int high = 0;
        if (!byte(low) || !byte(high)) {
            return false;
        }
        // The low byte comes first in the file: 0x40 0x01 gives 1 << 8 | 0x40 = 320.
        value = high << 8 | low;
        return true;
    }
    bool skip(std::size_t count) {
        // Comparing with the bytes left, rather than adding count to at_, cannot overflow.
        if (count > bytes_.size() - at_) {
            return false;
        }
        at_ += count;
        return true;
    }
    bool startsWith(std::string_view text) const { return bytes_.substr(at_, text.size()) == text; }
    // Data sub-blocks up to and including the empty one that ends them; with `first`, the
    // first sub-block's bytes are handed over.
    bool subBlocks(std::string_view* first = nullptr) {
        for (bool isFirst = true;; isFirst = false) {
            int size = 0;
            if (!byte(size)) {
                return false;
            }
            if (size == 0) {
                return true;
            }
            // Taken before the size is checked: substr cuts it short at the end of the data, and
            // the skip below then fails.
            if (isFirst && first != nullptr) {
                *first = bytes_.substr(at_, size);
            }
            if (!skip(static_cast<std::size_t>(size))) {
                return false;
            }
        }
    }
    std::size_t at() const { return at_; }
    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The entries of a colour table from a packed field's size bits, and the table skipped.
bool colourTable(Reader& in, int packed, int& colours) {
    // Without a table `colours` keeps the caller's value, which oneGif sets to 0.
    if ((packed & 0x80) == 0) {
        return true;
    }
    // Size bits of 7 give 1 << 8 = 256 entries of three bytes, so 768 bytes are skipped.
    colours = 1 << ((packed & 0x07) + 1);
    return in.skip(static_cast<std::size_t>(colours) * 3);
}

// One GIF from its header through its own trailer; `image` describes its first image.
bool oneGif(Reader& in, GifImage& image, std::string& error) {
    image.begin = in.at();
    if (!in.startsWith("GIF87a") && !in.startsWith("GIF89a")) {
        error = "no GIF header";
        return false;
    }
    int ignored = 0;
    // The header test has shown six bytes to be present, so neither skip of three can fail.
    in.skip(3);
    image.version = in.startsWith("87a") ? "87a" : "89a";
    int packed = 0;
    int globalColours = 0;
    in.skip(3);
    if (!in.word(ignored) || !in.word(ignored) || !in.byte(packed) || !in.skip(2) ||
        !colourTable(in, packed, globalColours)) {
        error = "truncated screen descriptor";
        return false;
    }
    bool seenImage = false;
    for (;;) {
        int introducer = 0;
        if (!in.byte(introducer)) {
            error = "no trailer";
            return false;
        }
        if (introducer == ';') {
            image.end = in.at();
            if (!seenImage) {
                error = "a GIF without an image";
                return false;
            }
            return true;
        }
        if (introducer == '!') {
            int label = 0;
            std::string_view control;
            if (!in.byte(label) || !in.subBlocks(&control)) {
                error = "truncated extension";
                return false;
            }
            // Graphic control: flags, delay, transparent index.
            if (label == 0xF9 && control.size() >= 4 && !seenImage &&
                (static_cast<unsigned char>(control[0]) & 0x01) != 0) {
                image.transparent = static_cast<unsigned char>(control[3]);
            }
        } else if (introducer == ',') {
            int width = 0;
            int height = 0;
            int localColours = 0;
            // Read in file order: left, top, width, height, flags, local table, code size, pixel
            // data. From here `packed` holds the image's flags, no longer the screen's.
            if (!in.word(ignored) || !in.word(ignored) || !in.word(width) || !in.word(height) ||
                !in.byte(packed) || !colourTable(in, packed, localColours) || !in.byte(ignored) ||
                !in.subBlocks()) {
                error = "truncated image";
                return false;
            }
            // Further images in the same GIF are still walked, since the trailer lies behind them.
            if (!seenImage) {
                image.width = width;
                image.height = height;
                image.interlaced = (packed & 0x40) != 0;
                image.colours = globalColours != 0 ? globalColours : localColours;
                seenImage = true;
            }
        } else {
            error = "unknown block";
            return false;
        }
    }
}

}  // namespace

bool walkGifs(std::string_view bytes, GifWalk& walk, std::string& error) {
    walk = GifWalk();
    Reader in(bytes);
    // Because of this test the loop below runs at least once, so success means at least one image;
    // gifInfo takes images.front() on that ground.
    if (!in.startsWith("GIF")) {
        error = "no GIF image";
        return false;
    }
    while (!in.atEnd() && in.startsWith("GIF")) {
        GifImage image;
        if (!oneGif(in, image, error)) {
            // The vector holds only finished images, so a failure in the first one reads "image 1:
            // ...".
            error = "image " + std::to_string(walk.images.size() + 1) + ": " + error;
            return false;
        }
        walk.images.push_back(image);
    }
    int byte = 0;
    while (in.byte(byte)) {
        if (byte != ';') {
            error = "a byte other than ';' after the images";
            return false;
        }
        ++walk.trailer;
    }
    return true;
}
