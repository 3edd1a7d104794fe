// frameCommandPlatform: the platform part of the engine's FrameMaker command object (the X11
// binding and the request side of the FrameMaker link). The engine implements it and installs a
// factory, so that the command object can live here without this library depending on the
// engine.
#pragma once

#include <memory>

class frameCommandPlatform {
  public:
    virtual ~frameCommandPlatform() = default;
};

// Makes a new platform part; the engine installs one with frameCommand::sfSetPlatformFactory.
using frameCommandPlatformFactory = std::unique_ptr<frameCommandPlatform> (*)();
