// SPDX-License-Identifier: MIT
// Windows draws OpenGL into a bitmap of a memory DC with no window at all
// (PFD_DRAW_TO_BITMAP, the GL 1.1 software path; Wine renders it through
// OSMesa with Mesa's llvmpipe). The bitmap is a 32-bit DIB section, so the
// buffer is RGBA8 as the EGL pbuffer is.
#include <windows.h>

#include <GL/gl.h>

#include <cstdio>

#include "offscreen/native_surface.h"

namespace offscreen {

struct NativeSurface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    HGLRC context = nullptr;

    ~NativeSurface() {
        if (context) {
            if (wglGetCurrentContext() == context) wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(context);
        }
        if (previousBitmap) SelectObject(dc, previousBitmap);
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
    }
};

void NativeSurfaceDeleter::operator()(NativeSurface* surface) const { delete surface; }

namespace {

NativeSurfacePtr Fail(std::string* error, const std::string& text) {
    char code[32];
    std::snprintf(code, sizeof code, " (Windows error %lu)", GetLastError());
    if (error) *error = text + code;
    return nullptr;
}

}  // namespace

NativeSurfacePtr CreateNativeSurface(int width, int height, std::string* error) {
    NativeSurfacePtr native(new NativeSurface);
    native->dc = CreateCompatibleDC(nullptr);
    if (!native->dc) return Fail(error, "no memory DC");
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom row first, as GL reads it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    native->bitmap = CreateDIBSection(native->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!native->bitmap) return Fail(error, "no DIB section");
    native->previousBitmap = SelectObject(native->dc, native->bitmap);

    PIXELFORMATDESCRIPTOR wanted = {};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 32;
    wanted.cAlphaBits = 8;
    int format = ChoosePixelFormat(native->dc, &wanted);
    PIXELFORMATDESCRIPTOR chosen = {};
    // ChoosePixelFormat answers its nearest format, which need not draw to
    // a bitmap at all.
    if (format == 0 || !DescribePixelFormat(native->dc, format, sizeof chosen, &chosen) ||
        !(chosen.dwFlags & PFD_DRAW_TO_BITMAP) || !(chosen.dwFlags & PFD_SUPPORT_OPENGL) ||
        chosen.cColorBits < 24)
        return Fail(error, "no pixel format that draws OpenGL to a bitmap");
    if (!SetPixelFormat(native->dc, format, &chosen)) return Fail(error, "cannot set the pixel format");
    native->context = wglCreateContext(native->dc);
    if (!native->context) return Fail(error, "no OpenGL context on the bitmap (OSMesa missing under Wine?)");
    if (!MakeCurrent(*native)) return Fail(error, "cannot make the context current");
    return native;
}

bool MakeCurrent(NativeSurface& native) { return wglMakeCurrent(native.dc, native.context) == TRUE; }

}  // namespace offscreen
