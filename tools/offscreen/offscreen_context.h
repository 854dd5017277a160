// SPDX-License-Identifier: MIT
// A current OpenGL context of W x H pixels with no display: EGL on Mesa's
// surfaceless platform, a pbuffer, and a desktop GL 2.1 compatibility
// context so that glBegin, glBitmap and the matrix stack work (on Windows a
// bitmap's GL 1.1 context: native_surface.h).
#ifndef KS_OFFSCREEN_OFFSCREEN_CONTEXT_H
#define KS_OFFSCREEN_OFFSCREEN_CONTEXT_H

#include <memory>
#include <string>

#include "offscreen/image.h"
#include "offscreen/native_surface.h"

namespace offscreen {

class Context {
public:
    // Creates the context, makes it current and sets an orthographic pixel
    // projection: window pixel (x, y) covers [x, x+1) x [y, y+1), y up.
    // Blending is on (source alpha, one minus source alpha), as in a
    // viewer, so that smoothed lines are antialiased.
    // Null (and `error` filled) when the system or GL cannot provide one.
    static std::unique_ptr<Context> Create(int width, int height, std::string* error = nullptr);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool MakeCurrent();

    // Fills the buffer with one colour (components 0..1).
    void Clear(float r, float g, float b);
    // Colour of what is drawn next; for bitmaps it is latched by MoveTo.
    void SetInk(float r, float g, float b);
    // Puts the text origin at window position (x, y): the raster position
    // for bitmap text and the model-view translation for vector text.
    void MoveTo(float x, float y);
    // Waits for the drawing and reads the buffer back.
    Image ReadPixels() const;

    const std::string& Renderer() const { return renderer_; }

private:
    Context(int width, int height, NativeSurfacePtr native);
    void SetPixelProjection();

    int width_;
    int height_;
    NativeSurfacePtr native_;
    std::string renderer_;
};

}  // namespace offscreen

#endif
