#pragma once
// Bytes on the wire: little-endian integers and floats, strings with a
// 16-bit length. The reader never reads past the end of its buffer: a short
// or bad read marks it failed, and every later read fails too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rh::net {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
public:
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v);
    void str(const std::string& s);  // longer than 65535 bytes is cut
    void raw(const std::uint8_t* data, std::size_t n) { out_.insert(out_.end(), data, data + n); }

    const Bytes& bytes() const { return out_; }
    Bytes take() { return std::move(out_); }
    std::size_t size() const { return out_.size(); }

private:
    Bytes out_;
};

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const Bytes& b) : ByteReader(b.data(), b.size()) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32();
    // A string of at most maxBytes; longer ones fail the reader.
    std::string str(std::size_t maxBytes);

    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    bool atEnd() const { return pos_ == size_; }
    std::size_t remaining() const { return size_ - pos_; }
    std::size_t position() const { return pos_; }
    const std::uint8_t* here() const { return data_ + pos_; }
    void skip(std::size_t n);

private:
    bool take(std::size_t n);
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Names that reach logs, player lists and other players: printable ASCII,
// 1 to kMaxNameBytes bytes (empty allowed where the caller says so).
bool isValidName(const std::string& s, bool allowEmpty = false);

}  // namespace rh::net
