// Real GLU tessellation of real outlines, drawn into a recording host: the
// filled pieces cover exactly the area the flattened contours enclose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "glyph/ft_vectoriser.h"
#include "glyph/ks_vector_font.h"
#include "glyph/ks_vector_glyph.h"
#include "ksfontmgr/c_ptr.h"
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

}  // namespace
