// SPDX-License-Identifier: MIT
#include "offscreen/offscreen_context.h"

#include <GL/gl.h>
// GL_SAMPLE_BUFFERS and GL_MULTISAMPLE (Windows' gl.h stops at GL 1.1).
#include <GL/glext.h>

#include <utility>
#include <vector>

namespace offscreen {

std::unique_ptr<Context> Context::Create(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "bad size";
        return nullptr;
    }
    NativeSurfacePtr native = CreateNativeSurface(width, height, error);
    if (!native) return nullptr;
    std::unique_ptr<Context> context(new Context(width, height, std::move(native)));
    const GLubyte* renderer = glGetString(GL_RENDERER);
    context->renderer_ = renderer ? reinterpret_cast<const char*>(renderer) : "";
    context->SetPixelProjection();
    return context;
}

Context::Context(int width, int height, NativeSurfacePtr native)
    : width_(width), height_(height), native_(std::move(native)) {}

Context::~Context() = default;

bool Context::MakeCurrent() { return offscreen::MakeCurrent(*native_); }

void Context::SetPixelProjection() {
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width_, 0.0, height_, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    // As a viewer's window: the library smooths the edges of filled outlines
    // with GL_LINE_SMOOTH, whose coverage reaches the picture only through
    // alpha blending. Bitmap text turns blending off for itself.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    // GL_MULTISAMPLE is on by default even in a buffer with no samples, and
    // the library smooths edges only where multisampling is off: say what
    // this pbuffer really does.
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers == 0) glDisable(GL_MULTISAMPLE);
}

void Context::Clear(float r, float g, float b) {
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Context::SetInk(float r, float g, float b) { glColor3f(r, g, b); }

void Context::MoveTo(float x, float y) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(x, y, 0.0f);
    glRasterPos2f(0.0f, 0.0f);
}

Image Context::ReadPixels() const {
    glFinish();
    std::vector<uint8_t> bottomUp(size_t(width_) * size_t(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    Image image(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const uint8_t* p = &bottomUp[(size_t(y) * size_t(width_) + size_t(x)) * 4];
            image.Set(x, y, {p[0], p[1], p[2], p[3]});
        }
    return image;
}

}  // namespace offscreen
