// SPDX-License-Identifier: MIT
#include "offscreen/native_surface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace offscreen {

// Owns an EGL display, context and pbuffer for drawing without a window. CreateNativeSurface fills
// the handles one after another: display, config, context, surface, then MakeCurrent. A step that
// fails returns through Fail, and the half-filled object is destroyed on the way out, so the
// destructor tests each handle before it releases it.
struct NativeSurface {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;

    ~NativeSurface() {
        if (display == EGL_NO_DISPLAY) return;
        // EGL puts off destroying a context or surface while it is current, so both are unbound
        // first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        // The display is process-wide and shared by every context: it is
        // left initialised so that another context can still use it.
        eglReleaseThread();
    }
};

void NativeSurfaceDeleter::operator()(NativeSurface* surface) const { delete surface; }

namespace {

NativeSurfacePtr Fail(std::string* error, const std::string& text) {
    char code[32];
    // eglGetError reports on this thread's latest EGL call, so it must run before any other. In
    // CreateNativeSurface the destructor's own EGL calls come only after this text is made. The
    // code is 0x3000, EGL_SUCCESS, when the config search worked but matched nothing.
    std::snprintf(code, sizeof code, " (EGL error 0x%04X)", unsigned(eglGetError()));
    if (error) *error = text + code;
    return nullptr;
}

EGLDisplay SurfacelessDisplay() {
    // An extension function has to be looked up at run time; a null result is treated as having no
    // display.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

bool ChooseConfig(EGLDisplay display, EGLConfig* config) {
    // Pairs of attribute and value, ended by EGL_NONE. The colour sizes are minimums, not exact
    // depths.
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
    // eglChooseConfig also succeeds with no match, hence the test of found.
    return eglChooseConfig(display, attributes, config, 1, &found) && found > 0;
}

}  // namespace

NativeSurfacePtr CreateNativeSurface(int width, int height, std::string* error) {
    NativeSurfacePtr native(new NativeSurface);
    EGLDisplay display = SurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor))
        return Fail(error, "no surfaceless EGL display");
    // Stored only once eglInitialize has succeeded; until then the destructor does nothing.
    native->display = display;
    EGLConfig config = nullptr;
    // The API must be bound before eglCreateContext: EGL's default is OpenGL ES, and the context
    // would be made for that.
    if (!ChooseConfig(display, &config) || !eglBindAPI(EGL_OPENGL_API))
        return Fail(error, "no desktop OpenGL pbuffer config");
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    native->context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (native->context == EGL_NO_CONTEXT) return Fail(error, "no GL 2.1 context");
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    native->surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (native->surface == EGL_NO_SURFACE) return Fail(error, "no pbuffer");
    if (!MakeCurrent(*native)) return Fail(error, "cannot make the context current");
    return native;
}

bool MakeCurrent(NativeSurface& native) {
    return eglMakeCurrent(native.display, native.surface, native.surface, native.context) == EGL_TRUE;
}

}  // namespace offscreen
