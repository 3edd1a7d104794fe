// The host interface over the channel of the fmhost session that started this program: every
// call goes to the session as a "CALL" and waits for its "RET"; a service step waits for the
// session's next event (fdkChannelMessage.h).
//
// A channel that closes or carries a malformed message is closed for good and sets FA_bailout:
// a client whose session has gone ends instead of spinning. Calls made after that fail as calls
// without a host do.
#pragma once

#include <string>

#include "fdkChannelMessage.h"
#include "fdkHost.h"

class fdkChannelHost : public fdkHost {
  public:
    // Takes the descriptor of a connected stream socket.
    explicit fdkChannelHost(int fd);
    ~fdkChannelHost() override;
    fdkChannelHost(const fdkChannelHost&) = delete;
    fdkChannelHost& operator=(const fdkChannelHost&) = delete;

    bool aOpen() const { return fd >= 0; }

    std::string fStartUp() override;
    void fShutDown() override;
    void fConsole(std::string_view text) override;
    std::vector<fdkEvent> fService(long mask, long& ready) override;
    void fEventDone(const fdkEvent& event) override;
    void fControl(bool taking) override;
    fdkValues fOpenDefaults() override;
    fdkValues fSaveDefaults() override;
    int fPathKind(std::string_view path) override;
    fdkObj fOpen(std::string_view path, const fdkValues& settings, fdkValues& status) override;
    fdkObj fSave(fdkObj doc, std::string_view path, const fdkValues& settings,
                 fdkValues& status) override;
    std::string fStatusText(bool save, const fdkValues& status) override;
    int fClose(fdkObj doc, int flags) override;
    int fPrint(fdkObj doc) override;
    void fSet(fdkObj doc, fdkObj obj, const fdkValue& value, std::string_view call) override;
    int fGetInt(fdkObj doc, fdkObj obj, int property) override;
    fdkObj fGetId(fdkObj doc, fdkObj obj, int property) override;
    bool fGetString(fdkObj doc, fdkObj obj, int property, std::string& value) override;
    fdkTextRange fGetTextRange(fdkObj doc, fdkObj obj, int property) override;
    std::vector<fdkItem> fGetText(fdkObj doc, fdkObj obj, int flags) override;
    fdkTextLoc fAddText(fdkObj doc, fdkTextLoc loc, std::string_view text) override;
    fdkValues fGetTextProps(fdkObj doc, fdkTextLoc loc) override;
    void fSetTextProps(fdkObj doc, fdkTextRange range, const fdkValues& props) override;
    int fDelete(fdkObj doc, fdkObj obj) override;
    int fUpdateXRefs(fdkObj doc, int flags) override;
    int fErrno() override { return lastErrno; }
    std::string fClientName() override;
    int fNotification(int notification, int state) override;
    fdkObj fNamedObject(fdkObj doc, int type, std::string_view name) override;
    fdkObj fDefineMenu(std::string_view tag, std::string_view label) override;
    fdkObj fDefineCommand(int command, std::string_view tag, std::string_view label,
                          std::string_view shortcut) override;
    int fAddToMenu(fdkObj menu, fdkObj item, bool isMenu) override;
    int fAlert(std::string_view message, int type) override;

  private:
    // The answer of one call. Reads that fail mean a malformed answer: the channel closes.
    class Answer {
      public:
        explicit Answer(fdkChannelHost& host) : host(host) {}
        bool aArrived() const { return arrived; }
        int fInt();
        fdkObj fObj();
        std::string fText();
        fdkValues fValues();
        fdkTextLoc fLoc();
        fdkTextRange fRange();
        std::vector<fdkItem> fItems();

      private:
        friend class fdkChannelHost;
        bool fCheck(bool read);
        fdkChannelHost& host;
        fdkMessage message;
        fdkMessageReader reader{message};
        bool arrived = false;
    };

    // Sends a "CALL" and reads its "RET" into `answer`; false when the channel is closed.
    bool fCall(const fdkMessage& call, Answer& answer);
    bool fSend(const fdkMessage& message);
    // Waits for the next message, at most `milliseconds` (negative: without end).
    bool fReceive(fdkMessage& message, int milliseconds);
    void fCloseChannel();

    int fd;
    fdkFrameReader frames;
    int lastErrno = 0;
};

// The channel that FMHOST_CHANNEL names, installed as the host; null, installing nothing, when
// the variable is missing or does not name a socket.
fdkHost* fdkConnectChannel();
