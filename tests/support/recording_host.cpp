// SPDX-License-Identifier: MIT
#include "support/recording_host.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "glyph/callback_tables.h"
#include "glyph/gl_enums.h"

using namespace ks::glyph;

namespace kstest {
namespace {

// Shapes of the tessellator callbacks registered under the _DATA names, with the polygon's data as
// last argument. CallbackAs casts back to them, so they must match the functions the library
// registers.
typedef void (*BeginData)(KsGLenum, void*);
typedef void (*VertexData)(void*, void*);
typedef void (*EndData)(void*);
typedef void (*ErrorData)(KsGLenum, void*);
typedef void (*CombineData)(KsGLdouble[3], void* [4], KsGLfloat[4], void**, void*);

// What the table functions below share. They are plain function pointers with no object to carry,
// so they reach it through the global `state`.
struct State {
    RecordingOptions options;
    std::vector<std::string> calls;
    std::vector<RecordedBitmap> bitmaps;
    // Last row length set through glPixelStorei, in pixels; 0 means that rows are as wide as the
    // bitmap.
    int rowLength = 0;
    FakeTessellation fake;
    // The fake tessellator's polygon.
    std::map<KsGLenum, void (*)(void)> callbacks;
    void* polygonData = nullptr;
    std::vector<void*> vertices;
};

// Set exactly while a RecordingHost lives. Log and the table functions use it unchecked, so they
// must not run outside that time.
State* state = nullptr;
char fakeTessellator;  // its address is the fake's handle

template <class T>
std::string Number(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Pads to at least four digits: 4 gives 0x0004.
std::string Hex(unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%04X", value);
    return buffer;
}

// Addresses change from run to run, so the log tells only whether a pointer was null.
std::string Data(const void* p) { return p ? "data" : "null"; }

// Builds the text that tests compare, without spaces: glVertex2f(1,2), or glEnd() when there are
// no arguments.
void Log(const char* name, std::initializer_list<std::string> args = {}) {
    std::string text = name;
    text += '(';
    bool first = true;
    for (const std::string& arg : args) {
        if (!first) text += ',';
        text += arg;
        first = false;
    }
    text += ')';
    state->calls.push_back(text);
}

// Null means that the fake tessellator answers; otherwise each GLU call is logged and then passed
// on.
const TessellatorFunctions* Real() { return state->options.realTessellator; }

// Gives null both for a callback never registered and for one registered as null, so callers test
// the result before calling.
template <class F>
F CallbackAs(KsGLenum which) {
    auto found = state->callbacks.find(which);
    return found == state->callbacks.end() ? nullptr : reinterpret_cast<F>(found->second);
}

// The fake's answer to gluTessEndPolygon.
void RunFake() {
    // Piece indices address this pool: first the polygon's vertices, then the points returned by
    // the combine callback. With 4 vertices, index 4 is the first combined point.
    std::vector<void*> pool = state->vertices;
    void* polygon = state->polygonData;
    if (auto combine = CallbackAs<CombineData>(glu::TESS_COMBINE_DATA)) {
        // The coordinates are copied because the callback takes a writable array; the test's own
        // list stays unchanged. The callback also gets null neighbours and zero weights.
        for (std::array<double, 3> coords : state->fake.combines) {
            void* neighbours[4] = {};
            KsGLfloat weights[4] = {};
            void* out = nullptr;
            combine(coords.data(), neighbours, weights, &out, polygon);
            pool.push_back(out);
        }
    }
    // An error does not end the polygon: the pieces below are still delivered after it.
    if (state->fake.error)
        if (auto error = CallbackAs<ErrorData>(glu::TESS_ERROR_DATA)) error(state->fake.error, polygon);
    std::vector<FakePiece> pieces = state->fake.pieces;
    // Without pieces from the test, the input vertices go out in order as one triangle list: six
    // of them make triangles 0 1 2 and 3 4 5. Combined points are not part of it.
    if (pieces.empty()) {
        FakePiece all{gl::TRIANGLES, {}};
        for (size_t i = 0; i < state->vertices.size(); ++i) all.vertices.push_back(int(i));
        pieces.push_back(all);
    }
    auto begin = CallbackAs<BeginData>(glu::TESS_BEGIN_DATA);
    auto vertex = CallbackAs<VertexData>(glu::TESS_VERTEX_DATA);
    auto end = CallbackAs<EndData>(glu::TESS_END_DATA);
    for (const FakePiece& piece : pieces) {
        if (begin) begin(piece.type, polygon);
        // at() throws on an index outside the pool, so a wrong piece in a test does not read past
        // its end.
        for (int index : piece.vertices)
            if (vertex) vertex(pool.at(size_t(index)), polygon);
        if (end) end(polygon);
    }
}

// GL.
void Begin(KsGLenum mode) { Log("glBegin", {Hex(mode)}); }
void Bitmap(KsGLsizei w, KsGLsizei h, KsGLfloat xo, KsGLfloat yo, KsGLfloat xm, KsGLfloat ym,
            const KsGLubyte* data) {
    Log("glBitmap", {Number(w), Number(h), Number(xo), Number(yo), Number(xm), Number(ym), Data(data)});
    // GL allows a bitmap without data, which only moves the raster position. It is logged but
    // leaves no image.
    if (!data) return;
    RecordedBitmap image;
    image.width = w;
    image.height = h;
    image.rowLength = state->rowLength;
    // Rows are taken as packed to whole bytes: 10 pixels need (10 + 7) / 8 = 2 bytes. A row length
    // other than 0 replaces the width, as the rows in memory are then that long.
    size_t rowBytes = size_t((state->rowLength ? state->rowLength : w) + 7) / 8;
    // Copied during the call, so the picture does not depend on how long the caller keeps its
    // buffer.
    image.bytes.assign(data, data + rowBytes * size_t(h));
    state->bitmaps.push_back(image);
}
void Disable(KsGLenum cap) { Log("glDisable", {Hex(cap)}); }
void Enable(KsGLenum cap) { Log("glEnable", {Hex(cap)}); }
void End() { Log("glEnd"); }
KsGLuint GenLists(KsGLsizei n) {
    Log("glGenLists", {Number(n)});
    // 0 is GL's answer when no lists could be made.
    return 0;
}
void PixelStorei(KsGLenum name, KsGLint value) {
    Log("glPixelStorei", {Hex(name), Number(value)});
    if (name == gl::UNPACK_ROW_LENGTH) state->rowLength = value;
}
void PopAttrib() { Log("glPopAttrib"); }
void PopClientAttrib() { Log("glPopClientAttrib"); }
void PopMatrix() { Log("glPopMatrix"); }
void PushAttrib(KsGLbitfield mask) { Log("glPushAttrib", {Hex(mask)}); }
void PushClientAttrib(KsGLbitfield mask) { Log("glPushClientAttrib", {Hex(mask)}); }
void PushMatrix() { Log("glPushMatrix"); }
void Translatef(KsGLfloat x, KsGLfloat y, KsGLfloat z) {
    Log("glTranslatef", {Number(x), Number(y), Number(z)});
}
void Vertex2f(KsGLfloat x, KsGLfloat y) { Log("glVertex2f", {Number(x), Number(y)}); }
void LineWidth(KsGLfloat width) { Log("glLineWidth", {Number(width)}); }
KsGLboolean IsEnabled(KsGLenum cap) {
    Log("glIsEnabled", {Hex(cap)});
    // Every other capability is reported as disabled.
    return cap == gl::MULTISAMPLE && state->options.multisample;
}

// GLU.
GLUtesselator* NewTess() {
    Log("gluNewTess");
    if (Real()) return Real()->newTess();
    // A new fake tessellator starts without the callbacks of the one before.
    state->callbacks.clear();
    return reinterpret_cast<GLUtesselator*>(&fakeTessellator);
}
void DeleteTess(GLUtesselator* tess) {
    Log("gluDeleteTess");
    if (Real()) Real()->deleteTess(tess);
}
void TessBeginContour(GLUtesselator* tess) {
    Log("gluTessBeginContour");
    if (Real()) Real()->beginContour(tess);
}
void TessBeginPolygon(GLUtesselator* tess, void* data) {
    Log("gluTessBeginPolygon", {Data(data)});
    if (Real()) return Real()->beginPolygon(tess, data);
    // Kept to be the last argument of each callback that RunFake makes.
    state->polygonData = data;
    // Only the vertices start afresh; callbacks belong to the tessellator and last from polygon to
    // polygon.
    state->vertices.clear();
}
void TessCallback(GLUtesselator* tess, KsGLenum which, void (*callback)(void)) {
    Log("gluTessCallback", {Number(which), Data(reinterpret_cast<const void*>(callback))});
    if (Real()) return Real()->callback(tess, which, callback);
    state->callbacks[which] = callback;
}
void TessEndContour(GLUtesselator* tess) {
    Log("gluTessEndContour");
    if (Real()) Real()->endContour(tess);
}
void TessEndPolygon(GLUtesselator* tess) {
    Log("gluTessEndPolygon");
    if (Real()) return Real()->endPolygon(tess);
    // The callbacks run inside this call, so whatever they log follows the gluTessEndPolygon
    // entry.
    RunFake();
}
void TessNormal(GLUtesselator* tess, KsGLdouble x, KsGLdouble y, KsGLdouble z) {
    Log("gluTessNormal", {Number(x), Number(y), Number(z)});
    if (Real()) Real()->normal(tess, x, y, z);
}
void TessProperty(GLUtesselator* tess, KsGLenum which, KsGLdouble value) {
    Log("gluTessProperty", {Number(which), Number(value)});
    if (Real()) Real()->property(tess, which, value);
}
void TessVertex(GLUtesselator* tess, KsGLdouble* location, void* data) {
    Log("gluTessVertex", {Number(location[0]), Number(location[1]), Number(location[2])});
    if (Real()) return Real()->vertex(tess, location, data);
    // The fake keeps only the caller's pointer, which it hands back in the vertex callback; the
    // location is just logged.
    state->vertices.push_back(data);
}

// Contours.
void ContourBegin() { Log("ContourBegin"); }
void ContourEnd() { Log("ContourEnd"); }
void PolygonBegin() { Log("PolygonBegin"); }
void PolygonEnd() { Log("PolygonEnd"); }
void ContourVertex(double x, double y) { Log("ContourVertex", {Number(x), Number(y)}); }

// Slots the library never calls: logged so that a test sees any call.
void Unused(const char* slot) { Log(slot); }

}  // namespace

RecordingHost::RecordingHost(const RecordingOptions& options) {
    // Thrown before anything is touched, so the living host keeps its tables and state. The
    // destructor does not run for an object whose constructor threw.
    if (state) throw std::logic_error("one RecordingHost at a time");
    // Tables that the options leave out stay empty, whatever was installed before.
    EmptyTables();
    // Must come before the installation, which reads the options from it.
    state = new State;
    state->options = options;
    if (options.graphics) InstallGraphics();
    if (options.contour) InstallContour();
}

RecordingHost::~RecordingHost() {
    // The tables are emptied first so that no slot still leads to functions that need the state.
    EmptyTables();
    delete state;
    state = nullptr;
}

void RecordingHost::InstallGraphics() {
    // Arguments go by position, and the number in each unused name is its place in the list:
    // unused3 is the third. isEnabled left off passes null for the last slot.
    FontLibInitializeGL(
        Begin, Bitmap, [](KsGLenum, KsGLenum) { Unused("unused3"); }, [](KsGLuint) { Unused("unused4"); },
        [](KsGLfloat, KsGLfloat, KsGLfloat) { Unused("unused5"); },
        [](KsGLuint, KsGLsizei) { Unused("unused6"); }, Disable, Enable, End, [] { Unused("unused10"); },
        GenLists, [](KsGLenum, KsGLenum) { Unused("unused12"); },
        [](KsGLuint, KsGLenum) { Unused("unused13"); },
        [](KsGLdouble, KsGLdouble, KsGLdouble) { Unused("unused14"); },
        [](const KsGLdouble*) { Unused("unused15"); }, PixelStorei, [](KsGLfloat) { Unused("unused17"); },
        PopAttrib, PopClientAttrib, PopMatrix, PushAttrib, PushClientAttrib, PushMatrix,
        [](KsGLfloat, KsGLfloat) { Unused("unused24"); },
        [](KsGLdouble, KsGLdouble, KsGLdouble) { Unused("unused25"); }, Translatef, Vertex2f,
        [](KsGLfloat, KsGLfloat, KsGLfloat) { Unused("unused28"); }, LineWidth,
        [](const KsGLdouble*) { Unused("unused30"); }, [](const KsGLfloat*) { Unused("unused31"); },
        DeleteTess, NewTess, TessBeginContour, TessBeginPolygon, TessCallback, TessEndContour, TessEndPolygon,
        TessNormal, TessProperty, TessVertex, state->options.isEnabled ? IsEnabled : nullptr);
}

void RecordingHost::InstallContour() {
    FontLibInitializeContour(ContourBegin, ContourEnd, PolygonBegin, PolygonEnd, ContourVertex);
}

void RecordingHost::EmptyTables() {
    g_gl = GLCallbacks{};
    g_contour = ContourCallbacks{};
}

// A reference to the live list: it grows with later calls and ends with the host.
const std::vector<std::string>& RecordingHost::Calls() const { return state->calls; }

std::vector<std::string> RecordingHost::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    // The prefix glPush finds glPushAttrib, glPushClientAttrib and glPushMatrix; a call shorter
    // than the prefix never matches.
    for (const std::string& call : state->calls)
        if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    return found;
}

// Row length, registered callbacks and the fake's settings are kept, so a test can clear the log
// between two steps.
void RecordingHost::ClearCalls() {
    state->calls.clear();
    state->bitmaps.clear();
}

const std::vector<RecordedBitmap>& RecordingHost::Bitmaps() const { return state->bitmaps; }

// What a test sets here holds for each later polygon until it is changed.
FakeTessellation& RecordingHost::Fake() { return state->fake; }

// Shows at the next glIsEnabled call, and only if that slot was installed.
void RecordingHost::SetMultisample(bool on) { state->options.multisample = on; }

}  // namespace kstest
