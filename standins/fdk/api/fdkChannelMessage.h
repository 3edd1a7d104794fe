// The messages between fmhost and an API client it started. A message travels as a frame of the
// request layer (an 8-character length, then the payload; at most 1 MiB); the payload is a list
// of fields, each its byte length in decimal, ":" and the bytes. The first field names the
// message:
//   client to host  "CALL" function arguments...   a host call; answered by "RET"
//                   "WAIT"                          ready for the next event
//                   "CANCEL"                        no longer waiting
//                   "DONE"                          the callback of the last event returned
//                   "BYE"                           the client shuts down
//   host to client  "RET" errno results...          the answer to a "CALL"
//                   "INIT" kind, "COMMAND" number, "QUIT"   an event, answering a "WAIT"
//                   "NONE"                          no event, answering a "CANCEL"
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fdkHost.h"

class fdkMessage {
  public:
    fdkMessage() = default;
    explicit fdkMessage(std::string_view name) { fields.emplace_back(name); }

    fdkMessage& fAdd(std::string_view text);
    fdkMessage& fAdd(const char* text) { return fAdd(std::string_view(text)); }
    fdkMessage& fAdd(int number);
    fdkMessage& fAdd(unsigned number);
    fdkMessage& fAdd(long number);
    // A property list: its count, then ident, "s" or "i", and the text or number of each.
    fdkMessage& fAdd(const fdkValues& values);
    fdkMessage& fAdd(const fdkTextLoc& loc);
    fdkMessage& fAdd(const fdkTextRange& range);
    // Text items: their count, then offset, kind, text and object of each.
    fdkMessage& fAdd(const std::vector<fdkItem>& items);

    // The name, empty for a message without fields.
    std::string_view aName() const;
    const std::vector<std::string>& aFields() const { return fields; }
    // The payload and the whole frame.
    std::string fPayload() const;
    std::string fFrame() const;

    // Reads a payload strictly: fields that end early, a length that is not plain decimal or
    // bytes behind the last field make it malformed. False then, with `message` emptied.
    static bool sfParse(std::string_view payload, fdkMessage& message);

  private:
    std::vector<std::string> fields;
};

// Reads the fields of a message behind its name, in order. Each read is false when the field is
// missing or not of the kind asked for; fEnd is true when every field was read.
class fdkMessageReader {
  public:
    explicit fdkMessageReader(const fdkMessage& message, std::size_t first = 1)
        : fields(message.aFields()), at(first) {}

    bool fText(std::string& text);
    bool fInt(int& number);
    bool fObj(fdkObj& object);
    bool fLong(long& number);
    bool fValues(fdkValues& values);
    bool fLoc(fdkTextLoc& loc);
    bool fRange(fdkTextRange& range);
    bool fItems(std::vector<fdkItem>& items);
    bool fEnd() const { return at == fields.size(); }

  private:
    const std::vector<std::string>& fields;
    std::size_t at;
};

// Collects received bytes and takes whole frames out of them.
class fdkFrameReader {
  public:
    enum Result { Incomplete, Whole, Malformed };

    void fAppend(std::string_view bytes) { buffer.append(bytes); }
    // The next whole frame's payload; Malformed for a length field that is not the request
    // layer's or announces more than it accepts.
    Result fNext(std::string& payload);

  private:
    std::string buffer;
};

// The event a host message carries; false for one that is no event.
bool fdkEventOf(const fdkMessage& message, fdkEvent& event);
// The message that carries an event.
fdkMessage fdkEventMessage(const fdkEvent& event);
