// Feeds arbitrary bytes, as a client would write them on its channel, through the session's
// reading of them: frames, fields, and each "CALL" answered by a session. The client's reading
// of the session's events goes through the same decoder. A malformed message must be refused,
// never crash; calls that would touch files are refused by the session used here.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fdkChannelMessage.h"
#include "fdkSession.h"
#include "fmhostCalls.h"

namespace {

// A session whose documents never come from or go to the file system.
class Session : public fdkSession {
  public:
    int fPathKind(std::string_view) override { return 0; }
    fdkObj fOpen(std::string_view, const fdkValues&, fdkValues& status) override {
        status.clear();
        return 0;
    }
    fdkObj fSave(fdkObj, std::string_view, const fdkValues&, fdkValues& status) override {
        status.clear();
        return 0;
    }
    int fPrint(fdkObj) override { return -1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session session;
    fdkFrameReader frames;
    frames.fAppend(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string payload;
    while (frames.fNext(payload) == fdkFrameReader::Whole) {
        fdkMessage message;
        if (!fdkMessage::sfParse(payload, message)) {
            break;
        }
        fdkEvent event;
        fdkEventOf(message, event);
        fdkMessage answer;
        if (fmhostAnswerCall(session, message, answer)) {
            // What the session answers must read back as the same fields.
            fdkMessage again;
            if (!fdkMessage::sfParse(answer.fPayload(), again) ||
                again.aFields() != answer.aFields()) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
