// SPDX-License-Identifier: MIT
// The system's half of an offscreen context: a W x H RGBA8 drawing buffer
// with a desktop OpenGL compatibility context on it (EGL's surfaceless
// pbuffer; on Windows a memory DC's DIB section, win32/native_surface.cpp).
#ifndef KS_OFFSCREEN_NATIVE_SURFACE_H
#define KS_OFFSCREEN_NATIVE_SURFACE_H

#include <memory>
#include <string>

namespace offscreen {

struct NativeSurface;
struct NativeSurfaceDeleter {
    void operator()(NativeSurface* surface) const;
};
using NativeSurfacePtr = std::unique_ptr<NativeSurface, NativeSurfaceDeleter>;

// The buffer and its context, made current. Null (and `error` filled, with
// the system's error code) when the system cannot provide them.
NativeSurfacePtr CreateNativeSurface(int width, int height, std::string* error);
bool MakeCurrent(NativeSurface& surface);

}  // namespace offscreen

#endif
