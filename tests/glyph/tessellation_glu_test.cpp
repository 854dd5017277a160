// SPDX-License-Identifier: MIT
// Real GLU tessellation of real outlines, drawn into a recording host: the
// filled pieces cover exactly the area the flattened contours enclose; the
// tessellation bound refuses glyphs that would cost GLU minutes, and the
// mesh budget keeps the pictures while it drops meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "glyph/ft_tessellation_work.h"
#include "glyph/ft_vectoriser.h"
#include "glyph/ks_vector_font.h"
#include "glyph/ks_vector_glyph.h"
#include "ksfontmgr/c_ptr.h"
#include "ksfontmgr/font_limits.h"
#include "support/fixtures.h"
#include "support/freetype_test.h"
#include "support/polygon_outline.h"
#include "support/real_glu.h"
#include "support/recording_host.h"

using namespace ks::glyph;
using ks::ft::FTPoint;
using namespace ks::ft;

namespace {

struct Vertex {
    double x, y;
};

double TriangleArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// Area of the triangles between glBegin(triangles, strip or fan) and glEnd;
// line strips are outlines and do not count.
double FilledArea(const std::vector<std::string>& calls, std::string* unexpected) {
    double area = 0;
    unsigned type = 0;
    std::vector<Vertex> piece;
    for (const std::string& call : calls) {
        Vertex v;
        float x, y;
        if (std::sscanf(call.c_str(), "glBegin(0x%X)", &type) == 1) {
            piece.clear();
        } else if (std::sscanf(call.c_str(), "glVertex2f(%f,%f)", &x, &y) == 2) {
            v = {x, y};
            piece.push_back(v);
        } else if (call == "glEnd()") {
            for (size_t i = 2; i < piece.size(); ++i) {
                if (type == 4 && i % 3 == 2) area += TriangleArea(piece[i - 2], piece[i - 1], piece[i]);
                if (type == 5) area += TriangleArea(piece[i - 2], piece[i - 1], piece[i]);
                if (type == 6) area += TriangleArea(piece[0], piece[i - 1], piece[i]);
            }
            if (type != 3 && type != 4 && type != 5 && type != 6) *unexpected += call;
        }
    }
    return area;
}

// What the contours enclose: outer contours and holes run opposite ways.
double ContourArea(const FTVectoriser& vectoriser) {
    double sum = 0;
    for (int c = 0; c < vectoriser.ContourCount(); ++c) {
        const FTOutlineContour& contour = *vectoriser.Contour(c);
        uint64_t n = contour.PointCount();
        for (uint64_t i = 0; i < n; ++i) {
            const FTPoint& a = contour.Point(i);
            const FTPoint& b = contour.Point((i + 1) % n);
            sum += a.x * b.y - b.x * a.y;
        }
    }
    return std::fabs(sum) / 2 / (64.0 * 64.0);
}

class GluTessellationTest : public kstest::FreeTypeTest {};

TEST_F(GluTessellationTest, FillCoversWhatTheContoursEnclose) {
    struct Case {
        std::string path;
        const char16_t* text;
    };
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    const Case cases[] = {
        {FixturePath("ks_sans.ttf"), u"OoX"},
        {FixturePath("ks_cubic.otf"), u"OoX"},  // CFF: reverse-fill outlines
        {dejavu, u"O8Bg@%&"},
        {serif, u"OSaeg"},
    };
    kstest::RecordingHost host({.realTessellator = kstest::RealGlu()});
    for (const Case& c : cases) {
        C_ptr<KsFont> font(CreateVectorFont(KsString(c.path.c_str()), 0, 72));
        ASSERT_TRUE(font) << c.path;
        for (const char16_t* ch = c.text; *ch; ++ch) {
            host.ClearCalls();
            const char16_t one[2] = {*ch, 0};
            font->Font()->Render(one, true);
            auto* glyph = static_cast<const KsVectorGlyph*>(font->Font()->GlyphTable()->Glyph(*ch));
            ASSERT_TRUE(glyph && glyph->Vectoriser() && glyph->Vectoriser()->Mesh());
            EXPECT_EQ(glyph->Vectoriser()->Mesh()->Error(), 0u);
            std::string unexpected;
            double filled = FilledArea(host.Calls(), &unexpected);
            double enclosed = ContourArea(*glyph->Vectoriser());
            EXPECT_GT(enclosed, 1.0) << c.path << " char " << int(*ch);
            EXPECT_NEAR(filled, enclosed, enclosed * 1e-4) << c.path << " char " << int(*ch);
            EXPECT_EQ(unexpected, "");
        }
    }
}

TEST_F(GluTessellationTest, CrossingEdgesGetCombinedPoints) {
    // A bow tie: its edges cross at (320, 320).
    kstest::PolygonOutline bowTie({{0, 0}, {640, 640}, {640, 0}, {0, 640}});
    kstest::RecordingHost host({.realTessellator = kstest::RealGlu()});
    FTVectoriser vectoriser(bowTie.Outline());
    vectoriser.MakeMesh(1.0);
    const FTGlyphMesh& mesh = *vectoriser.Mesh();
    ASSERT_GE(mesh.TesselationCount(), 1u);
    bool crossing = false;
    int vertices = 0;
    for (uint64_t i = 0; i < mesh.TesselationCount(); ++i)
        for (uint64_t p = 0; p < mesh.Tesselation(i)->PointCount(); ++p, ++vertices)
            crossing |= mesh.Tesselation(i)->Point(p) == FTPoint(320, 320, 0);
    EXPECT_TRUE(crossing);
    EXPECT_GE(vertices, 6);  // two triangles meeting at the crossing
}

// Meetings of edges that are not neighbours, which is what makes GLU slow:
// crossings, touches and collinear overlaps count, shared joints do not.
TEST(TessellationWorkTest, CountsWhereEdgesThatAreNotNeighboursMeet) {
    struct Case {
        const char* what;
        std::vector<FT_Vector> corners;
        uint64_t meetings;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {640, 0}, {640, 640}, {0, 640}}, 0},
        {"triangle", {{0, 0}, {640, 0}, {0, 320}}, 0},
        {"bow tie", {{0, 0}, {640, 640}, {640, 0}, {0, 640}}, 1},
        // The fourth corner lies on the first edge.
        {"touch", {{0, 0}, {640, 0}, {640, 640}, {320, 0}, {0, 640}}, 2},
        // The closing edge runs back along the first, its neighbour, and
        // touches the foot of the second.
        {"overlap", {{0, 0}, {320, 0}, {320, 320}, {640, 320}, {640, 0}}, 1},
        {"star", {{0, 0}, {320, 640}, {640, 0}, {0, 400}, {640, 400}}, 5},
    };
    for (const Case& c : cases) {
        kstest::PolygonOutline polygon(c.corners);
        FTVectoriser vectoriser(polygon.Outline());
        const TessellationWork work = EstimateTessellationWork(vectoriser);
        EXPECT_EQ(work.meetings, c.meetings) << c.what;
        EXPECT_EQ(work.vertices, c.corners.size()) << c.what;
        EXPECT_FALSE(work.overBound) << c.what;
    }
}

// The probe's glyphs inside the point bound (1,023 x 1,024 crossing bars with
// off-curve or straight corners, a 2,047-tooth comb whose closing edge runs
// along its base) and a grid just past the bound are refused on their first
// draw: they translate, draw and stream nothing and keep their advance. The
// grid just inside draws all it encloses.
TEST_F(GluTessellationTest, GlyphsPastTheTessellationBoundAreRefused) {
    kstest::RecordingHost host({.realTessellator = kstest::RealGlu()});
    C_ptr<KsFont> font(CreateVectorFont(KsString(FixturePath("tessellation_work.ttf").c_str()), 0, 72));
    ASSERT_TRUE(font);
    for (char16_t code : {u'B', u'S', u'C', u'O'}) {
        const char16_t one[2] = {code, 0};
        EXPECT_FLOAT_EQ(font->Advance(KsString(one)), 10) << char(code);
        host.ClearCalls();
        font->Font()->Render(one, true);
        EXPECT_EQ(host.Calls(), std::vector<std::string>({"glTranslatef(0,0,0)"})) << char(code);
        font->Font()->Render(one, false);
        EXPECT_TRUE(host.CallsStartingWith("Contour").empty()) << char(code);
        auto* glyph = static_cast<const KsVectorGlyph*>(font->Font()->GlyphTable()->Glyph(code));
        ASSERT_TRUE(glyph);
        EXPECT_EQ(glyph->Vectoriser(), nullptr);
        EXPECT_FLOAT_EQ(font->Advance(KsString(one)), 10) << char(code);
    }

    EXPECT_FLOAT_EQ(font->Advance(KsString(u"U")), 10);
    auto* under = static_cast<const KsVectorGlyph*>(font->Font()->GlyphTable()->Glyph(u'U'));
    ASSERT_TRUE(under && under->Vectoriser());
    const TessellationWork work = EstimateTessellationWork(*under->Vectoriser());
    EXPECT_FALSE(work.overBound);
    EXPECT_GT(work.Work(), KS_GLYPH_TESSELLATION_WORK_LIMIT * 9 / 10) << "just inside the bound";
    host.ClearCalls();
    font->Font()->Render(u"U", true);
    ASSERT_TRUE(under->Vectoriser() && under->Vectoriser()->Mesh());
    std::string unexpected;
    // 50 x 50 bars of 1 x 100 units less their 2,500 crossings, in 26.6 pixels of a 64-unit em.
    const double unit = 10.0 / 64;
    EXPECT_NEAR(FilledArea(host.Calls(), &unexpected), (2 * 50 * 100 - 2500) * unit * unit, 1e-3);
    EXPECT_EQ(unexpected, "");
}

// Past the mesh budget a glyph is tessellated again for each draw: the
// pieces drawn are those of a kept mesh, and nothing stays in the budget.
TEST_F(GluTessellationTest, MeshesPastTheBudgetAreMadeAgainForEachDraw) {
    kstest::RecordingHost host({.realTessellator = kstest::RealGlu()});
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const char16_t text[] = u"Sphinx of black quartz";
    auto piecesOf = [&](uint64_t budget) {
        SetMeshBudget(budget);
        C_ptr<KsFont> font(CreateVectorFont(KsString(dejavu.c_str()), 0, 72));
        std::vector<std::vector<std::string>> draws;  // vertices, then tessellations, per draw
        for (int draw = 0; draw < 2; ++draw) {
            host.ClearCalls();
            font->Font()->Render(text, true);
            draws.push_back(host.CallsStartingWith("glVertex"));
            draws.push_back(
                {"gluNewTess calls: " + std::to_string(host.CallsStartingWith("gluNewTess").size())});
        }
        draws.push_back({"kept: " + std::to_string(KeptMeshBytes() > 0)});
        font = C_ptr<KsFont>();
        EXPECT_EQ(KeptMeshBytes(), 0u) << "the font's meshes went back to the budget";
        return draws;
    };
    const auto kept = piecesOf(KS_VECTOR_MESH_BUDGET);
    const auto dropped = piecesOf(0);
    SetMeshBudget(KS_VECTOR_MESH_BUDGET);
    // Each: vertices and tessellations of the first draw, of the second, and
    // whether meshes were kept.
    ASSERT_EQ(kept.size(), 5u);
    ASSERT_EQ(dropped.size(), 5u);
    EXPECT_GT(kept[0].size(), 100u);
    EXPECT_EQ(kept[1][0], "gluNewTess calls: 19") << "one per distinct glyph";
    EXPECT_EQ(kept[2], kept[0]);
    EXPECT_EQ(kept[3][0], "gluNewTess calls: 0");
    EXPECT_EQ(kept[4][0], "kept: 1");
    EXPECT_EQ(dropped[0], kept[0]);
    EXPECT_EQ(dropped[2], kept[0]);
    EXPECT_EQ(dropped[1][0], "gluNewTess calls: 22") << "one per glyph drawn";
    EXPECT_EQ(dropped[3][0], "gluNewTess calls: 22");
    EXPECT_EQ(dropped[4][0], "kept: 0");
}

}  // namespace
