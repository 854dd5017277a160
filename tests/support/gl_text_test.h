// SPDX-License-Identifier: MIT
// Base of the tests that draw text through the real offscreen GL host
// (only *_gl_test.cpp files include it: they link ks_offscreen). The
// picture of a failing test is saved as gl_<suite>_<test>.png in the test's
// working directory; KS_SAVE_IMAGES=1 saves every picture.
#ifndef KS_TEST_SUPPORT_GL_TEXT_TEST_H
#define KS_TEST_SUPPORT_GL_TEXT_TEST_H

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "offscreen/gl_install.h"
#include "offscreen/offscreen_context.h"
#include "support/freetype_reference.h"

class GLTextTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;

    void SetUp() override {
        std::string error;
        context_ = offscreen::Context::Create(kWidth, kHeight, &error);
        ASSERT_TRUE(context_) << error;
        offscreen::InstallGL();
        ClearPicture();
    }

    // White paper, black ink.
    void ClearPicture() {
        context_->Clear(1, 1, 1);
        context_->SetInk(0, 0, 0);
        picture_ = offscreen::Image();
    }

    void TearDown() override {
        if (!context_) return;
        if (HasFailure() || std::getenv("KS_SAVE_IMAGES")) SavePicture();
    }

    // Saves the last picture read back as gl_<suite>_<test><suffix>.png.
    void SavePicture(const std::string& suffix = "") {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("gl_") + info->test_suite_name() + "_" + info->name() + suffix + ".png";
        for (char& c : name)
            if (c == '/' || c == ' ') c = '_';
        if (picture_.Width() == 0) picture_ = context_->ReadPixels();
        std::string error;
        if (picture_.WritePng(name, &error))
            std::printf("picture saved: %s\n", name.c_str());
        else
            std::printf("picture not saved: %s\n", error.c_str());
    }

    // Text origin at window (x, y); vector text is further magnified by
    // `scale` (the vector font has a 10-pixel em).
    void MoveTo(float x, float y, float scale = 1.0f) {
        context_->MoveTo(x, y);
        glScalef(scale, scale, 1.0f);
    }

    const offscreen::Image& Picture() {
        picture_ = context_->ReadPixels();
        return picture_;
    }

    // Dark pixels are ink; the background is white.
    bool Ink(int x, int y) const { return picture_.At(x, y).r < 128; }

    int InkIn(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += Ink(x, y) ? 1 : 0;
        return count;
    }

    // Pixels of the last picture whose ink differs from `expected`.
    int DifferingPixels(const InkMask& expected) const {
        int differing = 0;
        for (int y = 0; y < picture_.Height(); ++y)
            for (int x = 0; x < picture_.Width(); ++x) differing += Ink(x, y) != expected.At(x, y);
        return differing;
    }

    // Saves the picture and, beside it, the comparison with `expected`:
    // black where both have ink, red where only the picture has, blue where
    // only the reference has.
    void SaveComparison(const InkMask& expected, const std::string& suffix) {
        SavePicture(suffix);
        offscreen::Image comparison(picture_.Width(), picture_.Height());
        for (int y = 0; y < picture_.Height(); ++y)
            for (int x = 0; x < picture_.Width(); ++x) {
                bool drawn = Ink(x, y), reference = expected.At(x, y);
                offscreen::Rgba pixel{255, 255, 255, 255};
                if (drawn && reference) pixel = {0, 0, 0, 255};
                if (drawn && !reference) pixel = {255, 0, 0, 255};
                if (!drawn && reference) pixel = {0, 0, 255, 255};
                comparison.Set(x, y, pixel);
            }
        std::swap(picture_, comparison);
        SavePicture(suffix + "_comparison");
        std::swap(picture_, comparison);
    }

    // A bar: rows [y0, y1) fully inked between x0 and x1, and `gap` rows
    // clear on either side beyond a margin of `margin` rows.
    void ExpectBar(int x0, int x1, int y0, int y1, int margin, int gap, const std::string& what) {
        EXPECT_EQ(InkIn(x0, y0, x1, y1), (x1 - x0) * (y1 - y0)) << what;
        EXPECT_EQ(InkIn(x0, y0 - margin - gap, x1, y0 - margin), 0) << what << ": below";
        EXPECT_EQ(InkIn(x0, y1 + margin, x1, y1 + margin + gap), 0) << what << ": above";
    }

private:
    std::unique_ptr<offscreen::Context> context_;
    offscreen::Image picture_;
};

#endif
