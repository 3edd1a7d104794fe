// frameApp: the engine's application object. It decides, from the user's language preference,
// the display encoding (text shown in or typed into the user interface), the default encoding
// of MIF text and the default output character set; it knows MIF's named special characters;
// and it converts text between MIF string values, the display, output character sets, Unicode
// escapes and XML names. It owns the engine's one FrameMaker command object.
//
// Every conversion returns true on success and fills a caller-owned bString; on failure (empty
// input, nothing decodable, nothing encodable) the output is empty. Characters that cannot be
// decoded or encoded are dropped. Text is read up to its first zero byte. An output charset
// name that is not one of the known names means ISO-8859-1.
#pragma once

#include <vector>

#include "FMUEncoding.h"
#include "bSString.h"
#include "bString.h"
#include "bTypedContainers.h"
#include "frameCharMapPass.h"
#include "frameCommand.h"
#include "frameConvertWork.h"
#include "vdtApp.h"

class bApp;

class frameApp : public vdtApp {
  public:
    // Becomes the object that frameAppInfo() returns before its command object is prepared,
    // then reads the language preference: the option "langpref" of the application object,
    // where "system" (in any case) stands for the system language ($LANG).
    explicit frameApp(vdtApp::EAppType type);
    // Forgets the object; when it was the current one, the one current before it, if still
    // alive, is current again.
    ~frameApp() override;

    // The language preference, lower case.
    const bString& aLanguagePreference() const { return language_; }
    FTextEncodingT aDisplayEncoding() const { return displayEncoding_; }
    // Special-character name to its MIF escape text.
    const bHashbStringbString& aMIFSpecialChars() const { return specialChars_; }
    frameCommand& aCommand() { return command_; }
    // The work areas the text conversions keep between calls.
    const frameConvertWorkLevels& aConvertWork() const { return work_; }

    // By the language rules (the first that matches the preference decides).
    void fDetermineDisplayEncoding(FTextEncodingT& encoding) const;
    void fDetermineDefaultCharset(bString& charset) const;
    FTextEncodingT fDefaultMIFEncoding() const;

    // The encoding of a MIF string value, from the document's MIFEncoding value (a word written
    // in the encoding it names) and the encoding name of the value's font.
    void fDetermineMIFEncoding(const bString& text, const bString& mifEncoding,
                               const bString& fontEncoding, FTextEncodingT& encoding) const;
    // The code of an output charset name, compared ignoring ASCII case in table order; the empty
    // name is FrameRoman. False, with encoding unchanged, for an unknown name.
    bool fDetermineCharsetEncoding(const bString& charset, FTextEncodingT& encoding) const;
    bool fMifStringHas8BitChar(const bString& text) const;

    // Decodes MIF's backslash escapes. The text is walked by the characters of its encoding, so
    // that the second byte of a two-byte character is never taken for a backslash.
    void fRemoveMIFEscapeEncoding(FTextEncodingT encoding, const bString& text, bString& out) const;

    // MIF text of version 8 and later: literal bytes are UTF-8, a "\xNN " escape the FrameRoman
    // byte NN. Escapes are decoded byte by byte, as fRemoveMIFEscapeEncoding does, except that
    // "\t" gives a tab (0x09) and "\xNN " the UTF-8 of the character FrameRoman byte NN stands
    // for (nothing for 0 or for a byte without one, as the soft hyphen).
    void fRemoveMIF8EscapeEncoding(const bString& text, bString& out) const;
    // The escapes decoded, then converted from UTF-8 to the display encoding.
    bool fConvertMIF8ToDisplay(const bString& text, bString& out);
    // The escapes decoded, then converted from UTF-8 to the charset as fConvertMIFToCharset
    // converts (the font's euro rule, the character map expanded through the pass).
    bool fConvertMIF8ToCharset(const bString& text, const bString& fontName, const bString& charset,
                               const bHashbIntbString& charMap, bool mapFlag,
                               frameCharMapPass* pass, bString& out);

    bool fConvertMIFToDisplay(const bString& text, const bString& mifEncoding,
                              const bString& fontEncoding, bString& out);
    bool fConvertMIFToCharset(const bString& text, const bString& fontName, bool combine,
                              const bString& mifEncoding, const bString& fontEncoding,
                              const bString& charset, const bHashbIntbString& charMap, bool mapFlag,
                              frameCharMapPass* pass, bString& out);
    // False, with empty output, for a name that is not a special character.
    bool fConvertMIFCharNameToCharset(const bString& name, const bString& fontName,
                                      const bString& charset, const bHashbIntbString& charMap,
                                      frameCharMapPass* pass, bString& out);
    // Display text (file names, parameters) into the language's default MIF encoding, which is
    // what FrameMaker expects.
    bool fConvertDisplayToFDKInput(const bString& text, bString& out);
    bool fConvertDisplayToCharset(const bString& text, const bString& charset,
                                  const bHashbIntbString& charMap, frameCharMapPass* pass,
                                  bString& out);
    // Copies the text, without applying the character map, when both names give one encoding.
    bool fConvertCharsetToCharset(const bString& text, const bString& fromCharset,
                                  const bString& toCharset, const bHashbIntbString& charMap,
                                  frameCharMapPass* pass, bString& out);
    bool fConvertCharsetToDisplay(const bString& text, const bString& charset, bString& out);
    // A file name's text, read by the rule of frameFileNameEncoding (UTF-8 when its bytes are
    // well-formed UTF-8, else the locale's codeset), into the encoding `to`: copied when the
    // two are one encoding; otherwise a byte that begins no character, and a character `to`
    // lacks, each become one "?", or with `strict` fail the conversion (false, `out` empty).
    // The one conversion of file names that are shown or written into output.
    bool fConvertFileName(const bString& name, FTextEncodingT to, bool strict, bString& out) const;
    // A file name (the same rule) into an output charset, for a file macro with a character
    // set: strict, so a name the charset cannot hold whole is never written with a letter
    // lost. An unknown charset name means ISO-8859-1.
    bool fConvertFileNameToCharset(const bString& name, const bString& charset, bString& out) const;
    // A path or file name into the display encoding, for a message, log line or dialog that
    // shows it: fConvertFileName, not strict. Nothing is dropped and it never fails, so the
    // reader sees where a character stood; the empty text gives the empty text.
    bool fConvertLocaleToDisplay(const bString& text, bString& out) const;
    // A file name in the process locale's encoding (the file system's bytes) into the
    // language's default MIF encoding, in which FrameMaker takes the paths it is asked to work
    // on. False, with `out` empty, when a byte begins no character of the locale's encoding or
    // a character has no code in the MIF encoding: no path FrameMaker could take names the file.
    bool fConvertLocaleToFDKInput(const bString& text, bString& out) const;
    // 7-bit text: quotation mark and backslash escaped by a backslash, units 0x20-0x7F as
    // themselves, every other unit as "\u" and four lower-case hexadecimal digits. An empty
    // charset name means the display encoding.
    bool fConvertToEscapedUnicode(const bString& text, const bString& charset, bString& out);
    // An XML 1.0 Name in the same encoding: leading characters that cannot start a name are
    // dropped, then every character that cannot be part of one.
    bool fGenerateValidXMLName(const bString& text, const bString& charset, bString& out);

    // The core conversion: decodes (as a mixture with FrameRoman when combine is asked for and
    // from is a two-byte MIF encoding), turns every character of a Euro font into the euro
    // sign, then maps and encodes through fConvertUnicode. mapFlag has no effect: the
    // character map is always applied.
    bool fConvertEncoding(const bString& text, const bString& fontName, bool combine,
                          FTextEncodingT from, FTextEncodingT to, const bHashbIntbString& charMap,
                          bool mapFlag, frameCharMapPass* pass, bString& out);
    // Maps every unit of the zero-terminated UTF-16 text through the character map (a code
    // point's mapping text is expanded by the pass, which may be null: then the text is used as
    // it stands) and encodes the result.
    bool fConvertUnicode(const unsigned short* units, FTextEncodingT to,
                         const bHashbIntbString& charMap, bool mapFlag, frameCharMapPass* pass,
                         bString& out);
    // Appends the units of a mapping text: its macros expanded, decoded from the display
    // encoding, escapes "\uXXXX" (with the yen sign as escape character under EUC-JP) replaced
    // by their unit and a doubled escape character kept doubled.
    void fExpandMacroTextToUnicode(const bString& text, frameCharMapPass* pass,
                                   std::vector<unsigned short>& units);
    // The same into units, writing at most capacity units; gives the number written.
    int fExpandMacroTextToUnicode(const bString& text, frameCharMapPass* pass, int capacity,
                                  unsigned short* units);

  private:
    // fConvertEncoding over zero-terminated bytes.
    bool fConvertText(const char* text, const bString& fontName, bool combine, FTextEncodingT from,
                      FTextEncodingT to, const bHashbIntbString& charMap, frameCharMapPass* pass,
                      bString& out);

    bHashbStringbString specialChars_;
    bString language_;
    FTextEncodingT displayEncoding_ = FMUEncISOLatin1;
    // Writes the hexadecimal numbers of Unicode escapes.
    bSString format_;
    frameCommand command_;
    frameConvertWorkLevels work_;
};

// The language preference as the engine reads it from an application object: option
// "langpref", where "system" in any case stands for the system language ($LANG, "unknown" when
// unset), lower-cased.
bString frameLanguagePreference(const bApp& app);
// The display encoding the language rules give for a language preference (compared in lower
// case; the first rule that matches decides): EUC-JP for Japanese, the Korean and Chinese
// encodings for those languages, ISO-8859-1 for every other. The rules look at the preference
// alone, never at the locale: the language modules and stored texts are written in these
// encodings whatever the codeset of the session.
FTextEncodingT frameDisplayEncodingFor(const bString& language);

// The engine's application object: the one most recently built that still lives. Calling it
// while none exists is a programming error: the process ends with a message on standard error.
frameApp& frameAppInfo();
bool frameAppExists();
