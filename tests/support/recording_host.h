// SPDX-License-Identifier: MIT
// A graphics and contour host for tests: every GL, GLU and contour call the
// library makes is logged as text, in order, with its arguments, e.g.
//   glBitmap(0,0,0,0,3,-2,null)   glPixelStorei(0x0CF2,8)   glBegin(0x0004)
//   gluTessProperty(100140,100131)   ContourVertex(1.5,-0.25)
// GL enumerants and bit masks are written as 0x%04X, GLU enumerants and all
// other numbers in decimal (shortest form that reads back exactly), data
// pointers as "data" or "null".
//
// The tessellator is a fake by default: gluTessEndPolygon calls the
// registered begin/vertex/end callbacks back with fixed pieces (see
// FakeTessellation). A test that links GLU can pass the real tessellator
// (real_glu.h); its calls are still logged.
#ifndef KS_TEST_SUPPORT_RECORDING_HOST_H
#define KS_TEST_SUPPORT_RECORDING_HOST_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ksfontmgr/callbacks.h"

namespace kstest {

struct TessellatorFunctions {
    KsGLUNewTessProc newTess;
    KsGLUTessProc deleteTess;
    KsGLUTessProc beginContour;
    KsGLUTessBeginPolygonProc beginPolygon;
    KsGLUTessCallbackProc callback;
    KsGLUTessProc endContour;
    KsGLUTessProc endPolygon;
    KsGLUTessNormalProc normal;
    KsGLUTessPropertyProc property;
    KsGLUTessVertexProc vertex;
};

// One piece the fake reports: a primitive type and indices into the
// vertices of the polygon (in the order given to gluTessVertex, followed by
// those the combine calls returned).
struct FakePiece {
    KsGLenum type;
    std::vector<int> vertices;
};

// What the fake does on gluTessEndPolygon, in this order: one combine call
// per entry of `combines`, the error callback when `error` is non-zero,
// then the pieces. No pieces given: one triangles piece (GL_TRIANGLES) of
// all vertices.
struct FakeTessellation {
    std::vector<std::array<double, 3>> combines;
    KsGLenum error = 0;
    std::vector<FakePiece> pieces;
};

// One glBitmap image as the host received it.
struct RecordedBitmap {
    int width = 0;
    int height = 0;
    int rowLength = 0;           // unpack row length in force (0 = width)
    std::vector<uint8_t> bytes;  // rows as stored, ceil(rowLength / 8) bytes each
};

struct RecordingOptions {
    bool graphics = true;      // install the graphics table
    bool contour = true;       // install the contour table
    bool isEnabled = true;     // fill the optional glIsEnabled slot
    bool multisample = false;  // what glIsEnabled(0x809D) answers
    const TessellatorFunctions* realTessellator = nullptr;
};

// One at a time. Construction installs the tables the options ask for;
// destruction empties both process-wide tables again.
class RecordingHost {
public:
    explicit RecordingHost(const RecordingOptions& options = {});
    ~RecordingHost();
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // Installation at a later point of a test.
    void InstallGraphics();
    void InstallContour();
    // Empties both tables (the library has no call for it; tests may).
    static void EmptyTables();

    const std::vector<std::string>& Calls() const;
    // The calls whose text starts with `prefix`, e.g. "glBitmap".
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    void ClearCalls();

    const std::vector<RecordedBitmap>& Bitmaps() const;
    FakeTessellation& Fake();
    void SetMultisample(bool on);
};

}  // namespace kstest

#endif
