// SPDX-License-Identifier: MIT
// PNG files with no libpng (Debian has none for MinGW, and a second zlib
// beside FreeType's own copy clashes at the link): the zlib stream of the
// image data is made of stored, uncompressed deflate blocks. The pictures
// are the GL tests' evidence of a failure, a few hundred kilobytes each.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "offscreen/image.h"

namespace offscreen {

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const Bytes& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBig32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void PutChunk(Bytes& out, const char type[4], const Bytes& data) {
    PutBig32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(&out[start], out.size() - start));
}

// A zlib stream (no compression) of `raw`.
Bytes StoredZlib(const Bytes& raw) {
    constexpr size_t kBlock = 65535;
    Bytes out = {0x78, 0x01};
    size_t offset = 0;
    do {
        const size_t length = raw.size() - offset < kBlock ? raw.size() - offset : kBlock;
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(uint8_t(length));
        out.push_back(uint8_t(length >> 8));
        out.push_back(uint8_t(~length));
        out.push_back(uint8_t(~length >> 8));
        out.insert(out.end(), raw.begin() + ptrdiff_t(offset), raw.begin() + ptrdiff_t(offset + length));
        offset += length;
    } while (offset < raw.size());
    PutBig32(out, Adler32(raw));
    return out;
}

}  // namespace

bool Image::WritePng(std::FILE* file, const std::string& name, std::string* error) const {
    if (width_ == 0 || height_ == 0) return Fail(error, "empty image");
    const size_t rowBytes = size_t(width_) * 4;
    // A PNG chunk holds less than 2 GiB.
    if ((rowBytes + 1) * size_t(height_) > 0x7FFF0000u) return Fail(error, "image too large for " + name);
    Bytes raw;
    raw.reserve((rowBytes + 1) * size_t(height_));
    for (int row = 0; row < height_; ++row) {
        raw.push_back(0);  // filter: none
        const uint8_t* pixels = &rgba_[size_t(row) * rowBytes];
        raw.insert(raw.end(), pixels, pixels + rowBytes);
    }
    Bytes header;
    PutBig32(header, uint32_t(width_));
    PutBig32(header, uint32_t(height_));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    if (std::fwrite(png.data(), 1, png.size(), file) != png.size() || std::fflush(file) != 0 ||
        std::ferror(file))
        return Fail(error, "write error on " + name);
    return true;
}

}  // namespace offscreen
