// SPDX-License-Identifier: MIT
// An example host of KSFONTMGR.dll, built as a CAD program builds one: it
// links the import library only, resolves a CAD name, measures, draws to the
// recording host and streams contours. Exits 0 when every step answered as
// the fonts say (the fixture fonts: 600-unit advances on a 1000-unit em).
//   example_host FONT_FOLDER
#include <cmath>
#include <cstdio>
#include <string>

#include "ksfontmgr/ksfontmgr.h"
#include "support/recording_host.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok) ++failures;
}

bool Near(double a, double b) { return std::fabs(a - b) < 1e-3; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: example_host FONT_FOLDER\n");
        return 2;
    }
    kstest::RecordingHost host;
    KsFontMgrInitializationData init;
    init.DefaultFontName = KsString("KsTest Sans");
    FontLibCreateFontMgr(init);
    KsSArray<KsString> folders;
    folders.Add(KsString(argv[1]));
    FontLibSetFontDirectories(folders);
    Check(FontLibLoadFonts(), "fonts loaded");

    // A name the CAD file writes that no family has: the default font answers.
    KsFontKey key;
    KsFontResolution resolution;
    Check(FontLibResolveFontKey(KsString("ISOCPEUR"), 10, 0, key, resolution, false) && key.IsValid(),
          "the CAD name resolves");
    Check(resolution.Rule == EFontResolutionRule::DefaultFont, "by the default font");

    // "HI" is two capitals: 1.2 em, 10 units an em, 700/1000 capital height.
    bool missing = true;
    const float length = FontLibCreateTextByVector(key, KsString("HI"), &missing);
    Check(!missing && Near(length, 1.2 / 0.7), "the length in capital heights");
    float width = 0, height = 0;
    FontLibGetTextBox(key, KsString("HI"), width, height, true);
    Check(Near(width, 12) && Near(height, 8), "the vector text box");

    Check(Near(FontLibDrawTextByVector(key, KsString("HI"), nullptr, nullptr), 12), "the vector advance");
    Check(host.CallsStartingWith("gluTessBeginPolygon").size() == 2, "each glyph tessellated");
    Check(!host.CallsStartingWith("glVertex2f").empty(), "the pieces drawn");

    Check(FontLibCreateTextByBmp(key, KsString("HI")), "a bitmap font");
    host.ClearCalls();
    Check(FontLibDrawTextByBmp(key, KsString("HI")) > 0, "the bitmap advance");
    Check(host.Bitmaps().size() == 2, "one image a glyph");

    host.ClearCalls();
    Check(Near(FontLibDrawTextByVectorContour(key, KsString("HI")), 12), "the contour advance");
    Check(host.CallsStartingWith("PolygonBegin").size() == 2, "one polygon a glyph");
    Check(!host.CallsStartingWith("ContourVertex").empty(), "the points streamed");

    FontLibDeleteFontMgr();
    std::printf("%d failed\n", failures);
    return failures ? 1 : 0;
}
