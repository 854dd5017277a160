// SPDX-License-Identifier: MIT
#include "offscreen/image.h"

#include <png.h>

#include <cstdio>

namespace offscreen {

Image::Image(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      rgba_(size_t(width_) * size_t(height_) * 4, 0) {}

size_t Image::Offset(int x, int y) const {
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

namespace {

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

bool Image::WritePng(const std::string& path, std::string* error) const {
    if (width_ == 0 || height_ == 0) return Fail(error, "empty image");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Fail(error, "cannot open " + path);
    bool written = WritePng(file, path, error);
    // Buffered bytes meet a full disk only here.
    if (std::fclose(file) != 0 && written) return Fail(error, "write error on " + path);
    return written;
}

bool Image::WritePng(std::FILE* file, const std::string& name, std::string* error) const {
    if (width_ == 0 || height_ == 0) return Fail(error, "empty image");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return Fail(error, "libpng: no write struct");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return Fail(error, "libpng: no info struct");
    }
    // libpng reports errors by longjmp; nothing with a destructor lives
    // between here and the end of the writing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Fail(error, "libpng: write error on " + name);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width_), png_uint_32(height_), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < height_; ++row) png_write_row(png, &rgba_[size_t(row) * size_t(width_) * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file) != 0 || std::ferror(file)) return Fail(error, "write error on " + name);
    return true;
}

}  // namespace offscreen
