// Numbers of the messages the model logs through the application object, with their English
// texts. The program's resource tables hold the texts it shows; the tools and the tests serve
// these.
#pragma once

namespace vdtMsg {

// "A stored %s was incomplete: %s received default values." (class name, member names)
inline constexpr unsigned eIncompleteObject = 5200;

struct Text {
    unsigned id;
    const char* text;
};

inline constexpr Text smEnglish[] = {
    {eIncompleteObject, "A stored %s was incomplete: %s received default values."},
};

// The English text of a message; null for a number the model does not log.
constexpr const char* sfEnglish(unsigned id) {
    for (const Text& text : smEnglish) {
        if (text.id == id) {
            return text.text;
        }
    }
    return nullptr;
}

}  // namespace vdtMsg
