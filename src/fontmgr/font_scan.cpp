// FontLibScanFontFile: registration's verdict on each face of one file,
// with the reason when it refuses one.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H

#include <string>
#include <vector>

#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "freetype/ft_face.h"
#include "freetype/registration_library.h"
#include "ksfontmgr/font_scan.h"
#include "naming/font_naming.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "registry/font_registration.h"

using namespace ks::fontmgr;

namespace {

constexpr unsigned kUsEnglish = 1033;

// Why registration refused a face: the process-wide library, which has
// every FreeType driver, tells a bitmap font and other formats from files
// that are no font at all.
EFontScanResult RefusalOf(const std::string& path, int faceIndex, KsString& format) {
    const ks::ft::FTFace face(path.c_str(), faceIndex);
    if (!face.IsOpen()) return EFontScanResult::NotAFont;
    if (const char* name = FT_Get_Font_Format(face.Face())) format = KsString(name);
    if (!FT_IS_SCALABLE(face.Face())) return EFontScanResult::NoOutlines;
    return EFontScanResult::OtherFormat;
}

KsString FormatOf(const std::string& path, int faceIndex) {
    const ks::ft::FTFace face(path.c_str(), faceIndex);
    const char* name = face.IsOpen() ? FT_Get_Font_Format(face.Face()) : nullptr;
    return name ? KsString(name) : KsString();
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
    const unsigned language = g_fontMgr ? unsigned(g_fontMgr->LanguageId()) : kUsEnglish;
    const KsString symbolFontName =
        g_fontMgr ? g_fontMgr->SymbolFontName() : KsString(ks::naming::kDefaultSymbolFontName);
    const std::string narrow = ks::platform::Utf16ToUtf8(widePath.c_str());
    const ks::ft::RegistrationLibrary library;
    bool taken = false;
    int faceIndex = 0;
    while (true) {
        KsScannedFace scanned;
        scanned.FaceIndex = faceIndex;
        std::vector<Qorm::TString> localizedNames;
        EFontType type = KS_FONT_TYPE_NONE;
        int slot = 0;
        int faceCount = 0;
        int next = faceIndex;
        ks::registry::RegistrationStatus status = ks::registry::RegistrationStatus::kNotUsable;
        try {
            status = ks::registry::RegisterFace(path, scanned.FamilyName, scanned.EnglishName, localizedNames,
                                                type, slot, next, language, symbolFontName, &faceCount,
                                                library.Get());
        } catch (...) {
            // Registration counts such a face as unusable too.
        }
        if (status == ks::registry::RegistrationStatus::kTaken) {
            taken = true;
            scanned.Result = EFontScanResult::Taken;
            scanned.StyleSlot = slot;
            scanned.Type = EFontType(type);
            scanned.Format = FormatOf(narrow, faceIndex);
        } else {
            scanned.FamilyName = KsString();
            scanned.EnglishName = KsString();
            scanned.Result = RefusalOf(narrow, faceIndex, scanned.Format);
            // A file registration cannot open may still hold several faces
            // for the library with every driver (a .fon).
            if (faceCount == 0) faceCount = ks::ft::FTFace(narrow.c_str(), 0).FaceCount();
        }
        faces.Add(scanned);
        if (faceIndex + 1 >= faceCount) break;
        ++faceIndex;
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
    }
    return "unknown";
}
