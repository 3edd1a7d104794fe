// Feeds arbitrary bytes to the object-stream reader with the model's classes registered: every
// build, upgrade and warning of a stored model object must report or fail, never crash, leak or
// reach an object the build deleted.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ObjectStreamFuzz.h"
#include "app/bApp.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "vdtMessages.h"
#include "vdtpEnableModelClasses.h"

namespace {

// Takes the warnings of incomplete objects, so that their texts are built too.
class QuietApp : public bApp {
  public:
    QuietApp() : bApp("Fuzz", "Model", "1.0") {}
    void fLogMsg(const bString&, const bInt&) override {}
    const bString& fLoadString(unsigned id) override {
        const char* text = vdtMsg::sfEnglish(id);
        loaded_ = text != nullptr ? text : "";
        return loaded_;
    }

  private:
    bString loaded_;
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
