// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "freetype/freetype_library.h"
#include "freetype/ft_face.h"
#include "support/fixtures.h"

using namespace ks::ft;

namespace {

// Holds one library reference from SetUp to TearDown. The faces are locals of the test bodies, so
// they are destroyed before TearDown drops that reference; a face kept as a member of the fixture
// would outlive it.
class FTFaceTest : public ::testing::Test {
protected:
    void SetUp() override { library = ks::ft::Acquire(); }
    void TearDown() override { library.reset(); }

    ks::ft::LibraryRef library;

    // Returns the name through a fixed buffer. The conversion to a string stops at the first zero,
    // so this relies on LocalizedFamilyName ending what it writes, even when it has no name to
    // give.
    static std::u16string Localized(const FTFace& face, uint32_t language) {
        char16_t buffer[FTFace::kNameBufferSize];
        face.LocalizedFamilyName(buffer, language);
        return buffer;
    }
};

// An index past the last face, a file that is no font and a missing file end alike: a closed face
// with an error and a face count of 0. ks_pair.ttc shows the difference: index 1 opens and reports
// 2 faces, while index 2 reports 0, not the 2 that the file holds.
TEST_F(FTFaceTest, OpensExistingFacesOnlyAndCountsCollectionFaces) {
    struct Case {
        const char* file;
        int index;
        bool opens;
        int faceCount;
    };
    const Case cases[] = {
        {"ks_sans.ttf", 0, true, 1},  {"ks_sans.ttf", 1, false, 0},    {"ks_pair.ttc", 1, true, 2},
        {"ks_pair.ttc", 2, false, 0}, {"not_a_font.ttf", 0, false, 0}, {"missing.ttf", 0, false, 0},
        {"ks_type1.pfb", 0, true, 1}, {"ks_cubic.otf", 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " face " + std::to_string(c.index));
        FTFace face(FixturePath(c.file).c_str(), c.index);
        EXPECT_EQ(c.opens, face.IsOpen());
        EXPECT_EQ(c.opens, face.Error() == 0);
        EXPECT_EQ(c.faceCount, face.FaceCount());
    }
}

// A null path gives a closed face, and its queries must still be callable, answering with zero,
// false or empty values.
TEST_F(FTFaceTest, ClosedFaceAnswersNeutrally) {
    FTFace face(nullptr, 0);
    EXPECT_FALSE(face.IsOpen());
    EXPECT_NE(0, face.Error());
    EXPECT_EQ(0, face.GlyphCount());
    EXPECT_FALSE(face.HasSymbols());
    EXPECT_TRUE(face.FamilyNames().empty());
    EXPECT_EQ(u"", Localized(face, 1033));
    // Filled beforehand so that the empty string expected below proves that the failing call
    // cleared the buffer itself.
    char16_t buffer[FTFace::kNameBufferSize] = u"junk";
    EXPECT_FALSE(face.SfntName(4, buffer));
    EXPECT_EQ(u"", std::u16string(buffer));
    EXPECT_EQ(FTPoint(), face.Kerning(1, 2));
    // SetSize returns a reference even here, so the caller gets a size object whose error is set
    // and has no null to check for.
    EXPECT_FALSE(face.SetSize(10, 72).Error() == 0);
}

TEST_F(FTFaceTest, DriverNameIsTheModuleThatReadTheFace) {
    const std::pair<const char*, const char*> cases[] = {
        {"ks_sans.ttf", "truetype"},
        {"ks_cubic.otf", "cff"},
        {"ks_type1.pfb", "type1"},
        {"/usr/share/wine/fonts/sserife.fon", "winfonts"},
        {"/usr/share/fonts/X11/misc/10x20-ISO8859-1.pcf.gz", "pcf"},
    };
    for (const auto& [file, driver] : cases) {
        SCOPED_TRACE(file);
        // Names that start with a slash are fonts installed on the system and are used as they
        // stand; the others are looked up among the fixtures.
        const std::string path = file[0] == '/' ? std::string(file) : FixturePath(file);
        FTFace face(path.c_str(), 0);
        ASSERT_TRUE(face.IsOpen());
        EXPECT_STREQ(driver, face.DriverName());
        EXPECT_FALSE(face.HasSymbols());
    }
}

TEST_F(FTFaceTest, StyleBitsAndDesignMetrics) {
    struct Case {
        const char* file;
        bool bold, italic;
    };
    const Case cases[] = {
        {"ks_sans.ttf", false, false},
        {"ks_sans_bold.ttf", true, false},
        {"ks_sans_italic.ttf", false, true},
        {"ks_sans_bolditalic.ttf", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FTFace face(FixturePath(c.file).c_str(), 0);
        ASSERT_TRUE(face.IsOpen());
        // Both flags start as the opposite of what is expected, so an output that GetStyle leaves
        // unwritten fails the test. For ks_sans_bold.ttf they start as bold false and italic true.
        bool bold = !c.bold, italic = !c.italic;
        face.GetStyle(&bold, &italic);
        EXPECT_EQ(c.bold, bold);
        EXPECT_EQ(c.italic, italic);
        // Both outputs are optional; the call passes if it returns without writing through the
        // null pointers.
        face.GetStyle(nullptr, nullptr);
        EXPECT_EQ(1000, face.UnitsPerEm());
        EXPECT_EQ(800, face.FaceAscender());
        EXPECT_EQ(-200, face.FaceDescender());
        EXPECT_EQ(50, face.UnderlineThickness());
        // FreeType moves the position to the bar's middle.
        EXPECT_EQ(-150 - 50 / 2, face.UnderlinePosition());
        EXPECT_STREQ("KsTest Sans", face.FamilyName());
    }
}

TEST_F(FTFaceTest, LocalizedFamilyNameChoosesLanguageThenEnglishThenFreeType) {
    struct Case {
        const char* file;
        uint32_t language;
        const char16_t* expected;
    };
    const Case cases[] = {
        {"names_lang.ttf", 1031, u"KsTest Deutsch"},
        {"names_lang.ttf", 1036, u"KsTest English"},
        {"names_lang.ttf", 0, u"KsTest English"},
        {"names_lang.ttf", 0xFFFFFFFFu, u"KsTest English"},
        // The first exact match ends the walk; the last 1033 record is the fallback.
        {"names_two_english.ttf", 1033, u"KsTest First"},
        {"names_two_english.ttf", 0, u"KsTest First"},
        {"names_two_english.ttf", 1036, u"KsTest Second"},
        {"names_odd.ttf", 1033, u"Ks"},
        {"names_onebyte.ttf", 1031, u"KsTest OneMac"},
        {"names_mac_only.ttf", 1031, u"KsTest MacOnly"},
        {"ks_type1.pfb", 1033, u"Nimbus Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " language " + std::to_string(c.language));
        FTFace face(FixturePath(c.file).c_str(), 0);
        ASSERT_TRUE(face.IsOpen());
        EXPECT_EQ(c.expected, Localized(face, c.language));
    }
}

// The vectors are compared element by element, so the order counts as well as the content. An open
// face without usable name records gives one entry, FreeType's name, where a closed face gives an
// empty list.
TEST_F(FTFaceTest, FamilyNamesAreSortedDistinctOrFreeTypesName) {
    struct Case {
        const char* file;
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {"names_lang.ttf", {u"KsTest Deutsch", u"KsTest English"}},
        {"names_two_english.ttf", {u"KsTest First", u"KsTest Second"}},
        {"names_odd.ttf", {u"Ks"}},
        {"names_onebyte.ttf", {u"KsTest OneMac"}},
        {"names_mac_only.ttf", {u"KsTest MacOnly"}},
        {"ks_type1.pfb", {u"Nimbus Sans"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FTFace face(FixturePath(c.file).c_str(), 0);
        ASSERT_TRUE(face.IsOpen());
        EXPECT_EQ(c.expected, face.FamilyNames());
    }
}

// 2052 is the Windows language ID of Simplified Chinese. The test fails, and is not skipped, on a
// machine without this font.
TEST_F(FTFaceTest, LocalizedChineseNameOfARealCollection) {
    FTFace face("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0);
    ASSERT_TRUE(face.IsOpen());
    EXPECT_EQ(u"文泉驿微米黑", Localized(face, 2052));
    EXPECT_EQ(u"WenQuanYi Micro Hei", Localized(face, 1033));
}

TEST_F(FTFaceTest, SfntNameTakesFirstRecordOfEncodingOneOnAnyPlatform) {
    FTFace face(FixturePath("names_lang.ttf").c_str(), 0);
    char16_t buffer[FTFace::kNameBufferSize];
    EXPECT_TRUE(face.SfntName(4, buffer));
    EXPECT_EQ(u"KsTest Unicode Full", std::u16string(buffer));
    // The buffer still holds the full name from the call above, so the failing call has to empty
    // it.
    EXPECT_FALSE(face.SfntName(6, buffer));
    EXPECT_EQ(u"", std::u16string(buffer));

    // LocalizedFamilyName does find a name in this same file; SfntName is the stricter of the two.
    FTFace macOnly(FixturePath("names_mac_only.ttf").c_str(), 0);
    EXPECT_FALSE(macOnly.SfntName(1, buffer));  // Macintosh Roman is encoding 0
}

TEST_F(FTFaceTest, KerningReadsTheLegacyTableInPoints) {
    for (const char* file : {"ks_sans.ttf", "ks_cubic.otf"}) {
        SCOPED_TRACE(file);
        FTFace face(FixturePath(file).c_str(), 0);
        ASSERT_TRUE(face.IsOpen());
        // Kerning depends on the size set here: 10 points at 72 dpi are 10 pixels per em.
        face.SetSize(10, 72);
        const unsigned a = FT_Get_Char_Index(face.Face(), 'A');
        const unsigned v = FT_Get_Char_Index(face.Face(), 'V');
        const unsigned b = FT_Get_Char_Index(face.Face(), 'B');
        // -100 units at 10 pixels per em of 1000 units: one pixel.
        EXPECT_EQ(FTPoint(-1, 0), face.Kerning(a, v));
        EXPECT_EQ(FTPoint(), face.Kerning(a, b));
        // Glyph 0 stands for a missing character, and a pair with it on either side gets no
        // kerning.
        EXPECT_EQ(FTPoint(), face.Kerning(0, v));
        EXPECT_EQ(FTPoint(), face.Kerning(a, 0));
    }
    FTFace plain(FixturePath("ks_nokern.ttf").c_str(), 0);
    plain.SetSize(10, 72);
    const unsigned a = FT_Get_Char_Index(plain.Face(), 'A');
    const unsigned v = FT_Get_Char_Index(plain.Face(), 'V');
    EXPECT_EQ(FTPoint(), plain.Kerning(a, v));
}

// Without a kerning call nothing overwrites the error of the last call.
TEST_F(FTFaceTest, KerningThatAsksFreeTypeNothingKeepsTheError) {
    FTFace kerned(FixturePath("ks_sans.ttf").c_str(), 0);
    FTFace plain(FixturePath("ks_nokern.ttf").c_str(), 0);
    // Pointers keep the loop working on the two faces themselves, so plain still carries its
    // failed load after the loop.
    for (FTFace* face : {&kerned, &plain}) {
        const unsigned a = FT_Get_Char_Index(face->Face(), 'A');
        const unsigned v = FT_Get_Char_Index(face->Face(), 'V');
        // The index lies far beyond the font's glyphs, so the load fails and leaves an error to
        // watch.
        ASSERT_EQ(nullptr, face->LoadGlyph(100000, FT_LOAD_NO_HINTING));
        const FT_Error failed = face->Error();
        ASSERT_NE(0, failed);
        face->Kerning(0, v);
        face->Kerning(a, 0);
        EXPECT_EQ(failed, face->Error());
    }
    // Neither index is 0, so only the face's lack of kerning can keep FreeType from being asked.
    plain.Kerning(1, 2);
    EXPECT_NE(0, plain.Error()) << "a face without kerning asks nothing";
}

// A size reports the resolution asked for while the scaling uses the one held before. Here it
// reports 300 dpi, yet the face has 10 pixels per em; 300 dpi would give about 42.
TEST_F(FTFaceTest, SizeIsSetAtTheResolutionHeldBefore) {
    FTFace face(FixturePath("ks_sans.ttf").c_str(), 0);
    FTSize& size = face.SetSize(10, 300);
    EXPECT_EQ(0, size.Error());
    EXPECT_EQ(10u, size.CharSize());
    EXPECT_EQ(300u, size.XResolution());
    // A first sizing happens at 72 dpi whatever was asked.
    EXPECT_EQ(10, face.Face()->size->metrics.x_ppem);
    // Asking for the same again changes nothing.
    EXPECT_TRUE(size.CharSize(nullptr, 10, 300, 300));

    FT_GlyphSlot slot = face.LoadGlyph(FT_Get_Char_Index(face.Face(), 'X'), FT_LOAD_NO_HINTING);
    ASSERT_NE(nullptr, slot);
    // A failed load returns null and sets the error, even straight after a load that succeeded.
    EXPECT_EQ(nullptr, face.LoadGlyph(100000, FT_LOAD_NO_HINTING));
    EXPECT_NE(0, face.Error());
}

}  // namespace
