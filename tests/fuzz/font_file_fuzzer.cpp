// SPDX-License-Identifier: MIT
// Font file bytes, registered as a host registers a customer's font, then
// every family measured in both units, drawn as bitmaps and tessellated
// outlines, and streamed as contours. Font handles and a key are kept past
// the manager, as a careless host keeps them, and used and released after.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "strict_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ksfuzz::WriteScratchFile("font.ttf", data, size);
    const KsString text(ksfuzz::kProbeText);
    KsFontKey kept;
    C_ptr<KsFont> bitmap, vector;
    {
        ksfuzz::ManagerScope manager;
        FontLibLoadAllFontOrvex(ksfuzz::PathList(path));
        ksfuzz::CheckQuiet("FontLibLoadAllFontOrvex");
        KsSArray<KsString> names;
        FontLibRetrieveFontFamilies(names);
        ksfuzz::ExerciseFamilies(text);
        if (FontLibFindFontKey(0, 12, kept, false, false, false, false)) {
            bitmap = kept.GetBitmapFont();
            vector = kept.GetVectorFont();
        }
    }
    if (bitmap) bitmap->Advance(text);
    if (vector) vector->Advance(text);
    float width = 0, height = 0;
    FontLibGetTextBox(kept, text, width, height, true);
    FontLibDrawTextByVector(kept, text, nullptr, nullptr);
    ksfuzz::CheckQuiet("FontLibDrawTextByVector after the manager");
    return 0;
}
