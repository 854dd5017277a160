// Checks that no glyph of a real font set reaches the bitmap text's glyph
// image bound at the largest pixel size hosts use.
//
//   ks_glyph_limit_check [--points N] [--dpi N] [FOLDER...]
//
// Every file under the folders (default: /usr/share/fonts and
// /usr/local/share/fonts) is opened with FreeType, every face of it, and
// every glyph loaded as bitmap text loads it (FT_LOAD_DEFAULT) at
// points x dpi / 72 pixels per em (default 400 points at 600 dpi: 3,333
// pixels, the largest of the range 6 to 400 points at 72 to 600 dpi; an
// image only grows with the pixel size). Faces without outlines are checked
// at each of their fixed sizes. The image size is the library's own
// estimate, the one it compares with KS_GLYPH_IMAGE_BYTE_LIMIT. Prints the
// largest images and how many glyphs pass the bound; exits 1 when any does.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "glyph/ft_bitmap_glyph.h"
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

void ScanFile(FT_Library library, const std::string& file, unsigned pixels, Tally& tally) {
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
    unsigned points = 400, dpi = 600;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--points") && i + 1 < argc)
            points = unsigned(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--dpi") && i + 1 < argc)
            dpi = unsigned(std::atoi(argv[++i]));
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
            if (it->is_regular_file(error)) ScanFile(library, it->path().string(), pixels, tally);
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
    return tally.over == 0 ? 0 : 1;
}
