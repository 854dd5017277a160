// SPDX-License-Identifier: MIT
// Coverage fallback end to end through the exported functions, on the Latin
// test font and the CJK fixtures (in a 10-unit em: Latin glyphs advance 6,
// the Japanese font's 10, the Simplified Chinese sans 9 and its serif 8).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fontmgr/font_mgr.h"
#include "ksfontmgr/ksfontmgr.h"
#include "platform/system_language.h"
#include "support/fixtures.h"
#include "support/ks_text.h"
#include "support/manager_scope.h"
#include "support/platform_skip.h"
#include "support/recording_host.h"
#include "support/scoped_env.h"

namespace {

const char* const kSans = "KsTest Sans";
const char* const kJapanese = "KsTest Han JP";

// U+65E5 U+672C: in both CJK sans fonts; U+3042: kana, only in the Japanese
// one; U+6C49: in the Chinese ones only; U+D55C (Hangul): in none.
const char16_t kNihon[] = u"\u65e5\u672c";
const char16_t kKana = u'\u3042';
const char16_t kHangul = u'\ud55c';

// The fonts of the chains, in a manager of the language of `locale`: on
// POSIX through LC_ALL, as a user sets it; Windows takes the language from
// GetSystemDefaultLangID, which no test can set, so its manager is told.
struct Fonts {
    explicit Fonts(const char* locale)
        : language("LC_ALL", locale),
          manager{FixturePath("ks_sans.ttf"), FixturePath("ks_han_jp.ttf"), FixturePath("ks_han_sc.ttf"),
                  FixturePath("ks_han_serif.ttf"), FixturePath("dozuri.ttf")} {
        if (KS_POSIX_OR_WINDOWS(false, true))
            ks::fontmgr::g_fontMgr->SetLanguageId(ks::platform::LanguageIdOfLocale(locale));
    }
    ScopedEnv language;
    ManagerScope manager;
};

float VectorAdvance(const KsFontKey& key, const std::u16string& text) {
    FontLibCreateTextByVector(key, KsString(u"X"), nullptr);  // makes the font objects
    return key.GetFontAdvance(KsString(text.c_str()), true);
}

std::vector<std::string> Names(const KsSArray<KsString>& families) {
    std::vector<std::string> names;
    for (const KsString& family : families) names.push_back(Utf8(family));
    return names;
}

TEST(CoverageFallback, EachCharacterComesFromTheFirstFamilyOfItsChain) {
    struct Case {
        const char* locale;
        const char* family;
        std::u16string text;
        float advance;  // with the fallback on
        std::vector<std::string> fallbacks;
    };
    const Case cases[] = {
        // The manager's language picks among the families that have the ideographs.
        {"ja_JP.UTF-8", kSans, u"A" + std::u16string(kNihon), 6 + 10 + 10, {kJapanese}},
        {"zh_CN.UTF-8", kSans, u"A" + std::u16string(kNihon), 6 + 9 + 9, {"KsTest Han SC"}},
        {"zh_TW.UTF-8", kSans, u"A" + std::u16string(kNihon), 6 + 9 + 9, {"KsTest Han SC"}},
        // Kana only the Japanese font has, whatever the language.
        {"zh_CN.UTF-8", kSans, std::u16string(kNihon) + kKana, 9 + 9 + 10, {"KsTest Han SC", kJapanese}},
        // The key's sans design picks the sans among two Chinese fonts.
        {"zh_CN.UTF-8", kJapanese, u"\u6c49", 9, {"KsTest Han SC"}},
        // Kerning stays within one face; a character no family has is glyph 0.
        {"ja_JP.UTF-8", kSans, u"AV" + std::u16string(1, kKana), 6 + 6 - 1 + 10, {kJapanese}},
        {"ja_JP.UTF-8", kSans, std::u16string(1, kHangul), 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.family);
        Fonts fonts(c.locale);
        KsFontKey key = fonts.manager.Key(c.family, 10);
        const float off = VectorAdvance(key, c.text);
        FontLibSetCoverageFallback(true);
        EXPECT_TRUE(FontLibGetCoverageFallback());
        EXPECT_FLOAT_EQ(VectorAdvance(key, c.text), c.advance);
        KsSArray<KsString> families;
        EXPECT_EQ(FontLibGetFallbackFamilies(key, KsString(c.text.c_str()), families, nullptr),
                  int(c.fallbacks.size()));
        EXPECT_EQ(Names(families), c.fallbacks);
        // Off again, the face's own glyph 0 is measured as before.
        FontLibSetCoverageFallback(false);
        EXPECT_FLOAT_EQ(VectorAdvance(key, c.text), off);
    }
}

TEST(CoverageFallback, CharactersNoFamilyHasAreRecorded) {
    Fonts fonts("ja_JP.UTF-8");
    KsFontKey key = fonts.manager.Key(kSans, 10);
    const std::u16string text = u"A" + std::u16string(1, kHangul) + kKana + kHangul + u'\u0e01';
    KsSArray<KsString> families;
    KsString uncovered;
    FontLibGetFallbackFamilies(key, KsString(text.c_str()), families, &uncovered);
    EXPECT_EQ(Names(families), std::vector<std::string>{kJapanese});
    EXPECT_EQ(Text(uncovered), u"\ud55c\u0e01");
    // Measuring with the setting on fills the manager's record, in code order.
    FontLibSetCoverageFallback(true);
    VectorAdvance(key, text);
    KsString record;
    FontLibGetUncoveredCharacters(record);
    EXPECT_EQ(Text(record), u"\u0e01\ud55c");
    FontLibClearUncoveredCharacters();
    FontLibGetUncoveredCharacters(record);
    EXPECT_TRUE(record.IsEmpty());
}

TEST(CoverageFallback, ATextTheChainCoversIsNotMissing) {
    Fonts fonts("ja_JP.UTF-8");
    KsFontKey key = fonts.manager.Key(kSans, 7);  // capital height 7 at 10 points: scale 1/7
    const KsString text((u"A" + std::u16string(1, kKana)).c_str());
    bool missing = false;
    EXPECT_EQ(FontLibCreateTextByVector(key, text, &missing), 0.0f);
    EXPECT_TRUE(missing);
    FontLibSetCoverageFallback(true);
    EXPECT_FLOAT_EQ(FontLibCreateTextByVector(key, text, &missing), 16.0f / 7.0f);
    EXPECT_FALSE(missing);
    const KsString hangul(std::u16string(1, kHangul).c_str());
    FontLibCreateTextByVector(key, hangul, &missing);
    EXPECT_TRUE(missing);
    float width = 0, height = 0;
    FontLibGetTextBox(key, text, width, height, true);
    EXPECT_FLOAT_EQ(width, 16.0f);
}

TEST(CoverageFallback, TheSymbolFontKeepsItsOwnGlyphs) {
    Fonts fonts("ja_JP.UTF-8");
    FontLibSetCoverageFallback(true);
    KsFontKey symbol = fonts.manager.Key("Dozuri RAV", 10);
    ASSERT_TRUE(symbol.IsTTFSymbols());
    EXPECT_FLOAT_EQ(VectorAdvance(symbol, std::u16string(1, kKana)), 6.0f);
    KsSArray<KsString> families;
    EXPECT_EQ(
        FontLibGetFallbackFamilies(symbol, KsString(std::u16string(1, kKana).c_str()), families, nullptr), 0);
}

// The box of the vertices a stream gives (x and y from calls "Name(x,y)").
struct Box {
    double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
};
Box BoxOf(const std::vector<std::string>& calls) {
    Box box;
    for (const std::string& call : calls) {
        double x = 0, y = 0;
        const size_t open = call.find('(');
        if (std::sscanf(call.c_str() + open, "(%lf,%lf)", &x, &y) != 2) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.bottom = std::min(box.bottom, y);
        box.top = std::max(box.top, y);
    }
    return box;
}

TEST(CoverageFallback, ContoursAndBitmapsComeFromTheFallbackFace) {
    Fonts fonts("ja_JP.UTF-8");
    kstest::RecordingHost host;
    KsFontKey key = fonts.manager.Key(kSans, 10);
    ASSERT_TRUE(FontLibCreateTextByBmp(key, KsString(u"A")));
    FontLibCreateTextByVector(key, KsString(u"A"), nullptr);
    FontLibSetCoverageFallback(true);

    // "1" then the kana: the kana's rectangle (1 to 9 by 0 to 8 in its em)
    // follows the digit's advance of 6.
    const KsString text((u"1" + std::u16string(1, kKana)).c_str());
    host.ClearCalls();
    EXPECT_FLOAT_EQ(FontLibDrawTextByVectorContour(key, text), 16.0f);
    const Box box = BoxOf(host.CallsStartingWith("ContourVertex"));
    EXPECT_DOUBLE_EQ(box.right, 15.0);
    EXPECT_DOUBLE_EQ(box.top, 8.0);

    KsSArray<KsContour> contours;
    ASSERT_TRUE(key.GetFontContours(kKana, contours, true));
    ASSERT_EQ(contours.Count(), 1u);
    EXPECT_EQ(contours[0].Count(), 10u);  // one rectangle, closed: x and y of five points

    host.ClearCalls();
    EXPECT_FLOAT_EQ(FontLibDrawTextByBmp(key, text), 16.0f);
    const std::vector<kstest::RecordedBitmap>& images = host.Bitmaps();
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images.back().width, 8);  // the kana's 800 units at 10 pixels per em
    EXPECT_EQ(images.back().height, 8);
}

TEST(CoverageFallback, OffTheGraphicsStreamIsTheSameAsNeverOn) {
    Fonts fonts("ja_JP.UTF-8");
    kstest::RecordingHost host;
    KsFontKey key = fonts.manager.Key(kSans, 10);
    FontLibCreateTextByBmp(key, KsString(u"A"));
    FontLibCreateTextByVector(key, KsString(u"A"), nullptr);
    const KsString text((u"AV" + std::u16string(1, kKana) + u"o").c_str());
    auto record = [&] {
        host.ClearCalls();
        FontLibDrawTextByVector(key, text, nullptr, nullptr);
        FontLibDrawTextByBmp(key, text);
        FontLibDrawTextByVectorContour(key, text);
        return host.Calls();
    };
    record();  // the first draw tessellates the glyphs, later ones reuse the meshes
    const std::vector<std::string> before = record();
    FontLibSetCoverageFallback(true);
    const std::vector<std::string> on = record();
    FontLibSetCoverageFallback(false);
    EXPECT_NE(on, before);
    EXPECT_EQ(record(), before);
}

}  // namespace
