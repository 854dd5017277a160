// SPDX-License-Identifier: MIT
#include "picture.h"

#include <cstdio>
#include <string>

#include "offscreen/gl_install.h"
#include "offscreen/offscreen_context.h"
#include "page.h"
#include "tool_error.h"

namespace {

// Turns a laid-out page into a PNG: size check, offscreen context, drawing, readback, then
// writing. Each failure ends as a ToolError, and the size is checked before any context is
// requested. InstallGraphics is separate because callers need GL while measuring, before a page
// exists.
constexpr int kLargestSide = 8192;

}  // namespace

void InstallGraphics() { offscreen::InstallGL(); }

void WritePagePng(const Page& page, const std::string& path) {
    int width = page.Width(), height = page.Height();
    if (width > kLargestSide || height > kLargestSide)
        throw ToolError("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels is too large (at most " + std::to_string(kLargestSide) + " a side)");
    // Shared by context creation and PNG writing, whose reasons are appended to the tool's own
    // message.
    std::string error;
    std::unique_ptr<offscreen::Context> context = offscreen::Context::Create(width, height, &error);
    if (!context) throw ToolError("no offscreen OpenGL: " + error);
    context->Clear(1, 1, 1);
    page.Draw();
    // Read back while the context is still alive, after the page has been drawn over the white
    // background.
    offscreen::Image picture = context->ReadPixels();
    bool written =
        path == "-" ? picture.WritePng(stdout, "standard output", &error) : picture.WritePng(path, &error);
    if (!written)
        throw ToolError("cannot write " + (path == "-" ? std::string("standard output") : path) + ": " +
                        error);
}
