// SPDX-License-Identifier: MIT
// The exported metric and text functions. Without a manager they answer the
// neutral value of an invalid key instead of reaching through a null
// pointer.
#include "fontmgr/font_mgr.h"
#include "fontmgr/text_operations.h"
#include "ksfontmgr/fontlib.h"

using namespace ks::fontmgr;

void FontLibGetTextBox(const KsFontKey& key, const KsString& text, float& width, float& height, bool vector) {
    if (!g_fontMgr) {
        width = height = 0.0f;
        return;
    }
    key.GetTextBox(text, width, height, vector);
}

bool FontLibCreateTextByBmp(const KsFontKey& key, const KsString& text) {
    return g_fontMgr && CreateTextByBmp(*g_fontMgr, key, text);
}

float FontLibDrawTextByBmp(const KsFontKey& key, const KsString& text) {
    return g_fontMgr ? DrawTextByBmp(*g_fontMgr, key, text) : 0.0f;
}

float FontLibCreateTextByVector(const KsFontKey& key, const KsString& text, bool* missingGlyphs) {
    if (!g_fontMgr) {
        if (missingGlyphs) *missingGlyphs = false;
        return 0.0f;
    }
    return CreateTextByVector(*g_fontMgr, key, text, missingGlyphs);
}

// The mesh and the box are the host's and are left untouched: vector text
// reaches the host only through the graphics table.
float FontLibDrawTextByVector(const KsFontKey& key, const KsString& text, ct_Mesh*, KsFontBox*) {
    return g_fontMgr ? DrawTextByVector(*g_fontMgr, key, text) : 0.0f;
}

float FontLibDrawTextByVectorContour(const KsFontKey& key, const KsString& text) {
    return g_fontMgr ? DrawTextByVectorContour(*g_fontMgr, key, text) : 0.0f;
}
