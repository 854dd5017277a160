// SPDX-License-Identifier: MIT
#include "glyph/ft_font.h"

#include "glyph/horizontal_scale.h"

namespace ks::glyph {

namespace {

// Measures, boxes and draws strings one UTF-16 unit at a time, making glyphs on first use and
// keeping them in a table for the current bold and italic flags. Advance, BBox and Render walk the
// text alike: SourceFor picks the font for a unit, EnsureGlyph gets its glyph, and the next unit's
// source decides whether kerning applies. A new size drops the tables, while a changed flag only
// switches between them.
const char16_t kEmpty[] = u"";

const char16_t* OrEmpty(const char16_t* text) { return text ? text : kEmpty; }

}  // namespace

FTFont::FTFont(const char* path, int faceIndex) : face(path, faceIndex) {
    err = face.Error();
    if (err == 0) SelectStyledTable();
}

FTFont::~FTFont() { DeleteTables(); }

void FTFont::DeleteTables() {
    for (std::unique_ptr<FTGlyphTable>& table : styledTables) table.reset();
    glyphList = nullptr;
}

void FTFont::SelectStyledTable() {
    // Bold alone picks entry 1, italic alone 2, both 3. With a closed face the entry stays empty
    // and glyphList becomes null, which EnsureGlyph and HasGlyph check.
    std::unique_ptr<FTGlyphTable>& table = styledTables[(softwareBold ? 1 : 0) | (softwareItalic ? 2 : 0)];
    if (!table && face.IsOpen()) table = std::make_unique<FTGlyphTable>(face);
    glyphList = table.get();
}

void FTFont::SetSoftwareBold(bool on) {
    softwareBold = on;
    SelectStyledTable();
}

void FTFont::SetSoftwareItalic(bool on) {
    softwareItalic = on;
    SelectStyledTable();
}

bool FTFont::SetFaceSize(unsigned size, unsigned resolution) {
    if (!face.IsOpen()) return false;
    charSize = face.SetSize(size, resolution);
    err = face.Error();
    if (err) return false;
    // Cached glyphs carry metrics of the old size. Deleting them also nulls glyphList, so a table
    // must be selected again before the next lookup.
    DeleteTables();
    SelectStyledTable();
    return true;
}

FTGlyph* FTFont::MakeAndCacheGlyph(unsigned code) {
    std::unique_ptr<FTGlyph> glyph = MakeGlyph(glyphList->FontIndex(code));
    if (!glyph) {
        // An error already recorded stays. The failure is not cached, so the next use of the code
        // tries again.
        if (err == 0) err = FT_Err_Cannot_Render_Glyph;
        return nullptr;
    }
    FTGlyph* made = glyph.get();
    glyphList->Add(std::move(glyph), code);
    return made;
}

FTFont* FTFont::FallbackSourceFor(unsigned code) {
    FTFont* other = fallback->FontFor(code);
    // Without a usable other font the code stays here and is drawn with whatever this face gives
    // for glyph index 0.
    if (!other || other == this || !other->glyphList) return this;
    if (other->softwareBold != softwareBold) other->SetSoftwareBold(softwareBold);
    if (other->softwareItalic != softwareItalic) other->SetSoftwareItalic(softwareItalic);
    return other;
}

float FTFont::Advance(const char16_t* text) {
    float sum = 0;
    float first = 0;
    bool haveFirst = false;
    const char16_t* c = OrEmpty(text);
    FTFont* source = *c ? SourceFor(c[0]) : this;
    for (; *c; ++c) {
        // The next unit's source is needed before the step can be computed; at the end of the text
        // the current one stands in.
        FTFont* nextSource = c[1] ? SourceFor(c[1]) : source;
        const FTGlyph* glyph = source->EnsureGlyph(c[0]);
        if (glyph) {
            float step = source->StepOf(*glyph, c[0], c[1], nextSource);
            if (!haveFirst) {
                first = step;
                haveFirst = true;
            }
            sum += step;
        }
        source = nextSource;
    }
    // Advances of 10 and 8 give 18, or 23 with software italic.
    return softwareItalic ? sum + 0.5f * first : sum;
}

void FTFont::Render(const char16_t* text, bool stepMode) {
    pen.x = 0;
    pen.y = 0;
    const char16_t* c = OrEmpty(text);
    FTFont* source = *c ? SourceFor(c[0]) : this;
    // Steps (step mode) and positions (otherwise) reach the glyphs scaled
    // in x; the pen itself stays in the font's own units.
    const float scale = HorizontalScale();
    for (; *c; ++c) {
        FTFont* nextSource = c[1] ? SourceFor(c[1]) : source;
        if (source->EnsureGlyph(c[0])) {
            // With a scale of 0.5 and the pen at 10, the glyph is drawn at 5; a returned movement
            // of 8 then takes the pen to 18, unscaled.
            const ft::FTPoint at(pen.x * scale, pen.y, pen.z);
            // The table's Render adds kerning from its own face, so a glyph followed by one of
            // another font is drawn directly.
            ft::FTPoint moved = nextSource == source ? source->glyphList->Render(c[0], c[1], at, stepMode)
                                                     : source->glyphList->Glyph(c[0])->Render(at, stepMode);
            // In step mode the result replaces the pen, because the next glyph expects only the
            // step from this one.
            if (stepMode)
                pen = moved;
            else
                pen = ft::FTPoint(pen.x + moved.x, pen.y + moved.y, pen.z + moved.z);
        }
        source = nextSource;
    }
}

bool FTFont::HasGlyphs(const char16_t* text) {
    // A code the face lacks still passes when the fallback supplies another font for it; empty or
    // null text gives true.
    for (const char16_t* c = OrEmpty(text); *c; ++c)
        if (!HasGlyph(*c) && SourceFor(*c) == this) return false;
    return true;
}

FTBounds FTFont::BBox(const char16_t* text) {
    FTBounds total;
    float advance = 0;
    bool started = false;
    const char16_t* c = OrEmpty(text);
    FTFont* source = *c ? SourceFor(c[0]) : this;
    for (; *c; ++c) {
        FTFont* nextSource = c[1] ? SourceFor(c[1]) : source;
        if (const FTGlyph* glyph = source->EnsureGlyph(c[0])) {
            // If the first glyph spans 1 to 6 with a step of 7, an equal second one lands at 8 to
            // 13 and the total is 1 to 13.
            if (started)
                total.Merge(glyph->BBox().Moved(ft::FTPoint(advance, 0, 0)));
            else
                total = glyph->BBox();
            advance += source->StepOf(*glyph, c[0], c[1], nextSource);
        }
        // The box starts at the first character even when it has no glyph.
        started = true;
        source = nextSource;
    }
    return total;
}

void FTFont::GetFaceStyle(bool* bold, bool* italic) const {
    if (face.IsOpen()) face.GetStyle(bold, italic);
}

float FTFont::PerEm(int16_t value) const {
    if (!face.IsOpen() || face.UnitsPerEm() == 0) return 0;
    return float(value) / float(face.UnitsPerEm());
}

// An ascender of 800 in a face of 1000 units per em gives 0.8, so 16 at character size 20.
float FTFont::Ascender() const { return PerEm(FaceAscender()) * float(charSize.CharSize()); }

float FTFont::Descender() const {
    return PerEm(face.IsOpen() ? face.FaceDescender() : 0) * float(charSize.CharSize());
}

float FTFont::AscenderRatio() const { return PerEm(FaceAscender()); }

int16_t FTFont::FaceAscender() const { return face.IsOpen() ? face.FaceAscender() : 0; }

int16_t FTFont::UnderlinePosition() const { return face.IsOpen() ? face.UnderlinePosition() : 0; }

int16_t FTFont::UnderlineThickness() const { return face.IsOpen() ? face.UnderlineThickness() : 0; }

bool FTFont::SfntName(unsigned nameId, char16_t* buffer) const { return face.SfntName(nameId, buffer); }

}  // namespace ks::glyph
