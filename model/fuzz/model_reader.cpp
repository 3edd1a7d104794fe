// Feeds arbitrary bytes to the object-stream reader with the model's classes registered: every
// build, upgrade and warning of a stored model object must report or fail, never crash, leak or
// reach an object the build deleted.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ObjectStreamFuzz.h"
#include "app/bpTextTableApp.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "vdtMessages.h"
#include "vdtpEnableModelClasses.h"

namespace {

// Takes the warnings of incomplete objects, so that their texts are built too.
class QuietApp : public bpTextTableApp {
  public:
    QuietApp() : bpTextTableApp("Fuzz", "Model", "1.0", vdtMsg::sfEnglish) {}
    void fLogMsg(const bString&, const bInt&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (bpEnableRuntimeObjects(), bpEnablePlatformRuntimeObjects(),
                                    vdtpEnableModelClasses(), true);
    static QuietApp app;
    (void)registered;
    // A copy builds every member of every model object again.
    fuzzObjectStream(data, size, [](const RWCollectable& root) {
        std::unique_ptr<RWCollectable> twin(root.copy());
    });
    return 0;
}
