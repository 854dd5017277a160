// SPDX-License-Identifier: MIT
// An RGBA picture read back from the offscreen buffer, and its PNG file.
#ifndef KS_OFFSCREEN_IMAGE_H
#define KS_OFFSCREEN_IMAGE_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace offscreen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Rows are addressed in window coordinates, as GL draws them: y = 0 is
    // the bottom row. Out-of-range reads give a transparent black pixel.
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba pixel);

    // Top row first, as image files store it.
    const std::vector<uint8_t>& TopDownRgba() const { return rgba_; }

    // Writes an 8-bit RGBA PNG; false (and `error` filled) on failure,
    // including a file that could not be written to the end.
    bool WritePng(const std::string& path, std::string* error = nullptr) const;
    // The same into an open stream (standard output, say), flushed but left
    // open (png_file.cpp; on Windows, with no libpng for MinGW, uncompressed:
    // win32/png_file.cpp).
    bool WritePng(std::FILE* file, const std::string& name, std::string* error = nullptr) const;

private:
    // Fills `error` when given; false, for the writers' returns.
    static bool Fail(std::string* error, const std::string& text);
    size_t Offset(int x, int y) const;
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace offscreen

#endif
