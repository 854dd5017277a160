// SPDX-License-Identifier: MIT
#include "offscreen/image.h"

#include <cstdio>

namespace offscreen {

// Keeps RGBA bytes with the top row first, while At and Set count y from the bottom; Offset makes
// the flip for both. A negative size becomes zero, which leaves no pixel inside. WritePng by path
// opens and closes the file around the stream version, which does the encoding.
Image::Image(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      rgba_(size_t(width_) * size_t(height_) * 4, 0) {}

size_t Image::Offset(int x, int y) const {
    // With a height of 4, y = 0 gives row 3 and y = 3 gives row 0. Callers test Inside first,
    // since y = 4 would wrap around in size_t.
    size_t topRow = size_t(height_ - 1 - y);
    return (topRow * size_t(width_) + size_t(x)) * 4;
}

Rgba Image::At(int x, int y) const {
    if (!Inside(x, y)) return {};
    const uint8_t* p = &rgba_[Offset(x, y)];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba pixel) {
    if (!Inside(x, y)) return;
    uint8_t* p = &rgba_[Offset(x, y)];
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

bool Image::Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

bool Image::WritePng(const std::string& path, std::string* error) const {
    if (width_ == 0 || height_ == 0) return Fail(error, "empty image");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Fail(error, "cannot open " + path);
    bool written = WritePng(file, path, error);
    // Buffered bytes meet a full disk only here.
    if (std::fclose(file) != 0 && written) return Fail(error, "write error on " + path);
    return written;
}

}  // namespace offscreen
