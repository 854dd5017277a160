// SPDX-License-Identifier: MIT
// FontLibScanFontFile: registration's verdict on each face of one file,
// with the reason when it refuses one.
#include <string>
#include <vector>

#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "freetype/freetype_library.h"
#include "ksfontmgr/font_scan.h"
#include "naming/font_naming.h"
#include "platform/file_system.h"
#include "registry/font_registration.h"

using namespace ks::fontmgr;

namespace {

constexpr unsigned kUsEnglish = 1033;

// Why the walk did not take a face. It walks in the library with every
// FreeType driver, which tells a bitmap font and other formats from files
// that are no font at all.
EFontScanResult RefusalOf(const ks::registry::FaceInfo& face) {
    if (face.driverType == ks::registry::kFaceReadFailed) return EFontScanResult::NotAFont;
    if (!face.outlines) return EFontScanResult::NoOutlines;
    if (face.driverType == KS_FONT_TYPE_NONE || face.driverType == KS_FONT_TYPE_WINDOWS_BITMAP)
        return EFontScanResult::OtherFormat;
    return ks::registry::IsNameless(face) ? EFontScanResult::NoFamilyName : EFontScanResult::OtherFormat;
}

// The file as a whole, before any face is opened.
bool RefuseFile(const std::u16string& path, EFontScanResult& result) {
    if (path.empty()) {
        result = EFontScanResult::Unreadable;
    } else if (IsProgramFile(path)) {
        result = EFontScanResult::NotACandidate;
    } else if (ks::platform::IsSpecialFile(path)) {
        result = EFontScanResult::Device;
    } else if (!ks::platform::IsReadable(path) || ks::platform::IsFolder(path)) {
        result = EFontScanResult::Unreadable;
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool FontLibScanFontFile(const KsString& path, KsSArray<KsScannedFace>& faces) {
    faces.RemoveAll();
    const std::u16string widePath = path.Data() ? path.Data() : u"";
    EFontScanResult refusal;
    if (RefuseFile(widePath, refusal)) {
        KsScannedFace face;
        face.Result = refusal;
        faces.Add(face);
        return false;
    }
    ks::registry::RegistrationSettings settings;
    settings.languageId = g_fontMgr ? uint32_t(g_fontMgr->LanguageId()) : kUsEnglish;
    settings.symbolFontName =
        g_fontMgr ? g_fontMgr->SymbolFontName() : KsString(ks::naming::kDefaultSymbolFontName);
    // The process-wide library, made for this call when no manager holds it.
    const ks::ft::LibraryRef library = ks::ft::Acquire();
    std::vector<ks::registry::FaceDetail> details;
    const ks::registry::FileInfo file = ks::registry::ReadFontFile(
        library->Handle(), path, {.everyFace = true, .details = &details, .coverage = false});
    const KsString pfmName = file.NeedsPfm() ? ks::registry::PfmFaceName(path) : KsString();
    bool taken = false;
    for (size_t i = 0; i < file.faces.size(); ++i) {
        const ks::registry::FaceInfo& face = file.faces[i];
        KsScannedFace scanned;
        scanned.FaceIndex = int(i);
        if (!details[i].format.empty()) scanned.Format = KsString(details[i].format.c_str());
        if (ks::registry::TakesFace(face)) {
            const ks::registry::FaceEntry entry = ks::registry::NameFace(face, pfmName, settings);
            taken = true;
            scanned.Result = EFontScanResult::Taken;
            scanned.FamilyName = entry.name;
            scanned.EnglishName = entry.englishName;
            scanned.StyleSlot = entry.slot;
            scanned.Type = entry.type;
        } else {
            scanned.Result = RefusalOf(face);
        }
        faces.Add(scanned);
    }
    if (file.faces.empty()) {
        KsScannedFace scanned;  // FreeType reads no face from it
        faces.Add(scanned);
    }
    return taken;
}

const char* FontLibScanResultName(EFontScanResult result) {
    switch (result) {
        case EFontScanResult::Taken:
            return "taken";
        case EFontScanResult::NotAFont:
            return "not a font";
        case EFontScanResult::NoOutlines:
            return "no outlines";
        case EFontScanResult::OtherFormat:
            return "format not taken";
        case EFontScanResult::Device:
            return "a device";
        case EFontScanResult::Unreadable:
            return "unreadable";
        case EFontScanResult::NotACandidate:
            return "not a candidate";
        case EFontScanResult::NoFamilyName:
            return "no family name";
    }
    return "unknown";
}
