// The value readers of the MIF reader.
#include <climits>

#include "bcHexDigit.h"
#include "passes/framePass.h"
#include "read/frameMif.h"
#include "read/frameMifDisplayTexts.h"
#include "read/frameMifUnits.h"
#include "scan/frameMifscan.h"

namespace {

bool isUnit(int token) {
    return token >= frameMifTokens::tkPoints && token <= frameMifTokens::tkCiceros;
}

}  // namespace

frameMif::MIFToken frameMif::Get_MIFNUMBER(int& value, bool* negative) {
    value = 0;
    if (negative != nullptr) {
        *negative = false;
    }
    const MIFToken token = getNext();
    if (token != tkInteger) {
        return token;
    }
    // The value is the number without its sign, as ids and counts have always been read; the
    // sign is only told, for the messages that name the number as the MIF writes it.
    std::string_view digits = mScanner->rere();
    if (digits.starts_with('-')) {
        digits.remove_prefix(1);
        if (negative != nullptr) {
            *negative = true;
        }
    }
    long long number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            break;
        }
        number = number * 10 + (c - '0');
        if (number > INT_MAX) {
            number = INT_MAX;
            break;
        }
    }
    value = static_cast<int>(number);
    return fDropSurplus(getNext(), frameMifscan::cxInteger, tkInteger);
}

frameMif::MIFToken frameMif::Get_MIFFIXED(bFloat& value) {
    value = 0.0;
    const MIFToken token = getNext();
    if (token != tkDecimal) {
        return token;
    }
    value = frameMifLengthNumber(mScanner->rere());
    return fDropSurplus(getNext(), frameMifscan::cxDecimal, tkDecimal);
}

frameMif::MIFToken frameMif::Get_MIFWORD(MIFKeyword& keyword) {
    return fKeyword(keyword, nullptr);
}

frameMif::MIFToken frameMif::Get_MIFWORDANDSTRING(MIFKeyword& keyword, bString& word) {
    word = bString();
    return fKeyword(keyword, &word);
}

frameMif::MIFToken frameMif::fKeyword(MIFKeyword& keyword, bString* word) {
    keyword = kwNone;
    const bool fromScanner = mHeld < 0;
    const MIFToken token = getNext();
    // Keyword values share their numbers with tokens: only a word the scanner read in a
    // keyword context is one. Anything else (the next statement, after an empty keyword
    // statement) is handed back unread.
    if (!fromScanner || mScanner->aContext() != frameMifscan::cxKeyword || fAtEnd(token)) {
        return token;
    }
    keyword = static_cast<MIFKeyword>(token);
    if (keyword != kwNone && word != nullptr) {
        *word = bString(mScanner->rere());
    }
    return fDropSurplus(getNext(), frameMifscan::cxKeyword, tkEndOfInput);
}

frameMif::MIFToken frameMif::Get_MIFSTRING(bString& text) {
    text.resize(0);
    const MIFToken token = getNext();
    if (token != tkString) {
        return token;
    }
    string(text);
    return fDropSurplus(getNext(), frameMifscan::cxString, tkString);
}

frameMif::MIFToken frameMif::Get_MIFSTRINGINBINARY(bString& text) {
    text.resize(0);
    const MIFToken token = getNext();
    if (token != tkString) {
        return token;
    }
    frameMifDisplayTexts::sfForThread().fToDisplay(mScanner->string(), mPass->aMIFEncoding(),
                                                   mPass->aMIFTextUTF8(), text);
    return fDropSurplus(getNext(), frameMifscan::cxString, tkString);
}

void frameMif::Get_MIFUNIT(bFloat& value) {
    value = 0.0;
    if (mHeld >= 0) {
        return;
    }
    const MIFToken token = getNext();
    if (!isUnit(token)) {
        // The measurement ended (or the input did): its end stays for the reader that
        // closes the measurement.
        mHeld = token;
        return;
    }
    value = frameMifInches(frameMifLengthNumber(mScanner->rere()),
                           token - tkPoints + static_cast<int>(frameMifUnit::ePoints));
}

frameMif::MIFToken frameMif::Get_One_MIFUNIT(bFloat& value) {
    Get_MIFUNIT(value);
    return fEndMeasurement();
}

frameMif::MIFToken frameMif::ShapeRect(bFloat& left, bFloat& top, bFloat& width, bFloat& height) {
    Get_MIFUNIT(left);
    Get_MIFUNIT(top);
    Get_MIFUNIT(width);
    Get_MIFUNIT(height);
    return fEndMeasurement();
}

frameMif::MIFToken frameMif::fDropSurplus(MIFToken token, int context, MIFToken kind) {
    // While the statement's '>' has not been read, the scanner stays in the value context. A
    // statement opening there is the next statement (of the same kind); in a keyword context
    // it is told from a word by its '<', as a keyword's number may equal a token's.
    for (;;) {
        if (fAtEnd(token) || mScanner->aContext() != context) {
            return token;
        }
        const bool surplus =
            context == frameMifscan::cxKeyword ? !mScanner->rere().starts_with('<') : token == kind;
        if (!surplus) {
            return token;
        }
        token = getNext();
    }
}

frameMif::MIFToken frameMif::fEndMeasurement() {
    for (;;) {
        const MIFToken token = getNext();
        if (token == tkEnd) {
            return getNext();
        }
        if (!isUnit(token)) {
            return token;
        }
    }
}

void frameMif::TranslateHex(bString& text) {
    const std::string_view hex = text.view();
    std::string bytes((hex.size() + 1) / 2, '\0');
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const int digit = bcHexDigitValue(hex[i]);
        bytes[i / 2] = static_cast<char>(bytes[i / 2] | (i % 2 == 0 ? digit << 4 : digit));
    }
    text = bString(bytes);
}
