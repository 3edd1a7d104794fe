// frameCommand: the main program's end of the FrameMaker link, owned by the engine's
// application object. Its platform part comes from the factory that the engine installs; until
// one is installed (tools, tests) the command object has none.
//
// It is a persistent class so that a stored object of its class id can be created, but the
// system never stores, reads or copies one: its stored body is empty, and a copy carries the
// error text only, never the platform part.
#pragma once

#include <memory>

#include "RWFactory.h"
#include "bString.h"
#include "frameCommandPlatform.h"

class frameCommand : public RWCollectable {
    RW_DECLARE_PERSISTENT(frameCommand)

  public:
    // An empty command object, without a platform part.
    frameCommand();
    // Makes the platform part when the engine's application object (already current while it is
    // being built) is of the main program's type and a factory is installed; otherwise does
    // nothing.
    void fConstruct();
    ~frameCommand() override;
    // The error text alone; the copy has no platform part.
    frameCommand(const frameCommand& other);
    // Takes the error text; the platform part stays this object's own.
    frameCommand& operator=(const frameCommand& other);

    // The message of the last exchange with FrameMaker, followed by the operation's own message
    // after a failure; empty after a successful exchange.
    const bString& aMessage() const { return message_; }

    // The operations of the link (frameCommandPlatform says what each asks of FrameMaker). Each
    // returns true on success; after a failure aMessage() tells why. Without a platform part
    // each fails with the message that FrameMaker cannot be reached.
    bool fGenerateImageFile(const bFile& source, const bFile& postScript);
    bool fGenerateMifFile(const bFile& document, const bFile& mif);
    bool fViewFile(const bFile& document);
    bool fSetConditions(const bFile& mif, const bSlistbString& names);
    // The formats in their order: names[i] with definitions[i].
    bool fSetXREFs(const bFile& mif, const bSlistbString& names, const bSlistbString& definitions);
    bool fShutdown();

    // Null while there is no platform part.
    frameCommandPlatform* aPlatform() const { return platform_.get(); }

    // Installs the factory used by later fConstruct calls; null removes it.
    static void sfSetPlatformFactory(frameCommandPlatformFactory factory);

  private:
    // Without a platform part: the link's message for an unreachable FrameMaker and the
    // operation's own.
    bool fUnreachable(unsigned operationMessage);

    bString message_;
    std::unique_ptr<frameCommandPlatform> platform_;
};
