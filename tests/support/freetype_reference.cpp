// SPDX-License-Identifier: MIT
#include "support/freetype_reference.h"

#include <cmath>

int InkMask::Count() const {
    int count = 0;
    // Set stores only 1 over the initial 0, so the sum is the number of inked pixels.
    for (uint8_t on : on_) count += on;
    return count;
}

FreeTypeReference::FreeTypeReference(const std::string& path, int faceIndex) {
    if (FT_Init_FreeType(&library_) != 0) {
        // With library_ null the destructor skips FT_Done_FreeType, and face_ stays null, so
        // IsOpen() is false.
        library_ = nullptr;
        return;
    }
    if (FT_New_Face(library_, path.c_str(), faceIndex, &face_) != 0) face_ = nullptr;
}

FreeTypeReference::~FreeTypeReference() {
    // The face goes first: FT_Done_FreeType would destroy it along with its library.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

namespace {

void Stamp(const FT_Bitmap& bitmap, int left, int bottom, InkMask& mask) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // One bit per pixel, highest bit first: column 10 is bit 0x20 of byte 1.
        const unsigned char* bits = bitmap.buffer + size_t(row) * size_t(bitmap.pitch);
        // With 5 rows and bottom 10, row 0 lands on y 14 and row 4 on y 10.
        int y = bottom + int(bitmap.rows - 1 - row);  // the first row is the top one
        for (unsigned col = 0; col < bitmap.width; ++col)
            if (bits[col / 8] & (0x80 >> (col % 8))) mask.Set(left + int(col), y);
    }
}

}  // namespace

InkMask FreeTypeReference::Render(const std::u16string& text, unsigned pixelsPerEm, bool hinted, float x,
                                  float y, int width, int height) {
    InkMask mask(width, height);
    // The size is in 26.6 units, and at 72 dpi a point is a pixel: 12 pixels are passed as 768. A
    // failure returns the mask without ink.
    if (!face_ || FT_Set_Char_Size(face_, 0, FT_F26Dot6(pixelsPerEm) * 64, 72, 72) != 0) return mask;
    FT_Int32 flags = hinted ? FT_LOAD_DEFAULT : FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
    float pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        FT_UInt index = FT_Get_Char_Index(face_, text[i]);
        // A glyph that fails to load adds neither ink nor advance.
        if (FT_Load_Glyph(face_, index, flags) != 0) continue;
        FT_GlyphSlot slot = face_->glyph;
        float advance = float(slot->advance.x) / 64.0f;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0) {
            // The pen keeps its fraction, and only the sum is rounded down: x 10 with pen 6.5
            // gives column 16.
            int left = int(std::floor(x + pen)) + slot->bitmap_left;
            int bottom = int(std::floor(y)) + slot->bitmap_top - int(slot->bitmap.rows);
            Stamp(slot->bitmap, left, bottom, mask);
        }
        if (i + 1 < text.size()) {
            FT_Vector kerning{0, 0};
            FT_Get_Kerning(face_, index, FT_Get_Char_Index(face_, text[i + 1]), FT_KERNING_UNFITTED,
                           &kerning);
            advance += float(kerning.x) / 64.0f;
        }
        pen += advance;
    }
    return mask;
}
