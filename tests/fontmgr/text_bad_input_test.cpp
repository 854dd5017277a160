// SPDX-License-Identifier: MIT
// What the exported text functions give for keys that point nowhere, odd
// texts, a font file removed under a made font, and a host that installed
// no tables: a clear result, no crash, and the host's GL state stack left
// as it was. Test font: every glyph advances 600 units of a 1000-unit em
// (a 10-pixel em in the vector font), a space 300.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "glyph/callback_tables.h"
#include "ksfontmgr/ksfontmgr.h"
#include "support/fixtures.h"
#include "support/manager_scope.h"
#include "support/platform_skip.h"
#include "support/recording_host.h"

using namespace ks::glyph;

namespace {

const char* const kSans = "KsTest Sans";

// Every push has its pop and every begin its end, in the order they nest.
void ExpectBalanced(const std::vector<std::string>& calls, const std::string& what) {
    const std::pair<const char*, const char*> pairs[] = {
        {"glPushMatrix", "glPopMatrix"},
        {"glPushAttrib", "glPopAttrib"},
        {"glPushClientAttrib", "glPopClientAttrib"},
        {"glBegin", "glEnd"},
        {"ContourBegin", "ContourEnd"},
        {"PolygonBegin", "PolygonEnd"},
    };
    for (auto [open, close] : pairs) {
        int depth = 0;
        for (const std::string& call : calls) {
            if (call.rfind(open, 0) == 0 && call[std::string(open).size()] == '(') ++depth;
            if (call.rfind(close, 0) == 0 && call[std::string(close).size()] == '(') --depth;
            ASSERT_GE(depth, 0) << what << ": " << close << " without " << open;
        }
        EXPECT_EQ(depth, 0) << what << ": " << open << " left open";
    }
}

// Every measuring and drawing export on `key`, none of which may draw.
void ExpectNothingFor(const KsFontKey& key, const std::string& what) {
    kstest::RecordingHost host;
    const KsString text(u"AVo");
    bool missing = true;
    EXPECT_EQ(FontLibCreateTextByVector(key, text, &missing), 0.0f) << what;
    EXPECT_FALSE(missing) << what;
    EXPECT_EQ(FontLibDrawTextByBmp(key, text), 0.0f) << what;
    EXPECT_EQ(FontLibDrawTextByVectorContour(key, text), 0.0f) << what;
    float width = 1, height = 1;
    FontLibGetTextBox(key, text, width, height, true);
    EXPECT_EQ(width, 0.0f) << what;
    EXPECT_EQ(height, 0.0f) << what;
    KsSArray<KsContour> contours;
    EXPECT_FALSE(key.GetFontContours(u'o', contours, true)) << what;
    EXPECT_EQ(contours.Count(), 0u) << what;
    EXPECT_TRUE(host.Calls().empty()) << what << ": " << host.Calls().front();
}

class TextBadInput : public ::testing::Test {
protected:
    // A key whose vector and bitmap fonts exist.
    KsFontKey ReadyKey(unsigned short points = 12) {
        KsFontKey key = fonts.Key(kSans, points);
        EXPECT_GT(FontLibCreateTextByVector(key, KsString(u"A"), nullptr), 0.0f);
        EXPECT_TRUE(FontLibCreateTextByBmp(key, KsString(u"A")));
        return key;
    }

    ManagerScope fonts{FixturePath("ks_sans.ttf")};
};

TEST_F(TextBadInput, KeysOutsideTheTableMeasureAndDrawNothing) {
    KsFontKey ready = ReadyKey();
    struct Case {
        const char* what;
        KsFontKey key;
    };
    const Case cases[] = {
        {"unset", KsFontKey()},
        {"negative family", KsFontKey(-5, 0, 0)},
        {"negative style", KsFontKey(0, -3, 0)},
        {"negative size", KsFontKey(0, 0, -2)},
        {"smallest indices", KsFontKey(INT_MIN, INT_MIN, INT_MIN)},
        {"family beyond", KsFontKey(INT_MAX, 0, 0)},
        {"style beyond", KsFontKey(0, INT_MAX, 0)},
        {"size beyond", KsFontKey(0, 0, INT_MAX)},
    };
    for (const Case& c : cases) ExpectNothingFor(c.key, c.what);
    EXPECT_FLOAT_EQ(ready.GetFontAdvance(KsString(u"AB"), true), 12.0f) << "the sound key";
}

TEST_F(TextBadInput, KeysLeftOverAfterRemovingAllFontsMeasureAndDrawNothing) {
    KsFontKey key = ReadyKey();
    key.SetUnderlined(true);
    FontLibRemoveAllFonts();
    ASSERT_FALSE(key.IsValid());
    ExpectNothingFor(key, "left over");
    // The two exports that require the family to lie inside the table say so.
    EXPECT_THROW(FontLibDrawTextByVector(key, KsString(u"A"), nullptr, nullptr), KsStrongAssertFailed);
    EXPECT_THROW(FontLibCreateTextByBmp(key, KsString(u"A")), KsStrongAssertFailed);

    // Registered again, the family gets new entries and the key's fonts are made anew.
    fonts.Register(FixturePath("ks_sans.ttf"));
    KsFontKey fresh = ReadyKey();
    EXPECT_FLOAT_EQ(fresh.GetFontAdvance(KsString(u"AB"), true), 12.0f);
}

TEST_F(TextBadInput, OddAndLongTextsDrawWhatTheyMeasure) {
    struct Case {
        const char* what;
        std::u16string text;
        bool missing;
        float advance;  // in the 10-pixel em of the vector font
    };
    const Case cases[] = {
        // Each unpaired surrogate takes glyph 0, which advances like a letter.
        {"lone high surrogate", u"A\xD800", true, 12},
        {"lone low surrogate",
         u"\xDC00"
         u"A",
         true, 12},
        {"reversed pair", u"\xDC00\xD800", true, 12},
        {"noncharacter", u"\xFFFF", true, 6},
        {"control character", u"\x0001\x001F", true, 12},
        {"long text", std::u16string(20000, u'B'), false, 120000},
        {"long mixed text", std::u16string(5000, u' ') + std::u16string(5000, u'\xE9'), true, 45000},
    };
    KsFontKey key = ReadyKey();
    key.SetUnderlined(true);
    key.SetStrikeOut(true);
    const float scale = key.GetFontScale();
    for (const Case& c : cases) {
        const KsString text(c.text.c_str());
        bool missing = !c.missing;
        float measured = FontLibCreateTextByVector(key, text, &missing);
        EXPECT_EQ(missing, c.missing) << c.what;
        EXPECT_FLOAT_EQ(measured, c.missing ? 0.0f : c.advance * scale) << c.what;
        EXPECT_FLOAT_EQ(FontLibCreateTextByVector(key, text, nullptr), c.advance * scale) << c.what;

        kstest::RecordingHost host;
        EXPECT_FLOAT_EQ(FontLibDrawTextByVector(key, text, nullptr, nullptr), c.advance) << c.what;
        EXPECT_FLOAT_EQ(FontLibDrawTextByVectorContour(key, text), c.advance) << c.what;
        EXPECT_GT(FontLibDrawTextByBmp(key, text), 0.0f) << c.what;
        ExpectBalanced(host.Calls(), c.what);
    }
}

TEST_F(TextBadInput, CharactersOfNoGlyphStillGiveContoursOrNone) {
    KsFontKey key = ReadyKey();
    struct Case {
        const char* what;
        char16_t ch;
        bool advances;
        uint32_t contours;
    };
    const Case cases[] = {
        {"end of text", u'\0', false, 0},        // an empty text: nothing is drawn
        {"lone surrogate", u'\xD800', true, 1},  // glyph 0, one box
        {"noncharacter", u'\xFFFF', true, 1},
        {"space", u' ', true, 0},
    };
    for (const Case& c : cases) {
        KsSArray<KsContour> out;
        EXPECT_EQ(key.GetFontContours(c.ch, out, true), c.advances) << c.what;
        EXPECT_EQ(out.Count(), c.contours) << c.what;
    }
}

TEST(TextBadInputRemovedFile, FontsMadeBeforeTheFileWentOnWorking) {
    KS_SKIP_ON_WINDOWS(
        "a file the library maps stays while it is mapped (delete pending): under Wine a font not made "
        "before is still made from it");
    const std::string copy = ::testing::TempDir() + "ks_sans_removed_later.ttf";
    std::filesystem::copy_file(FixturePath("ks_sans.ttf"), copy,
                               std::filesystem::copy_options::overwrite_existing);
    ManagerScope fonts{copy};
    KsFontKey made = fonts.Key(kSans, 12);
    ASSERT_GT(FontLibCreateTextByVector(made, KsString(u"A"), nullptr), 0.0f);
    ASSERT_TRUE(FontLibCreateTextByBmp(made, KsString(u"A")));
    KsFontKey notMade = fonts.Key(kSans, 14);
    std::filesystem::remove(copy);

    kstest::RecordingHost host;
    // FreeType keeps the opened file: glyphs never asked for before still load.
    EXPECT_FLOAT_EQ(FontLibDrawTextByVector(made, KsString(u"Zz"), nullptr, nullptr), 12.0f);
    EXPECT_GT(FontLibDrawTextByBmp(made, KsString(u"Zz")), 0.0f);
    KsSArray<KsContour> out;
    EXPECT_TRUE(made.GetFontContours(u'O', out, true));
    EXPECT_EQ(out.Count(), 2u);
    ExpectBalanced(host.Calls(), "removed file");

    host.ClearCalls();
    bool missing = true;
    EXPECT_EQ(FontLibCreateTextByVector(notMade, KsString(u"A"), &missing), 0.0f);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(FontLibCreateTextByBmp(notMade, KsString(u"A")));
    EXPECT_EQ(FontLibDrawTextByVector(notMade, KsString(u"A"), nullptr, nullptr), 0.0f);
    EXPECT_TRUE(host.Calls().empty());
}

TEST_F(TextBadInput, WithoutAnyTableTextMeasuresAndContoursAreStillCollected) {
    KsFontKey key = ReadyKey();
    key.SetOverlined(true);
    kstest::RecordingHost::EmptyTables();
    EXPECT_FLOAT_EQ(FontLibDrawTextByVector(key, KsString(u"AB"), nullptr, nullptr), 12.0f);
    EXPECT_FLOAT_EQ(FontLibDrawTextByVectorContour(key, KsString(u"AB")), 12.0f);
    EXPECT_GT(FontLibDrawTextByBmp(key, KsString(u"AB")), 0.0f);
    KsSArray<KsContour> out;
    EXPECT_TRUE(key.GetFontContours(u'O', out, true));
    EXPECT_EQ(out.Count(), 3u) << "two of the O and the overline";
    EXPECT_FALSE(GLTableInstalled());
    EXPECT_FALSE(ContourTableInstalled());
}

}  // namespace
