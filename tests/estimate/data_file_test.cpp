// SPDX-License-Identifier: MIT
// Length estimates from sections of the data font file.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fontmgr/font_mgr.h"
#include "ksfontmgr/ksfontmgr.h"
#include "support/fifos_and_links.h"
#include "support/length_estimate.h"
#include "support/platform_skip.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"

using namespace ks::fontmgr;

namespace {

// Checks the widths and metrics that estimates take from a text file of font sections, and when
// that file is read again. A test writes fonts.dat in its own scratch folder and then calls
// EstimateLength, which works through the one global manager that SetUp creates. The file is read
// when a name is first estimated, not when the manager is made, so it may be written after SetUp.
// Sections once read stay with the manager; a test that needs new content read under the same name
// and type calls RestartWith.
class EstimateDataFileTest : public ::testing::Test {
protected:
    void SetUp() override { CreateManager(folder_ / "fonts.dat"); }
    void TearDown() override { FontLibDeleteFontMgr(); }

    static void CreateManager(const std::string& dataFontFilePath) {
        KsFontMgrInitializationData data;
        data.DataFontFilePath = KsString(dataFontFilePath.c_str());
        FontLibCreateFontMgr(data);
    }
    // Rewrites the file under a live manager, whose cached records stay; the caching tests depend
    // on that.
    void WriteDataFile(const std::string& content) { folder_.Write("fonts.dat", content); }
    // A new manager, with nothing cached, reading `content`.
    void RestartWith(const std::string& content) {
        WriteDataFile(content);
        FontLibDeleteFontMgr();
        CreateManager(folder_ / "fonts.dat");
    }
    // With the file gone, a later answer equal to the earlier one can only come from the cached
    // record.
    void RemoveDataFile() { std::filesystem::remove(folder_ / "fonts.dat"); }

    ScratchDir folder_;
};

// Width of one character in a "Probe" section of ascent 100 (type 4: no
// table applies, results are in ascents).
float ProbeWidth(char16_t code) {
    const char16_t text[] = {code, 0};
    // The length comes back divided by the ascent, so the factor 100 restores file units: a width
    // of 600 gives length 6, and 6 * 100 is 600 again.
    return EstimateLength(text, u"Probe", KS_FONT_TYPE_UG).length * 100;
}

// The ascent of 50 is both the divisor and, under the rule, the width of a full-width character.
// With the rule the sum is 180, so 3.6 ascents; without it 100, so 2.
TEST_F(EstimateDataFileTest, KanjWithFullWidthRule) {
    WriteDataFile(
        "# Kanji stroke font\n"
        "FontName=KANJ\n"
        "Ascent=50\n"
        "Char=65-90:30;\n"
        "32:20;\n");
    // A, full-width A, B, ideographic space, space.
    const char16_t* text = u"A\uFF21B\u3000 ";

    LengthEstimate rule = EstimateLength(text, u"KANJ", KS_FONT_TYPE_CATIA, true);
    EXPECT_FLOAT_EQ((30 + 50 + 30 + 50 + 20) / 50.f, rule.length)
        << "full-width forms count the section's ascent";
    EXPECT_TRUE(rule.fixedWidth);
    EXPECT_FLOAT_EQ(1, rule.ascent);
    EXPECT_EQ(KS_PRC_CHARSET_NOT_SET, rule.charSet) << "the section sets no character set";

    LengthEstimate plain = EstimateLength(text, u"KANJ", KS_FONT_TYPE_CATIA, false);
    EXPECT_FLOAT_EQ((30 + 0 + 30 + 20 + 20) / 50.f, plain.length)
        << "ideographic space takes the width of the space";
}

// The section has GOTH's table ascent of 42 but a width of 10 where the table has 40, so the
// result shows which width was counted: 120 / 42 from the table, 30 / 42 from the section.
TEST_F(EstimateDataFileTest, FixedWidthRuleWithoutFullWidthCountsTheTablesWidth) {
    WriteDataFile(
        "FontName=GOTH\n"
        "Ascent=42\n"
        "Char=65:10;\n");
    EXPECT_FLOAT_EQ(3 * 40 / 42.f, EstimateLength(u"A\uFF21c", u"GOTH", KS_FONT_TYPE_CATIA, true).length);
    EXPECT_FLOAT_EQ(3 * 10 / 42.f, EstimateLength(u"A\uFF21c", u"GOTH", KS_FONT_TYPE_CATIA, false).length)
        << "a single range gives its width to every character";
    EXPECT_FLOAT_EQ(3 * 10 / 42.f, EstimateLength(u"A\uFF21c", u"GOTH", KS_FONT_TYPE_UG, true).length)
        << "the fixed-width rule is for CATIA fonts only";
}

TEST_F(EstimateDataFileTest, LongTextSumsItsWidthsWhenCachedToo) {
    // Codes 33 to 532, each of width code % 13 + 1, one entry each.
    std::string section = "FontName=Probe\nAscent=1\nChar=";
    for (int code = 33; code <= 532; ++code)
        section += std::to_string(code) + ":" + std::to_string(code % 13 + 1) + ";";
    WriteDataFile(section + "\n");
    // Codes in scattered order, some outside the entries (width 0).
    std::u16string text;
    float expected = 0;
    for (int i = 0; i < 1000; ++i) {
        // 7919 and 600 share no factor, so the first 600 steps visit each code from 20 to 619 once
        // and the other 400 repeat some. Step 1 gives 20 + 119 = 139, of width 10.
        const int code = 20 + (i * 7919) % 600;
        text.push_back(char16_t(code));
        if (code >= 33 && code <= 532) expected += float(code % 13 + 1);
    }
    // Ascent 1 makes the length the plain sum of widths; whole numbers of this size are exact in a
    // float.
    const float first = EstimateLength(text.c_str(), u"Probe", KS_FONT_TYPE_UG).length;
    EXPECT_FLOAT_EQ(expected, first);
    EXPECT_FLOAT_EQ(first, EstimateLength(text.c_str(), u"Probe", KS_FONT_TYPE_UG).length);
}

struct CharDataCase {
    const char* what;
    const char* data;  // character data lines after "Char="
    char16_t code;
    float width;
};

// Data cut by a line end is joined, so 32-12 and 6:500 read as 32-126:500, and 65-6 with 6:7 as
// 65-66:7 even with a Descent= line between them. A code of 65601 is 65601 - 65536 = 65, and
// 0000000065 is cut to its first 9 characters, 000000006, which is 6.
const CharDataCase kCharDataCases[] = {
    {"one code", "65:600;", 65, 600},
    {"one code, neighbour", "65:600;", 66, 0},
    {"first code 0 takes the last", "0-10:5;", 10, 5},
    {"first code 0 covers nothing below", "0-10:5;", 9, 0},
    {"zero width adds nothing", "65:0;", 65, 0},
    {"width alone adds nothing", "65;", 65, 0},
    {"range", "70-72:9;", 71, 9},
    {"entry split over two lines, start", "32-12\n6:500;", 32, 500},
    {"entry split over two lines, end", "32-12\n6:500;", 126, 500},
    {"entry split over two lines, past", "32-12\n6:500;", 127, 0},
    {"first matching entry wins", "65:1;65:2;", 65, 1},
    {"codes wrap at 16 bits", "65601:4;", 65, 4},
    {"blanks around numbers", " 65 : 8 ;", 65, 8},
    {"numbers keep 9 characters", "0000000065:3;", 6, 3},
    {"second Char= line adds its entries", "65:1;\nChar=66:5;", 66, 5},
    {"key lines are no character data", "65-6\nDescent=3\n6:7;", 66, 7},
    {"ideographic space without own width", "32:11;", 0x3000, 11},
    {"ideographic space with own width", "32:11;12288:13;", 0x3000, 13},
};

// Without the two extra entries, 65:600; would be a single range and give 600 to code 66 as well,
// where the table expects 0. Each case restarts the manager because all share one name and type.
TEST_F(EstimateDataFileTest, CharacterDataEntries) {
    for (const CharDataCase& c : kCharDataCases) {
        SCOPED_TRACE(c.what);
        // Two more entries keep the single-range rule out of the way.
        RestartWith(std::string("FontName=Probe\nAscent=100\nChar=") + c.data + "\n2000:1;2001:1;\n");
        EXPECT_FLOAT_EQ(c.width, ProbeWidth(c.code));
    }
}

// The sections before and after Probe, and the commented Ascent=7, hold values that would show in
// the results if they leaked in: only the 40 may be the divisor.
TEST_F(EstimateDataFileTest, KeysSetTheirFields) {
    WriteDataFile(
        "FontName=Other\n"
        "Ascent=999\n"
        "FontName=Probe\n"
        "#Ascent=7\n"
        "Ascent=40\n"
        "LineSpace=10\n"
        "Descent=-8\n"
        "ReferenceHeight=20\n"
        "LineSpacing=1.5\n"
        "CharSpacing=0.25\n"
        "CharSet=25\n"
        "Unknown=3\n"
        "Char=65:16;66:24;\n"
        "FontName=Later\n"
        "Ascent=1\n");
    LengthEstimate e = EstimateLength(u"AB", u"Probe", KS_FONT_TYPE_UG);
    // Two characters have one gap, which adds 0.25 ascents: 16 + 24 + 10 = 50, and 50 / 40 = 1.25.
    EXPECT_FLOAT_EQ((16 + 24 + 0.25f * 40) / 40, e.length);
    EXPECT_FLOAT_EQ(50 / 40.f, e.ascent) << "LineSpace is the extra ascent";
    // The file gives the descent as -8; the estimate reports it without the sign.
    EXPECT_FLOAT_EQ(8 / 40.f, e.descent);
    EXPECT_FLOAT_EQ(20 / 40.f, e.heightRatio);
    EXPECT_FLOAT_EQ(1.5f, e.lineSpacing);
    EXPECT_FLOAT_EQ(0.25f, e.charSpacing);
    EXPECT_EQ(KS_PRC_CHARSET_SIMPLIFIED_CHINESE, e.charSet);
    EXPECT_TRUE(e.fixedWidth);

    LengthEstimate ps = EstimateLength(u"AB", u"Probe", KS_FONT_TYPE_POSTSCRIPT);
    EXPECT_FLOAT_EQ((16 + 24 + 0.25f * 40) / 20, ps.length) << "in reference heights";
}

// With neither Ascent nor ReferenceHeight in the section both count as 1, so the length is the
// bare sum 3 + 5 and nothing is divided by 0.
TEST_F(EstimateDataFileTest, MissingHeightsBecomeOne) {
    WriteDataFile("FontName=Flat\nChar=65:3;66:5;\n");
    LengthEstimate e = EstimateLength(u"AB", u"Flat", KS_FONT_TYPE_UG);
    EXPECT_FLOAT_EQ(8, e.length);
    EXPECT_FLOAT_EQ(1, e.heightRatio);
    EXPECT_FLOAT_EQ(0, e.descent);
}

// The divisor is Ascent alone, so the length is 8 / 10 = 0.8 although Ascent and AscentMore add up
// to 0. The ratio 5 / 10 is not reported then and stays 1.
TEST_F(EstimateDataFileTest, ZeroTotalAscentKeepsTheHeightRatio) {
    WriteDataFile("FontName=Flat\nAscent=10\nAscentMore=-10\nReferenceHeight=5\nChar=65:3;66:5;\n");
    LengthEstimate e = EstimateLength(u"AB", u"Flat", KS_FONT_TYPE_UG);
    EXPECT_FLOAT_EQ(0.8f, e.length);
    EXPECT_FLOAT_EQ(0, e.ascent);
    EXPECT_FLOAT_EQ(1, e.heightRatio);
    EXPECT_TRUE(e.fixedWidth) << "the nominal width over a zero ascent is not 0";
}

TEST_F(EstimateDataFileTest, LineEndingsAndLongLines) {
    // The filler has to fill one piece exactly, so that the next piece begins with Ascent=77 and
    // is taken as a key line; with 198 characters it would begin with scent=77.
    const std::string longLine(199, 'x');
    WriteDataFile("FontName=Probe\r\n" + longLine + "Ascent=77\r\nChar=65:7;\r\n66:9;\r\n");
    LengthEstimate e = EstimateLength(u"AB", u"Probe", KS_FONT_TYPE_UG);
    EXPECT_FLOAT_EQ(16 / 77.f, e.length) << "a line is read in pieces of 199 characters; CR LF ends a line";
}

// The section says Type=4, which is UG, while the first request is for CATIA. The one record must
// answer both types, though the file is gone by then.
TEST_F(EstimateDataFileTest, TypeKeyRecordIsFoundAgainUnderTheRequest) {
    WriteDataFile("FontName=Probe\nType=4\nAscent=10\nChar=65:5;66:5;\n");
    LengthEstimate first = EstimateLength(u"AB", u"Probe", KS_FONT_TYPE_CATIA);
    RemoveDataFile();
    for (EFontType type : {KS_FONT_TYPE_CATIA, KS_FONT_TYPE_UG}) {
        LengthEstimate again = EstimateLength(u"AB", u"Probe", type);
        EXPECT_FLOAT_EQ(first.length, again.length) << type;
    }
    ASSERT_EQ(1u, g_fontMgr->DataFonts().Records().Count());
    EXPECT_EQ(KS_FONT_TYPE_UG, g_fontMgr->DataFonts().Records()[0]->Type)
        << "the record keeps the type it read";
}

TEST_F(EstimateDataFileTest, RecordsAreReadOncePerNameAndType) {
    WriteDataFile("FontName=Probe\nAscent=10\nChar=65:5;66:5;\n");
    LengthEstimate first = EstimateLength(u"AB", u"Probe", KS_FONT_TYPE_UG);
    // Only the ascent changes, from 10 to 20, so a length of 1 means the old record and 0.5 a
    // fresh read.
    WriteDataFile("FontName=Probe\nAscent=20\nChar=65:5;66:5;\n");
    EXPECT_FLOAT_EQ(first.length, EstimateLength(u"AB", u"Probe", KS_FONT_TYPE_UG).length);
    EXPECT_FLOAT_EQ(10 / 20.f, EstimateLength(u"AB", u"Probe", KS_FONT_TYPE_CATIA).length)
        << "another type reads the file again";
    EXPECT_EQ(2u, g_fontMgr->DataFonts().Records().Count());
}

// No file exists at the first lookup. The section written later would give 30 / 10 = 3, so the
// second 0 shows that the miss was remembered.
TEST_F(EstimateDataFileTest, TrueTypeNameFoundNowhereIsRemembered) {
    LengthEstimate e = EstimateLength(u"abc", u"Nowhere", KS_FONT_TYPE_TRUETYPE);
    EXPECT_FLOAT_EQ(0, e.length);
    EXPECT_FALSE(e.fixedWidth);
    WriteDataFile("FontName=Nowhere\nAscent=10\nChar=97-99:10;\n");
    EXPECT_FLOAT_EQ(0, EstimateLength(u"abc", u"Nowhere", KS_FONT_TYPE_TRUETYPE).length)
        << "the file is not read again for a remembered name";
    EXPECT_EQ(1u, g_fontMgr->DataFonts().NamesWithoutMetrics().Count());
}

// Unlike a TrueType name, a CAD name that missed is tried again when the file appears, and a hit
// takes it off the list of names without metrics.
TEST_F(EstimateDataFileTest, CadNameWithoutMetricsIsLookedUpAgainOnceTheFileChanged) {
    EXPECT_FLOAT_EQ(0, EstimateLength(u"abc", u"Later", KS_FONT_TYPE_CATIA).length);
    WriteDataFile("FontName=Later\nAscent=10\nChar=97-99:10;\n");
    EXPECT_FLOAT_EQ(3, EstimateLength(u"abc", u"Later", KS_FONT_TYPE_CATIA).length) << "a file appeared";
    EXPECT_EQ(0u, g_fontMgr->DataFonts().NamesWithoutMetrics().Count());
}

// The proof that a remembered CAD name reads nothing: the file is rewritten
// with a section for it, keeping its size and modification time, and the
// name stays without metrics until the time changes.
TEST_F(EstimateDataFileTest, CadNameWithoutMetricsIsRememberedWhileTheFileKeepsItsStamp) {
    KS_SKIP_ON_WINDOWS("the stamp there holds the change time, which no call sets back");
    const std::string path = folder_ / "fonts.dat";
    const std::string without = "FontName=Other\nAscent=10\nChar=97-99:10;\n";
    const std::string with = "FontName=Later\nAscent=10\nChar=97-99:10;\n";
    // The size is part of the stamp, so the two texts must not differ in it.
    ASSERT_EQ(without.size(), with.size());
    for (EFontType type : {KS_FONT_TYPE_CATIA, KS_FONT_TYPE_POSTSCRIPT, KS_FONT_TYPE_UG,
                           KS_FONT_TYPE_UG_SYMBOLS, KS_FONT_TYPE_CREO_DEFAULT}) {
        RestartWith(without);
        const std::filesystem::file_time_type before = std::filesystem::last_write_time(path);
        EXPECT_FLOAT_EQ(0, EstimateLength(u"abc", u"Later", type).length) << type;

        WriteDataFile(with);
        // Has to follow the write, which sets a new time.
        std::filesystem::last_write_time(path, before);
        EXPECT_FLOAT_EQ(0, EstimateLength(u"abc", u"Later", type).length)
            << type << ": the file was read again";

        std::filesystem::last_write_time(path, before + std::chrono::seconds(1));
        EXPECT_FLOAT_EQ(3, EstimateLength(u"abc", u"Later", type).length)
            << type << ": a changed file is read";
    }
}

TEST_F(EstimateDataFileTest, CadNameWithoutMetricsIsLookedUpAgainUnderAnotherPath) {
    EXPECT_FLOAT_EQ(0, EstimateLength(u"abc", u"Later", KS_FONT_TYPE_UG).length);
    folder_.Write("other.dat", "FontName=Later\nAscent=10\nChar=97-99:10;\n");
    // The manager stays the same, so a miss under the old path must not answer for the new one.
    FontLibSetDataFontFilePath(KsString((folder_ / "other.dat").c_str()));
    EXPECT_FLOAT_EQ(3, EstimateLength(u"abc", u"Later", KS_FONT_TYPE_UG).length);
}

// UG would give 30 / 10 = 3 and a height ratio of 0.5 here; TrueType divides by the reference
// height instead, 30 / 5 = 6.
TEST_F(EstimateDataFileTest, TrueTypeNameWithSectionIsMeasuredInReferenceHeights) {
    WriteDataFile("FontName=Drawn\nAscent=10\nReferenceHeight=5\nChar=97-99:10;\n");
    LengthEstimate e = EstimateLength(u"abc", u"Drawn", KS_FONT_TYPE_TRUETYPE);
    EXPECT_FLOAT_EQ(6, e.length);
    EXPECT_FLOAT_EQ(2, e.ascent);
    EXPECT_FLOAT_EQ(1, e.heightRatio);
}

// GOTH has a table row of width 40 and ascent 42, so 200 / 42 shows that the estimate got past the
// file to the tables.
TEST_F(EstimateDataFileTest, UnusableFilesFallBackToTheTables) {
    const std::string notAFile = folder_.MakeFolder("folder");
    std::vector<std::string> paths = {notAFile, folder_ / "missing.dat", std::string()};
    // A pipe without writer and an endless device would block the host for
    // good (Windows has neither by a path).
    const std::string pipe = folder_ / "pipe.dat";
    if (MakeFifo(pipe)) paths.insert(paths.end(), {pipe, "/dev/zero"});
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        FontLibDeleteFontMgr();
        CreateManager(path);
        EXPECT_FLOAT_EQ(5 * 40 / 42.f, EstimateLength(u"Hello", u"GOTH", KS_FONT_TYPE_CATIA).length);
    }
}

TEST_F(EstimateDataFileTest, FileWithoutTheSectionFallsBackToTheTables) {
    WriteDataFile("FontName=ROM1\nAscent=1\n");
    EXPECT_FLOAT_EQ(5 * 40 / 42.f, EstimateLength(u"Hello", u"GOTH", KS_FONT_TYPE_CATIA).length);
}

struct AbsurdCase {
    const char* what;
    const std::string content;
};

TEST_F(EstimateDataFileTest, AbsurdContentGivesFiniteResults) {
    std::string binary;
    // 151 is odd, so each run of 256 steps yields every byte value once, zero bytes and line ends
    // included; 4096 bytes make 16 such runs.
    for (int i = 0; i < 4096; ++i) binary.push_back(char((i * 151 + 7) % 256));
    std::string manyEntries = "FontName=Probe\nAscent=10\nChar=";
    for (int code = 1; code < 60000; ++code)
        manyEntries += std::to_string(code) + ":" + std::to_string(code % 7 + 1) + ";";
    const AbsurdCase cases[] = {
        {"binary", "FontName=Probe\n" + binary + "\nAscent=10\n" + binary},
        {"numbers out of range",
         "FontName=Probe\nAscent=1e999\nDescent=-1e999\nLineSpacing=nan\n"
         "CharSpacing=inf\nCharSet=99999999999\nChar=99999999999:99999999999;\n"},
        {"no line end", "FontName=Probe\nAscent=10\nChar=65:5;66:5"},
        {"very many entries on one line", manyEntries},
        {"empty name", "FontName=\nFontName=Probe\nChar=65:2;66:2;\n"},
    };
    for (const AbsurdCase& c : cases) {
        SCOPED_TRACE(c.what);
        RestartWith(c.content);
        LengthEstimate e = EstimateLength(u"AB\u3000", u"Probe", KS_FONT_TYPE_UG);
        // No exact values are expected, only that neither infinity nor NaN gets from the file into
        // a result.
        for (float value : {e.length, e.lineSpacing, e.charSpacing, e.descent, e.ascent, e.heightRatio})
            EXPECT_TRUE(std::isfinite(value)) << value;
        EXPECT_TRUE(e.done);
    }
}

// A German locale reads "0.5" as 0 through the C conversion. The machine may
// have none installed; localedef can make a private one.
bool UseGermanNumbers(const ScratchDir& folder) {
    // The second is the Windows C runtime's name.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "German")) return true;
    // setlocale looks in LOCPATH for a folder with the locale's name, so the made locale must
    // carry that name.
    const std::string made = folder / "de_DE.UTF-8";
    if (system(("localedef -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1").c_str()) != 0) return false;
    PutEnvironment("LOCPATH", folder.Path().c_str());
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

TEST_F(EstimateDataFileTest, DecimalsUseThePointWhateverTheLocale) {
    ScratchDir locales;
    if (!UseGermanNumbers(locales)) GTEST_SKIP() << "no German locale can be had";
    // A point locale stops at the comma and returns 0, so 0.5 proves that the decimal comma is in
    // force.
    const bool commaLocale = std::strtod("0,5", nullptr) == 0.5;
    WriteDataFile("FontName=Probe\nAscent=10\nLineSpacing=0.5\nCharSpacing=1.25\nChar=65:5;66:5;\n");
    // The file is read here, while the German locale is still set.
    LengthEstimate e = EstimateLength(u"AB", u"Probe", KS_FONT_TYPE_UG);
    // Locale and LOCPATH belong to the whole process, so they are put back before the first
    // ASSERT, which may leave the test early.
    std::setlocale(LC_NUMERIC, "C");
    PutEnvironment("LOCPATH", nullptr);
    ASSERT_TRUE(commaLocale) << "the locale must use the comma for this test to mean anything";
    // A conversion that follows the locale would stop at the point and give 0 here and 1 below.
    EXPECT_FLOAT_EQ(0.5f, e.lineSpacing);
    EXPECT_FLOAT_EQ(1.25f, e.charSpacing);
}

}  // namespace
