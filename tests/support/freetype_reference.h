// SPDX-License-Identifier: MIT
// What FreeType draws by itself, without the library: the reference that
// pictures from the offscreen host are compared with.
#ifndef KS_TEST_SUPPORT_FREETYPE_REFERENCE_H
#define KS_TEST_SUPPORT_FREETYPE_REFERENCE_H

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

// A window-sized grid of ink, y = 0 the bottom row, as GL counts rows.
class InkMask {
public:
    InkMask(int width, int height) : width_(width), height_(height), on_(size_t(width) * height) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool At(int x, int y) const { return Inside(x, y) && on_[Index(x, y)]; }
    void Set(int x, int y) {
        if (Inside(x, y)) on_[Index(x, y)] = 1;
    }
    int Count() const;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    size_t Index(int x, int y) const { return size_t(y) * size_t(width_) + size_t(x); }
    int width_, height_;
    std::vector<uint8_t> on_;
};

class FreeTypeReference {
public:
    explicit FreeTypeReference(const std::string& path, int faceIndex = 0);
    ~FreeTypeReference();
    FreeTypeReference(const FreeTypeReference&) = delete;
    FreeTypeReference& operator=(const FreeTypeReference&) = delete;

    bool IsOpen() const { return face_ != nullptr; }
    FT_Face Face() const { return face_; }

    // Monochrome ink of `text` at `pixelsPerEm` (72 dpi), the pen starting at
    // window (x, y) and moving by each glyph's advance plus the unfitted
    // kerning of the pair. `hinted` loads with FreeType's default flags,
    // otherwise without hinting (outline positions unrounded).
    InkMask Render(const std::u16string& text, unsigned pixelsPerEm, bool hinted, float x, float y, int width,
                   int height);

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

#endif
