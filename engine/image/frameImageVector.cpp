#include "image/frameImageVector.h"

#include <string>
#include <string_view>

#include "app/bArgList.h"
#include "image/frameGifWriter.h"

namespace {

constexpr std::string_view kGifDevice = "gif8";

bool startsWith(const bString& word, std::string_view prefix) {
    return word.view().substr(0, prefix.size()) == prefix;
}

// The page side in pixels: the size in inches times the resolution, from 0.1 of a pixel above a
// whole number rounded up. False when it is no side of a page Ghostscript and GIF can both hold
// (a negative, huge or not-a-number frame size from a damaged document).
bool pixels(double inches, int resolution, unsigned& out) {
    const double exact = inches * resolution + 0.9;
    if (!(exact >= 1 && exact < frameGifWriter::smMaxSide + 1)) {
        return false;
    }
    out = static_cast<unsigned>(exact);
    return true;
}

// The output name as Ghostscript's "-sOutputFile=" takes it: a plain file name in which "%"
// stands for itself rather than for a page number.
bString outputFileName(const bString& name) {
    const bString plain = frameImageVector::sfPlainFileName(name);
    std::string doubled;
    for (char c : plain.view()) {
        doubled += c;
        if (c == '%') {
            doubled += '%';
        }
    }
    return bString(doubled);
}

}  // namespace

bool frameImageVector::sfLiftsSandbox(const bString& word) {
    if (startsWith(word, "--permit-") || startsWith(word, "@")) {
        return true;
    }
    if (word.length() < 2 || word[0] != '-' ||
        std::string_view("dDsS").find(word[1]) == std::string_view::npos) {
        return false;
    }
    const std::string_view rest = word.view().substr(2);
    const std::string_view name = rest.substr(0, rest.find_first_of("=#"));
    return name == "NOSAFER" || name == "DELAYSAFER";
}

bString frameImageVector::sfPlainFileName(const bString& name) {
    if (name.length() != 0 && std::string_view("|%-@").find(name[0]) != std::string_view::npos) {
        return bString("./" + name.str());
    }
    return name;
}

bool frameImageVector::sfDeviceWord(const bString& word, bString& device) {
    if (!startsWith(word, "-sDEVICE") && !startsWith(word, "-SDEVICE")) {
        return false;
    }
    const std::string_view rest = word.view().substr(8);
    if (rest.empty() || (rest[0] != '=' && rest[0] != '#')) {
        return false;
    }
    device = bString(rest.substr(1));
    return true;
}

bool frameImageVector::fBuild(const frameImageInputs& in, bString& message) {
    words_.clear();
    route_ = eStock;
    gifParameters_ = frameGifParameters();
    gifOutput_ = bString();
    if (in.xResolution < 1 || in.yResolution < 1 ||
        !pixels(in.width, in.xResolution, pixelWidth_) ||
        !pixels(in.height, in.yResolution, pixelHeight_)) {
        pixelWidth_ = pixelHeight_ = 0;
        message.append("The image size or resolution is out of range.");
        return false;
    }

    // The splitter's complaint about a stray quote is of no use here: the words it found are
    // what the template meant.
    bSlistbString split;
    bString ignored;
    bArgList::fParseStringIntoSlist(in.deviceOptions, split, ignored);
    std::vector<bString> options;
    bString device(kGifDevice);
    bSlistbStringIter walk(split);
    while (const RWCollectable* item = walk()) {
        const bString& word = *static_cast<const bString*>(item);
        if (sfLiftsSandbox(word)) {
            continue;
        }
        sfDeviceWord(word, device);
        options.push_back(word);
    }
    route_ = device.view() == kGifDevice ? eGif : eStock;

    words_ = {
        "gs",     "-I" + in.fontFolder.str(), "-I" + in.cjkFontFolder.str(), "-q", "-dNOPAUSE",
        "-dSAFER"};
    if (route_ == eGif) {
        fPlaceGifOptions(options, in.outputName);
    } else {
        words_.insert(words_.end(), options.begin(), options.end());
    }
    words_.push_back("-r" + std::to_string(in.xResolution) + "x" + std::to_string(in.yResolution));
    words_.push_back("-g" + std::to_string(pixelWidth_) + "x" + std::to_string(pixelHeight_));
    if (route_ == eStock) {
        words_.push_back("-sOutputFile=" + outputFileName(in.outputName).str());
    }
    words_.push_back(sfPlainFileName(in.psName));
    words_.push_back("-c");
    words_.push_back("quit");
    return true;
}

void frameImageVector::fPlaceGifOptions(const std::vector<bString>& options,
                                        const bString& outputName) {
    for (const bString& word : options) {
        bString device;
        if (!sfDeviceWord(word, device) && !gifParameters_.fTake(word)) {
            words_.push_back(word);
        }
    }
    gifParameters_.fRead();
    words_.push_back("-sDEVICE=display");
    words_.push_back("-dDisplayFormat=" + std::to_string(frameGifWriter::smDisplayFormat));
    gifOutput_ = outputName;
}
