// The vocabulary of the FrameMaker link, shared by the main program and the client program: the
// command tokens that open a request and the result tokens. The texts travel byte for byte,
// with no trimming and no case folding.
#pragma once

class frameMsgToks {
  public:
    enum CmdToken {
        eCmdGenImageFile = 0,
        eCmdGenMifFile = 1,
        eCmdViewFile = 2,
        eCmdSetConditions = 3,
        eCmdSetXRefFormats = 4,
        eCmdShutdown = 5,
        // Has the empty text; never sent.
        eCmdNone = 6,
        // The client's value for a command line it does not recognise.
        eCmdUnknown = 7,
        // The client's value for a request it could not receive.
        eCmdError = 8
    };

    // 0 and 1 are replies; 2 is also the client's reply to a request it cannot serve; 3 to 5
    // arise on the main program's side only.
    enum ErrToken {
        eErrNone = 0,
        eErrFrame = 1,
        eErrRPC = 2,
        eErrFailedClientExec = 3,
        eErrBadClient = 4,
        eErrBadPrintDriver = 5,
        eErrEmpty = 6
    };

    static constexpr const char* sCmdGenImageFile = "Gen PSFile";
    static constexpr const char* sCmdGenMifFile = "Gen MifFile";
    static constexpr const char* sCmdViewFile = "View File";
    static constexpr const char* sCmdSetConditions = "Set Conditions";
    static constexpr const char* sCmdSetXRefFormats = "Set XRefFormats";
    static constexpr const char* sCmdShutdown = "Shutdown";
    static constexpr const char* sCmdUnknown = "Unknown";
    static constexpr const char* sCmdError = "Error";

    static constexpr const char* sErrNone = "None";
    static constexpr const char* sErrFrame = "Frame";
    static constexpr const char* sErrRPC = "RPC";
    static constexpr const char* sErrFailedClientExec = "Failed Client Exec";
    static constexpr const char* sErrBadClient = "Bad Client";
    static constexpr const char* sErrBadPrintDriver = "Bad Print Driver";

    // The token's text; the empty text for a value without one (6, or one outside the
    // enumeration).
    static const char* sfText(CmdToken token);
    static const char* sfText(ErrToken token);
};
