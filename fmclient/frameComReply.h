// The link's listening end in fa.pagelink: the socket whose address the binding property
// publishes, one connection at a time, each carrying one request and one reply. The handle owns
// its private part (framepComReply.h); destroying it withdraws the property and closes the
// sockets.
#pragma once

#include <memory>

#include "bString.h"
#include "frameMsgToks.h"

class framepComReply;

class frameComReply {
  public:
    frameComReply();
    ~frameComReply();
    frameComReply(const frameComReply&) = delete;
    frameComReply& operator=(const frameComReply&) = delete;

    // Listens and publishes "host:port" in the root window's property `name`; false with the
    // reason in `message`.
    bool fConstruct(const bString& name, bString& message);
    // Sets the mask to the single bit of the listening descriptor.
    void fSetMask(long* mask) const;
    // Whether the mask a service step returned has the listening descriptor's bit.
    bool fConnectionRequest(long mask) const;
    // Accepts one connection and reads its request: the command's value, eCmdError when no
    // request arrived whole, eCmdUnknown for a command line that is none of the six.
    frameMsgToks::CmdToken fOpenConnection();
    // Replies "None", "Frame" or "RPC" for the results 0 to 2 (the empty text for any other)
    // and closes the connection.
    void fCloseConnection(frameMsgToks::ErrToken result);

    // The second line, the third line and the whole text of the last request.
    const bString& aParam1String() const;
    const bString& aParam2String() const;
    const bString& aParamsString() const;
    // The address published, empty until the property is written.
    const bString& aBinding() const;

  private:
    std::unique_ptr<framepComReply> private_;
};

// Reads a request text: its lines are the maximal runs of bytes other than line feed (empty
// lines do not count). The first, compared byte for byte with the six command texts, gives the
// value (eCmdUnknown when it is none of them); the second and third are the parameters, empty
// when the request has no such line.
frameMsgToks::CmdToken frameReadRequest(const bString& request, bString& param1, bString& param2);
