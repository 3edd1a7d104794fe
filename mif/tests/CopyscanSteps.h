// The copying scanners' tests: a text scanned to the end, token by token.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "scan/frameMifCopyscan.h"

using CopyscanSteps = std::vector<std::pair<int, std::string>>;

// Writes `text` to `path` and scans it with a new Scanner: each token with the value's lexeme
// (a number, a length, a keyword, a string) or else the text buffer as it stands at the token;
// the text buffer is cleared after each. After a keyword or a length the next token (its value,
// its unit's code) follows with empty text. `copy`, when given, receives the text buffer and
// the values' lexemes in order.
template <class Scanner>
CopyscanSteps fCopyscanSteps(const std::string& path, const std::string& text,
                             std::string* copy = nullptr) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    Scanner scanner;
    EXPECT_TRUE(scanner.BeginFile(path.c_str()));
    CopyscanSteps steps;
    int token;
    do {
        token = scanner.getNext();
        EXPECT_LE(scanner.aDepth(), frameMifCopyscan::kStackSize);
        bool pending = token == frameMifCopyscan::kKeyword || token == frameMifCopyscan::kLength;
        bool value =
            pending || token == frameMifCopyscan::kNumber || token == frameMifCopyscan::kString;
        std::string seen(value ? scanner.rere().view() : scanner.aText().view());
        steps.emplace_back(token, seen);
        if (copy != nullptr) {
            copy->append(scanner.aText().view());
            if (value) {
                copy->append(scanner.rere().view());
            }
        }
        scanner.fClearText();
        if (pending) {
            steps.emplace_back(scanner.getNext(), "");
        }
    } while (token != frameMifCopyscan::kEndOfInput);
    return steps;
}
