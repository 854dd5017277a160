// SPDX-License-Identifier: MIT
#include "freetype/face_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "freetype/freetype_library.h"
#include "freetype/ft_face.h"
#include "platform/whole_file.h"
#include "support/fixtures.h"
#include "support/scratch_dir.h"

using namespace ks::ft;

namespace {

class FaceStreamTest : public ::testing::Test {
protected:
    void SetUp() override { library = ks::ft::Acquire(); }

    // What a face open gives: its error, and for an open face the counts
    // and the family name, which FreeType reads from all over the file.
    struct Outcome {
        FT_Error error;
        long faces, glyphs;
        std::string family;
        bool operator==(const Outcome&) const = default;
    };
    static Outcome OutcomeOf(FT_Error error, FT_Face face) {
        Outcome outcome{error, 0, 0, ""};
        if (face) {
            outcome = {error, face->num_faces, face->num_glyphs, face->family_name ? face->family_name : ""};
            FT_Done_Face(face);
        }
        return outcome;
    }
    Outcome ThroughStream(const std::string& path, int index) const {
        FT_Face face = nullptr;
        const FT_Error error = OpenFaceThroughStream(library->Handle(), path.c_str(), index, &face);
        return OutcomeOf(error, face);
    }
    Outcome ThroughFreeType(const std::string& path, int index) const {
        FT_Face face = nullptr;
        const FT_Error error = FT_New_Face(library->Handle(), path.c_str(), index, &face);
        return OutcomeOf(error, face);
    }

    // From the file's bytes read whole, as a folder's reads open faces; no
    // outcome for a file that is not read so (it is opened by its path).
    std::optional<Outcome> FromBytes(const std::string& path, int index) const {
        std::vector<unsigned char> bytes;
        if (!ks::platform::ReadWholeFile(path.c_str(), size_t(1) << 30, bytes)) return std::nullopt;
        const FTFace face(library->Handle(), bytes.data(), bytes.size(), index);
        if (!face.IsOpen()) return Outcome{face.Error(), 0, 0, ""};
        return Outcome{face.Error(), face.FaceCount(), face.GlyphCount(), face.FamilyName()};
    }

    LibraryRef library;
};

// Every face, and every face that does not open, as FreeType's own file code
// gives it (the file is closed again each time: ASan and the descriptor
// count would notice a leak); the same from the file's bytes.
TEST_F(FaceStreamTest, GivesWhatFreeTypesFileCodeGives) {
    ScratchDir scratch;
    const std::pair<std::string, int> cases[] = {
        {FixturePath("ks_sans.ttf"), 0},
        {FixturePath("ks_sans.ttf"), 1},
        {FixturePath("ks_pair.ttc"), 1},
        {FixturePath("ks_pair.ttc"), 2},
        {FixturePath("ks_type1.pfb"), 0},
        {FixturePath("ks_cubic.otf"), 0},
        {FixturePath("not_a_font.ttf"), 0},
        {"/usr/share/fonts/X11/misc/10x20-ISO8859-1.pcf.gz", 0},
        {scratch.Write("empty.ttf", ""), 0},
        {scratch / "missing.ttf", 0},
        {scratch.Write("text.ttf", "a text file, not a font\n"), 0},
    };
    for (const auto& [path, index] : cases) {
        SCOPED_TRACE(path + " face " + std::to_string(index));
        const Outcome expected = ThroughFreeType(path, index);
        const Outcome outcome = ThroughStream(path, index);
        EXPECT_EQ(expected.error, outcome.error);
        EXPECT_EQ(expected.faces, outcome.faces);
        EXPECT_EQ(expected.glyphs, outcome.glyphs);
        EXPECT_EQ(expected.family, outcome.family);
        if (const std::optional<Outcome> fromBytes = FromBytes(path, index)) {
            EXPECT_EQ(expected, *fromBytes);
        }
    }
}

TEST_F(FaceStreamTest, FoldersAndNoPathDoNotOpen) {
    ScratchDir scratch;
    EXPECT_EQ(FT_Err_Cannot_Open_Resource, ThroughStream(scratch.Path(), 0).error);
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Err_Invalid_Argument, OpenFaceThroughStream(library->Handle(), nullptr, 0, &face));
    EXPECT_EQ(nullptr, face);
}

// A font in a folder, and under a name, that no single-byte code page
// holds: FreeType's Windows file code would look for "?" in their place.
TEST_F(FaceStreamTest, FacesOpenWhateverCharactersTheirPathHas) {
    ScratchDir scratch;
    const std::string name =
        "\u5B57\u4F53 \u03A9\u03BC\u03AD\u03B3\u03B1/\u041A\u0438\u0440\u0438\u043B\u043B\u0438\u0446\u0430 "
        "\U0001F600.ttf";
    const std::string path = scratch / name;
    // The names are UTF-8: a narrow std::filesystem path would be read in
    // the ANSI code page on Windows.
    const std::filesystem::path native(std::u8string(path.begin(), path.end()));
    std::filesystem::create_directories(native.parent_path());
    std::filesystem::copy_file(FixturePath("ks_sans.ttf"), native);
    FTFace face(path.c_str(), 0);
    ASSERT_TRUE(face.IsOpen()) << face.Error();
    EXPECT_STREQ("KsTest Sans", face.FamilyName());
    EXPECT_GT(face.GlyphCount(), 1);
}

}  // namespace
