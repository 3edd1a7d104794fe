#include "VMHelp.h"

#include <cstdlib>
#include <cstring>

#include "VMHelpComm.h"
#include "bString.h"

namespace {

// The client's state, one per process: the base URL while the client is started (null while it
// is not) and the record of the browser that shows help pages.
char* gBaseURL = nullptr;
VMHelpBrowserInfo gHelpBrowser;

bool isEmpty(const char* text) {
    return text == nullptr || *text == '\0';
}

}  // namespace

extern "C" int VMHelp_Startup(const char* baseURL) {
    if (gBaseURL != nullptr || isEmpty(baseURL)) {
        return -1;
    }
    const std::size_t size = std::strlen(baseURL) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (copy == nullptr) {
        return -1;
    }
    std::memcpy(copy, baseURL, size);
    if (VMHelp_Comm_Startup() != 0 || VMHelp_Comm_NewBrowserInfo(&gHelpBrowser) != 0) {
        std::free(copy);
        return -1;
    }
    gBaseURL = copy;
    return 0;
}

extern "C" int VMHelp_Shutdown(void) {
    if (gBaseURL == nullptr) {
        return -1;
    }
    std::free(gBaseURL);
    gBaseURL = nullptr;
    const int deleted = VMHelp_Comm_DeleteBrowserInfo(&gHelpBrowser);
    const int stopped = VMHelp_Comm_Shutdown();
    return deleted == 0 && stopped == 0 ? 0 : -1;
}

extern "C" int VMHelp_DisplayHelp(const char* context, const char* topic) {
    if (isEmpty(context) || isEmpty(topic)) {
        return -1;
    }
    return private_VMHelp_DisplayHelp(context, topic, 1);
}

extern "C" int VMHelp_DisplayHelpWithNav(const char* context, const char* topic) {
    if (isEmpty(context) || isEmpty(topic)) {
        return -1;
    }
    return private_VMHelp_DisplayHelp(context, topic, 0);
}

extern "C" int VMHelp_DisplayHelpNavigation(void) {
    return private_VMHelp_DisplayHelp(nullptr, nullptr, 0);
}

extern "C" int private_VMHelp_DisplayHelp(const char* context, const char* topic, int single) {
    if (gBaseURL == nullptr) {
        return -1;
    }
    // The help system reads its query as it stands: context and topic are the system's own
    // names, passed without escaping.
    bString url(gBaseURL);
    const bool withTopic = !isEmpty(context) && !isEmpty(topic);
    if (withTopic) {
        url += "?context=";
        url += context;
        url += "&topic=";
        url += topic;
    }
    if (single != 0) {
        url += withTopic ? "&single=true" : "?single=true";
    }
    if (VMHelp_Comm_SetDefaultBrowserInfo(&gHelpBrowser) != 0) {
        return -1;
    }
    return VMHelp_Comm_DisplayHelpURL(&gHelpBrowser, url.data(), url.length()) == 0 ? 0 : -1;
}
