/*
 * Turns link tokens into their texts: each sfText overload hands its token's value to textAt as an
 * index into the table for that enumeration.
 */
#include "frameMsgToks.h"

#include <cstddef>

namespace {
// Indexed by token value.
constexpr const char* cmdTexts[] = {frameMsgToks::sCmdGenImageFile,
                                    frameMsgToks::sCmdGenMifFile,
                                    frameMsgToks::sCmdViewFile,
                                    frameMsgToks::sCmdSetConditions,
                                    frameMsgToks::sCmdSetXRefFormats,
                                    frameMsgToks::sCmdShutdown,
                                    "",
                                    frameMsgToks::sCmdUnknown,
                                    frameMsgToks::sCmdError};
// Entries must stand in ErrToken order, since a text is found by position alone.
constexpr const char* errTexts[] = {frameMsgToks::sErrNone,
                                    frameMsgToks::sErrFrame,
                                    frameMsgToks::sErrRPC,
                                    frameMsgToks::sErrFailedClientExec,
                                    frameMsgToks::sErrBadClient,
                                    frameMsgToks::sErrBadPrintDriver,
                                    ""};

// N is deduced from the array reference, so the bound follows the table when entries are added.
template <std::size_t N>
const char* textAt(const char* const (&texts)[N], int value) {
    // With errTexts N is 7: 5 gives "Bad Print Driver", 6 the stored empty text, and 7 or -1 the
    // fallback, never a null pointer.
    return value >= 0 && static_cast<std::size_t>(value) < N ? texts[value] : "";
}
}  // namespace

const char* frameMsgToks::sfText(CmdToken token) {
    return textAt(cmdTexts, static_cast<int>(token));
}

const char* frameMsgToks::sfText(ErrToken token) {
    return textAt(errTexts, static_cast<int>(token));
}
