// SPDX-License-Identifier: MIT
// Checks that no glyph of a real font set reaches the bitmap text's glyph
// image bound at the largest pixel size hosts use, nor the vector text's
// tessellation bound.
//
//   ks_glyph_limit_check [--points N] [--dpi N] [--vector-dpi N] [FOLDER...]
//
// Every file under the folders (default: /usr/share/fonts and
// /usr/local/share/fonts) is opened with FreeType, every face of it, and
// every glyph loaded as bitmap text loads it (FT_LOAD_DEFAULT) at
// points x dpi / 72 pixels per em (default 400 points at 600 dpi: 3,333
// pixels, the largest of the range 6 to 400 points at 72 to 600 dpi; an
// image only grows with the pixel size). Faces without outlines are checked
// at each of their fixed sizes. The image size is the library's own
// estimate, the one it compares with KS_GLYPH_IMAGE_BYTE_LIMIT. Each glyph
// is also loaded as vector text loads it (unhinted, 10 points at the
// vector dpi, default 600, plain and emboldened as the software bold is),
// flattened, and its tessellation work estimated against
// KS_GLYPH_TESSELLATION_WORK_LIMIT and KS_GLYPH_TESSELLATION_PAIR_LIMIT.
// Prints the largest images and works and how many glyphs pass a bound;
// exits 1 when any does.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "glyph/ft_bitmap_glyph.h"
#include "glyph/ft_tessellation_work.h"
#include "glyph/ft_vectoriser.h"
#include "glyph/ks_vector_font.h"
#include "ksfontmgr/font_limits.h"

namespace {

struct Largest {
    uint64_t bytes = 0;
    std::string file;
    long face = 0;
    unsigned glyph = 0;
    unsigned pixels = 0;
};

struct Tally {
    size_t files = 0, faces = 0, glyphs = 0, failedLoads = 0, over = 0;
    Largest mostPoints;        // `bytes` holds the outline's point count
    std::vector<Largest> top;  // the largest images, largest first
    // Vector text: the largest work and pair count (in `bytes`), glyphs past
    // the tessellation bound.
    Largest mostWork, mostPairs;
    size_t vectorGlyphs = 0, overWork = 0;

    void Note(uint64_t bytes, const std::string& file, long face, unsigned glyph, unsigned pixels) {
        ++glyphs;
        if (bytes > KS_GLYPH_IMAGE_BYTE_LIMIT) ++over;
        if (top.size() == 5 && bytes <= top.back().bytes) return;
        top.push_back({bytes, file, face, glyph, pixels});
        std::sort(top.begin(), top.end(),
                  [](const Largest& a, const Largest& b) { return a.bytes > b.bytes; });
        if (top.size() > 5) top.pop_back();
    }
};

void ScanGlyphs(FT_Face face, const std::string& file, unsigned pixels, Tally& tally) {
    for (FT_Long g = 0; g < face->num_glyphs; ++g) {
        if (FT_Load_Glyph(face, FT_UInt(g), FT_LOAD_DEFAULT)) {
            ++tally.failedLoads;
            continue;
        }
        tally.Note(ks::glyph::MonoImageBytes(face->glyph), file, face->face_index, unsigned(g), pixels);
        const uint64_t points =
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE ? face->glyph->outline.n_points : 0;
        if (points > tally.mostPoints.bytes)
            tally.mostPoints = {points, file, face->face_index, unsigned(g), pixels};
    }
}

// As KsVectorFont loads its glyphs.
constexpr int kOutlineLoadFlags =
    FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;

void ScanVectorGlyphs(FT_Face face, const std::string& file, unsigned dpi, Tally& tally) {
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(ks::glyph::kVectorFontPoints) * 64, dpi, dpi)) return;
    for (FT_Long g = 0; g < face->num_glyphs; ++g)
        for (bool bold : {false, true}) {
            if (FT_Load_Glyph(face, FT_UInt(g), kOutlineLoadFlags)) continue;
            if (bold) FT_GlyphSlot_Embolden(face->glyph);
            const FT_Outline& outline = face->glyph->outline;
            if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
                uint64_t(outline.n_points) > KS_GLYPH_OUTLINE_POINT_LIMIT)
                continue;
            ks::glyph::FTVectoriser vectoriser(outline);
            const ks::glyph::TessellationWork work = ks::glyph::EstimateTessellationWork(vectoriser);
            ++tally.vectorGlyphs;
            if (work.overBound) ++tally.overWork;
            if (work.Work() > tally.mostWork.bytes)
                tally.mostWork = {work.Work(), file, face->face_index, unsigned(g), bold ? 1u : 0u};
            if (work.pairTests > tally.mostPairs.bytes)
                tally.mostPairs = {work.pairTests, file, face->face_index, unsigned(g), bold ? 1u : 0u};
        }
}

void ScanFile(FT_Library library, const std::string& file, unsigned pixels, unsigned vectorDpi,
              Tally& tally) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face)) return;
    ++tally.files;
    const FT_Long count = face->num_faces;
    for (FT_Long index = 0; index < count; ++index) {
        if (index > 0 && FT_New_Face(library, file.c_str(), index, &face)) continue;
        ++tally.faces;
        if (FT_IS_SCALABLE(face)) {
            // As the library sizes its bitmap fonts: the pixel size as points at 72 dpi.
            if (FT_Set_Char_Size(face, 0, FT_F26Dot6(pixels) * 64, 72, 72) == 0)
                ScanGlyphs(face, file, pixels, tally);
            ScanVectorGlyphs(face, file, vectorDpi, tally);
        } else {
            for (FT_Int strike = 0; strike < face->num_fixed_sizes; ++strike) {
                if (FT_Select_Size(face, strike) == 0)
                    ScanGlyphs(face, file, unsigned(face->available_sizes[strike].height), tally);
            }
        }
        FT_Done_Face(face);
    }
}

}  // namespace

int main(int argc, char** argv) {
    unsigned points = 400, dpi = 600, vectorDpi = 600;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--points") && i + 1 < argc)
            points = unsigned(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--dpi") && i + 1 < argc)
            dpi = unsigned(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--vector-dpi") && i + 1 < argc)
            vectorDpi = unsigned(std::atoi(argv[++i]));
        else
            folders.push_back(argv[i]);
    }
    if (folders.empty()) folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
    const unsigned pixels = points * dpi / 72;

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) {
        std::fprintf(stderr, "FreeType does not start\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    Tally tally;
    for (const std::string& folder : folders) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator it(folder, error), end;
        for (; !error && it != end; it.increment(error))
            if (it->is_regular_file(error)) ScanFile(library, it->path().string(), pixels, vectorDpi, tally);
    }
    FT_Done_FreeType(library);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("%u points at %u dpi: %u pixels per em\n", points, dpi, pixels);
    std::printf("%zu font files, %zu faces, %zu glyphs (%zu did not load) in %.1f s\n", tally.files,
                tally.faces, tally.glyphs, tally.failedLoads, seconds);
    std::printf("bound: %llu bytes\n", static_cast<unsigned long long>(KS_GLYPH_IMAGE_BYTE_LIMIT));
    for (const Largest& l : tally.top)
        std::printf("  %10llu bytes (%5.1f %% of the bound)  %s face %ld glyph %u at %u pixels\n",
                    static_cast<unsigned long long>(l.bytes),
                    100.0 * double(l.bytes) / double(KS_GLYPH_IMAGE_BYTE_LIMIT), l.file.c_str(), l.face,
                    l.glyph, l.pixels);
    std::printf("glyphs beyond the bound: %zu\n", tally.over);
    std::printf("most outline points of one glyph: %llu, %s face %ld glyph %u\n",
                static_cast<unsigned long long>(tally.mostPoints.bytes), tally.mostPoints.file.c_str(),
                tally.mostPoints.face, tally.mostPoints.glyph);
    std::printf("vector text at %u dpi: %zu glyph outlines, plain and bold\n", vectorDpi, tally.vectorGlyphs);
    // `pixels` of a vector glyph says whether it was emboldened.
    auto printLargest = [](const char* what, const Largest& l, uint64_t bound) {
        std::printf("%s: %llu (%.2f %% of the bound %llu), %s face %ld glyph %u%s\n", what,
                    static_cast<unsigned long long>(l.bytes), 100.0 * double(l.bytes) / double(bound),
                    static_cast<unsigned long long>(bound), l.file.c_str(), l.face, l.glyph,
                    l.pixels ? " bold" : "");
    };
    printLargest("largest tessellation work", tally.mostWork, KS_GLYPH_TESSELLATION_WORK_LIMIT);
    printLargest("most pair tests", tally.mostPairs, KS_GLYPH_TESSELLATION_PAIR_LIMIT);
    std::printf("glyphs beyond the tessellation bound: %zu\n", tally.overWork);
    return tally.over == 0 && tally.overWork == 0 ? 0 : 1;
}
