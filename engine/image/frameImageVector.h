// frameImageVector: the argument vector that one rasterisation hands to Ghostscript, built from
// names the caller has already resolved. Building it touches no file, so every word can be
// checked without running an interpreter.
//
// The vector runs Ghostscript in its sandbox whatever the template's options say, and it names
// the PostScript and the image as plain files: both names derive from document file names, and
// Ghostscript reads a leading "|" or "%pipe%" as a command, "%d" as a page number, a leading "-"
// as a switch and a leading "@" as a file of further arguments.
#pragma once

#include <vector>

#include "bString.h"
#include "image/frameGifParameters.h"

// The inputs of one rasterisation, names as the call resolved them.
struct frameImageInputs {
    bString fontFolder;     // the install root's "lib/gs/fonts"
    bString cjkFontFolder;  // the install root's "lib/gs/cjk/Font"
    bString psName;         // the PostScript file: its base name, or its full path text
    bString outputName;     // the image file, named the same way
    bString deviceOptions;  // the template's Ghostscript switches, as one command line
    int xResolution = 0;    // dots per inch
    int yResolution = 0;
    double width = 0;  // inches
    double height = 0;
};

class frameImageVector {
  public:
    // The system's own GIF output, or one of Ghostscript's stock devices.
    enum Route { eStock, eGif };

    // Builds the vector. Options that name no device, or "gif8" (the last word naming a device
    // counts), take the GIF route: the device words and the GIF output's four parameters leave
    // the options, and Ghostscript's "display" device hands the pages to the GIF output, which
    // writes the output file itself. False, with a message and no words, when the page is not
    // between 1 and 65535 pixels on each side or a resolution is below 1: there is nothing to run.
    bool fBuild(const frameImageInputs& inputs, bString& message);

    // Words in order, "gs" first; Ghostscript gets them as the bytes they are.
    const std::vector<bString>& aWords() const { return words_; }
    Route aRoute() const { return route_; }
    unsigned aPixelWidth() const { return pixelWidth_; }
    unsigned aPixelHeight() const { return pixelHeight_; }
    // The GIF route's parameters and its output name, used as it is: it never passes through
    // Ghostscript.
    const frameGifParameters& aGifParameters() const { return gifParameters_; }
    const bString& aGifOutput() const { return gifOutput_; }

    // True for an option word that would lift the sandbox: "-d", "-D", "-s" or "-S" with the name
    // NOSAFER or DELAYSAFER (up to "=" or "#"), a "--permit-" switch, or an "@" argument file,
    // whose words Ghostscript reads unseen.
    static bool sfLiftsSandbox(const bString& word);
    // The name with "./" in front when Ghostscript would read it as anything but a file name.
    static bString sfPlainFileName(const bString& name);
    // The device a word names when it is "-sDEVICE" or "-SDEVICE" followed by "=" or "#".
    static bool sfDeviceWord(const bString& word, bString& device);

  private:
    // The options of the GIF route, then the display device and its raster format.
    void fPlaceGifOptions(const std::vector<bString>& options, const bString& outputName);

    std::vector<bString> words_;
    Route route_ = eStock;
    unsigned pixelWidth_ = 0;
    unsigned pixelHeight_ = 0;
    frameGifParameters gifParameters_;
    bString gifOutput_;
};
