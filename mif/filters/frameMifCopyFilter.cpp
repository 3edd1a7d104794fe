/*
 * Moves MIF text from the scanner to the output or the spilling buffer, rewriting number values in
 * plain decimal. Text already scanned waits in the scanner's buffer until it is put somewhere, and
 * is cleared once taken so that it is not written twice. The first failed write sets a flag that
 * turns later puts into nothing and later tokens into end of input.
 */
#include "filters/frameMifCopyFilter.h"

#include <climits>

#include "bInt.h"

namespace {

// A number's digits in decimal; one that does not fit an int reads as the largest int, as the
// reader takes such numbers.
int sfDecimal(const bString& digits) {
    long long value = 0;
    for (char c : digits.view()) {
        if (c < '0' || c > '9') {
            continue;
        }
        value = value * 10 + (c - '0');
        // Tested after each digit, so the next multiplication cannot overflow: 2147483648 returns
        // 2147483647 at its last digit.
        if (value > INT_MAX) {
            return INT_MAX;
        }
    }
    return static_cast<int>(value);
}

// Written as they come, without a copy into a text of their own.
bool sfToOutput(const void* context, const char* bytes, const int length) {
    auto* out = const_cast<bOfstream*>(static_cast<const bOfstream*>(context));
    return !out->fail() && !out->write(bytes, length).fail();
}

}  // namespace

frameMifCopyFilter::frameMifCopyFilter() = default;

frameMifCopyFilter::~frameMifCopyFilter() = default;

int frameMifCopyFilter::fCollect(bString& text) {
    text = bString();
    int token = getNext();
    while (token == frameMifCopyscan::kChunk) {
        text.append(mScanner->aText().view());
        mScanner->fClearText();
        token = getNext();
    }
    return token;
}

int frameMifCopyFilter::Get_MIFNUMBER(bString& text, int& value, bool& read) {
    read = false;
    // On a token other than a number, text holds just the chunks; what followed them stays in the
    // scanner for the caller to flush.
    int token = fCollect(text);
    if (token != frameMifCopyscan::kNumber) {
        return token;
    }
    value = sfDecimal(mScanner->rere());
    read = true;
    text.append(mScanner->aText().view());
    mScanner->fClearText();
    return getNext();
}

int frameMifCopyFilter::fNumber(Destination to, int& value, bool& read) {
    bString text;
    int number = 0;
    bool got = false;
    int next = Get_MIFNUMBER(text, number, got);
    fPut(to, text);
    if (got) {
        bString decimal;
        // Written from the int, not from the digits read, so 007 goes out as 7.
        bInt(number).fAsString(decimal);
        fPut(to, decimal);
        value = number;
        read = true;
    }
    return next;
}

int frameMifCopyFilter::getNext() {
    return mWriteFailed ? static_cast<int>(frameMifCopyscan::kEndOfInput) : mScanner->getNext();
}

void frameMifCopyFilter::fFlush(Destination to) {
    fPut(to, mScanner->aText());
    mScanner->fClearText();
}

void frameMifCopyFilter::fPut(Destination to, const bString& text) {
    if (mWriteFailed || text.length() == 0) {
        return;
    }
    bool written = to == eOutput ? mOut->fWrite(text) : mBuffer->fAppend(text);
    // Reached only while no write has failed, so a success here cannot hide an earlier failure.
    mWriteFailed = !written;
    if (to == eOutput) {
        mOutputBytes += text.length();
    }
}

void frameMifCopyFilter::fPut(Destination to, const bVBuffer& buffer) {
    if (mWriteFailed) {
        return;
    }
    bool written =
        to == eOutput ? buffer.fSegment(sfToOutput, mOut.get()) : mBuffer->fAppend(buffer);
    mWriteFailed = !written;
    if (to == eOutput) {
        mOutputBytes += buffer.aTotal();
    }
}
