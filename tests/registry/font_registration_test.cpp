// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "registry/font_registration.h"
#include "support/fixtures.h"
#include "support/ks_text.h"
#include "support/manager_scope.h"

using namespace ks::fontmgr;
using namespace ks::registry;

namespace {

using enum ks::registry::RegistrationStatus;
using ks::fontmgr::RegisterFontFile;

const char kWineFont[] = "/usr/share/wine/fonts/sserife.fon";
const char kPcfFont[] = "/usr/share/fonts/X11/misc/10x20-ISO8859-1.pcf.gz";
// LocalizedNameInTheManagersLanguage asserts kTaken for this path, so that test needs the
// collection installed on the machine.
const char kMicroHei[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Goes through the same KsString constructor as Register, so an expected path is converted exactly
// as the registered one was.
std::u16string Wide(const std::string& s) { return Text(KsString(s.c_str())); }

// gtest builds a new fixture object for each test, so manager_ lives for one test body. The tests
// depend on this: they work on the global g_fontMgr and count families from zero.
class RegistrationTest : public ::testing::Test {
protected:
    RegistrationStatus Register(const std::string& path) {
        return RegisterFontFile(*g_fontMgr, KsString(path.c_str()));
    }
    RegistrationStatus RegisterFixture(const char* name) { return Register(FixturePath(name)); }
    // A reference into the manager, not a copy: a later Register shows through it.
    const ks::registry::FamilyTable& Families() const { return g_fontMgr->Families(); }
    // Slot paths of a family, "" where empty.
    std::vector<std::u16string> Slots(int family) const {
        // The order is that of StyleSlot: regular, italic, bold, bold italic.
        std::vector<std::u16string> slots;
        for (const KsString& path : Families()[family].FilePaths) slots.push_back(Text(path));
        return slots;
    }
    std::vector<int32_t> SlotFaces(int family) const {
        const int32_t* faces = Families()[family].SlotFaces;
        // Two pointers in the braces choose the vector's range constructor, giving the four faces.
        // An empty slot reads 0 here, the same as a slot holding face 0, so the tests compare
        // Slots as well.
        return {faces, faces + 4};
    }

    ManagerScope manager_;
};

TEST(RegistrationRules, DriverNamesGiveFontTypes) {
    // Drivers without a font type give -1. The match is by exact case: "truetype" gives 0,
    // "TrueType" gives -1.
    const std::pair<const char16_t*, int> cases[] = {
        {u"truetype", 0}, {u"cff", 0},  {u"winfonts", 1}, {u"catia", 2},     {u"type1", 3}, {u"ug", 4},
        {u"pcf", -1},     {u"bdf", -1}, {u"t1cid", -1},   {u"TrueType", -1}, {u"", -1},
    };
    for (const auto& [driver, type] : cases)
        EXPECT_EQ(type, ks::registry::FontTypeFromDriver(KsString(driver)));
}

// The slot is 2 for bold plus 1 for italic, so bold italic is 2 + 1 = 3. The expected slot lists
// in the tests below are written in this order.
TEST(RegistrationRules, StyleSlotsFromBoldAndItalic) {
    EXPECT_EQ(0, ks::registry::StyleSlot(false, false));
    EXPECT_EQ(1, ks::registry::StyleSlot(false, true));
    EXPECT_EQ(2, ks::registry::StyleSlot(true, false));
    EXPECT_EQ(3, ks::registry::StyleSlot(true, true));
}

// An italic face alone goes to slot 1, and the other three stay empty rather than borrowing its
// path. Only a symbol family fills them all, as SymbolFamilyAnswersEverySlotAndSetsTheSymbolKey
// shows.
TEST_F(RegistrationTest, NewFamilyTakesItsFileInItsOwnSlotOnly) {
    const std::string path = FixturePath("ks_sans_italic.ttf");
    ASSERT_EQ(kTaken, Register(path));
    ASSERT_EQ(1u, Families().Count());
    const FamilyRecord& family = Families()[0];
    EXPECT_EQ(u"KsTest Sans", Text(family.Name));
    EXPECT_EQ(u"KsTest Sans", Text(family.EnglishName));
    ASSERT_EQ(1u, family.LocalizedNames.size());
    EXPECT_STREQ("KsTest Sans", family.LocalizedNames[0].Text());
    EXPECT_EQ(KS_FONT_TYPE_TRUETYPE, family.Type);
    EXPECT_EQ(KS_PRC_CHARSET_NOT_SET, family.CharSet);
    EXPECT_EQ(0, family.FaceIndex);
    EXPECT_EQ(0u, family.Styles.Count());
    EXPECT_EQ((std::vector<std::u16string>{u"", Wide(path), u"", u""}), Slots(0));
}

// The files take slots 2, 0 and 1, then two find theirs occupied, and the last takes slot 3. A
// file whose slot is already held still returns kTaken, so the status does not tell whether
// anything changed.
TEST_F(RegistrationTest, StylesOfOneFamilyFillEmptySlotsInAnyOrder) {
    ASSERT_EQ(kTaken, RegisterFixture("ks_sans_bold.ttf"));
    ASSERT_EQ(kTaken, RegisterFixture("ks_sans.ttf"));
    ASSERT_EQ(kTaken, RegisterFixture("ks_sans_lower.ttf"));   // same family, other case
    ASSERT_EQ(kTaken, RegisterFixture("ks_sans_italic.ttf"));  // slot 1 already taken
    ASSERT_EQ(kTaken, RegisterFixture("ks_sans.ttf"));         // same file again
    ASSERT_EQ(kTaken, RegisterFixture("ks_sans_bolditalic.ttf"));
    ASSERT_EQ(1u, Families().Count());
    EXPECT_EQ(u"KsTest Sans", Text(Families()[0].Name));
    // Later files of the family change nothing but empty slots.
    EXPECT_EQ(u"KsTest Sans", Text(Families()[0].EnglishName));
    ASSERT_EQ(1u, Families()[0].LocalizedNames.size());
    EXPECT_STREQ("KsTest Sans", Families()[0].LocalizedNames[0].Text());
    EXPECT_EQ((std::vector<std::u16string>{
                  Wide(FixturePath("ks_sans.ttf")), Wide(FixturePath("ks_sans_lower.ttf")),
                  Wide(FixturePath("ks_sans_bold.ttf")), Wide(FixturePath("ks_sans_bolditalic.ttf"))}),
              Slots(0));
}

// The first collection has two names and gives two families, each with the index of its own face.
// The second has one name on two faces, so one family holds the same path in slots 0 and 2, and
// only SlotFaces tells them apart: face 0 and face 1.
TEST_F(RegistrationTest, CollectionsGiveOneFamilyPerDistinctName) {
    ASSERT_EQ(kTaken, RegisterFixture("ks_pair.ttc"));
    ASSERT_EQ(kTaken, RegisterFixture("ks_duo.ttc"));
    ASSERT_EQ(3u, Families().Count());
    EXPECT_EQ(u"KsTest Alpha", Text(Families()[0].Name));
    EXPECT_EQ(0, Families()[0].FaceIndex);
    EXPECT_EQ(u"KsTest Beta", Text(Families()[1].Name));
    EXPECT_EQ(1, Families()[1].FaceIndex);
    EXPECT_EQ(u"KsTest Duo", Text(Families()[2].Name));
    EXPECT_EQ(0, Families()[2].FaceIndex);
    const std::u16string duo = Wide(FixturePath("ks_duo.ttc"));
    EXPECT_EQ((std::vector<std::u16string>{duo, u"", duo, u""}), Slots(2));
    EXPECT_EQ((std::vector<int32_t>{0, 0, 1, 0}), SlotFaces(2));
}

TEST_F(RegistrationTest, EachSlotKeepsTheFaceOfItsFile) {
    ASSERT_EQ(kTaken, RegisterFixture("ks_split_a.ttc"));
    ASSERT_EQ(kTaken, RegisterFixture("ks_split_b.ttc"));
    const int split = g_fontMgr->Families().FindName(KsString(u"KsTest Split"));
    // FindName gives -1 for an unknown name, so this must stop the test before split is used as an
    // index.
    ASSERT_GE(split, 0);
    EXPECT_EQ((std::vector<std::u16string>{Wide(FixturePath("ks_split_a.ttc")), u"",
                                           Wide(FixturePath("ks_split_b.ttc")), u""}),
              Slots(split));
    // Slot 2 came from face 2 of the second file, so a slot's face must be read with that slot's
    // path and not with FaceIndex.
    EXPECT_EQ((std::vector<int32_t>{0, 0, 2, 0}), SlotFaces(split));
    // The record's own face index stays the one of the face that created it.
    EXPECT_EQ(0, Families()[split].FaceIndex);
}

TEST_F(RegistrationTest, UnusableFilesAddNothing) {
    // The last entry's three extra bytes are the UTF-8 pattern of U+D800, half of a surrogate
    // pair.
    const std::string cases[] = {
        kWineFont,
        kPcfFont,
        FixturePath("ks_bitmap_only.ttf"),
        FixturePath("ks_bitmap_emptyglyf.ttf"),
        FixturePath("not_a_font.ttf"),
        FixturePath("missing.ttf"),
        "",
        // An unpaired surrogate cannot be written in the narrow path.
        FixturePath("ks_sans.ttf") + "\xED\xA0\x80",
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(kNotUsable, Register(path));
    }
    // All the paths went to one manager, so a single count at the end shows that none left a
    // record behind.
    EXPECT_EQ(0u, Families().Count());
}

// Only the first case takes its name from the metrics file; the others fall back to the outline's
// own family name. The " (ps)" mark goes on Name alone: EnglishName and LocalizedNames keep the
// outline's name unmarked in every case.
TEST_F(RegistrationTest, Type1NameComesFromAWellFormedMetricsFile) {
    const std::pair<const char*, const char16_t*> cases[] = {
        {"ks_type1.pfb", u"Foo Bar (ps)"},
        {"ks_type1_nopfm.pfb", u"Nimbus Sans (ps)"},
        {"ks_type1_short.pfb", u"Nimbus Sans (ps)"},
        {"ks_type1_longdev.pfb", u"Nimbus Sans (ps)"},
    };
    for (const auto& [file, name] : cases) {
        SCOPED_TRACE(file);
        // Empties the table between cases, so that the count is 1 and index 0 is the file just
        // registered.
        FontLibRemoveAllFonts();
        ASSERT_EQ(kTaken, RegisterFixture(file));
        ASSERT_EQ(1u, Families().Count());
        EXPECT_EQ(name, Text(Families()[0].Name));
        EXPECT_EQ(u"Nimbus Sans", Text(Families()[0].EnglishName));
        EXPECT_EQ(KS_FONT_TYPE_POSTSCRIPT, Families()[0].Type);
        ASSERT_EQ(1u, Families()[0].LocalizedNames.size());
        EXPECT_STREQ("Nimbus Sans", Families()[0].LocalizedNames[0].Text());
    }
}

TEST_F(RegistrationTest, MetricsFileNameWithoutZeroStopsAtTheHeaderEnd) {
    ScratchDir dir;
    // The outline and the metrics file must share the stem "long", and the metrics file must be
    // written before Register runs.
    const std::string outline = dir.Copy(FixturePath("ks_type1.pfb"), "long.pfb");
    std::string header(300, 'N');
    // The explicit length keeps the closing zero. The 11 bytes fill offsets 199 to 209, so the
    // name starts at 210 and runs to the header's end at 300 without a zero: 300 - 210 = 90
    // letters. Reading on would add the tail's text to the name.
    header.replace(199, 11, std::string("PostScript\0", 11));
    dir.Write("long.pfm", header + "tail beyond the header");
    ASSERT_EQ(kTaken, Register(outline));
    EXPECT_EQ(std::u16string(90, u'N') + u" (ps)", Text(Families()[0].Name));
}

TEST_F(RegistrationTest, SymbolFamilyAnswersEverySlotAndSetsTheSymbolKey) {
    // Registered first so that the symbol family gets index 1, which a key left at 0 could not
    // match by chance.
    ASSERT_EQ(kTaken, RegisterFixture("ks_sans.ttf"));
    const std::string lower = FixturePath("dozuri_lower.ttf");
    ASSERT_EQ(kTaken, Register(lower));
    ASSERT_EQ(kTaken, RegisterFixture("dozuri.ttf"));
    ASSERT_EQ(2u, Families().Count());
    EXPECT_EQ(u"dozuri rav", Text(Families()[1].Name));
    // The first symbol file holds all four slots, so the second, of the same family, changes none.
    EXPECT_EQ(std::vector<std::u16string>(4, Wide(lower)), Slots(1));
    EXPECT_EQ(1, g_fontMgr->SymbolFontKey().FontFamilyIndex());
}

TEST_F(RegistrationTest, LocalizedNameInTheManagersLanguage) {
    // Set before Register, as the name is chosen while the file is registered; 2052 is the Windows
    // language id of Simplified Chinese.
    g_fontMgr->SetLanguageId(2052);
    ASSERT_EQ(kTaken, Register(kMicroHei));
    ASSERT_EQ(2u, Families().Count());
    const FamilyRecord& family = Families()[0];
    EXPECT_EQ(u"文泉驿微米黑", Text(family.Name));
    EXPECT_EQ(u"WenQuanYi Micro Hei", Text(family.EnglishName));
    std::vector<std::u16string> localized;
    // Converted to 16-bit text for comparison with the u"" literals; the searches below leave the
    // order of the names open.
    for (const Qorm::TString& name : family.LocalizedNames) localized.push_back(Text(KsString(name)));
    EXPECT_NE(localized.end(), std::find(localized.begin(), localized.end(), u"文泉驿微米黑"));
    EXPECT_NE(localized.end(), std::find(localized.begin(), localized.end(), u"WenQuanYi Micro Hei"));
    EXPECT_EQ(1, Families()[1].FaceIndex);
}

}  // namespace
