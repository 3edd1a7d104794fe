/*
 * Gives the display form of a MIF string body by the cheapest route that serves: the body itself,
 * a form kept earlier, or the engine's conversion. fToDisplay first has fServes compare the
 * setting with the application object's, and fSelect starts afresh when they differ. The kept
 * bytes and forms hold for that one setting, so they are replaced together.
 */
#include "read/frameMifDisplayTexts.h"

#include "frameApp.h"

frameMifDisplayTexts& frameMifDisplayTexts::sfForThread() {
    thread_local frameMifDisplayTexts store;
    return store;
}

void frameMifDisplayTexts::fToDisplay(std::string_view body, const bString& encoding, bool utf8,
                                      bString& text) {
    frameApp& app = frameAppInfo();
    if (!fServes(app, encoding, utf8)) {
        fSelect(app, encoding, utf8);
    }
    // The body must not point into text, which is emptied before the body is read.
    text.resize(0);
    bool kept = true;
    for (const char c : body) {
        // Bytes from 128 up are not in the set, so a body with one goes on to the look-up.
        if (!mKept.fHas(static_cast<unsigned char>(c))) {
            kept = false;
            break;
        }
    }
    if (kept) {
        text.append(body);
        return;
    }
    const auto found = mForms.find(body);
    if (found != mForms.end()) {
        text.append(found->second);
        return;
    }
    fConvert(app, bString(body), text);
    // The check comes before the insert, so a form larger than kLimit by itself is still kept, in
    // an otherwise empty store.
    if (mBytes + body.size() + text.length() > kLimit) {
        mForms.clear();
        mBytes = 0;
    }
    mBytes += body.size() + text.length();
    mForms.emplace(std::string(body), std::string(text.view()));
}

bool frameMifDisplayTexts::fServes(const frameApp& app, const bString& encoding, bool utf8) const {
    // Literal UTF-8 text converts without the document's MIF encoding.
    return mValid && mUTF8 == utf8 && (utf8 || encoding.view() == mEncoding) &&
           app.aLanguagePreference().view() == mLanguage && app.aDisplayEncoding() == mDisplay &&
           static_cast<int>(app.aAppType()) == mAppType;
}

void frameMifDisplayTexts::fSelect(frameApp& app, const bString& encoding, bool utf8) {
    mValid = true;
    mLanguage = app.aLanguagePreference().view();
    mDisplay = app.aDisplayEncoding();
    mAppType = static_cast<int>(app.aAppType());
    mUTF8 = utf8;
    mEncoding = utf8 ? std::string() : std::string(encoding.view());
    mForms.clear();
    mBytes = 0;
    // Must stay last: the probe converts through fConvert, which reads mUTF8 and mEncoding.
    mKept = fProbeKept(app);
}

void frameMifDisplayTexts::fConvert(frameApp& app, const bString& mif, bString& text) {
    ++mConversions;
    if (mUTF8) {
        app.fConvertMIF8ToDisplay(mif, text);
    } else {
        app.fConvertMIFToDisplay(mif, bString(mEncoding), bString(), text);
    }
}

frameMifDisplayTexts::AsciiSet frameMifDisplayTexts::fProbeKept(frameApp& app) {
    // Every printable ASCII byte but the backslash. In every encoding the system reads, each of
    // them is a character of its own, so converting them together tells for each alike; only
    // when that changes anything is each converted alone to find which ones stay.
    std::string probe;
    for (char c = ' '; c <= '~'; ++c) {
        if (c != '\\') {
            probe += c;
        }
    }
    AsciiSet kept;
    bString shown;
    fConvert(app, bString(probe), shown);
    // If only the tilde changed, the whole probe differs and each byte is converted alone; all but
    // the tilde are then added.
    const bool all = shown.view() == probe;
    for (const char c : probe) {
        const std::string_view alone(&c, 1);
        if (!all) {
            fConvert(app, bString(alone), shown);
        }
        if (all || shown.view() == alone) {
            kept.fAdd(static_cast<unsigned char>(c));
        }
    }
    return kept;
}
