/*
 * Checks the lock text, the command text and the classification of answers by calling each
 * function directly, so no display or browser is needed. Two of the tests walk a table of cases
 * and name the failing input, while the others compare single calls. No state passes between the
 * tests, and their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "MozillaRemoteText.h"

namespace {

TEST(MozillaRemoteTextTest, LockTextKeepsAtMostAHundredBytesOfTheHostName) {
    EXPECT_EQ(mozilla_remote_lock_text(4711, "build.example"), "pid4711@build.example");
    // The limit counts only the host name: 300 bytes are cut to 100, and with "pid1@" in front the
    // lock text is 105 bytes long.
    EXPECT_EQ(mozilla_remote_lock_text(1, std::string(300, 'h')), "pid1@" + std::string(100, 'h'));
    EXPECT_EQ(mozilla_remote_lock_text(1, ""), "pid1@");
}

TEST(MozillaRemoteTextTest, CommandWithoutRaiseAsksTheBrowserToStayWhereItIs) {
    struct Case {
        const char* command;
        bool raise;
        const char* sent;
    };
    // "ping" has no ")" to rewrite, so the whole "(noraise)" is appended, while text after the
    // last ")" stays behind the inserted argument.
    const Case cases[] = {
        {"openURL(a)", true, "openURL(a)"},
        {"openURL(a)", false, "openURL(a, noraise)"},
        {"ping", false, "ping(noraise)"},
        {"", false, "(noraise)"},
        // Only the last parenthesis closes the argument list.
        {"openURL(file:///a(1).html)", false, "openURL(file:///a(1).html, noraise)"},
        {"openURL(a)trail", false, "openURL(a, noraise)trail"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mozilla_remote_command_text(c.command, c.raise), c.sent) << c.command;
    }
}

TEST(MozillaRemoteTextTest, ResponsesAreClassifiedByTheirFirstDigit) {
    struct Case {
        bool readOk;
        const char* response;
        bool waiting;
        int result;
        const char* diagnostic;
    };
    // The first digit picks the result, 2 giving 0 and 3, 4 and 5 giving themselves; any other
    // start gives 6. Success can still carry a diagnostic, as the 250 row shows.
    const Case cases[] = {
        {true, "200 ok", false, 0, ""},
        {true, "200", false, 0, ""},
        {true, "250 done already", false, 0, "mozilla: done already\n"},
        {true, "101 busy", true, 0, "mozilla: busy\n"},
        {true, "301 tell me more", false, 3,
         "mozilla: internal error: server wants more information?  (301 tell me more)\n"},
        {true, "404 no such page", false, 4, "mozilla: no such page\n"},
        {true, "500 nope", false, 5, "mozilla: nope\n"},
        // The message begins at the fifth character, empty when the response is shorter.
        {true, "5", false, 5, "mozilla: \n"},
        {true, "500 ", false, 5, "mozilla: \n"},
        {true, "600 what", false, 6,
         "mozilla: unrecognised _MOZILLA_RESPONSE from window 0x2a: 600 what\n"},
        {true, "ok", false, 6, "mozilla: unrecognised _MOZILLA_RESPONSE from window 0x2a: ok\n"},
        {true, "", false, 6,
         "mozilla: invalid data on _MOZILLA_RESPONSE property of window 0x2a.\n"},
        {false, "", false, 6, "mozilla: failed reading _MOZILLA_RESPONSE from window 0x2a.\n"},
    };
    for (const Case& c : cases) {
        const MozillaRemoteAnswer answer =
            mozilla_remote_classify_response(c.readOk, c.response, 0x2a);
        EXPECT_EQ(answer.waiting, c.waiting) << c.response;
        // An intermediate answer has no final result yet, so the 0 in the 101 row is never
        // compared.
        if (!c.waiting) {
            EXPECT_EQ(answer.result, c.result) << c.response;
        }
        EXPECT_EQ(answer.diagnostic, c.diagnostic) << c.response;
    }
}

TEST(MozillaRemoteTextTest, AResponseCarriesItsTextUnformatted) {
    // A browser's message is data, never a format.
    EXPECT_EQ(mozilla_remote_classify_response(true, "301 %s%n", 1).diagnostic,
              "mozilla: internal error: server wants more information?  (301 %s%n)\n");
    EXPECT_EQ(mozilla_remote_classify_response(true, "500 %s%n", 1).diagnostic, "mozilla: %s%n\n");
}

}  // namespace
