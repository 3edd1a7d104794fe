// frameMakeImage: rasterises one PostScript file, which FrameMaker printed, into one image file
// through a Ghostscript interpreter that lives for that one image. The template chooses the
// device and its options; without a device the image is the system's own GIF output.
#pragma once

#include "bFloat.h"
#include "bInt.h"
#include "bString.h"
#include "files/bChangeDir.h"
#include "files/bFile.h"
#include "image/frameImageVector.h"

// One rasterisation, prepared. Building it makes the PostScript file's folder the working
// directory for the object's lifetime, so that both files are named by their base names (by
// their full path texts when the folder cannot be entered), and builds the vector from the
// install root's font folders and those names.
//
// Ghostscript reads its arguments as UTF-8 and drops every byte that does not fit: a name in
// another encoding (Latin-1, EUC-JP) would open or write some other file. Such a file reaches
// Ghostscript as "/dev/fd/" and a descriptor that building the call opened (and, for the
// image of a stock device, created).
//
// The interpreter gets a temporary folder of its own for the run, made under `tempFolder` (the
// project's temporary folder; the system's when it is empty) and removed afterwards, so that
// the sandbox confines the PostScript to it (frameGhostscriptFolder).
class frameImageCall {
  public:
    frameImageCall(const bFile& postscript, const bString& outputName, const bString& deviceOptions,
                   const bInt& xResolution, const bInt& yResolution, const bFloat& width,
                   const bFloat& height, const bFile& tempFolder = bFile());
    ~frameImageCall();
    frameImageCall(const frameImageCall&) = delete;
    frameImageCall& operator=(const frameImageCall&) = delete;

    // False when there is nothing to run (the page size or a resolution is out of range);
    // aMessage() says why.
    bool aReady() const { return ready_; }
    const bString& aMessage() const { return message_; }
    const frameImageVector& aVector() const { return vector_; }

    // Runs Ghostscript over the vector; true when it ran to its end. False without running when
    // its temporary folder cannot be made or a library the image needs cannot be loaded.
    bool fRun();
    // After a run: what names the library that could not be loaded; empty when none was missing.
    const bString& aLibraryMessage() const { return libraryMessage_; }

  private:
    // Replaces `name` by a descriptor's name when Ghostscript would not take it as it is; false
    // when the descriptor cannot be opened.
    bool fNameForGhostscript(bString& name, int flags, int& descriptor);

    bChangeDir folder_;
    bFile tempFolder_;
    int psDescriptor_ = -1;
    int outputDescriptor_ = -1;
    frameImageVector vector_;
    bool ready_ = false;
    bString message_;
    bString libraryMessage_;
};

// Rasterises `postscript` into the image named `outputName` beside it (resolved against the
// PostScript file's folder), at the resolutions in dots per inch, on a page of `width` by
// `height` inches, Ghostscript's temporary folder a private one under `tempFolder`. True when
// Ghostscript ran to its end; its messages are swallowed, so the caller reports its own. No
// output file is removed or checked here.
bool frameMakeImage(const bFile& postscript, const bString& outputName,
                    const bString& deviceOptions, const bInt& xResolution, const bInt& yResolution,
                    const bFloat& width, const bFloat& height, const bFile& tempFolder = bFile());
