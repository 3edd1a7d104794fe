// frameCommandPlatform: the platform part of the engine's FrameMaker command object (the X11
// binding and the request side of the FrameMaker link). The engine implements it and installs a
// factory, so that the command object can live here without this library depending on the
// engine.
//
// Each operation builds and sends one request and sets `message` as the command object's error
// text: empty after success; after a failure the link's message followed by the operation's own
// (the operation's own alone when the request was refused before anything was sent).
#pragma once

#include <memory>

#include "bString.h"
#include "bTypedContainers.h"
#include "files/bFile.h"

class frameCommandPlatform {
  public:
    virtual ~frameCommandPlatform() = default;

    // Prints the one-page MIF `source` to the PostScript file `postScript`.
    virtual bool fGenerateImageFile(const bFile& source, const bFile& postScript,
                                    bString& message) = 0;
    // Saves `document` as the MIF file `mif`.
    virtual bool fGenerateMifFile(const bFile& document, const bFile& mif, bString& message) = 0;
    // Opens `document` in FrameMaker for the user.
    virtual bool fViewFile(const bFile& document, bString& message) = 0;
    // Shows the named conditions in the document of `mif`, in the list's order.
    virtual bool fSetConditions(const bFile& mif, const bSlistbString& names, bString& message) = 0;
    // Replaces cross-reference format definitions: names[i] gets definitions[i], in order; a
    // name without a definition gets the empty one.
    virtual bool fSetXREFs(const bFile& mif, const bSlistbString& names,
                           const bSlistbString& definitions, bString& message) = 0;
    virtual bool fShutdown(bString& message) = 0;
};

// Makes a new platform part; the engine installs one with frameCommand::sfSetPlatformFactory.
using frameCommandPlatformFactory = std::unique_ptr<frameCommandPlatform> (*)();
