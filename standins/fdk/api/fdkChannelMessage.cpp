/*
 * Turns messages into length-prefixed text and back, so that a field can hold any bytes, colons
 * and line feeds included. The fAdd overloads append fields, which fPayload and fFrame serialise;
 * on the receiving side fdkFrameReader cuts payloads out of the collected bytes, sfParse splits a
 * payload into fields and fdkMessageReader converts those in order. A field carries no type of its
 * own, so each composite fAdd and its matching read must agree on the order and number of fields.
 * The event functions share one table for both directions.
 */
#include "fdkChannelMessage.h"

#include <charconv>

#include "link/vfcRPC.h"

namespace {

template <typename Number>
bool parseNumber(std::string_view text, Number& number) {
    // Plain decimal: an optional minus sign for signed numbers, digits, nothing else.
    if (text.empty() || text.front() == '+') {
        return false;
    }
    // from_chars stops at the first character that does not fit: "12x" gives 12 with `end` at the
    // x, and only the comparison with the end of the text refuses it. A number out of range comes
    // back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// The length of a field: 1 to 7 digits (no field is longer than a frame).
bool parseLength(std::string_view text, std::size_t& length) {
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != text.npos) {
        return false;
    }
    return parseNumber(text, length);
}

struct EventName {
    fdkEvent::Kind kind;
    std::string_view name;
    // Whether the event's number follows the name as a second field.
    bool numbered;
};
constexpr EventName kEventNames[] = {
    {fdkEvent::Initialize, "INIT", true},
    {fdkEvent::Command, "COMMAND", true},
    {fdkEvent::Quit, "QUIT", false},
};

}  // namespace

fdkMessage& fdkMessage::fAdd(std::string_view text) {
    fields.emplace_back(text);
    return *this;
}

fdkMessage& fdkMessage::fAdd(int number) {
    return fAdd(std::string_view(std::to_string(number)));
}

fdkMessage& fdkMessage::fAdd(unsigned number) {
    return fAdd(std::string_view(std::to_string(number)));
}

fdkMessage& fdkMessage::fAdd(long number) {
    return fAdd(std::string_view(std::to_string(number)));
}

// A single text value with ident 5 and text "ab" becomes the four fields "1", "5", "s", "ab"; an
// empty list is just "0".
fdkMessage& fdkMessage::fAdd(const fdkValues& values) {
    fAdd(static_cast<unsigned>(values.size()));
    for (const fdkValue& value : values) {
        fAdd(value.ident);
        if (value.isString) {
            fAdd("s").fAdd(std::string_view(value.text));
        } else {
            fAdd("i").fAdd(value.number);
        }
    }
    return *this;
}

fdkMessage& fdkMessage::fAdd(const fdkTextLoc& loc) {
    return fAdd(loc.objId).fAdd(loc.offset);
}

fdkMessage& fdkMessage::fAdd(const fdkTextRange& range) {
    return fAdd(range.beg).fAdd(range.end);
}

fdkMessage& fdkMessage::fAdd(const std::vector<fdkItem>& items) {
    fAdd(static_cast<unsigned>(items.size()));
    for (const fdkItem& item : items) {
        fAdd(item.offset).fAdd(item.kind).fAdd(std::string_view(item.text)).fAdd(item.object);
    }
    return *this;
}

std::string_view fdkMessage::aName() const {
    return fields.empty() ? std::string_view() : std::string_view(fields.front());
}

std::string fdkMessage::fPayload() const {
    std::string payload;
    for (const std::string& field : fields) {
        // The length counts bytes, not characters: the fields "CALL" and "-3" give "4:CALL2:-3".
        payload += std::to_string(field.size());
        payload += ':';
        payload += field;
    }
    return payload;
}

std::string fdkMessage::fFrame() const {
    const std::string payload = fPayload();
    return std::string(vfcpFrame::fField(payload.size()).view()) + payload;
}

bool fdkMessage::sfParse(std::string_view payload, fdkMessage& message) {
    message.fields.clear();
    while (!payload.empty()) {
        const std::size_t colon = payload.find(':');
        std::size_t length = 0;
        // The missing colon is tested first, so the later subtraction cannot wrap. In "4:CALL2:-3"
        // the colon is at 1 and 8 bytes follow it, enough for length 4; removing 6 bytes leaves
        // "2:-3" for the next round.
        if (colon == payload.npos || !parseLength(payload.substr(0, colon), length) ||
            length > payload.size() - colon - 1) {
            message.fields.clear();
            return false;
        }
        message.fields.emplace_back(payload.substr(colon + 1, length));
        payload.remove_prefix(colon + 1 + length);
    }
    // An empty payload skips the loop and is refused here, since a message needs at least its
    // name.
    return !message.fields.empty();
}

bool fdkMessageReader::fText(std::string& text) {
    if (at >= fields.size()) {
        return false;
    }
    text = fields[at++];
    return true;
}

bool fdkMessageReader::fInt(int& number) {
    // `at` moves on only after the number parsed, so a refused field stays unread. The incremented
    // value is at least 1 and therefore counts as true.
    return at < fields.size() && parseNumber(std::string_view(fields[at]), number) && ++at;
}

bool fdkMessageReader::fObj(fdkObj& object) {
    return at < fields.size() && parseNumber(std::string_view(fields[at]), object) && ++at;
}

bool fdkMessageReader::fLong(long& number) {
    return at < fields.size() && parseNumber(std::string_view(fields[at]), number) && ++at;
}

bool fdkMessageReader::fValues(fdkValues& values) {
    values.clear();
    unsigned count = 0;
    // fObj serves for the count because it reads an unsigned number, so a minus sign is refused.
    if (!fObj(count)) {
        return false;
    }
    // Each value takes three fields: a count beyond those present is malformed before anything
    // is allocated for it.
    if (count > (fields.size() - at) / 3) {
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        fdkValue value;
        std::string kind;
        if (!fInt(value.ident) || !fText(kind)) {
            return false;
        }
        value.isString = kind == "s";
        // The kind selects the read that follows; one that is neither "s" nor "i" fails before
        // another field is consumed.
        if (value.isString ? !fText(value.text) : kind != "i" || !fInt(value.number)) {
            return false;
        }
        values.push_back(std::move(value));
    }
    return true;
}

bool fdkMessageReader::fLoc(fdkTextLoc& loc) {
    return fObj(loc.objId) && fInt(loc.offset);
}

bool fdkMessageReader::fRange(fdkTextRange& range) {
    return fLoc(range.beg) && fLoc(range.end);
}

bool fdkMessageReader::fItems(std::vector<fdkItem>& items) {
    items.clear();
    unsigned count = 0;
    // An item takes four fields: with 9 left, a count of 2 passes and 3 is refused before the loop
    // starts.
    if (!fObj(count) || count > (fields.size() - at) / 4) {
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        fdkItem item;
        if (!fInt(item.offset) || !fInt(item.kind) || !fText(item.text) || !fObj(item.object)) {
            return false;
        }
        items.push_back(std::move(item));
    }
    return true;
}

// Call this repeatedly after each append until it no longer returns Whole, as one append may
// complete several frames. `payload` is written only for Whole; the other results leave the buffer
// untouched, so Malformed repeats on the next call.
fdkFrameReader::Result fdkFrameReader::fNext(std::string& payload) {
    if (buffer.size() < vfcpFrame::fieldSize) {
        return Incomplete;
    }
    std::size_t length = 0;
    // The length is judged as soon as its field has arrived, so an oversized frame is refused
    // without waiting for its payload.
    if (!vfcpFrame::fParseField(bString(std::string_view(buffer).substr(0, vfcpFrame::fieldSize)),
                                length) ||
        length > vfcpFrame::maxReceived) {
        return Malformed;
    }
    if (buffer.size() - vfcpFrame::fieldSize < length) {
        return Incomplete;
    }
    payload = buffer.substr(vfcpFrame::fieldSize, length);
    buffer.erase(0, vfcpFrame::fieldSize + length);
    return Whole;
}

bool fdkEventOf(const fdkMessage& message, fdkEvent& event) {
    for (const EventName& entry : kEventNames) {
        if (message.aName() == entry.name) {
            fdkMessageReader reader(message);
            event.kind = entry.kind;
            event.number = 0;
            // fEnd makes surplus fields an error: "QUIT" with a second field is no event, nor is
            // "INIT" without its number. `event` has already been overwritten by then.
            return (!entry.numbered || reader.fInt(event.number)) && reader.fEnd();
        }
    }
    return false;
}

fdkMessage fdkEventMessage(const fdkEvent& event) {
    for (const EventName& entry : kEventNames) {
        if (entry.kind == event.kind) {
            fdkMessage message(entry.name);
            if (entry.numbered) {
                message.fAdd(event.number);
            }
            return message;
        }
    }
    // Each Kind has a row in the table, so only a value outside the enumeration gets here.
    return fdkMessage("QUIT");
}
