// SPDX-License-Identifier: MIT
// PNG files through libpng.
#include <png.h>

#include <cstdio>

#include "offscreen/image.h"

namespace offscreen {

// Encodes the picture through libpng into a stream that stays the caller's. The write struct comes
// first, then the info struct, then the setjmp point where errors in the later libpng calls land.
// Each return after a struct exists destroys what was created.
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
    // PNG wants the top row first, which is the order of rgba_, so no flip is needed.
    for (int row = 0; row < height_; ++row) png_write_row(png, &rgba_[size_t(row) * size_t(width_) * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // libpng's output may still sit in the stream's buffer, so a full disk can show up only at
    // this flush.
    if (std::fflush(file) != 0 || std::ferror(file)) return Fail(error, "write error on " + name);
    return true;
}

}  // namespace offscreen
