// SPDX-License-Identifier: MIT
#include "strict_host.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "glyph/gl_enums.h"
#include "ksfontmgr/callbacks.h"

namespace ksfuzz {

namespace {

// The enumerants the library passes; anything else is refused.
namespace gl = ks::glyph::gl;

// GL's minimum stack depths; a library that needs more breaks real drivers.
constexpr int kMaxAttribDepth = 16;
constexpr int kMaxMatrixDepth = 32;

// Depths count the library's own pushes still outstanding, so zero means the host's state is back.
// The two unpack values start at GL's initial settings, and Bitmap uses them to work out how many
// bytes a draw reads.
struct GLState {
    int attribDepth = 0;
    int clientAttribDepth = 0;
    int matrixDepth = 0;
    bool inBegin = false;
    GLenum mode = 0;
    long vertices = 0;
    GLint unpackRowLength = 0;
    GLint unpackAlignment = 4;
};

// One polygon at most is open across all tessellators, so a single pointer is enough. It also ties
// each contour and vertex call to the tessellator that began the polygon.
struct TessState {
    std::set<GLUtesselator*> live;
    GLUtesselator* inPolygon = nullptr;
    bool inContour = false;
};

// depth is both the number of open pairs and the index of the next free entry. Entries at or above
// it are stale and must not be read.
struct ContourState {
    char open[2] = {};  // 'p' polygon, 'c' contour, outermost first
    int depth = 0;
};

GLState glState;
// Where the bytes glBitmap reads go, so that reading them is not optimised away.
volatile unsigned g_bitmapSum = 0;
TessState tess;
ContourState contour;

void Require(bool ok, const char* rule) {
    if (!ok) Violation(rule);
}

// Float arguments widen to double without changing NaN or infinity, so one check serves both
// types.
bool Finite(double v) { return std::isfinite(v); }

// Aborts here rather than through Violation because the message has to carry the name of the call.
void OutsideBegin(const char* call) {
    if (glState.inBegin) {
        std::fprintf(stderr, "strict host: %s between glBegin and glEnd\n", call);
        std::abort();
    }
}

// Vertex counts the primitive needs; GL drops the rest silently, so a
// library that sends them has lost track of its own output.
void CheckPrimitive() {
    // An empty glBegin/glEnd pair passes every case, as 0 is a multiple of anything and strips
    // allow it explicitly. Line strips fall to the default and may have any count.
    const long n = glState.vertices;
    switch (glState.mode) {
        case gl::LINES:
            Require(n % 2 == 0, "lines with an odd vertex count");
            break;
        case gl::TRIANGLES:
            Require(n % 3 == 0, "triangles with a vertex count not a multiple of 3");
            break;
        case gl::QUADS:
            Require(n % 4 == 0, "quads with a vertex count not a multiple of 4");
            break;
        case gl::TRIANGLE_STRIP:
        case gl::TRIANGLE_FAN:
            Require(n == 0 || n >= 3, "triangle strip or fan of 1 or 2 vertices");
            break;
        default:
            break;
    }
}

// The vertex count restarts here, Vertex2f raises it, and End judges it against the mode stored
// here.
void Begin(KsGLenum mode) {
    OutsideBegin("glBegin");
    Require(mode == gl::LINES || mode == gl::LINE_STRIP || mode == gl::TRIANGLES ||
                mode == gl::TRIANGLE_STRIP || mode == gl::TRIANGLE_FAN || mode == gl::QUADS,
            "glBegin with a primitive the library never draws");
    glState.inBegin = true;
    glState.mode = mode;
    glState.vertices = 0;
}

void End() {
    Require(glState.inBegin, "glEnd without glBegin");
    // Must run before the next Begin overwrites the mode and count of this primitive.
    CheckPrimitive();
    glState.inBegin = false;
}

void Vertex2f(KsGLfloat x, KsGLfloat y) {
    Require(glState.inBegin, "glVertex2f outside glBegin/glEnd");
    Require(Finite(x) && Finite(y), "glVertex2f with a NaN or infinite coordinate");
    ++glState.vertices;
}

void Bitmap(KsGLsizei width, KsGLsizei height, KsGLfloat xorig, KsGLfloat yorig, KsGLfloat xmove,
            KsGLfloat ymove, const KsGLubyte* bitmap) {
    OutsideBegin("glBitmap");
    Require(width >= 0 && height >= 0, "glBitmap with a negative size");
    Require(Finite(xorig) && Finite(yorig) && Finite(xmove) && Finite(ymove),
            "glBitmap with a NaN or infinite origin or move");
    // A bitmap with no area only moves the raster position, so it may come with a null pointer.
    // The finite checks above still apply to its move.
    if (width == 0 || height == 0) return;
    Require(bitmap != nullptr, "glBitmap with pixels to draw but no bitmap");
    // Read every byte GL would read, so that a short buffer shows under ASan.
    const long rowPixels = glState.unpackRowLength > 0 ? glState.unpackRowLength : width;
    // A row length of 0 means rows are as wide as the bitmap, so this can fail only when a length
    // was set explicitly.
    Require(rowPixels >= width, "glBitmap rows longer than the unpack row length");
    const long align = glState.unpackAlignment;
    // Pixels round up to whole bytes, then bytes round up to the alignment. For width 10 and
    // alignment 4, 10 pixels take 2 bytes and the row takes 4.
    const long rowBytes = ((rowPixels + 7) / 8 + align - 1) / align * align;
    // The last row counts only its own pixels' bytes, because GL does not read the padding after
    // it. With width 10, height 3 and alignment 4 that is 4 * 2 + 2 = 10 bytes, so a buffer
    // without final padding is accepted.
    const long total = rowBytes * (height - 1) + (width + 7) / 8;
    unsigned sum = 0;
    for (long i = 0; i < total; ++i) sum += bitmap[i];
    g_bitmapSum = g_bitmapSum + sum;
}

void PixelStorei(KsGLenum name, KsGLint value) {
    OutsideBegin("glPixelStorei");
    // Unpack settings belong to the client attribute stack, so a push must be open for the later
    // pop to undo the change. PushAttrib does not count here.
    Require(glState.clientAttribDepth > 0,
            "glPixelStorei outside glPushClientAttrib: host state not restored");
    switch (name) {
        case gl::UNPACK_ROW_LENGTH:
            Require(value >= 0, "negative unpack row length");
            glState.unpackRowLength = value;
            break;
        case gl::UNPACK_ALIGNMENT:
            Require(value == 1 || value == 2 || value == 4 || value == 8,
                    "unpack alignment not 1, 2, 4 or 8");
            glState.unpackAlignment = value;
            break;
        case gl::UNPACK_LSB_FIRST:
            Require(value == 0, "bitmap rows not most significant bit first");
            break;
        default:
            Violation("glPixelStorei of a parameter bitmap drawing does not need");
    }
}

// The capability and the pushed mask are both ignored. What is enforced is that some PushAttrib is
// open.
void Enable(KsGLenum) {
    OutsideBegin("glEnable");
    Require(glState.attribDepth > 0, "glEnable outside glPushAttrib: host state not restored");
}

void Disable(KsGLenum) {
    OutsideBegin("glDisable");
    Require(glState.attribDepth > 0, "glDisable outside glPushAttrib: host state not restored");
}

void LineWidth(KsGLfloat width) {
    OutsideBegin("glLineWidth");
    Require(glState.attribDepth > 0, "glLineWidth outside glPushAttrib: host state not restored");
    Require(Finite(width) && width > 0, "glLineWidth not positive");
}

void PushAttrib(KsGLbitfield) {
    OutsideBegin("glPushAttrib");
    // Require is a function, so the increment in its argument always happens. Depth 16 passes and
    // a 17th nested push aborts.
    Require(++glState.attribDepth <= kMaxAttribDepth, "attribute stack overflow");
}

void PopAttrib() {
    OutsideBegin("glPopAttrib");
    Require(--glState.attribDepth >= 0, "glPopAttrib on an empty stack");
}

void PushClientAttrib(KsGLbitfield) {
    OutsideBegin("glPushClientAttrib");
    Require(++glState.clientAttribDepth <= kMaxAttribDepth, "client attribute stack overflow");
}

void PopClientAttrib() {
    OutsideBegin("glPopClientAttrib");
    Require(--glState.clientAttribDepth >= 0, "glPopClientAttrib on an empty stack");
    // Closing the outermost push puts row length and alignment back to 0 and 4, as the real pop
    // would. The attribute and matrix depths are carried over because they belong to other stacks.
    // inBegin is already false here, so resetting it loses nothing.
    if (glState.clientAttribDepth == 0) glState = GLState{glState.attribDepth, 0, glState.matrixDepth};
}

void PushMatrix() {
    OutsideBegin("glPushMatrix");
    Require(++glState.matrixDepth <= kMaxMatrixDepth, "matrix stack overflow");
}

void PopMatrix() {
    OutsideBegin("glPopMatrix");
    Require(--glState.matrixDepth >= 0, "glPopMatrix on an empty stack");
}

void Translatef(KsGLfloat x, KsGLfloat y, KsGLfloat z) {
    OutsideBegin("glTranslatef");
    Require(Finite(x) && Finite(y) && Finite(z), "glTranslatef with a NaN or infinite offset");
}

// Reports every capability as disabled, so the library sees the same host state for each input and
// a replay takes the same path.
KsGLboolean IsEnabled(KsGLenum) {
    OutsideBegin("glIsEnabled");
    return GL_FALSE;
}

// The tessellator is a real GLU object. It is recorded in the live set so that later calls can be
// checked before GLU touches the pointer, and CheckQuiet can report one that was never deleted.
GLUtesselator* NewTess() {
    GLUtesselator* t = gluNewTess();
    Require(t != nullptr, "gluNewTess failed");
    tess.live.insert(t);
    return t;
}

void RequireLive(GLUtesselator* t, const char* rule) { Require(tess.live.count(t) == 1, rule); }

void DeleteTess(GLUtesselator* t) {
    RequireLive(t, "gluDeleteTess of a tessellator not alive");
    // This also keeps tess.inPolygon from pointing at a deleted object. The contour and vertex
    // checks rely on that: matching inPolygon already proves the tessellator is alive, so they do
    // not look it up again.
    Require(tess.inPolygon != t, "gluDeleteTess inside its polygon");
    tess.live.erase(t);
    gluDeleteTess(t);
}

void TessBeginPolygon(GLUtesselator* t, void* data) {
    RequireLive(t, "gluTessBeginPolygon on a tessellator not alive");
    Require(tess.inPolygon == nullptr, "gluTessBeginPolygon inside a polygon");
    // Set before the GLU call, so the polygon counts as open during any callback GLU makes.
    tess.inPolygon = t;
    gluTessBeginPolygon(t, data);
}

void TessEndPolygon(GLUtesselator* t) {
    Require(tess.inPolygon == t && !tess.inContour, "gluTessEndPolygon without its polygon or in a contour");
    // GLU delivers its output through callbacks during this call. The polygon stays marked open
    // until it returns, so a callback that deletes the tessellator or begins another polygon is
    // caught.
    gluTessEndPolygon(t);
    tess.inPolygon = nullptr;
}

void TessBeginContour(GLUtesselator* t) {
    Require(tess.inPolygon == t && !tess.inContour, "gluTessBeginContour outside a polygon or in a contour");
    tess.inContour = true;
    gluTessBeginContour(t);
}

void TessEndContour(GLUtesselator* t) {
    Require(tess.inPolygon == t && tess.inContour, "gluTessEndContour without gluTessBeginContour");
    tess.inContour = false;
    gluTessEndContour(t);
}

// The three coordinates are checked before GLU sees them. The data pointer is passed through
// unexamined, since it is only handed back to the library's vertex callback.
void TessVertex(GLUtesselator* t, KsGLdouble* coords, void* data) {
    Require(tess.inPolygon == t && tess.inContour, "gluTessVertex outside a contour");
    Require(coords != nullptr, "gluTessVertex without coordinates");
    Require(Finite(coords[0]) && Finite(coords[1]) && Finite(coords[2]),
            "gluTessVertex with a NaN or infinite coordinate");
    gluTessVertex(t, coords, data);
}

void TessCallback(GLUtesselator* t, KsGLenum which, void (*fn)(void)) {
    RequireLive(t, "gluTessCallback on a tessellator not alive");
    gluTessCallback(t, which, fn);
}

void TessNormal(GLUtesselator* t, KsGLdouble x, KsGLdouble y, KsGLdouble z) {
    RequireLive(t, "gluTessNormal on a tessellator not alive");
    Require(Finite(x) && Finite(y) && Finite(z), "gluTessNormal with a NaN or infinite normal");
    gluTessNormal(t, x, y, z);
}

void TessProperty(GLUtesselator* t, KsGLenum which, KsGLdouble value) {
    RequireLive(t, "gluTessProperty on a tessellator not alive");
    Require(Finite(value), "gluTessProperty with a NaN or infinite value");
    gluTessProperty(t, which, value);
}

// Glyphs put contours inside a polygon pair; decoration bars put their
// polygon pair inside a contour pair. Either nesting is accepted, each pair
// closes before the one around it, and neither kind nests in itself.
void Open(char kind, const char* rule) {
    // Comparing with the outermost entry is enough, as at most one pair can be open when a new one
    // is accepted. With 'p' open, 'c' is accepted and another 'p' refused; with both open,
    // everything is refused.
    Require(contour.depth < 2 && (contour.depth == 0 || contour.open[0] != kind), rule);
    contour.open[contour.depth++] = kind;
}

void Close(char kind, const char* rule) {
    // Only the innermost pair may close. After 'p' then 'c', closing 'p' fails until 'c' has
    // closed.
    Require(contour.depth > 0 && contour.open[contour.depth - 1] == kind, rule);
    --contour.depth;
}

bool InContour() {
    // True for either nesting: 'p','c' matches on the inner entry, and 'c','p' on the outer one. A
    // polygon alone does not accept vertices.
    return contour.depth > 0 && (contour.open[0] == 'c' || contour.open[contour.depth - 1] == 'c');
}

void PolygonBegin() { Open('p', "PolygonBegin inside a polygon"); }
void PolygonEnd() { Close('p', "PolygonEnd without PolygonBegin, or before the contour inside it ends"); }
void ContourBegin() { Open('c', "ContourBegin inside a contour"); }
void ContourEnd() { Close('c', "ContourEnd without ContourBegin, or before the polygon inside it ends"); }

void ContourVertex(double x, double y) {
    Require(InContour(), "ContourVertex outside a contour");
    Require(Finite(x) && Finite(y), "ContourVertex with a NaN or infinite coordinate");
}

// Slots the library never calls.
[[noreturn]] void Unused(int slot) {
    std::fprintf(stderr, "strict host: unused GL slot %d called\n", slot);
    std::abort();
}

}  // namespace

void Violation(const char* rule) {
    std::fprintf(stderr, "strict host: %s\n", rule);
    std::abort();
}

void InstallStrictHost() {
    // The arguments are matched by position, so adding or moving one shifts the numbers given to
    // Unused. Slot 7, for example, is Disable and slot 16 is PixelStorei.
    FontLibInitializeGL(
        Begin, Bitmap, [](KsGLenum, KsGLenum) { Unused(3); }, [](KsGLuint) { Unused(4); },
        [](KsGLfloat, KsGLfloat, KsGLfloat) { Unused(5); }, [](KsGLuint, KsGLsizei) { Unused(6); }, Disable,
        Enable, End, [] { Unused(10); }, [](KsGLsizei) -> KsGLuint { Unused(11); },
        [](KsGLenum, KsGLenum) { Unused(12); }, [](KsGLuint, KsGLenum) { Unused(13); },
        [](KsGLdouble, KsGLdouble, KsGLdouble) { Unused(14); }, [](const KsGLdouble*) { Unused(15); },
        PixelStorei, [](KsGLfloat) { Unused(17); }, PopAttrib, PopClientAttrib, PopMatrix, PushAttrib,
        PushClientAttrib, PushMatrix, [](KsGLfloat, KsGLfloat) { Unused(24); },
        [](KsGLdouble, KsGLdouble, KsGLdouble) { Unused(25); }, Translatef, Vertex2f,
        [](KsGLfloat, KsGLfloat, KsGLfloat) { Unused(28); }, LineWidth, [](const KsGLdouble*) { Unused(30); },
        [](const KsGLfloat*) { Unused(31); }, DeleteTess, NewTess, TessBeginContour, TessBeginPolygon,
        TessCallback, TessEndContour, TessEndPolygon, TessNormal, TessProperty, TessVertex, IsEnabled);
    FontLibInitializeContour(ContourBegin, ContourEnd, PolygonBegin, PolygonEnd, ContourVertex);
}

// Checks run in a fixed order and only the first broken one is reported, so a single message may
// hide further imbalances. Nothing is reset here: a passing check means the next call starts from
// the same depths as the first.
void CheckQuiet(const char* after) {
    const char* broken = nullptr;
    if (glState.inBegin)
        broken = "glBegin left open";
    else if (glState.attribDepth != 0)
        broken = "attribute stack not balanced";
    else if (glState.clientAttribDepth != 0)
        broken = "client attribute stack not balanced";
    else if (glState.matrixDepth != 0)
        broken = "matrix stack not balanced";
    else if (tess.inPolygon || tess.inContour)
        broken = "tessellator polygon left open";
    else if (!tess.live.empty())
        broken = "tessellator not deleted";
    else if (contour.depth != 0)
        broken = "contour stream left open";
    if (broken) {
        std::fprintf(stderr, "strict host: %s after %s\n", broken, after);
        std::abort();
    }
}

}  // namespace ksfuzz
