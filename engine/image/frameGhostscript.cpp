#include "image/frameGhostscript.h"

#include <ghostscript/iapi.h>
#include <ghostscript/ierrors.h>

namespace {

// Standard input: the interpreter reads nothing, so it sees the end at once.
int noInput(void*, char*, int) {
    return 0;
}

}  // namespace

int frameGhostscriptCallback(void*, const char*, int length) {
    return length;
}

bool frameRunGhostscript(const std::vector<bString>& words) {
    std::vector<char*> argv;
    for (const bString& word : words) {
        argv.push_back(const_cast<char*>(word.data()));
    }
    argv.push_back(nullptr);

    // The library reads the pointer it is given: left unset, it broke the next interpreter
    // made in the same process.
    void* instance = nullptr;
    if (gsapi_new_instance(&instance, nullptr) < 0) {
        return false;
    }
    gsapi_set_stdio(instance, noInput, frameGhostscriptCallback, frameGhostscriptCallback);
    const int code = gsapi_init_with_args(instance, static_cast<int>(words.size()), argv.data());
    gsapi_exit(instance);
    gsapi_delete_instance(instance);
    return code == 0 || code == gs_error_Quit;
}
