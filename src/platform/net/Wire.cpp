/*
 * Encodes and decodes the basic wire types byte by byte, so the result does not depend on the
 * machine's byte order. ByteReader's fixed-size reads go through take, which checks the length but
 * does not advance. After a failure they return zeros, so a caller may read several fields and
 * check ok() once.
 */
#include "platform/net/Wire.h"

#include <cstring>

#include "platform/net/Protocol.h"

namespace rh::net {

// Low byte first: 0x1234 is written as 34 12.
void ByteWriter::u16(std::uint16_t v) {
    out_.push_back(std::uint8_t(v));
    out_.push_back(std::uint8_t(v >> 8));
}

void ByteWriter::u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(std::uint8_t(v >> (8 * i)));
}

void ByteWriter::f32(float v) {
    std::uint32_t bits;
    // Copies the bit pattern, so 1.0f becomes 0x3f800000 and travels as 00 00 80 3f.
    std::memcpy(&bits, &v, 4);
    u32(bits);
}

void ByteWriter::str(const std::string& s) {
    const std::size_t n = s.size() > 0xffff ? 0xffff : s.size();
    u16(std::uint16_t(n));
    raw(reinterpret_cast<const std::uint8_t*>(s.data()), n);
}

bool ByteReader::take(std::size_t n) {
    // pos_ never exceeds size_, so the subtraction cannot wrap, whereas pos_ + n could for a huge
    // n.
    if (!ok_ || size_ - pos_ < n) {
        ok_ = false;
        return false;
    }
    return true;
}

std::uint8_t ByteReader::u8() {
    if (!take(1)) return 0;
    return data_[pos_++];
}

std::uint16_t ByteReader::u16() {
    if (!take(2)) return 0;
    std::uint16_t v = std::uint16_t(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t ByteReader::u32() {
    if (!take(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
}

float ByteReader::f32() {
    std::uint32_t bits = u32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

std::string ByteReader::str(std::size_t maxBytes) {
    const std::uint16_t n = u16();
    if (!ok_) return {};
    if (n > maxBytes || !take(n)) {
        ok_ = false;
        return {};
    }
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
}

void ByteReader::skip(std::size_t n) {
    if (take(n)) pos_ += n;
}

bool isValidName(const std::string& s, bool allowEmpty) {
    if (s.empty()) return allowEmpty;
    if (s.size() > kMaxNameBytes) return false;
    // Unsigned, so bytes from 0x80 up compare as large values and are refused.
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

}  // namespace rh::net
