// SPDX-License-Identifier: MIT
// fontconfig's own list of metric-compatible families, as the machine
// ships it: every name in it whose metric-compatible family is installed
// resolves to a family of its group, and that family keeps the text's
// length, measured with FreeType directly.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ksfontmgr/ksfontmgr.h"
#include "support/freetype_reference.h"
#include "support/ks_text.h"
#include "support/manager_scope.h"
#include "support/scratch_dir.h"

namespace {

const char* const kAliasFiles[] = {"/etc/fonts/conf.d/30-metric-aliases.conf",
                                   "/usr/share/fontconfig/conf.avail/30-metric-aliases.conf"};

// The groups of the file: the families of one <alias> element belong
// together, and groups that share a family are one.
class AliasGroups {
public:
    explicit AliasGroups(const std::string& text) {
        const std::regex alias("<alias[^>]*>([\\s\\S]*?)</alias>");
        const std::regex family("<family>([^<]*)</family>");
        for (std::sregex_iterator a(text.begin(), text.end(), alias), end; a != end; ++a) {
            const std::string body = (*a)[1];
            std::string first;
            for (std::sregex_iterator f(body.begin(), body.end(), family); f != end; ++f) {
                const std::string name = (*f)[1];
                names_.insert(name);
                Root(name);
                if (first.empty())
                    first = name;
                else
                    parent_[Root(name)] = Root(first);
            }
        }
    }
    const std::set<std::string>& Names() const { return names_; }
    std::vector<std::string> GroupOf(const std::string& name) {
        std::vector<std::string> group;
        for (const std::string& other : names_) {
            if (Root(other) == Root(name)) group.push_back(other);
        }
        return group;
    }

private:
    std::string Root(const std::string& name) {
        auto found = parent_.try_emplace(name, name).first;
        if (found->second == name) return name;
        return found->second = Root(found->second);
    }
    std::set<std::string> names_;
    std::map<std::string, std::string> parent_;
};

KsString Ks(const std::string& utf8) { return KsString(utf8.c_str()); }

// Advance widths of the printable ASCII characters in ems, by FreeType.
std::vector<double> Advances(const KsString& path) {
    std::vector<double> advances;
    const FreeTypeReference face(Utf8(path));
    if (!face.IsOpen()) return advances;
    for (FT_ULong c = 0x20; c < 0x7F; ++c) {
        if (FT_Load_Char(face.Face(), c, FT_LOAD_NO_SCALE) != 0) return {};
        advances.push_back(double(face.Face()->glyph->metrics.horiAdvance) / face.Face()->units_per_EM);
    }
    return advances;
}

// The advance of "Hamburgefonstiv 0123" in ems, by FreeType, without kerning.
double TextEms(const KsString& path) {
    const FreeTypeReference face(Utf8(path));
    if (!face.IsOpen()) return 0;
    double ems = 0;
    for (char c : std::string("Hamburgefonstiv 0123")) {
        if (FT_Load_Char(face.Face(), FT_ULong(c), FT_LOAD_NO_SCALE) != 0) return 0;
        ems += double(face.Face()->glyph->metrics.horiAdvance) / face.Face()->units_per_EM;
    }
    return ems;
}

bool SameAdvances(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.empty() || a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::fabs(a[i] - b[i]) > 0.001) return false;
    }
    return true;
}

KsString RegularFile(const std::string& family) {
    KsFontKey key;
    FontLibFindFontKey(Ks(family), 10, key, false, false, false, false);
    return key.FontFilePath();
}

TEST(MetricAliasesTest, NamesWithAnInstalledCompatibleFamilyResolveToOneThatKeepsTheLength) {
    std::string text;
    for (const char* path : kAliasFiles) {
        std::ifstream file(path);
        if (!file) continue;
        std::stringstream read;
        read << file.rdbuf();
        text = read.str();
        break;
    }
    if (text.empty()) GTEST_SKIP() << "no 30-metric-aliases.conf on this machine";
    AliasGroups groups(text);
    ASSERT_GE(groups.Names().size(), 50u);

    ManagerScope scope;
    ASSERT_TRUE(scope.Load({"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/croscore",
                            "/usr/share/fonts/truetype/crosextra", "/usr/share/fonts/opentype/urw-base35",
                            "/usr/share/fonts/truetype/dejavu"}));
    int checked = 0;
    std::vector<std::string> failing;
    for (const std::string& name : groups.Names()) {
        std::vector<std::string> installed;
        for (const std::string& member : groups.GroupOf(name)) {
            if (FontLibExistFontName(Ks(member))) installed.push_back(member);
        }
        if (installed.empty()) continue;
        ++checked;
        KsFontKey key;
        KsFontResolution resolution;
        ASSERT_TRUE(FontLibResolveFontKey(Ks(name), 10, 0, key, resolution, false));
        bool inGroup = false;
        for (const std::string& member : installed)
            inGroup = inGroup || Ks(member).CompareNoCase(resolution.FamilyName.Data()) == 0;
        const std::vector<double> answer = Advances(key.FontFilePath());
        bool sameLength = true;
        for (const std::string& member : installed)
            sameLength = sameLength && SameAdvances(answer, Advances(RegularFile(member)));
        if (!inGroup || !sameLength) failing.push_back(name + " -> " + Utf8(resolution.FamilyName));
    }
    // Debian 12 with the fonts above: 68 of the 72 names have one installed.
    EXPECT_GE(checked, 50);
    std::string list;
    for (const std::string& f : failing) list += "\n  " + f;
    EXPECT_TRUE(failing.empty()) << failing.size() << " of " << checked << " names:" << list;
    std::printf("metric aliases: %d of %zu names checked, %zu failing\n", checked, groups.Names().size(),
                failing.size());
}

// URW's Demi faces (weight 600, no bold bit) claim the regular slot by
// their style bits as Light and Book do: the slot keeps the face whose
// weight is nearest 400 whichever the folders list first, so the substitutes
// keep the lengths of Bookman and Avant Garde.
TEST(MetricAliasesTest, UrwSubstitutesDrawTheirMetricCompatibleFaceInEitherListingOrder) {
    struct Case {
        const char* folder;
        const char* family;
        const char* regular;
        const char* demi;
        double regularEms, demiEms;  // "Hamburgefonstiv 0123", from the fonts' own tables
    } cases[] = {
        {"opentype", "URW Bookman", "URWBookman-Light.otf", "URWBookman-Demi.otf", 11.18, 11.88},
        {"opentype", "URW Gothic", "URWGothic-Book.otf", "URWGothic-Demi.otf", 10.771, 10.74},
        // Type 1: the weight comes from the font's weight word.
        {"type1", "URW Bookman (ps)", "URWBookman-Light.t1", "URWBookman-Demi.t1", 11.18, 11.88},
    };
    for (const Case& c : cases) {
        const std::string urw = std::string("/usr/share/fonts/") + c.folder + "/urw-base35/";
        if (!std::filesystem::exists(urw + c.regular) || !std::filesystem::exists(urw + c.demi))
            GTEST_SKIP() << "fonts-urw-base35 is not installed";
        ASSERT_NEAR(c.regularEms, TextEms(Ks(urw + c.regular)), 0.0005);
        ASSERT_NEAR(c.demiEms, TextEms(Ks(urw + c.demi)), 0.0005);
        for (bool demiFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.family) + (demiFirst ? ", Demi listed first" : ", Demi listed last"));
            ScratchDir first, second;
            first.Copy(urw + (demiFirst ? c.demi : c.regular), demiFirst ? c.demi : c.regular);
            second.Copy(urw + (demiFirst ? c.regular : c.demi), demiFirst ? c.regular : c.demi);
            ManagerScope scope;
            ASSERT_TRUE(scope.Load({first.Path(), second.Path()}));
            EXPECT_NEAR(c.regularEms, TextEms(RegularFile(c.family)), 0.0005);
        }
    }
}

}  // namespace
