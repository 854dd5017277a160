// SPDX-License-Identifier: MIT
// The indexes beside the specified lists answer as the lists do: a section
// is the one a read of the file from its start finds, a width that of the
// first entry in file order that covers the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "estimate/data_font.h"
#include "estimate/data_font_file.h"
#include "estimate/data_font_lookup.h"
#include "support/scratch_dir.h"

using namespace ks::estimate;

namespace {

// The record a read of the whole file from its start makes, normalised as
// the cache keeps it.
C_ptr<KsDataFont> ReadFromStart(const std::string& path, const char16_t* name) {
    FILE* stream = std::fopen(path.c_str(), "r");
    if (!stream) return {};
    C_ptr<KsDataFont> record = KsDataFontFileReader::Read(stream, KsString(name), KS_FONT_TYPE_TRUETYPE);
    std::fclose(stream);
    if (record) record->Normalise();
    return record;
}

std::string Describe(const C_ptr<KsDataFont>& record) {
    if (!record) return "none";
    std::string text =
        "ascent " + std::to_string(record->Ascent) + " descent " + std::to_string(record->Descent);
    for (const KsCharRange& range : record->CharRanges)
        text += " " + std::to_string(range.first) + "-" + std::to_string(range.last) + ":" +
                std::to_string(range.width);
    return text;
}

// Sections the way a host's file may hold them: repeated names, a name that
// is a prefix of another, an opening in the continuation of a long line,
// an empty "FontName=", comments.
std::string TrickyFile() {
    return "# fonts\n"
           "FontName=\n"
           "Ascent=1\n"
           "FontName=Twice\nAscent=10\nChar=65:1;\n"
           "FontName=Other\nAscent=20\nChar=65:2;\n"
           "FontName=Twice\nAscent=11\nChar=65:3;\n"
           "FontName=Back\nAscent=30\nChar=65:4;\n"
           "FontName=Back\nAscent=31\nChar=66:5;\n"
           "FontName=Pre\nAscent=40\n"
           "FontName=Prefix\nAscent=41\n" +
           std::string(199, '#') + "FontName=Hidden\nAscent=50\nChar=67:6;\n" +
           "#FontName=Comment\nAscent=60\n"
           "FontName=Last\nDescent=7\nChar=32-126:8;\n";
}

TEST(DataFontIndexes, EverySectionIsTheOneAReadFromTheStartFinds) {
    ScratchDir folder;
    const std::string path = folder.Write("fonts.dat", TrickyFile());
    KsDataFontCache cache;
    const KsString pathText(path.c_str());
    for (const char16_t* name : {u"Twice", u"Other", u"Back", u"Pre", u"Prefix", u"Hidden", u"Last",
                                 u"Comment", u"#FontName=Comment", u"", u"Absent", u"Twic", u"Lastx"}) {
        const std::u16string shown(name);
        SCOPED_TRACE(std::string(shown.begin(), shown.end()));
        EXPECT_EQ(Describe(ReadFromStart(path, name)),
                  Describe(cache.Find(pathText, KsString(name), KS_FONT_TYPE_TRUETYPE)));
    }
}

// A file that changed is indexed again: its new sections are found, and
// records made before stay as they were.
TEST(DataFontIndexes, AChangedFileIsIndexedAgain) {
    ScratchDir folder;
    const std::string path = folder.Write("fonts.dat", "FontName=First\nAscent=10\n");
    KsDataFontCache cache;
    const KsString pathText(path.c_str());
    ASSERT_TRUE(cache.Find(pathText, KsString(u"First"), KS_FONT_TYPE_TRUETYPE));
    EXPECT_FALSE(cache.Find(pathText, KsString(u"Second"), KS_FONT_TYPE_TRUETYPE));
    std::ofstream(path)
        << "FontName=Second\nAscent=20\nFontName=Fourth\nAscent=40\nFontName=First\nAscent=99\n";
    const C_ptr<KsDataFont> fourth = cache.Find(pathText, KsString(u"Fourth"), KS_FONT_TYPE_TRUETYPE);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(40, fourth->Ascent);
    EXPECT_EQ(10, cache.Find(pathText, KsString(u"First"), KS_FONT_TYPE_TRUETYPE)->Ascent);
    EXPECT_FALSE(cache.Find(pathText, KsString(u"Second"), KS_FONT_TYPE_TRUETYPE))
        << "a TrueType name found nowhere is remembered for good";
}

// Entries that overlap, nest, touch, repeat and run backwards, more than
// kIndexedRanges of them, against the rule itself: every code takes the
// width of the first entry in file order that covers it.
TEST(DataFontIndexes, EveryCodeTakesTheWidthOfTheFirstEntryThatCoversIt) {
    const std::vector<KsCharRange> entries = {
        {100, 200, 5},   {150, 160, 6},    {50, 120, 7},       {200, 200, 8},      {201, 300, 9},
        {400, 300, 10},  {1, 1, 11},       {65535, 65535, 12}, {60000, 65535, 13}, {32, 32, 14},
        {250, 260, 0},   {500, 600, 15},   {600, 700, 15},     {701, 800, 16},     {1000, 1000, 17},
        {999, 1001, 18}, {2000, 3000, 19}, {2500, 2500, 20},   {1, 65535, 21},
    };
    ASSERT_GT(entries.size(), KsDataFont::kIndexedRanges);
    KsDataFont font;
    for (const KsCharRange& entry : entries) font.CharRanges.Add(entry);
    const auto rule = [&entries](uint32_t code) -> float {
        for (const KsCharRange& entry : entries)
            if (entry.first <= code && code <= entry.last) return entry.width;
        return -1;
    };
    for (uint32_t code = 0; code <= 0xFFFF; ++code) {
        float expected = rule(code);
        if (expected < 0) expected = code == 0x3000 ? rule(0x20) : 0;
        ASSERT_EQ(expected, font.CharWidth(char16_t(code))) << "code " << code;
    }
    // Once more from the width cache.
    for (uint32_t code : {0u, 1u, 155u, 250u, 350u, 65535u})
        EXPECT_EQ(std::max(rule(code), 0.f), font.CharWidth(char16_t(code)));
}

// A text's new codes enter the width cache together: the sum is that of
// the widths one by one, and the cache holds each looked-up code once, in
// code order, with its width, whatever the text's order and repeats.
TEST(DataFontIndexes, ATextCachesEachNewCodeOnceInCodeOrder) {
    KsDataFont font;
    font.Ascent = 10;
    for (uint16_t code = 40; code < 240; code += 2) font.CharRanges.Add({code, code, uint16_t(code % 7 + 1)});
    font.CharRanges.Add({32, 32, 9});
    KsDataFont oneByOne = font;
    std::u16string text;
    for (int i = 0; i < 3000; ++i) text.push_back(char16_t(20 + (i * 7919) % 260));
    text += u"\u3000\uFF21 ";              // the ideographic space takes the space's width, cached on the way
    ASSERT_EQ(2.f, font.CharWidth(u'2'));  // a code cached before the text
    oneByOne.CharWidth(u'2');
    float expected = 0;
    for (char16_t code : text) expected += oneByOne.CharWidth(code);
    EXPECT_EQ(expected, font.TextWidth(KsString(text.c_str()), false));
    ASSERT_EQ(oneByOne.WidthCache.Count(), font.WidthCache.Count());
    for (uint32_t i = 0; i < font.WidthCache.Count(); ++i) {
        EXPECT_EQ(oneByOne.WidthCache[int(i)].code, font.WidthCache[int(i)].code) << i;
        EXPECT_EQ(oneByOne.WidthCache[int(i)].width, font.WidthCache[int(i)].width) << i;
    }
    EXPECT_EQ(expected, font.TextWidth(KsString(text.c_str()), false)) << "from the cache";
}

}  // namespace
