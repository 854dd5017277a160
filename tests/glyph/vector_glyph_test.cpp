// SPDX-License-Identifier: MIT
// Vector glyphs through a recording host with the fake tessellator: the
// tessellation calls and their winding and order, the mesh callbacks, the
// replayed fill and outline in step mode, the contour stream, and software
// bold and italic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glyph/ft_vectoriser.h"
#include "glyph/ks_vector_font.h"
#include "glyph/ks_vector_glyph.h"
#include "ksfontmgr/c_ptr.h"
#include "support/fixtures.h"
#include "support/freetype_test.h"
#include "support/polygon_outline.h"
#include "support/recording_host.h"

using namespace ks::glyph;
using ks::ft::FTPoint;
using namespace ks::ft;

namespace {

using Calls = std::vector<std::string>;

constexpr KsGLenum kTriangles = 4;
constexpr KsGLenum kTriangleStrip = 5;
constexpr KsGLenum kTriangleFan = 6;

// A triangle in 26.6 units.
const std::vector<FT_Vector> kTriangle = {{0, 0}, {640, 0}, {0, 320}};

Calls TessellationOf(const Calls& vertices, const char* winding) {
    // The full record of one MakeMesh call for an outline of a single contour. The tessellator is
    // created and deleted within the call, so nothing of it carries over to the next one. Pointers
    // are recorded as "data", which keeps the text the same from run to run.
    Calls calls = {"gluNewTess()",
                   "gluTessCallback(100106,data)",
                   "gluTessCallback(100107,data)",
                   "gluTessCallback(100111,data)",
                   "gluTessCallback(100108,data)",
                   "gluTessCallback(100109,data)",
                   std::string("gluTessProperty(100140,") + winding + ")",
                   "gluTessProperty(100142,0)",
                   "gluTessNormal(0,0,1)",
                   "gluTessBeginPolygon(data)",
                   "gluTessBeginContour()"};
    calls.insert(calls.end(), vertices.begin(), vertices.end());
    calls.insert(calls.end(), {"gluTessEndContour()", "gluTessEndPolygon()", "gluDeleteTess()"});
    return calls;
}

TEST(FTVectoriserTest, WindingRuleAndOrderFollowTheOutlineFlags) {
    // The coordinates reach the tessellator in 26.6 units, not pixels: 640 is 10 pixels.
    const Calls forward = {"gluTessVertex(0,0,0)", "gluTessVertex(640,0,0)", "gluTessVertex(0,320,0)"};
    const Calls backward = {"gluTessVertex(0,320,0)", "gluTessVertex(640,0,0)", "gluTessVertex(0,0,0)"};
    struct Case {
        int flags;
        const char* winding;
        // A reference to one of the two lists above, which outlive the table.
        const Calls& vertices;
    };
    // The two flags act independently: even-odd fill changes the winding property, reverse fill
    // the order of the vertices. The high precision flag in the third row changes neither.
    const Case cases[] = {
        {0, "100131", forward},
        {FT_OUTLINE_EVEN_ODD_FILL, "100130", forward},
        {FT_OUTLINE_REVERSE_FILL | FT_OUTLINE_HIGH_PRECISION, "100131", backward},
        {FT_OUTLINE_EVEN_ODD_FILL | FT_OUTLINE_REVERSE_FILL, "100130", backward},
    };
    kstest::RecordingHost host;
    for (const Case& c : cases) {
        kstest::PolygonOutline triangle(kTriangle, c.flags);
        FTVectoriser vectoriser(triangle.Outline());
        // The host is shared by all cases, so the record is emptied right before the call under
        // test.
        host.ClearCalls();
        vectoriser.MakeMesh(1.0);
        EXPECT_EQ(host.Calls(), TessellationOf(c.vertices, c.winding)) << "flags " << c.flags;
    }
}

TEST(FTVectoriserTest, MeshKeepsThePiecesCombinedPointsAndErrors) {
    kstest::RecordingHost host;
    // The combined point takes the next index after the outline's own three vertices, so 3 in the
    // piece lists below means (5, 6, 0).
    host.Fake().combines = {{5, 6, 0}};
    host.Fake().error = 100151;
    host.Fake().pieces = {{kTriangleFan, {0, 1, 2}}, {kTriangleStrip, {2, 3, 0, 1}}, {kTriangles, {}}};
    kstest::PolygonOutline triangle(kTriangle);
    FTVectoriser vectoriser(triangle.Outline());
    vectoriser.MakeMesh(1.0);
    const FTGlyphMesh* mesh = vectoriser.Mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Error(), 100151u);
    ASSERT_EQ(mesh->TesselationCount(), 3u);
    // An index equal to the count gives null rather than a piece.
    EXPECT_EQ(mesh->Tesselation(3), nullptr);

    const FTTesselation& fan = *mesh->Tesselation(0);
    EXPECT_EQ(fan.PolygonType(), kTriangleFan);
    ASSERT_EQ(fan.PointCount(), 3u);
    EXPECT_EQ(fan.Point(2), FTPoint(0, 320, 0));
    const FTTesselation& strip = *mesh->Tesselation(1);
    EXPECT_EQ(strip.PolygonType(), kTriangleStrip);
    // The strip's indices 2, 3, 0, 1 are kept in that order: point 1 is vertex 3, the combined
    // one, and point 3 is vertex 1, (640, 0).
    ASSERT_EQ(strip.PointCount(), 4u);
    EXPECT_EQ(strip.Point(1), FTPoint(5, 6, 0));  // the combined point
    EXPECT_EQ(strip.Point(3), FTPoint(640, 0, 0));
    // A piece that was begun and ended without vertices still counts as a piece.
    EXPECT_EQ(mesh->Tesselation(2)->PointCount(), 0u);

    // A second tessellation replaces the first.
    host.Fake() = {};
    // With the fake back at its defaults, one piece holds all the vertices and no error is
    // reported. The references taken above belong to the first mesh, so the mesh is fetched anew
    // from here on.
    vectoriser.MakeMesh(1.0);
    ASSERT_EQ(vectoriser.Mesh()->TesselationCount(), 1u);
    EXPECT_EQ(vectoriser.Mesh()->Tesselation(0)->PointCount(), 3u);
    EXPECT_EQ(vectoriser.Mesh()->Error(), 0u);
}

TEST(FTGlyphMeshTest, HostCallingBackOutOfOrderIsTolerated) {
    FTGlyphMesh mesh;
    FTPoint p(1, 2, 0);
    FTGlyphMesh::VertexCallback(&p, &mesh);  // before any begin
    // With no piece open, a vertex and an end are ignored, and no empty piece is added.
    FTGlyphMesh::EndCallback(&mesh);
    EXPECT_EQ(mesh.TesselationCount(), 0u);
    FTGlyphMesh::BeginCallback(kTriangles, &mesh);
    FTGlyphMesh::BeginCallback(kTriangleFan, &mesh);  // the open piece is dropped
    FTGlyphMesh::VertexCallback(&p, &mesh);
    FTGlyphMesh::EndCallback(&mesh);
    // The dropped piece leaves no entry behind, and the vertex goes to the piece that was begun
    // last.
    ASSERT_EQ(mesh.TesselationCount(), 1u);
    EXPECT_EQ(mesh.Tesselation(0)->PolygonType(), kTriangleFan);
    EXPECT_EQ(mesh.Tesselation(0)->PointCount(), 1u);
}

class VectorGlyphTest : public kstest::FreeTypeTest {
protected:
    void SetUp() override {
        // Made in SetUp rather than in a constructor because a fatal assertion needs a void
        // function; when it fails here, the test body is skipped.
        font = C_ptr<KsFont>(CreateVectorFont(KsString(FixturePath("ks_sans.ttf").c_str()), 0, 72));
        ASSERT_TRUE(font);
    }
    FTFont& Font() { return *font->Font(); }
    // A lookup that does not create anything: the result is null until the character has been
    // measured or rendered. The cast holds because the glyphs of a font from CreateVectorFont are
    // vector glyphs.
    const KsVectorGlyph* GlyphOf(char16_t code) {
        return static_cast<const KsVectorGlyph*>(Font().GlyphTable()->Glyph(code));
    }

    C_ptr<KsFont> font;
};

// "A" is the rectangle 0.5 .. 5.5 x 0 .. 7 pixels; the fake reports all
// four points as one triangles piece.
const Calls kRectangleFill = {"glBegin(0x0004)",   "glVertex2f(0.5,0)", "glVertex2f(0.5,7)",
                              "glVertex2f(5.5,7)", "glVertex2f(5.5,0)", "glEnd()"};
// The outline is one strip that repeats its first point to close itself, so four corners give five
// vertices.
const Calls kRectangleOutline = {"glBegin(0x0003)",
                                 "glVertex2f(0.5,0)",
                                 "glVertex2f(0.5,7)",
                                 "glVertex2f(5.5,7)",
                                 "glVertex2f(5.5,0)",
                                 "glVertex2f(0.5,0)",
                                 "glEnd()"};

Calls Concat(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(VectorGlyphTest, StepModeTessellatesOnceThenReplaysFillAndOutline) {
    kstest::RecordingHost host;
    // The first step-mode render of a glyph makes its mesh and then draws from it, so tessellation
    // and drawing calls share one record and are checked separately.
    Font().Render(u"A", true);
    EXPECT_EQ(host.CallsStartingWith("gluNewTess").size(), 1u);
    Calls drawing;
    for (const std::string& call : host.Calls())
        if (call.rfind("glu", 0) != 0) drawing.push_back(call);
    EXPECT_EQ(drawing, Concat({{"glTranslatef(0,0,0)"}, kRectangleFill, kRectangleOutline}));

    host.ClearCalls();
    Font().Render(u"AV", true);
    // The mesh of "A" outlives the render that made it, even though the record was cleared.
    EXPECT_EQ(host.CallsStartingWith("gluNewTess").size(), 1u) << "only V is new";
    host.ClearCalls();
    // The record is compared unfiltered here, so any tessellation call would fail. Both glyphs
    // have the same vertices; the matrix alone moves the second one.
    Font().Render(u"AA", true);
    // Replay only; the second A is translated by the step of 6 pixels.
    EXPECT_EQ(host.Calls(), Concat({{"glTranslatef(0,0,0)"},
                                    kRectangleFill,
                                    kRectangleOutline,
                                    {"glTranslatef(6,0,0)"},
                                    kRectangleFill,
                                    kRectangleOutline}));
}

TEST_F(VectorGlyphTest, ContourModeStreamsAtTheAbsolutePen) {
    kstest::RecordingHost host;
    Font().Render(u"AV", false);
    // The "gl" prefix covers the "glu" calls too, which leaves the contour table's calls.
    Calls contours;
    for (const std::string& call : host.Calls())
        if (call.rfind("gl", 0) != 0) contours.push_back(call);
    // V (also a rectangle) starts 6 - 1 pixels on, after the kerning.
    EXPECT_EQ(contours,
              Calls({"PolygonBegin()", "ContourBegin()", "ContourVertex(0.5,0)", "ContourVertex(0.5,7)",
                     "ContourVertex(5.5,7)", "ContourVertex(5.5,0)", "ContourVertex(0.5,0)", "ContourEnd()",
                     "PolygonEnd()", "PolygonBegin()", "ContourBegin()", "ContourVertex(5.5,0)",
                     "ContourVertex(5.5,7)", "ContourVertex(10.5,7)", "ContourVertex(10.5,0)",
                     "ContourVertex(5.5,0)", "ContourEnd()", "PolygonEnd()"}));
    // 6 for "A", less 1 for the kerning, plus 6 for "V". The vertices of "V" begin at the pen of
    // 5, so its box runs from 5.5 to 10.5.
    EXPECT_EQ(Font().Pen(), FTPoint(11, 0, 0));
}

TEST_F(VectorGlyphTest, HoleIsASecondContourOfTheSamePolygon) {
    kstest::RecordingHost host({.graphics = false});
    Font().Render(u"O", false);
    // One begin and one end, so a single polygon holds both contours. Each contour has four
    // corners and the first again, which makes the 10 vertices below.
    EXPECT_EQ(host.CallsStartingWith("Polygon").size(), 2u);
    EXPECT_EQ(host.CallsStartingWith("ContourBegin").size(), 2u);
    EXPECT_EQ(host.CallsStartingWith("ContourVertex").size(), 10u);
}

TEST_F(VectorGlyphTest, SpaceDrawsNothingButAdvances) {
    kstest::RecordingHost host;
    Font().Render(u" ", false);
    Font().Render(u" ", true);
    for (const std::string& call : host.Calls()) {
        // Translations are allowed. "Contour" also matches the tessellator's own contour calls, so
        // a space must not open one there either.
        EXPECT_EQ(call.find("glVertex"), std::string::npos) << call;
        EXPECT_EQ(call.find("Contour"), std::string::npos) << call;
    }
    EXPECT_FLOAT_EQ(font->Advance(KsString(u" ")), 3);
    // 3 and not 6 after two renders: each render starts its pen at the origin.
    EXPECT_EQ(Font().Pen(), FTPoint(3, 0, 0));
}

TEST_F(VectorGlyphTest, GlyphFirstRenderedWithoutGraphicsTableIsNeverTessellated) {
    kstest::RecordingHost host({.graphics = false});
    Font().Render(u"A", false);
    EXPECT_EQ(host.CallsStartingWith("ContourVertex").size(), 5u);
    // The outline is flattened regardless, so the vectoriser exists, but no mesh was made.
    EXPECT_EQ(GlyphOf('A')->Vectoriser()->Mesh(), nullptr);

    host.InstallGraphics();
    host.ClearCalls();
    Font().Render(u"A", true);
    // Whether a glyph gets a mesh is settled at its first render. Installing the table later does
    // not bring one, so step mode just translates, while the contour stream below still works from
    // the flattened outline.
    EXPECT_EQ(host.Calls(), Calls({"glTranslatef(0,0,0)"}));
    Font().Render(u"A", false);
    EXPECT_EQ(host.CallsStartingWith("ContourVertex").size(), 5u);
}

TEST_F(VectorGlyphTest, NoTableNoCall) {
    kstest::RecordingHost host({.graphics = false, .contour = false});
    Font().Render(u"AO", true);
    Font().Render(u"AO", false);
    EXPECT_TRUE(host.Calls().empty());
    // The pen moves by 6 for each glyph although nothing is drawn.
    EXPECT_EQ(Font().Pen(), FTPoint(12, 0, 0));
}

// The outline points of a character's first contour, in pixels.
std::vector<FTPoint> FirstContour(KsFont& font, char16_t code) {
    // Measuring puts the glyph into the table, where the lookup on the next line would otherwise
    // find null. The character must have at least one contour, so a space cannot be used here.
    font.Advance(KsString(std::u16string(1, code).c_str()));
    auto* glyph = static_cast<const KsVectorGlyph*>(font.Font()->GlyphTable()->Glyph(code));
    std::vector<FTPoint> points;
    const FTOutlineContour* contour = glyph->Vectoriser()->Contour(0);
    // From 26.6 units to pixels: 32 becomes 0.5.
    for (uint64_t i = 0; i < contour->PointCount(); ++i)
        points.push_back(FTPoint(contour->Point(i).x / 64, contour->Point(i).y / 64));
    return points;
}

TEST_F(VectorGlyphTest, SoftwareBoldWidensAndSoftwareItalicSlants) {
    KsString path(FixturePath("ks_sans.ttf").c_str());
    C_ptr<KsFont> bold(CreateVectorFont(path, 0, 72));
    C_ptr<KsFont> italic(CreateVectorFont(path, 0, 72));
    ASSERT_TRUE(bold && italic);
    bold->SetSoftwareBold(true);
    italic->SetSoftwareItalic(true);

    std::vector<FTPoint> regular = FirstContour(*font, 'A');
    std::vector<FTPoint> slanted = FirstContour(*italic, 'A');
    ASSERT_EQ(slanted.size(), regular.size());
    // Both outlines come from the same glyph, so points with the same index correspond. At the top
    // of "A", y = 7, the slant adds 7 * 13930 / 65536, about 1.49 pixels, and points on the
    // baseline stay put. The tolerance is one 26.6 unit.
    for (size_t i = 0; i < regular.size(); ++i) {
        EXPECT_EQ(slanted[i].y, regular[i].y);
        // FreeType's slant: x grows by 0x366A / 0x10000 of the height.
        EXPECT_NEAR(slanted[i].x, regular[i].x + regular[i].y * 0x366A / 65536.0, 1.0 / 64);
    }

    // Called for its side effect: it puts the bold "A" into the table that the next line reads.
    // The regular one is there from the comparison above.
    FirstContour(*bold, 'A');
    const FTGlyph& thick = *bold->Font()->GlyphTable()->Glyph('A');
    const FTGlyph& plain = *font->Font()->GlyphTable()->Glyph('A');
    EXPECT_GT(thick.Advance().x, plain.Advance().x);
    EXPECT_GT(thick.BBox().upperX - thick.BBox().lowerX, plain.BBox().upperX - plain.BBox().lowerX);
    EXPECT_GT(thick.BBox().upperY, plain.BBox().upperY);
}

TEST_F(VectorGlyphTest, GlyphsOfOneSoftwareStyleNeverMixWithAnother) {
    // A key's scale measures "X" before its text sets the software bold.
    float regularCap = font->CapHeight();
    // CapHeight measures "X", so the regular glyph is already in the table at this point.
    const FTGlyph* regular = Font().GlyphTable()->Glyph('X');
    font->SetSoftwareBold(true);
    // The regular glyph is still read after the switch, so changing the style must not free the
    // glyphs of the other one.
    EXPECT_GT(font->Advance(KsString(u"X")), regular->Advance().x);
    EXPECT_GT(font->CapHeight(), regularCap);
    const FTGlyph* bold = Font().GlyphTable()->Glyph('X');
    EXPECT_NE(bold, regular);

    font->SetSoftwareBold(false);  // back to the glyphs made before
    EXPECT_EQ(Font().GlyphTable()->Glyph('X'), regular);
    EXPECT_FLOAT_EQ(font->CapHeight(), regularCap);
    font->SetSoftwareBold(true);
    // The same pointer as before, so the bold glyph was kept and not made again.
    EXPECT_EQ(Font().GlyphTable()->Glyph('X'), bold);

    // Resizing discards the glyphs of every style.
    ASSERT_TRUE(Font().SetFaceSize(10, 72));
    // From here on the two saved pointers must not be followed. The lookup is repeated with bold
    // off because the table shows the glyphs of the current style alone.
    EXPECT_EQ(Font().GlyphTable()->Glyph('X'), nullptr);
    font->SetSoftwareBold(false);
    EXPECT_EQ(Font().GlyphTable()->Glyph('X'), nullptr);
}

// A glyph past the outline point bound (the 25,000-point comb "W") keeps its
// advance but is neither flattened nor tessellated: it only translates in
// step mode and streams no contour; "A" beside it draws as ever.
class VectorGlyphBoundTest : public kstest::FreeTypeTest {};

TEST_F(VectorGlyphBoundTest, OutlinePastThePointBoundDrawsNothing) {
    {
        C_ptr<KsFont> font(CreateVectorFont(KsString(FixturePath("many_points.ttf").c_str()), 0, 72));
        ASSERT_TRUE(font);
        // Both characters advance 6, so the oversized "W" still counts in full.
        EXPECT_FLOAT_EQ(font->Advance(KsString(u"WA")), 12);
        auto* glyph = static_cast<const KsVectorGlyph*>(font->Font()->GlyphTable()->Glyph(u'W'));
        ASSERT_TRUE(glyph);
        // No vectoriser at all, unlike a glyph that merely lacks a mesh, so code that reads the
        // contours has to test for null first.
        EXPECT_EQ(glyph->Vectoriser(), nullptr);
        kstest::RecordingHost host;
        font->Font()->Render(u"W", true);
        // The graphics table is installed, so the lack of tessellation calls comes from the glyph
        // and not from the host.
        EXPECT_EQ(host.Calls(), Calls({"glTranslatef(0,0,0)"}));
        font->Font()->Render(u"W", false);
        EXPECT_TRUE(host.CallsStartingWith("Contour").empty());
        EXPECT_TRUE(host.CallsStartingWith("Polygon").empty());
    }
}

}  // namespace
