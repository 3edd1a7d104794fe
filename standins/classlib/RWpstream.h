// The portable object stream: numbers in decimal on lines of their own, characters and strings
// in an escaped notation wrapped at 80 columns. RWvostream writes it and RWvistream reads it;
// RWpostream and RWpistream are the names callers construct.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

class RWCString;
struct RWWriteGraph;
struct RWReadGraph;

class RWvostream {
  public:
    explicit RWvostream(std::ostream& out);
    explicit RWvostream(std::streambuf* buffer);
    ~RWvostream();
    RWvostream(const RWvostream&) = delete;
    RWvostream& operator=(const RWvostream&) = delete;

    RWvostream& operator<<(int value);
    RWvostream& operator<<(long value);
    RWvostream& operator<<(unsigned value);
    RWvostream& operator<<(unsigned long value);
    RWvostream& operator<<(unsigned short value);
    RWvostream& operator<<(double value);
    RWvostream& operator<<(char c) { return put(c); }
    RWvostream& operator<<(unsigned char c) { return put(static_cast<char>(c)); }

    // One byte in its escaped form, through the column counter.
    RWvostream& put(char c);
    // A quoted string of exactly `length` bytes.
    RWvostream& putString(const char* bytes, std::size_t length);
    void flush() { out_->flush(); }

    bool good() const { return out_->good(); }
    bool fail() const { return out_->fail(); }
    std::ostream& stream() { return *out_; }

  private:
    friend class RWCollectable;
    void putWrapped(const char* bytes, std::size_t count);
    void putNumber(const char* text, std::size_t length);

    std::unique_ptr<std::ostream> owned_;
    std::ostream* out_;
    unsigned column_ = 0;
    RWWriteGraph* graph_ = nullptr;
};

class RWvistream {
  public:
    explicit RWvistream(std::istream& in);
    explicit RWvistream(std::streambuf* buffer);
    ~RWvistream();
    RWvistream(const RWvistream&) = delete;
    RWvistream& operator=(const RWvistream&) = delete;

    // Numbers skip leading white space; a number that cannot be read fails the stream.
    RWvistream& operator>>(int& value);
    RWvistream& operator>>(long& value);
    RWvistream& operator>>(unsigned& value);
    RWvistream& operator>>(unsigned long& value);
    RWvistream& operator>>(unsigned short& value);
    RWvistream& operator>>(double& value);
    // One character in escaped form, after white space.
    RWvistream& operator>>(char& c) { return get(c); }
    RWvistream& operator>>(unsigned char& c);
    RWvistream& get(char& c);

    // A quoted string. `count` is the number of bytes the record announced: a text longer than
    // that keeps its first `count` bytes, a shorter one is kept whole, and either fails the
    // stream. No buffer is sized from the count. A missing opening quote throws RWExternalErr.
    RWvistream& getString(std::string& text, std::size_t count);

    bool good() const { return state_ == 0; }
    // The bytes taken from the input so far: what limits the objects a graph may make.
    std::uint64_t bytesRead() const { return bytesRead_; }
    bool eof() const { return (state_ & eofBit) != 0; }
    bool fail() const { return (state_ & failBit) != 0; }
    void clear() { state_ = 0; }
    void setFail() { state_ |= failBit; }

  private:
    friend class RWCollectable;
    friend void rwRejectRestored(RWvistream&, class RWCollectable*, bool);
    static constexpr int eofBit = 1;
    static constexpr int failBit = 2;

    int peekByte();
    int takeByte();
    void ungetByte();
    bool skipSpace();
    // The text of a number: sign, digits and, for floating point, the rest of its form.
    bool numberText(std::string& text, bool floating);
    // One escaped form whose first byte is `first`, already taken.
    char decodeEscape(int first);
    // Unsigned kinds take no sign; a value out of the type's range fails the stream.
    template <class T>
    RWvistream& readInteger(T& value);

    std::streambuf* in_;
    int state_ = 0;
    std::uint64_t bytesRead_ = 0;
    RWReadGraph* graph_ = nullptr;
};

class RWpostream : public RWvostream {
  public:
    using RWvostream::RWvostream;
};

class RWpistream : public RWvistream {
  public:
    using RWvistream::RWvistream;
};
