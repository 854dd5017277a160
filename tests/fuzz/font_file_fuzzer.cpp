// Font file bytes, registered as a host registers a customer's font, then
// every family measured in both units, drawn as bitmaps and tessellated
// outlines, and streamed as contours.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "strict_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ksfuzz::WriteScratchFile("font.ttf", data, size);
    ksfuzz::ManagerScope manager;
    FontLibLoadAllFontOrvex(ksfuzz::PathList(path));
    ksfuzz::CheckQuiet("FontLibLoadAllFontOrvex");
    KsSArray<KsString> names;
    FontLibRetrieveFontFamilies(names);
    ksfuzz::ExerciseFamilies(KsString(ksfuzz::kProbeText));
    return 0;
}
