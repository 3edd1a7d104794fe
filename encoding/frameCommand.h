// frameCommand: the main program's end of the FrameMaker link, owned by the engine's
// application object. Its platform part comes from the factory that the engine installs; until
// one is installed (tools, tests) the command object has none.
#pragma once

#include <memory>

#include "frameCommandPlatform.h"

class frameCommand {
  public:
    // An empty command object, without a platform part.
    frameCommand();
    // Makes the platform part when the engine's application object (already current while it is
    // being built) is of the main program's type and a factory is installed; otherwise does
    // nothing.
    void fConstruct();
    ~frameCommand();
    frameCommand(const frameCommand&) = delete;
    frameCommand& operator=(const frameCommand&) = delete;

    // Null while there is no platform part.
    frameCommandPlatform* aPlatform() const { return platform_.get(); }

    // Installs the factory used by later fConstruct calls; null removes it.
    static void sfSetPlatformFactory(frameCommandPlatformFactory factory);

  private:
    std::unique_ptr<frameCommandPlatform> platform_;
};
