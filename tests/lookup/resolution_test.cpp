// SPDX-License-Identifier: MIT
// FontLibResolveFontKey's record, its strict form, and the list of names
// that were asked for and not found.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ksfontmgr/ksfontmgr.h"
#include "support/fixtures.h"
#include "support/ks_text.h"
#include "support/manager_scope.h"
#include "support/platform_skip.h"
#include "support/scratch_dir.h"
#include "support/system_alias.h"

namespace {

// Checks what FontLibResolveFontKey reports about a request: which rule answered, the name it
// searched for, and the family, file and face it chose. The fixture gathers fonts in a scratch
// folder, and a test calls Load to create the manager and read that folder before it resolves
// names. Lookups that do not find the requested name also enter it in a list kept by the manager,
// which later tests read through MissingNames. Strict lookups refuse substitutes and fallbacks,
// and a failed lookup leaves the caller's key alone.
const std::string kWqy = "/usr/share/fonts/truetype/wqy";
// The Chinese family name inside wqy-microhei.ttc, whose family is registered as "WenQuanYi Micro
// Hei"; it exercises the localized name rules.
const char16_t kMicroHei[] = u"\u6587\u6cc9\u9a7f\u5fae\u7c73\u9ed1";  // 文泉驿微米黑

// Reduces the list to pairs that compare with ==. StandInFamily is left out, so a test that needs
// it reads the list itself.
std::vector<std::pair<std::u16string, EFontResolutionRule>> MissingNames() {
    KsSArray<KsMissingFontName> names;
    names.Add(KsMissingFontName());  // stale content is replaced
    FontLibGetMissingFontNames(names);
    std::vector<std::pair<std::u16string, EFontResolutionRule>> out;
    for (const KsMissingFontName& missing : names) out.emplace_back(Text(missing.Name), missing.Rule);
    return out;
}

// The constructor only copies files; the manager starts in Load. A test can therefore add a font
// or a system alias first and choose its own default font.
class FontResolutionTest : public testing::Test {
protected:
    FontResolutionTest() {
        fonts.Copy(FixturePath("ks_sans.ttf"), "sans.ttf");
        fonts.Copy(FixturePath("ks_sans_bold.ttf"), "sans-bold.ttf");
        fonts.Copy(FixturePath("ks_pair.ttc"), "pair.ttc");
        fonts.Copy(kWqy + "/wqy-microhei.ttc", "wqy-microhei.ttc");
    }
    // Called without an argument, a name nobody knows ends at FirstFamily; with an installed
    // family as argument it ends at DefaultFont.
    void Load(const char16_t* defaultFont = u"") {
        KsFontMgrInitializationData init;
        init.DefaultFontName = KsString(defaultFont);
        manager.emplace(init);
        ASSERT_TRUE(manager->Load({fonts.Path()}));
    }
    ScratchDir fonts;
    // Declared after the folder, so the manager is destroyed before the folder its fonts were
    // loaded from.
    std::optional<ManagerScope> manager;
};

TEST_F(FontResolutionTest, RecordSaysWhichRuleAnswered) {
    Load(u"KsTest Beta");
    struct Case {
        const char16_t* request;
        char attributes;
        EFontResolutionRule rule;
        // The request without its type marker, otherwise as written: "kstest sans" keeps its lower
        // case.
        const char16_t* searched;
        EFontType type;
        const char16_t* family;
        // Filled when another family answers by way of the default font, and empty when the name
        // itself was found, even under another type.
        const char16_t* standIn;
        const char* file;
        int face;
    };
    const Case cases[] = {
        {u"KsTest Sans", 0, EFontResolutionRule::FamilyName, u"KsTest Sans", KS_FONT_TYPE_TRUETYPE,
         u"KsTest Sans", u"", "sans.ttf", 0},
        {u"kstest sans", KS_FONT_ATTR_BOLD, EFontResolutionRule::FamilyName, u"kstest sans",
         KS_FONT_TYPE_TRUETYPE, u"KsTest Sans", u"", "sans-bold.ttf", 0},
        {u"KsTest Sans (ps)", 0, EFontResolutionRule::FamilyNameOfAnotherType, u"KsTest Sans",
         KS_FONT_TYPE_POSTSCRIPT, u"KsTest Sans", u"", "sans.ttf", 0},
        {u"KsTest Beta", 0, EFontResolutionRule::FamilyName, u"KsTest Beta", KS_FONT_TYPE_TRUETYPE,
         u"KsTest Beta", u"", "pair.ttc", 1},
        {kMicroHei, 0, EFontResolutionRule::LocalizedName, kMicroHei, KS_FONT_TYPE_TRUETYPE,
         u"WenQuanYi Micro Hei", u"", "wqy-microhei.ttc", 0},
        {u"Nowhere Sans (fnx)", 0, EFontResolutionRule::DefaultFont, u"Nowhere Sans", KS_FONT_TYPE_UG,
         u"KsTest Beta", u"KsTest Beta", "pair.ttc", 1},
    };
    // The last row, traced: "(fnx)" is cut off and gives type UG, no family is called "Nowhere
    // Sans", so the default KsTest Beta answers, which is face 1 of pair.ttc. In the second row
    // the bold attribute selects sans-bold.ttf within the same family.
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(KsString(c.request)));
        KsFontKey key;
        KsFontResolution r;
        ASSERT_TRUE(FontLibResolveFontKey(KsString(c.request), 14, c.attributes, key, r, false));
        EXPECT_EQ(c.rule, r.Rule);
        EXPECT_EQ(std::u16string(c.request), Text(r.RequestedName));
        EXPECT_EQ(std::u16string(c.searched), Text(r.SearchedName));
        EXPECT_EQ(c.type, r.RequestedType);
        EXPECT_EQ(std::u16string(c.family), Text(r.FamilyName));
        EXPECT_EQ(std::u16string(c.standIn), Text(r.StandInName));
        EXPECT_EQ(Text(KsString((fonts / c.file).c_str())), Text(r.FilePath));
        EXPECT_EQ(c.face, r.FaceIndex);
        // The record and the key are filled separately and must name the same family.
        EXPECT_EQ(key.FontFamilyIndex(), r.FamilyIndex);
        EXPECT_EQ(14, key.GetFontSize());
    }
}

// A name the lookup's own tables do not know takes the family the system's
// font configuration puts in its place: fontconfig's aliases, or Windows'
// font substitutes, where the name may carry a character set.
TEST_F(FontResolutionTest, TheSystemsAliasAnswersANameTheTablesDoNotKnow) {
    const SystemAlias alias(KS_POSIX_OR_WINDOWS("KsTest Drawing Face", "KsTest Drawing Face,238"),
                            KS_POSIX_OR_WINDOWS("KsTest Beta", "KsTest Beta,238"));
    // Some machines offer no way to set up such an alias; the test then skips with the reason.
    if (const char* why = alias.Unavailable()) GTEST_SKIP() << why;
    Load();
    // The second request differs in case and carries a type marker, so it succeeds only if both
    // are ignored when the system is asked.
    for (const char16_t* request : {u"KsTest Drawing Face", u"kstest drawing face (fnx)"}) {
        SCOPED_TRACE(Utf8(KsString(request)));
        KsFontKey key;
        KsFontResolution r;
        ASSERT_TRUE(FontLibResolveFontKey(KsString(request), 14, 0, key, r, false));
        EXPECT_EQ(EFontResolutionRule::SystemAlias, r.Rule);
        EXPECT_EQ(u"KsTest Beta", Text(r.FamilyName));
        EXPECT_EQ(u"KsTest Beta", Text(r.StandInName));
        EXPECT_EQ(Text(KsString((fonts / "pair.ttc").c_str())), Text(r.FilePath));
        EXPECT_EQ(1, r.FaceIndex);
    }
}

// A face's full and PostScript names (Windows records only) answer with the
// face's style, cold and warm from the font index alike.
TEST_F(FontResolutionTest, FullAndPostScriptNamesSelectTheirFace) {
    // Must come before Load, which reads the folder.
    fonts.Copy(FixturePath("names_lang.ttf"), "names_lang.ttf");
    Load();
    struct Case {
        const char16_t* request;
        EFontResolutionRule rule;
        const char16_t* family;
        char style;
    } cases[] = {
        {u"KsTestSans-Bold", EFontResolutionRule::FaceName, u"KsTest Sans", KS_FONT_ATTR_BOLD},
        {u"kstest sans regular", EFontResolutionRule::FaceName, u"KsTest Sans", 0},
        {u"KsTest English Regular", EFontResolutionRule::FaceName, u"KsTest English", 0},
        // Only on the Unicode platform: not read.
        {u"KsTest Unicode Full", EFontResolutionRule::FirstFamily, nullptr, 0},
    };
    // The first round uses the names read from the font files, the second those kept in the index.
    // A name missing from the index would fail in the warm round only.
    for (bool warm : {false, true}) {
        if (warm) {
            // Empties the table but keeps the directories, so FontLibLoadFonts can fill it again
            // without being given the folder.
            FontLibRemoveAllFonts();
            ASSERT_TRUE(FontLibLoadFonts());
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(Utf8(KsString(c.request)) + (warm ? ", warm" : ", cold"));
            KsFontKey key;
            KsFontResolution record;
            ASSERT_TRUE(FontLibResolveFontKey(KsString(c.request), 10, 0, key, record, false));
            EXPECT_EQ(c.rule, record.Rule);
            // The row without a family falls back to whichever family was loaded first, so its
            // name is not checked.
            if (c.family) {
                EXPECT_EQ(std::u16string(c.family), Text(record.FamilyName));
            }
            // The request asks for attributes 0, so a bold key can only come from the name:
            // "KsTestSans-Bold" sets StyleFromName to bold and the key follows.
            EXPECT_EQ(c.style, record.StyleFromName);
            EXPECT_EQ(c.style == KS_FONT_ATTR_BOLD, key.IsBold());
        }
    }
}

TEST_F(FontResolutionTest, LocalizedNameOfAnotherTypeAndFirstFamily) {
    Load();
    KsFontKey key;
    KsFontResolution r;
    // The Chinese name with a PostScript marker, while the installed family is TrueType: the base
    // matches and the type does not.
    const std::u16string marked = std::u16string(kMicroHei) + u" (ps)";
    ASSERT_TRUE(FontLibResolveFontKey(KsString(marked.c_str()), 10, 0, key, r, false));
    EXPECT_EQ(EFontResolutionRule::LocalizedNameOfAnotherType, r.Rule);
    EXPECT_EQ(u"WenQuanYi Micro Hei", Text(r.FamilyName));

    ASSERT_TRUE(FontLibResolveFontKey(KsString(u"Nowhere"), 10, 0, key, r, false));
    EXPECT_EQ(EFontResolutionRule::FirstFamily, r.Rule);
    EXPECT_EQ(0, r.FamilyIndex);
    EXPECT_EQ(u"", Text(r.StandInName));
}

TEST_F(FontResolutionTest, StrictLookupFailsAndSaysSo) {
    Load(u"KsTest Sans");
    // Marks in the key and a stale name in the record tell the two apart on failure: the key must
    // stay, the record must be rewritten.
    KsFontKey key(7, 7, 7);
    KsFontResolution r;
    r.FamilyName = KsString(u"stale");
    EXPECT_FALSE(FontLibResolveFontKey(KsString(u"Nowhere (ps)"), 10, 0, key, r, true));
    EXPECT_EQ(EFontResolutionRule::NotFound, r.Rule);
    // The fields that describe the request are filled even when nothing is found; those that
    // describe the answer are reset.
    EXPECT_EQ(u"Nowhere (ps)", Text(r.RequestedName));
    EXPECT_EQ(u"Nowhere", Text(r.SearchedName));
    EXPECT_EQ(KS_FONT_TYPE_POSTSCRIPT, r.RequestedType);
    EXPECT_EQ(-1, r.FamilyIndex);
    EXPECT_EQ(u"", Text(r.FamilyName));
    EXPECT_EQ(u"", Text(r.FilePath));
    EXPECT_EQ(7, key.FontFamilyIndex());
    // The name itself, of another type too, is no stand-in.
    EXPECT_TRUE(FontLibResolveFontKey(KsString(u"KsTest Sans (ps)"), 10, 0, key, r, true));
    EXPECT_EQ(EFontResolutionRule::FamilyNameOfAnotherType, r.Rule);
}

TEST_F(FontResolutionTest, MissingNamesOnceInFirstRequestOrderUntilCleared) {
    Load(u"KsTest Beta");
    KsFontKey key;
    KsFontResolution r;
    // Of the requests below, three leave an entry. The second "Gone B" has another size and goes
    // through another overload, yet adds nothing, since the name alone decides.
    FontLibFindFontKey(KsString(u"Gone B"), 10, key, false, false, false, false);
    FontLibFindFontKey(KsString(u"KsTest Sans"), 10, key, false, false, false, false);  // found
    FontLibResolveFontKey(KsString(u"Gone A"), 10, 0, key, r, true);
    FontLibFindFontKey(KsString(u"Gone B"), 12, char(0), key, KS_PRC_CHARSET_NOT_SET);
    FontLibFindFontKey(KsString(u"gone b"), 10, key, false, false, false, false);  // names compare exactly
    FontLibFindFontKey(KsString(u""), 10, key, false, false, false, false);        // no name: nothing to log
    EXPECT_FALSE(FontLibExistFontName(KsString(u"Asked Only")));  // a question, not a request
    const std::vector<std::pair<std::u16string, EFontResolutionRule>> expected = {
        {u"Gone B", EFontResolutionRule::DefaultFont},
        {u"Gone A", EFontResolutionRule::NotFound},
        {u"gone b", EFontResolutionRule::DefaultFont},
    };
    EXPECT_EQ(expected, MissingNames());
    KsSArray<KsMissingFontName> names;
    FontLibGetMissingFontNames(names);
    EXPECT_EQ(u"KsTest Beta", Text(names[0].StandInFamily));
    // The strict request got no family, so there is none to name.
    EXPECT_EQ(u"", Text(names[1].StandInFamily));

    // Reloading keeps the list; clearing empties it.
    FontLibRemoveAllFonts();
    EXPECT_EQ(expected, MissingNames());
    FontLibClearMissingFontNames();
    EXPECT_TRUE(MissingNames().empty());
    // After clearing, the name is logged anew. The table is empty by now, so not even the default
    // font can answer and the rule is NotFound instead of DefaultFont.
    FontLibFindFontKey(KsString(u"Gone B"), 10, key, false, false, false, false);
    EXPECT_EQ((std::vector<std::pair<std::u16string, EFontResolutionRule>>{
                  {u"Gone B", EFontResolutionRule::NotFound}}),
              MissingNames());
}

TEST_F(FontResolutionTest, MissingNameListIsBounded) {
    Load();
    KsFontKey key;
    // Five more distinct names than the list can hold.
    for (unsigned i = 0; i < KS_MAX_MISSING_FONT_NAMES + 5; ++i) {
        const std::string name = "Gone " + std::to_string(i);
        FontLibFindFontKey(KsString(name.c_str()), 10, key, false, false, false, false);
    }
    const auto names = MissingNames();
    ASSERT_EQ(KS_MAX_MISSING_FONT_NAMES, names.size());
    // When the list is full, later names are dropped and the earliest stay.
    EXPECT_EQ(u"Gone 0", names.front().first);
    FontLibClearMissingFontNames();
    // Clearing makes room again, so a new name is accepted after the limit was reached.
    FontLibFindFontKey(KsString(u"After"), 10, key, false, false, false, false);
    EXPECT_EQ(1u, MissingNames().size());
}

TEST(FontResolutionNoManagerTest, AnswersNotFound) {
    KsFontKey key(3, 3, 3);
    KsFontResolution r;
    // A stale index, to show that the record is reset even without a manager.
    r.FamilyIndex = 9;
    EXPECT_FALSE(FontLibResolveFontKey(KsString(u"Arial"), 10, 0, key, r, false));
    EXPECT_EQ(EFontResolutionRule::NotFound, r.Rule);
    EXPECT_EQ(-1, r.FamilyIndex);
    EXPECT_EQ(u"Arial", Text(r.RequestedName));
    EXPECT_EQ(3, key.FontFamilyIndex());
    // With no manager there is nowhere to log the name, so the list stays empty.
    EXPECT_TRUE(MissingNames().empty());
    FontLibClearMissingFontNames();
    {
        ManagerScope empty;  // an empty table: nothing can answer
        EXPECT_FALSE(FontLibResolveFontKey(KsString(u"Arial"), 10, 0, key, r, false));
        EXPECT_EQ(EFontResolutionRule::NotFound, r.Rule);
        // The answer is the same as without a manager, but now the request is logged.
        EXPECT_EQ(1u, MissingNames().size());
    }
}

TEST(FontResolutionRuleNameTest, EveryRuleHasAName) {
    // Callers may print these texts, so they are compared word for word. The last row casts 42 to
    // the enum to reach the answer for a value that has no name.
    const std::vector<std::pair<EFontResolutionRule, std::string>> names = {
        {EFontResolutionRule::NotFound, "not found"},
        {EFontResolutionRule::FamilyName, "family name"},
        {EFontResolutionRule::FamilyNameOfAnotherType, "family name of another type"},
        {EFontResolutionRule::LocalizedName, "localized name"},
        {EFontResolutionRule::LocalizedNameOfAnotherType, "localized name of another type"},
        {EFontResolutionRule::MetricSubstitute, "metric-compatible substitute"},
        {EFontResolutionRule::FaceName, "typographic, full or PostScript name"},
        {EFontResolutionRule::DefaultFont, "default font"},
        {EFontResolutionRule::FirstFamily, "first family"},
        {EFontResolutionRule(42), "unknown"},
    };
    for (const auto& [rule, name] : names) EXPECT_EQ(name, FontLibResolutionRuleName(rule));
}

}  // namespace
