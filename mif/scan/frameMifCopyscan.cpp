/*
 * Keeps what a flex scanner needs around its rules: the token's text and position, a stack of
 * contexts, a stack of open files, and a way back from flex's fatal errors. BeginFile puts a file
 * on top, GetToken runs fLex, fRead feeds it from the top file, and fEndOfFile drops back to the
 * file below. Any failure sets mFailed, which nothing here clears; from then on no bytes are read
 * and, once a pending value is handed out, GetToken gives only kEndOfInput.
 */
#include "scan/frameMifCopyscan.h"

#include <cstring>

#include "scan/frameScanFile.h"

namespace {

bool sfIsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

frameMifCopyscan::frameMifCopyscan(const frameMifCopyOpening* openings, std::size_t count,
                                   int contexts, int afterEnd)
    : mOpenings(openings), mOpeningCount(count), mContexts(contexts), mAfterEnd(afterEnd) {}

frameMifCopyscan::~frameMifCopyscan() = default;

void frameMifCopyscan::fReleaseFiles() {
    while (!mFiles.aEmpty()) {
        InputFile top = mFiles.aTop();
        mFiles.fPop();
        frameScanClose(top.file);
        fDeleteBuffer(top.buffer);
    }
    fSetLexeme("", 0);
}

// The text is copied only when someone asks for it, once per token. A fresh copy also marks the
// one string() keeps as out of date.
const bString& frameMifCopyscan::rere() {
    if (mLexemeStale) {
        mLexeme = bString(mLexemeText, mLexemeLength);
        mLexemeStale = false;
        mStringStale = true;
    }
    return mLexeme;
}

const bString& frameMifCopyscan::string() {
    // Must come first: it is rere() that marks mStringStale when the token has changed.
    rere();
    if (mStringStale) {
        std::size_t length = mLexeme.length();
        // Drops the token's last character, the one that ends the string: abc' gives abc. An empty
        // token stays empty.
        mLexemeString = bString(mLexeme.data(), length > 0 ? length - 1 : 0);
        mStringStale = false;
    }
    return mLexemeString;
}

void frameMifCopyscan::fTokenAt(const char* text, std::size_t length) {
    mTokenLine = mLine;
    mTokenColumn = mColumn;
    for (std::size_t at = 0; at < length; ++at) {
        // A carriage return and a line feed right after it end one line.
        if (text[at] == '\n' || text[at] == '\r') {
            if (!(text[at] == '\n' && at > 0 && text[at - 1] == '\r')) {
                ++mLine;
            }
            mColumn = 1;
        } else {
            ++mColumn;
        }
    }
    fSetLexeme(text, length);
}

const frameMifCopyOpening* frameMifCopyscan::fOpen(const char* text, std::size_t length,
                                                   int context) {
    if (length < 2 || !sfIsWhite(text[length - 1])) {
        return nullptr;
    }
    // Cuts the leading "<" and the one white character at the end: "<Font " has length 6, and the
    // 4 characters from position 1 are "Font".
    std::string_view name(text + 1, length - 2);
    for (std::size_t at = 0; at < mOpeningCount; ++at) {
        const frameMifCopyOpening& opening = mOpenings[at];
        if (opening.context != context || name != opening.name) {
            continue;
        }
        // A statement passed over after its token keeps its way back in the skip slot.
        if (opening.target < 0) {
            return &opening;
        }
        // A full stack looks to the caller just like a name that is not in the table: null, with
        // nothing pushed.
        if (mDepth >= kStackSize) {
            return nullptr;
        }
        // Saves the context to return to. The start state itself is not changed here.
        mStack[mDepth++] = context;
        return &opening;
    }
    return nullptr;
}

std::size_t frameMifCopyscan::fRead(char* buffer, std::size_t size) {
    if (mFailed || mFiles.aEmpty()) {
        return 0;
    }
    long got = frameScanRead(mFiles.aTop().file, buffer, size);
    if (got < 0) {
        fFail("a MIF file could not be read");
        // Zero bytes is how flex learns of an end of file, so a failed read ends the scan like
        // one; GetToken then sees mFailed and discards the token.
        return 0;
    }
    return static_cast<std::size_t>(got);
}

// False does not always mean that the stack is unchanged: a file that did not open is pushed too,
// and CloseFile takes it off again.
bool frameMifCopyscan::BeginFile(const char* path) {
    if (mFailed || mScanner == nullptr) {
        return false;
    }
    if (__builtin_setjmp(mEscape) != 0) {
        return false;
    }
    mArmed = true;
    void* buffer = fNewBuffer();
    mArmed = false;
    int file = frameScanOpen(path);
    if (!mFiles.aEmpty()) {
        // The outer file's position is saved in its own entry before the new one covers it;
        // fEndOfFile restores it from there.
        mFiles.aTop().line = mLine;
        mFiles.aTop().column = mColumn;
    }
    if (!mFiles.fPush(InputFile{file, buffer, 1, 1})) {
        // Without a stack entry nothing else would release the file and the buffer, so both go
        // here.
        frameScanClose(file);
        fDeleteBuffer(buffer);
        fFail("no memory for the MIF scanner's file stack");
        return false;
    }
    // Set anew once the file is on the stack: if the switch fails from here on, the entry owns
    // file and buffer, and fReleaseFiles can still free them.
    if (__builtin_setjmp(mEscape) != 0) {
        return false;
    }
    mArmed = true;
    fSwitchTo(buffer);
    mArmed = false;
    mLine = 1;
    mColumn = 1;
    return file >= 0;
}

bool frameMifCopyscan::fEndOfFile() {
    if (mFiles.aEmpty()) {
        return true;
    }
    InputFile ended = mFiles.aTop();
    mFiles.fPop();
    frameScanClose(ended.file);
    if (!mFiles.aEmpty()) {
        // Switches to the outer buffer before the ended one is deleted, so flex is not left
        // reading from freed memory while a file remains.
        fSwitchTo(mFiles.aTop().buffer);
        mLine = mFiles.aTop().line;
        mColumn = mFiles.aTop().column;
    }
    fDeleteBuffer(ended.buffer);
    return mFiles.aEmpty();
}

int frameMifCopyscan::GetToken() {
    // A value put aside by an earlier token is handed out once, ahead of any scanning; -1 means
    // that there is none.
    if (mPendingValue >= 0) {
        int value = mPendingValue;
        mPendingValue = -1;
        return value;
    }
    if (mFailed || mFiles.aEmpty()) {
        fSetLexeme("", 0);
        return kEndOfInput;
    }
    // flex reports no memory for a buffer only through its fatal-error hook, which must not
    // return: it comes back here instead.
    if (__builtin_setjmp(mEscape) != 0) {
        fSetLexeme("", 0);
        return kEndOfInput;
    }
    mArmed = true;
    int token = fLex();
    mArmed = false;
    // A failed read does not jump, it only sets mFailed, so fLex can return normally with a token
    // that must not be used.
    if (mFailed) {
        fSetLexeme("", 0);
        return kEndOfInput;
    }
    return token;
}

// Gives up the rest of the top file and goes on in the one below. The context stack stays as it
// is.
void frameMifCopyscan::CloseFile() {
    if (mFiles.aEmpty()) {
        return;
    }
    if (__builtin_setjmp(mEscape) != 0) {
        return;
    }
    mArmed = true;
    fEndOfFile();
    mArmed = false;
    fSetLexeme("", 0);
}

// Leaves the scanner with no input: until BeginFile is called, GetToken gives kEndOfInput. After a
// failure it refuses.
bool frameMifCopyscan::fRestart() {
    if (mFailed || mScanner == nullptr) {
        return false;
    }
    fReleaseFiles();
    mDepth = 0;
    // The top context is flex's first start state, the one a new scanner begins in.
    fBegin(0);
    mSkipReturn = 0;
    mSkipDepth = 0;
    mCommentReturn = 0;
    mInsetReturn = 0;
    mStringReturn = 0;
    mPendingValue = -1;
    mText.resize(0);
    mLine = 1;
    mColumn = 1;
    mTokenLine = 1;
    mTokenColumn = 1;
    return true;
}

bool frameMifCopyscan::pushState(int state) {
    if (mScanner == nullptr || state < 0 || state >= mContexts || mDepth >= kStackSize) {
        return false;
    }
    // Saves the state being left, so popState can go back to it: a push of 3 while in 1 stores 1
    // and starts 3.
    mStack[mDepth++] = fStart();
    fBegin(state);
    return true;
}

int frameMifCopyscan::popState() {
    int state = fClose();
    if (mScanner != nullptr) {
        fBegin(state);
    }
    return state;
}

void frameMifCopyscan::fFail(const char* message) {
    // The first message stands; later failures often only follow from it.
    if (!mFailed) {
        mFailed = true;
        mError = message;
    }
}

void frameMifCopyscan::fFatal(const char* message) {
    fFail(message);
    if (!mArmed) {
        // Every entry that runs flex's code arms the escape first.
        std::abort();
    }
    // Each armed target serves one jump. The jump runs no destructors in the frames it leaves, so
    // code that runs while armed should keep what it owns in members.
    mArmed = false;
    __builtin_longjmp(mEscape, 1);
}
