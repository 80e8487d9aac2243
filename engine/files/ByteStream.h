#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// Little-endian byte images of the records that go to files, written and read
// field by field so that the files never depend on the host's layout.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void Zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }
    void Bytes(std::span<const std::uint8_t> bytes) {
        out_.insert(out_.end(), bytes.begin(), bytes.end());
    }
    template <std::size_t N>
    void Text(const char16_t (&text)[N]) {
        for (char16_t c : text) {
            U16(static_cast<std::uint16_t>(c));
        }
    }

    std::size_t Size() const { return out_.size(); }

private:
    std::vector<std::uint8_t>& out_;
};

// Reads a byte image; reading past its end yields zeros and marks the reader
// as overrun, so callers check Ok() once at the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> in) : in_(in) {}

    std::uint8_t U8() {
        if (pos_ >= in_.size()) {
            overrun_ = true;
            return 0;
        }
        return in_[pos_++];
    }
    std::uint16_t U16() {
        const std::uint16_t lo = U8();
        return static_cast<std::uint16_t>(lo | (U8() << 8));
    }
    std::uint32_t U32() {
        const std::uint32_t lo = U16();
        return lo | (static_cast<std::uint32_t>(U16()) << 16);
    }
    std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    void Skip(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            U8();
        }
    }
    template <std::size_t N>
    void Text(char16_t (&text)[N]) {
        for (char16_t& c : text) {
            c = static_cast<char16_t>(U16());
        }
    }

    std::size_t Position() const { return pos_; }
    bool Ok() const { return !overrun_; }

private:
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    bool overrun_ = false;
};

// The byte image of a record that writes itself field by field.
template <class Record>
std::vector<std::uint8_t> ByteImageOf(const Record& record) {
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    record.Write(out);
    return bytes;
}

// The images of records one after another.
template <class Record>
std::vector<std::uint8_t> ByteImageOfAll(std::span<const Record> records) {
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    for (const Record& record : records) {
        record.Write(out);
    }
    return bytes;
}
