// SPDX-License-Identifier: MIT
#include "offscreen/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstdio>
#include <vector>

namespace offscreen {

struct Context::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;

    ~Egl() {
        if (display == EGL_NO_DISPLAY) return;
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        // The display is process-wide and shared by every context: it is
        // left initialised so that another context can still use it.
        eglReleaseThread();
    }
};

namespace {

bool Fail(std::string* error, const std::string& text) {
    char code[32];
    std::snprintf(code, sizeof code, " (EGL error 0x%04X)", unsigned(eglGetError()));
    if (error) *error = text + code;
    return false;
}

EGLDisplay SurfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

bool ChooseConfig(EGLDisplay display, EGLConfig* config) {
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
    EGLint found = 0;
    return eglChooseConfig(display, attributes, config, 1, &found) && found > 0;
}

}  // namespace

std::unique_ptr<Context> Context::Create(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        Fail(error, "bad size");
        return nullptr;
    }
    auto egl = std::make_unique<Egl>();
    EGLDisplay display = SurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Fail(error, "no surfaceless EGL display");
        return nullptr;
    }
    egl->display = display;
    EGLConfig config = nullptr;
    if (!ChooseConfig(display, &config) || !eglBindAPI(EGL_OPENGL_API)) {
        Fail(error, "no desktop OpenGL pbuffer config");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    egl->context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl->context == EGL_NO_CONTEXT) {
        Fail(error, "no GL 2.1 context");
        return nullptr;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    egl->surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (egl->surface == EGL_NO_SURFACE) {
        Fail(error, "no pbuffer");
        return nullptr;
    }
    std::unique_ptr<Context> context(new Context(width, height, std::move(egl)));
    if (!context->MakeCurrent()) {
        Fail(error, "cannot make the context current");
        return nullptr;
    }
    const GLubyte* renderer = glGetString(GL_RENDERER);
    context->renderer_ = renderer ? reinterpret_cast<const char*>(renderer) : "";
    context->SetPixelProjection();
    return context;
}

Context::Context(int width, int height, std::unique_ptr<Egl> egl)
    : width_(width), height_(height), egl_(std::move(egl)) {}

Context::~Context() = default;

bool Context::MakeCurrent() {
    return eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context) == EGL_TRUE;
}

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
