// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>

#include "fontmgr/font_mgr.h"
#include "freetype/freetype_library.h"
#include "glyph/ks_vector_font.h"
#include "ksfontmgr/ksfontmgr.h"
#include "platform/system_language.h"
#include "support/fixtures.h"

using namespace ks::fontmgr;
using namespace ks::glyph;
using namespace ks::platform;
using namespace ks::registry;

namespace {

// The key's four fields in declared order, read without its members.
struct KeyFields {
    int family, style, size;
    char attributes;
};
// Catches a field added or widened in KsFontKey. It cannot notice two int fields changing places,
// so their order here has to be kept in step by hand.
static_assert(sizeof(KeyFields) == sizeof(KsFontKey));

// Copies the bytes instead of casting the pointer, which would break the aliasing rules.
KeyFields FieldsOf(const KsFontKey& key) {
    KeyFields fields;
    std::memcpy(&fields, &key, sizeof fields);
    return fields;
}

class LifecycleTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so no manager leaks into the next test. Tests that delete
    // theirs earlier are fine, since a second delete does nothing.
    void TearDown() override { FontLibDeleteFontMgr(); }
};

TEST_F(LifecycleTest, FreshManagerHoldsTheDefaults) {
    KsFontMgrInitializationData data;
    FontLibCreateFontMgr(data);

    // Starts at a value that is no valid count, so the 0 expected below must have been written by
    // the call.
    int count = -1;
    ASSERT_TRUE(FontLibFontMgrExist(&count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(72, FontLibGetResolution());
    EXPECT_EQ(0, KsString(FontLibGetSymbolFontName()).Compare(u"Dozuri RAV"));
    EXPECT_EQ(int32_t(ks::platform::SystemDefaultLanguageId()), g_fontMgr->LanguageId());

    KsFontKey key;
    FontLibGetSymbolFontKey(key);
    KeyFields fields = FieldsOf(key);
    EXPECT_EQ(-1, fields.family);
    EXPECT_EQ(-1, fields.style);
    EXPECT_EQ(-1, fields.size);
    EXPECT_EQ(1, fields.attributes);
    EXPECT_TRUE(ks::ft::Library() != nullptr);
}

// Whether the caller gives null, an empty name or another font, the manager ends up with the same
// symbol font name.
TEST_F(LifecycleTest, SymbolFontNameIsAlwaysDozuriRav) {
    for (const char16_t* given : {static_cast<const char16_t*>(nullptr), u"", u"Wingdings"}) {
        KsFontMgrInitializationData data;
        data.SymbolFontName = KsString(given);
        FontLibCreateFontMgr(data);
        KsString name;
        FontLibGetSymbolFontName(name);
        EXPECT_EQ(0, name.Compare(u"Dozuri RAV"));
        // Compares buffer addresses, not text: the out string must refer to the same characters as
        // the manager's record.
        EXPECT_EQ(FontLibGetSymbolFontName(), name.Data()) << "the out string shares the record";
        FontLibDeleteFontMgr();
    }
}

TEST_F(LifecycleTest, ConstructionSetsTheSymbolFontName) {
    KsFontMgrInitializationData data;
    data.SymbolFontName = KsString(u"Wingdings");
    // Built directly and not through FontLibCreateFontMgr, so the language is still -1. The
    // system's language, seen in the test of a fresh manager, comes with creation through the
    // library call.
    KsFontMgr manager(data);
    EXPECT_EQ(0, manager.SymbolFontName().Compare(u"Dozuri RAV"));
    EXPECT_EQ(-1, manager.LanguageId());
    EXPECT_EQ(72, manager.Resolution());
}

TEST_F(LifecycleTest, ConstructionCopiesTheRecord) {
    KsFontMgrInitializationData data;
    for (const char16_t* s : {u"a", u"b", u"c", u"d", u"e", u"f"}) data.StringList.Add(KsString(s));
    data.DefaultFontName = KsString(u"Arial");
    data.UseDefaultFontName = true;
    FontLibCreateFontMgr(data);

    const KsSArray<KsString>& list = g_fontMgr->Settings().StringList;
    EXPECT_EQ(6u, list.Count());
    EXPECT_EQ(6u, list.Capacity()) << "exactly the source's count";
    // Equal addresses show that copying the list shared each string's characters instead of
    // duplicating them.
    EXPECT_EQ(data.StringList[5].Data(), list[5].Data()) << "elements are shared";
    EXPECT_EQ(data.DefaultFontName.Data(), FontLibGetDefaultFontName().Data());
    EXPECT_TRUE(FontLibGetUseDefaultFontName());
}

TEST_F(LifecycleTest, DeleteIsHarmlessWithoutManager) {
    FontLibCreateFontMgr(KsFontMgrInitializationData());
    FontLibDeleteFontMgr();
    FontLibDeleteFontMgr();
    int count = 42;
    EXPECT_FALSE(FontLibFontMgrExist(&count));
    EXPECT_EQ(42, count) << "nothing written without a manager";
    EXPECT_EQ(nullptr, g_fontMgr);
    EXPECT_FALSE(ks::ft::Exists()) << "the manager released FreeType";
}

TEST_F(LifecycleTest, ExistWithNullCountWritesNothing) {
    FontLibCreateFontMgr(KsFontMgrInitializationData());
    EXPECT_TRUE(FontLibFontMgrExist(nullptr));
}

TEST_F(LifecycleTest, RecreationInitialisesOneNewFreeTypeLibrary) {
    FontLibCreateFontMgr(KsFontMgrInitializationData());
    ASSERT_NE(nullptr, ks::ft::Library());
    FontLibDeleteFontMgr();
    EXPECT_FALSE(ks::ft::Exists());

    FontLibCreateFontMgr(KsFontMgrInitializationData());
    EXPECT_TRUE(ks::ft::Exists());
    EXPECT_NE(nullptr, ks::ft::Library());
    EXPECT_EQ(0, ks::ft::InitError());
}

// The family table's font objects close their faces in the FreeType
// library; the sanitizer build reports a use after free if the library
// goes first.
TEST_F(LifecycleTest, DestructionClosesFontObjectsBeforeFreeType) {
    FontLibCreateFontMgr(KsFontMgrInitializationData());
    KsFont* font = CreateVectorFont(KsString(FixturePath("ks_sans.ttf").c_str()), 0, 72);
    ASSERT_NE(nullptr, font);
    {  // the table alone keeps the font
        // The block ends the lives of the local size, style and family, and their references to
        // the font with them. The count of 1 checked afterwards is thus the table's own, and
        // deleting the manager must destroy the font.
        SizeEntry size;
        size.PointSize = 10;
        size.VectorFont = C_ptr<KsFont>(font);
        StyleEntry style;
        style.Sizes.Add(size);
        FamilyRecord family;
        family.Name = KsString(u"KsTest Sans");
        family.Styles.Add(style);
        g_fontMgr->Families().Add(family);
    }
    ASSERT_EQ(1u, font->refs);

    FontLibDeleteFontMgr();
    EXPECT_FALSE(ks::ft::Exists());
}

TEST_F(LifecycleTest, SecondCreationReplacesTheFirstManager) {
    FontLibCreateFontMgr(KsFontMgrInitializationData());
    // Moves the resolution away from its default, so that reading 72 later shows the second
    // manager began with fresh settings. No delete comes between the two creations.
    FontLibSetResolution(300);
    FontLibCreateFontMgr(KsFontMgrInitializationData());
    EXPECT_EQ(72, FontLibGetResolution());
    EXPECT_NE(nullptr, ks::ft::Library()) << "the new manager keeps a live library";
}

// A new manager holding "KsTest Sans" alone; its key at 12 points.
KsFontKey ManagerWithSans() {
    FontLibCreateFontMgr(KsFontMgrInitializationData());
    KsSArray<KsString> paths;
    paths.Add(KsString(FixturePath("ks_sans.ttf").c_str()));
    FontLibLoadAllFontOrvex(paths);
    KsFontKey key;
    // The result of the lookup is not checked here; callers test the returned key with IsValid
    // before they rely on it.
    FontLibFindFontKey(KsString(u"KsTest Sans"), 12, key, false, false, false, false);
    return key;
}

// A host may still hold font handles when it deletes the manager: each face
// keeps FreeType alive, and the handles go on measuring until released.
// The sanitizer build reports a use after free if the library goes first.
TEST_F(LifecycleTest, FontHandlesOutliveTheManager) {
    const KsFontKey key = ManagerWithSans();
    ASSERT_TRUE(key.IsValid());
    ASSERT_TRUE(FontLibCreateTextByBmp(key, KsString(u"AV")));
    FontLibCreateTextByVector(key, KsString(u"AV"), nullptr);
    // These handles hold references of their own, so the fonts live on when the manager drops its
    // table.
    C_ptr<KsFont> bitmap = key.GetBitmapFont();
    C_ptr<KsFont> vector = key.GetVectorFont();
    ASSERT_TRUE(bitmap && vector);
    // Measured while the manager still exists, as the values that the handles must repeat exactly
    // after it is gone.
    const float bitmapAdvance = bitmap->Advance(KsString(u"AVO"));
    const float vectorAdvance = vector->Advance(KsString(u"AVO"));

    FontLibDeleteFontMgr();
    EXPECT_TRUE(ks::ft::Exists()) << "the held faces keep FreeType";
    EXPECT_EQ(bitmapAdvance, bitmap->Advance(KsString(u"AVO"))) << "new glyphs still load";
    EXPECT_EQ(vectorAdvance, vector->Advance(KsString(u"AVO")));

    // A new manager shares the library that the old handles still hold.
    FontLibCreateFontMgr(KsFontMgrInitializationData());
    // Released while the new manager is alive. When that manager goes as well, the vector handle
    // alone must keep FreeType up, and releasing it must end the library.
    bitmap = C_ptr<KsFont>();
    FontLibDeleteFontMgr();
    EXPECT_TRUE(ks::ft::Exists());
    vector = C_ptr<KsFont>();
    EXPECT_FALSE(ks::ft::Exists()) << "the last face shut FreeType down";
}

// A key kept past its manager finds nothing in the empty table: every
// member and export answers its neutral value instead of reading freed
// memory.
TEST_F(LifecycleTest, KeysOutliveTheManager) {
    KsFontKey key = ManagerWithSans();
    ASSERT_TRUE(key.IsValid());
    key.SetUnderlined(true);
    // Makes sure a bitmap font existed under this key, so the empty handle expected later is the
    // effect of deleting the manager.
    ASSERT_TRUE(FontLibCreateTextByBmp(key, KsString(u"A")));
    FontLibDeleteFontMgr();

    const KsString text(u"AV");
    EXPECT_FALSE(key.IsValid());
    EXPECT_FALSE(key.HasValidFamily());
    EXPECT_EQ(KS_FONT_TYPE_NONE, key.GetType());
    EXPECT_EQ(0, key.GetFontSize());
    EXPECT_TRUE(key.GetFontFamilyName().IsEmpty());
    EXPECT_FALSE(key.GetBitmapFont());
    EXPECT_FALSE(key.GetVectorFont());
    EXPECT_EQ(0.0f, key.GetFontAscent(false));
    EXPECT_EQ(0.0f, key.GetFontDescent(true));
    EXPECT_EQ(0.0f, key.GetFontAdvance(text, false));
    EXPECT_EQ(0.0f, key.GetFontScalePixel());
    EXPECT_FALSE(key.IsTTFSymbols());
    KsSArray<KsContour> contours;
    EXPECT_FALSE(key.GetFontContours(u'A', contours, true));
    // Negative starting values show that the call writes zeros for a dead key and does not leave
    // its outputs untouched.
    float width = -1, height = -1;
    FontLibGetTextBox(key, text, width, height, false);
    EXPECT_EQ(0.0f, width);
    EXPECT_EQ(0.0f, height);
    EXPECT_FALSE(FontLibCreateTextByBmp(key, text));
    EXPECT_EQ(0.0f, FontLibDrawTextByBmp(key, text));
    EXPECT_EQ(0.0f, FontLibCreateTextByVector(key, text, nullptr));
    EXPECT_EQ(0.0f, FontLibDrawTextByVector(key, text, nullptr, nullptr));
    EXPECT_EQ(0.0f, FontLibDrawTextByVectorContour(key, text));
}

}  // namespace
