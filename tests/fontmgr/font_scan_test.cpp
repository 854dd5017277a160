// SPDX-License-Identifier: MIT
// FontLibScanFontFile answers the same with and without a manager: the walk
// opens each face once in a FreeType library of its own when no manager
// holds one.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ksfontmgr/ksfontmgr.h"
#include "support/fixtures.h"
#include "support/ks_text.h"
#include "support/manager_scope.h"
#include "support/scratch_dir.h"

namespace {

// A one-glyph bitmap font in BDF, FreeType's text format of bitmap fonts.
const char kBdf[] =
    "STARTFONT 2.1\n"
    "FONT -ks-test-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
    "SIZE 8 75 75\n"
    "FONTBOUNDINGBOX 8 8 0 0\n"
    "STARTPROPERTIES 3\n"
    "FAMILY_NAME \"KsTest Bitmap\"\n"
    "FONT_ASCENT 8\n"
    "FONT_DESCENT 0\n"
    "ENDPROPERTIES\n"
    "CHARS 1\n"
    "STARTCHAR A\n"
    "ENCODING 65\n"
    "SWIDTH 1000 0\n"
    "DWIDTH 8 0\n"
    "BBX 8 8 0 0\n"
    "BITMAP\n"
    "FF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\n"
    "ENDCHAR\n"
    "ENDFONT\n";

// One face as the scan reports it, every field.
struct Face {
    int index;
    EFontScanResult result;
    std::u16string family;
    int slot;
    EFontType type;
    std::u16string format;
    // The defaulted comparison covers the members in declared order, so a field added to this
    // struct joins the check without further work, and each expected value below must then supply
    // it.
    bool operator==(const Face&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup and uses it when a comparison of
// Face vectors fails. The UTF-16 strings go through Utf8 because a narrow stream cannot print
// them.
void PrintTo(const Face& f, std::ostream* os) {
    *os << f.index << " " << FontLibScanResultName(f.result) << " \"" << Utf8(KsString(f.family.c_str()))
        << "\" slot " << f.slot << " type " << int(f.type) << " " << Utf8(KsString(f.format.c_str()));
}

// The scan's own return value goes out through taken, while the faces come back in the order the
// scan added them. A comparison with an expected vector therefore checks order and count as well
// as the fields.
std::vector<Face> Scan(const std::string& path, bool& taken) {
    KsSArray<KsScannedFace> faces;
    taken = FontLibScanFontFile(KsString(path.c_str()), faces);
    std::vector<Face> result;
    for (const KsScannedFace& f : faces)
        result.push_back({f.FaceIndex, f.Result, Text(f.FamilyName), f.StyleSlot, f.Type, Text(f.Format)});
    return result;
}

TEST(FontScan, SameAnswerWithAndWithoutAManager) {
    // Declared before the table because two of its paths point into this directory, and the files
    // must still be there when the loop scans them.
    ScratchDir dir;
    const std::string bdf = dir.Write("bitmap.bdf", kBdf);
    constexpr auto kTaken = EFontScanResult::Taken;
    constexpr auto kBitmap = EFontScanResult::NoOutlines;
    // First of the three faces of the .fon file; the other two differ from it in the index alone.
    const Face fnt{0, kBitmap, u"", 0, KS_FONT_TYPE_NONE, u"Windows FNT"};
    const struct {
        std::string path;
        std::vector<Face> faces;
    } cases[] = {
        {FixturePath("ks_sans.ttf"), {{0, kTaken, u"KsTest Sans", 0, KS_FONT_TYPE_TRUETYPE, u"TrueType"}}},
        {"/usr/share/fonts/type1/urw-base35/NimbusSans-Bold.t1",
         {{0, kTaken, u"Nimbus Sans (ps)", 2, KS_FONT_TYPE_POSTSCRIPT, u"Type 1"}}},
        {FixturePath("ks_pair.ttc"),
         {{0, kTaken, u"KsTest Alpha", 0, KS_FONT_TYPE_TRUETYPE, u"TrueType"},
          {1, kTaken, u"KsTest Beta", 0, KS_FONT_TYPE_TRUETYPE, u"TrueType"}}},
        {"/usr/share/fonts/X11/misc/10x20-ISO8859-1.pcf.gz",
         {{0, kBitmap, u"", 0, KS_FONT_TYPE_NONE, u"PCF"}}},
        {bdf, {{0, kBitmap, u"", 0, KS_FONT_TYPE_NONE, u"BDF"}}},
        // TrueType of bitmap strikes only, with or without a glyf table.
        {FixturePath("ks_bitmap_only.ttf"), {{0, kBitmap, u"", 0, KS_FONT_TYPE_NONE, u"TrueType"}}},
        {FixturePath("ks_bitmap_emptyglyf.ttf"), {{0, kBitmap, u"", 0, KS_FONT_TYPE_NONE, u"TrueType"}}},
        {"/usr/share/wine/fonts/sserife.fon",
         {fnt,
          {1, kBitmap, u"", 0, KS_FONT_TYPE_NONE, u"Windows FNT"},
          {2, kBitmap, u"", 0, KS_FONT_TYPE_NONE, u"Windows FNT"}}},
        {dir.Write("notes.ttf", "not a font\n"),
         {{0, EFontScanResult::NotAFont, u"", 0, KS_FONT_TYPE_NONE, u""}}},
    };
    for (const auto& c : cases) {
        // The first face can speak for the whole file because the faces of each case share one
        // result. A case that mixes results, or has an empty list, would need another rule here.
        const bool expectTaken = c.faces[0].result == kTaken;
        for (const bool withManager : {false, true}) {
            // Built anew for each pass and ended with it, so the pass without a manager does not
            // inherit one from the case before.
            std::optional<ManagerScope> manager;
            if (withManager) manager.emplace();
            bool taken = false;
            EXPECT_EQ(c.faces, Scan(c.path, taken))
                << c.path << (withManager ? " with" : " without") << " a manager";
            // Checked in a statement of its own, since taken is written only while Scan runs
            // inside the comparison above.
            EXPECT_EQ(expectTaken, taken) << c.path;
        }
    }
}

}  // namespace
