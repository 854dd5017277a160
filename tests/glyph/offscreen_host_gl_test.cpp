// SPDX-License-Identifier: MIT
// The offscreen host itself: pixel projection, read-back orientation, PNG
// output and the installation of the real GL table.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "glyph/callback_tables.h"
#include "glyph/gl_enums.h"
#include "offscreen/gl_install.h"
#include "offscreen/offscreen_context.h"

using namespace ks::glyph;

namespace {

std::unique_ptr<offscreen::Context> NewContext(int w, int h) {
    std::string error;
    auto context = offscreen::Context::Create(w, h, &error);
    EXPECT_TRUE(context) << error;
    return context;
}

TEST(OffscreenHost, PixelProjectionAndBottomUpReadBack) {
    auto context = NewContext(40, 30);
    ASSERT_TRUE(context);
    context->Clear(1, 1, 1);
    context->SetInk(1, 0, 0);
    // One pixel square at window (3, 2): column 3, third row from the bottom.
    glBegin(GL_QUADS);
    glVertex2f(3, 2);
    glVertex2f(4, 2);
    glVertex2f(4, 3);
    glVertex2f(3, 3);
    glEnd();
    offscreen::Image image = context->ReadPixels();
    ASSERT_EQ(image.Width(), 40);
    ASSERT_EQ(image.Height(), 30);
    EXPECT_EQ(image.At(3, 2).r, 255);
    EXPECT_EQ(image.At(3, 2).g, 0);
    for (auto [x, y] : {std::pair{2, 2}, {4, 2}, {3, 1}, {3, 3}, {3, 27}}) {
        EXPECT_EQ(image.At(x, y).g, 255) << x << "," << y;
    }
    // The top-down buffer holds window row 2 as row 30 - 1 - 2.
    size_t offset = (size_t(27) * 40 + 3) * 4;
    EXPECT_EQ(image.TopDownRgba()[offset + 1], 0);
}

TEST(OffscreenHost, BitmapAtRasterPosition) {
    auto context = NewContext(16, 16);
    ASSERT_TRUE(context);
    context->Clear(1, 1, 1);
    context->SetInk(0, 0, 0);
    context->MoveTo(5, 6);
    // Two rows, bottom row first: 0x80 = leftmost pixel, 0x40 = second pixel.
    const GLubyte rows[] = {0x80, 0x40};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBitmap(8, 2, 0, 0, 0, 0, rows);
    offscreen::Image image = context->ReadPixels();
    EXPECT_EQ(image.At(5, 6).r, 0);
    EXPECT_EQ(image.At(6, 7).r, 0);
    EXPECT_EQ(image.At(6, 6).r, 255);
    EXPECT_EQ(image.At(5, 7).r, 255);
}

TEST(OffscreenHost, WritesPngAndRefusesEmptyImages) {
    offscreen::Image image(3, 2);
    image.Set(0, 0, {255, 0, 0, 255});
    std::string path = ::testing::TempDir() + "offscreen_host_test.png";
    std::string error;
    ASSERT_TRUE(image.WritePng(path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::remove(path.c_str());

    EXPECT_FALSE(offscreen::Image().WritePng(path, &error));
    EXPECT_FALSE(image.WritePng("/nonexistent-dir/x.png", &error));
    // A full device takes the buffered bytes and fails only when they are
    // flushed: still a failure.
    EXPECT_FALSE(image.WritePng("/dev/full", &error));
    EXPECT_NE(error.find("write error"), std::string::npos) << error;
}

TEST(OffscreenHost, InstallsTheRealTable) {
    auto context = NewContext(8, 8);
    ASSERT_TRUE(context);
    g_gl = {};
    offscreen::InstallGL(false);
    EXPECT_TRUE(GLTableInstalled());
    EXPECT_EQ(g_gl.IsEnabled, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(g_gl.Bitmap), reinterpret_cast<void*>(&glBitmap));
    offscreen::InstallGL();
    EXPECT_NE(g_gl.IsEnabled, nullptr);
    // The pbuffer has no samples, and the context says so: the library then
    // smooths edges, which blending (on, as in a viewer) makes visible.
    EXPECT_EQ(g_gl.IsEnabled(gl::MULTISAMPLE), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
}

}  // namespace
