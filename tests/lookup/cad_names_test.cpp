// SPDX-License-Identifier: MIT
// Font names as real CAD drawings carry them, on Debian's font packages:
// file names with and without folders and styles, SHX and other stroke
// fonts, CJK Windows names and the older names of metric-compatible
// families each resolve by the rule, to the family and the style a CAD user
// expects.
#include <gtest/gtest.h>

#include <string>

#include "fontmgr/font_mgr.h"
#include "ksfontmgr/ksfontmgr.h"
#include "support/ks_text.h"
#include "support/manager_scope.h"
#include "support/shared_manager_test.h"

namespace {

using Rule = EFontResolutionRule;

const std::vector<std::string> kFolders = {
    "/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/croscore",
    "/usr/share/fonts/truetype/crosextra",   "/usr/share/fonts/opentype/urw-base35",
    "/usr/share/fonts/truetype/dejavu",      "/usr/share/fonts/truetype/wqy",
};

constexpr int kRegular = 0, kItalic = 1, kBold = 2, kBoldItalic = 3;

struct Resolved {
    KsFontResolution record;
    int slot = -1;
    bool found = false;
};

Resolved Resolve(const char16_t* name, bool strict = false, char attributes = 0) {
    Resolved out;
    KsFontKey key;
    out.found = FontLibResolveFontKey(KsString(name), 12, attributes, key, out.record, strict);
    if (out.found) {
        const auto& family = ks::fontmgr::g_fontMgr->Families()[key.FontFamilyIndex()];
        out.slot = int(family.Styles[key.FontStyleIndex()].Slot);
    }
    return out;
}

struct CadFolders {
    static const std::vector<std::string>& List() { return kFolders; }
};
class CadNamesTest : public SharedManagerTest<CadFolders> {};

TEST_F(CadNamesTest, EachNameResolvesByItsRuleToItsFamilyAndStyle) {
    struct Case {
        const char16_t* request;
        Rule rule;
        const char16_t* family;
        int slot;
        bool stroke;
    };
    const Case cases[] = {
        // Windows file names: the family they stand for, then its substitute.
        {u"arial.ttf", Rule::MetricSubstitute, u"Liberation Sans", kRegular, false},
        {u"ARIALBD.TTF", Rule::MetricSubstitute, u"Liberation Sans", kBold, false},
        {u"C:\\Windows\\Fonts\\timesbi.ttf", Rule::MetricSubstitute, u"Liberation Serif", kBoldItalic, false},
        {u"couri.ttf", Rule::MetricSubstitute, u"Liberation Mono", kItalic, false},
        {u"calibrib.ttf", Rule::MetricSubstitute, u"Carlito", kBold, false},
        {u"cambria.ttc", Rule::MetricSubstitute, u"Caladea", kRegular, false},
        // An installed file by its name, any case, any folder, either slash.
        {u"LiberationSans-Bold.ttf", Rule::InstalledFontFile, u"Liberation Sans", kBold, false},
        {u"/elsewhere/liberationmono-italic.TTF", Rule::InstalledFontFile, u"Liberation Mono", kItalic,
         false},
        {u"D:\\fonts\\DejaVuSans-Bold.ttf", Rule::InstalledFontFile, u"DejaVu Sans", kBold, false},
        // A file named after its family.
        {u"DejaVu Serif.ttf", Rule::FontFileFamily, u"DejaVu Serif", kRegular, false},
        {u"Arial Unicode MS.ttf", Rule::SystemDefaultSans, u"DejaVu Sans", kRegular, false},
        // CJK Windows names and files: a family that has the characters.
        {u"SimSun", Rule::ScriptCoverage, u"WenQuanYi Micro Hei", kRegular, false},
        {u"simsun.ttc", Rule::ScriptCoverage, u"WenQuanYi Micro Hei", kRegular, false},
        {u"Microsoft YaHei", Rule::ScriptCoverage, u"WenQuanYi Micro Hei", kRegular, false},
        {u"msyh.ttc", Rule::ScriptCoverage, u"WenQuanYi Micro Hei", kRegular, false},
        {u"MingLiU", Rule::ScriptCoverage, u"WenQuanYi Micro Hei", kRegular, false},
        {u"MS Gothic", Rule::ScriptCoverage, u"WenQuanYi Micro Hei", kRegular, false},
        {u"Times New Roman Cyr", Rule::ScriptCoverage, u"DejaVu Sans", kRegular, false},
        // Stroke fonts: a stand-in of their kind.
        {u"txt", Rule::StrokeFontStandIn, u"DejaVu Sans", kRegular, true},
        {u"romans.shx", Rule::StrokeFontStandIn, u"DejaVu Sans", kRegular, true},
        {u"SIMPLEX.SHX", Rule::StrokeFontStandIn, u"DejaVu Sans", kRegular, true},
        {u"C:/Program Files/Autodesk/Fonts/isocp.shx", Rule::StrokeFontStandIn, u"DejaVu Sans", kRegular,
         true},
        {u"monotxt.shx", Rule::StrokeFontStandIn, u"DejaVu Sans Mono", kRegular, true},
        {u"gbcbig.shx", Rule::StrokeFontStandIn, u"WenQuanYi Micro Hei", kRegular, true},
        {u"bigfont", Rule::StrokeFontStandIn, u"WenQuanYi Micro Hei", kRegular, true},
        {u"gdt.shx", Rule::StrokeFontStandIn, u"DejaVu Sans", kRegular, true},
        {u"ROM1 (font)", Rule::StrokeFontStandIn, u"DejaVu Sans", kRegular, true},
        {u"blockfont (fnx)", Rule::StrokeFontStandIn, u"DejaVu Sans", kRegular, true},
        // The names of metric-compatible designs that PostScript, StarOffice
        // and TeX files carry.
        {u"Nimbus Roman No9 L", Rule::MetricSubstitute, u"Nimbus Roman", kRegular, false},
        {u"URW Palladio L", Rule::MetricSubstitute, u"P052", kRegular, false},
        {u"Century Schoolbook L", Rule::MetricSubstitute, u"C059", kRegular, false},
        {u"Thorndale", Rule::MetricSubstitute, u"Liberation Serif", kRegular, false},
        {u"Cumberland AMT", Rule::MetricSubstitute, u"Liberation Mono", kRegular, false},
        {u"Courier Std", Rule::MetricSubstitute, u"Nimbus Mono PS", kRegular, false},
        {u"TeX Gyre Termes", Rule::MetricSubstitute, u"Nimbus Roman", kRegular, false},
        // A face's full or PostScript name, any case: its family and its style.
        {u"LiberationSans-Bold", Rule::FaceName, u"Liberation Sans", kBold, false},
        {u"liberation serif bold italic", Rule::FaceName, u"Liberation Serif", kBoldItalic, false},
        {u"DejaVuSansMono-Oblique", Rule::FaceName, u"DejaVu Sans Mono", kItalic, false},
        {u"DejaVu Sans Condensed Bold", Rule::FaceName, u"DejaVu Sans Condensed", kBold, false},
        {u"NimbusRoman-Italic", Rule::FaceName, u"Nimbus Roman", kItalic, false},
        {u"LIBERATIONMONO", Rule::FaceName, u"Liberation Mono", kRegular, false},
        // Nothing known: the system's default sans, never the first family.
        {u"Nowhere Grotesk", Rule::SystemDefaultSans, u"DejaVu Sans", kRegular, false},
    };
    for (const Case& c : cases) {
        const std::string request = Utf8(KsString(c.request));
        const Resolved r = Resolve(c.request);
        ASSERT_TRUE(r.found) << request;
        EXPECT_EQ(c.rule, r.record.Rule) << request << ": " << FontLibResolutionRuleName(r.record.Rule);
        EXPECT_EQ(std::u16string(c.family), Text(r.record.FamilyName)) << request;
        EXPECT_EQ(c.slot, r.slot) << request;
        EXPECT_EQ(c.stroke, r.record.StrokeFontWithoutOutline) << request;
        // The plain lookup takes the same family and style.
        KsFontKey key;
        ASSERT_TRUE(FontLibFindFontKey(KsString(c.request), 12, key, false, false, false, false));
        EXPECT_EQ(r.record.FamilyIndex, key.FontFamilyIndex()) << request;
    }
}

TEST_F(CadNamesTest, TheRecordSaysWhatAStandInCannotDraw) {
    // DejaVu Sans has the diameter sign but no position symbol.
    EXPECT_TRUE(Resolve(u"gdt.shx").record.SymbolsNotAvailable);
    EXPECT_TRUE(Resolve(u"AMGDT").record.SymbolsNotAvailable);
    EXPECT_FALSE(Resolve(u"romans.shx").record.SymbolsNotAvailable);
    // The request's style adds to the name's.
    EXPECT_EQ(kBoldItalic, Resolve(u"ariali.ttf", false, KS_FONT_ATTR_BOLD).slot);
    EXPECT_EQ(KS_FONT_ATTR_BOLD, Resolve(u"arialbd.ttf").record.StyleFromName);
}

TEST_F(CadNamesTest, StrictLookupTakesTheFontsFilesAndRefusesEveryStandIn) {
    for (const char16_t* name : {u"LiberationSans-Bold.ttf", u"DejaVu Serif.ttf"}) {
        const Resolved r = Resolve(name, true);
        EXPECT_TRUE(r.found) << Utf8(KsString(name));
    }
    EXPECT_EQ(kBold, Resolve(u"LiberationSans-Bold.ttf", true).slot);
    for (const char16_t* name : {u"arial.ttf", u"romans.shx", u"SimSun", u"Thorndale", u"Nowhere Grotesk"}) {
        const Resolved r = Resolve(name, true);
        EXPECT_FALSE(r.found) << Utf8(KsString(name));
        EXPECT_EQ(Rule::NotFound, r.record.Rule) << Utf8(KsString(name));
    }
    // A refused stroke font still says what it is.
    EXPECT_TRUE(Resolve(u"romans.shx", true).record.StrokeFontWithoutOutline);
}

TEST_F(CadNamesTest, MissingNamesListTheStandInsAndNotTheFontsFiles) {
    FontLibClearMissingFontNames();
    for (const char16_t* name : {u"LiberationSans-Bold.ttf", u"romans.shx", u"SimSun", u"romans.shx"})
        Resolve(name);
    KsSArray<KsMissingFontName> missing;
    FontLibGetMissingFontNames(missing);
    ASSERT_EQ(2u, missing.Count());
    EXPECT_EQ(u"romans.shx", Text(missing[0].Name));
    EXPECT_EQ(Rule::StrokeFontStandIn, missing[0].Rule);
    EXPECT_EQ(u"DejaVu Sans", Text(missing[0].StandInFamily));
    EXPECT_EQ(Rule::ScriptCoverage, missing[1].Rule);
    FontLibClearMissingFontNames();
}

TEST(CadNamesDefaultFontTest, TheHostsDefaultFontComesBeforeGenericStandIns) {
    KsFontMgrInitializationData init;
    init.DefaultFontName = KsString(u"DejaVu Serif");
    ManagerScope scope(init);
    ASSERT_TRUE(scope.Load(kFolders));
    const Resolved stroke = Resolve(u"romans.shx");
    EXPECT_EQ(Rule::DefaultFont, stroke.record.Rule);
    EXPECT_TRUE(stroke.record.StrokeFontWithoutOutline);
    EXPECT_EQ(u"DejaVu Serif", Text(stroke.record.FamilyName));
    EXPECT_EQ(Rule::DefaultFont, Resolve(u"Nowhere Grotesk").record.Rule);
    // Substitutes still come first.
    EXPECT_EQ(Rule::MetricSubstitute, Resolve(u"arial.ttf").record.Rule);
    // The default font name changed: the answers follow.
    FontLibSetDefaultFontName(KsString(u"No Such Default"));
    EXPECT_EQ(Rule::StrokeFontStandIn, Resolve(u"romans.shx").record.Rule);
}

TEST(CadNamesRuleNamesTest, EveryRuleHasALogName) {
    for (int rule = int(Rule::NotFound); rule <= int(Rule::FaceName); ++rule)
        EXPECT_STRNE("unknown", FontLibResolutionRuleName(Rule(rule))) << rule;
}

}  // namespace
