#include "registry/font_registration.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include <ft2build.h>
#include FT_TRUETYPE_IDS_H

#include "core/file_utils.h"
#include "fontmgr/font_mgr.h"
#include "freetype/freetype_library.h"
#include "freetype/ft_errors.h"
#include "freetype/ft_face.h"
#include "freetype/registration_library.h"
#include "ksfontmgr/failures.h"
#include "naming/font_naming.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace ks::registry {

using fontmgr::KsFontMgr;
using ft::FreeTypeErrorName;
using ft::FTFace;
using ft::RegistrationLibrary;

namespace {

constexpr uint32_t kUsEnglish = TT_MS_LANGID_ENGLISH_UNITED_STATES;
constexpr unsigned kMaxPathUnits = 0x3FFFFFFF;

// Layout of the part of a Windows PostScript metrics file that names the face.
constexpr size_t kPfmHeaderBytes = 300;
constexpr size_t kPfmDeviceAt = 199;
constexpr size_t kPfmFaceNameAt = 210;
constexpr char kPfmDevice[] = "PostScript";

// Narrow form of a path for FreeType; empty when there is none.
std::string NarrowPath(const KsString& path) {
    if (path.IsEmpty() || path.Length() >= kMaxPathUnits) return {};
    return ks::platform::Utf16ToUtf8(path.Data());
}

// A name as read through the caller buffer of FTFace::kNameBufferSize units:
// cut to fit and ending at its first zero unit.
KsString BufferedName(const std::u16string& name) {
    const size_t fits = std::min<size_t>(name.size(), FTFace::kNameBufferSize - 1);
    return KsString(std::u16string(name, 0, fits).c_str());
}

// The face name of a metrics file's first bytes, or empty.
KsString PfmHeaderFaceName(const unsigned char* header) {
    if (std::char_traits<char>::compare(reinterpret_cast<const char*>(header + kPfmDeviceAt), kPfmDevice,
                                        sizeof kPfmDevice) != 0)
        return KsString();
    // The name ends at its zero byte or, lacking one, at the end of the header.
    std::u16string name;
    for (size_t i = kPfmFaceNameAt; i < kPfmHeaderBytes && header[i]; ++i) name.push_back(header[i]);
    return KsString(name.c_str());
}

bool IsRefused(int type) { return type == KS_FONT_TYPE_NONE || type == KS_FONT_TYPE_WINDOWS_BITMAP; }

// The rule that refuses a face of the type, for the trace.
const char* RefusalRule(int type) {
    return type == KS_FONT_TYPE_WINDOWS_BITMAP ? "a Windows bitmap font"
                                               : "no outlines of a kind registration takes";
}

// The face of a file's walk that could not be read.
FaceInfo FailedFace(int32_t faceCount) {
    FaceInfo failed;
    failed.faceCount = faceCount;
    failed.driverType = kFaceReadFailed;
    return failed;
}

// Traces why a file read on the load path gave no face after the taken
// ones: its next face did not open, or was refused by its type.
void TraceWalkEnd(const KsString& path, const FileInfo& file) {
    const size_t last = file.faces.size();
    if (file.openError != 0) {
        // The registration library holds only the drivers of faces it takes.
        const bool unknown = file.openError == FT_Err_Unknown_File_Format;
        KS_TRACE_AT(kRegistry, 1, "%s: face %zu does not open: %s%s", NarrowPath(path).c_str(), last,
                    FreeTypeErrorName(file.openError), unknown ? " (not TrueType, CFF or Type 1)" : "");
    } else if (last != 0 && IsRefused(file.faces[last - 1].driverType)) {
        KS_TRACE_AT(kRegistry, 1, "%s: face %zu refused: %s", NarrowPath(path).c_str(), last - 1,
                    RefusalRule(file.faces[last - 1].driverType));
    }
}

// Classifies and names a face that registration takes.
void NameFace(const FaceInfo& face, const KsString& pfmName, unsigned languageId,
              const KsString& symbolFontName, KsString& name, KsString& englishName,
              std::vector<Qorm::TString>& localizedNames, EFontType& type, int& slot) {
    slot = StyleSlot(face.bold, face.italic);
    type = EFontType(face.driverType);
    if (type == KS_FONT_TYPE_UG && face.symbols) type = KS_FONT_TYPE_UG_SYMBOLS;
    name = BufferedName(face.names.Localized(languageId));
    englishName = BufferedName(face.names.Localized(kUsEnglish));
    if (type == KS_FONT_TYPE_POSTSCRIPT && !pfmName.IsEmpty()) name = pfmName;
    localizedNames.clear();
    for (const std::u16string& localized : face.names.All()) localizedNames.emplace_back(localized.c_str());
    ks::naming::SuffixByType(type, name, symbolFontName);
}

}  // namespace

EFontType FontTypeFromDriver(const KsString& driverName) {
    struct Driver {
        const char16_t* name;
        EFontType type;
    };
    static constexpr Driver kDrivers[] = {
        {u"truetype", KS_FONT_TYPE_TRUETYPE},       {u"cff", KS_FONT_TYPE_TRUETYPE},
        {u"winfonts", KS_FONT_TYPE_WINDOWS_BITMAP}, {u"catia", KS_FONT_TYPE_CATIA},
        {u"type1", KS_FONT_TYPE_POSTSCRIPT},        {u"ug", KS_FONT_TYPE_UG},
    };
    for (const Driver& driver : kDrivers) {
        if (driverName.Compare(driver.name) == 0) return driver.type;
    }
    return KS_FONT_TYPE_NONE;
}

int StyleSlot(bool bold, bool italic) { return (bold ? 2 : 0) + (italic ? 1 : 0); }

std::u16string PfmPath(const KsString& path) {
    const unsigned length = path.Length();
    if (length < 4 || path.Data()[length - 4] != u'.') return {};
    return std::u16string(path.Data(), length - 3) + u"pfm";
}

KsString PfmFaceName(const KsString& path) {
    const std::u16string metricsPath = PfmPath(path);
    if (metricsPath.empty()) return KsString();
    FILE* file = Qorm::TFileUtils::OpenFile(Qorm::TString(metricsPath.c_str()), Qorm::TString("rb"), false);
    if (!file) return KsString();
    unsigned char header[kPfmHeaderBytes];
    const bool complete = std::fread(header, 1, sizeof header, file) == sizeof header;
    Qorm::TFileUtils::CloseFile(file);
    return complete ? PfmHeaderFaceName(header) : KsString();
}

void AttachPfmName(const KsString& path, KsString& name) {
    const KsString faceName = PfmFaceName(path);
    if (!faceName.IsEmpty()) name = faceName;
}

bool FileInfo::NeedsPfm() const {
    for (const FaceInfo& face : faces) {
        if (face.driverType == KS_FONT_TYPE_POSTSCRIPT) return true;
    }
    return false;
}

FaceInfo ReadFaceInfo(const FTFace& face) {
    FaceInfo info;
    info.faceCount = face.FaceCount();
    info.driverType = FontTypeFromDriver(KsString(face.DriverName()));
    face.GetStyle(&info.bold, &info.italic);
    info.symbols = face.HasSymbols();
    info.names = ft::FaceNames::Read(face.Face());
    return info;
}

RegistrationStatus RegisterFace(const KsString& path, KsString& name, KsString& englishName,
                                std::vector<Qorm::TString>& localizedNames, EFontType& type, int& slot,
                                int& faceIndex, unsigned languageId, const KsString& symbolFontName,
                                int* faceCount, FT_Library library) {
    type = KS_FONT_TYPE_NONE;
    const int requested = faceIndex;
    const std::string narrow = NarrowPath(path);
    FTFace face(library ? library : ft::Library(), narrow.empty() ? nullptr : narrow.c_str(), faceIndex);
    if (faceCount) *faceCount = face.FaceCount();
    if (faceIndex >= face.FaceCount()) faceIndex = -1;
    if (!face.IsOpen()) {
        KS_TRACE("%s: face %d does not open: %s", narrow.c_str(), requested, FreeTypeErrorName(face.Error()));
        faceIndex = -1;
        return RegistrationStatus::kNotUsable;
    }

    const FaceInfo info = ReadFaceInfo(face);
    type = EFontType(info.driverType);
    if (IsRefused(type)) {
        KS_TRACE("%s: face %d refused, driver \"%s\"", narrow.c_str(), faceIndex, face.DriverName());
        faceIndex = -1;
        return RegistrationStatus::kNotUsable;
    }
    NameFace(info, type == KS_FONT_TYPE_POSTSCRIPT ? PfmFaceName(path) : KsString(), languageId,
             symbolFontName, name, englishName, localizedNames, type, slot);
    return RegistrationStatus::kTaken;
}

FamilyRecord NewFamilyRecord(KsFontMgr& manager, const KsString& name, const KsString& englishName,
                             const std::vector<Qorm::TString>& localizedNames, EFontType type, int slot,
                             const KsString& path, int faceIndex, EPRCCharSet charSet) {
    FamilyRecord record;
    if (name.CompareNoCase(manager.SymbolFontName().Data()) == 0) {
        manager.SetSymbolFontFamily(int(manager.Families().Count()));
        for (KsString& slotPath : record.FilePaths) {
            if (slotPath.IsEmpty()) slotPath = path;
        }
    } else if (slot >= 0 && slot < 4) {
        record.FilePaths[slot] = path;
    }
    record.Name = name;
    record.EnglishName = englishName;
    record.LocalizedNames = localizedNames;
    record.Type = type;
    record.CharSet = charSet;
    record.FaceIndex = faceIndex;
    return record;
}

bool AddFamilyOrSlot(KsFontMgr& manager, int family, const KsString& name, const KsString& englishName,
                     const std::vector<Qorm::TString>& localizedNames, EFontType type, int slot,
                     const KsString& path, int faceIndex) {
    if (family >= 0) {
        KsString& slotPath = manager.Families()[family].FilePaths[slot];
        if (slotPath.IsEmpty()) slotPath = path;
        return false;
    }
    manager.Families().Add(NewFamilyRecord(manager, name, englishName, localizedNames, type, slot, path,
                                           faceIndex, KS_PRC_CHARSET_NOT_SET));
    return true;
}

RegistrationStatus RegisterFontFile(KsFontMgr& manager, const KsString& path, FT_Library library) {
    // FreeType would wait forever on a pipe without writer.
    if (path.Data() && platform::IsSpecialFile(path.Data())) return RegistrationStatus::kNotUsable;
    std::optional<RegistrationLibrary> own;
    if (!library) library = own.emplace().Get();
    if (!library) return RegistrationStatus::kNotUsable;
    RegistrationStatus fileStatus = RegistrationStatus::kNotUsable;
    int faceIndex = 0;
    while (true) {
        KsString name;
        KsString englishName;
        std::vector<Qorm::TString> localizedNames;
        EFontType type = KS_FONT_TYPE_NONE;
        int slot = 0;
        RegistrationStatus status = RegistrationStatus::kNotUsable;
        int faceCount = 0;
        try {
            status =
                RegisterFace(path, name, englishName, localizedNames, type, slot, faceIndex,
                             unsigned(manager.LanguageId()), manager.SymbolFontName(), &faceCount, library);
            if (status == RegistrationStatus::kTaken) {
                fileStatus = RegistrationStatus::kTaken;
                const int family = manager.NameIndex().FindName(manager.Families(), name);
                AddFamilyOrSlot(manager, family, name, englishName, localizedNames, type, slot, path,
                                faceIndex);
            }
        } catch (const KsStrongAssertFailed&) {
            throw;  // a broken invariant is not a property of the file
        } catch (const KsuMallocException&) {
            throw;  // nor is exhausted memory
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& failure) {
            // Anything else counts the face as unusable; what was appended
            // so far stays.
            KS_TRACE("%s: face %d not registered: %s", NarrowPath(path).c_str(), faceIndex, failure.what());
        } catch (...) {
            KS_TRACE("%s: face %d not registered: unknown exception", NarrowPath(path).c_str(), faceIndex);
        }
        // Opening the face past the last one would only fail, at the cost of
        // parsing the file again; a face that threw before the file's face
        // count was known ends the walk too.
        if (faceIndex == -1 || faceIndex + 1 >= faceCount) break;
        ++faceIndex;
    }
    return fileStatus;
}

FileInfo ReadFontFile(FT_Library library, const KsString& path) {
    FileInfo file;
    if (path.Data() && platform::IsSpecialFile(path.Data())) return file;
    const std::string narrow = NarrowPath(path);
    for (int faceIndex = 0;; ++faceIndex) {
        int faceCount = 0;
        try {
            const FTFace face(library, narrow.empty() ? nullptr : narrow.c_str(), faceIndex);
            if (!face.IsOpen()) {
                file.openError = face.Error();
                break;
            }
            faceCount = face.FaceCount();
            file.faces.push_back(ReadFaceInfo(face));
            if (IsRefused(file.faces.back().driverType)) break;
        } catch (const std::exception& failure) {
            KS_TRACE_AT(kRegistry, 1, "%s: face %d not read: %s", narrow.c_str(), faceIndex, failure.what());
            file.complete = false;
            file.faces.push_back(FailedFace(faceCount));
        } catch (...) {
            KS_TRACE_AT(kRegistry, 1, "%s: face %d not read: unknown exception", narrow.c_str(), faceIndex);
            file.complete = false;
            file.faces.push_back(FailedFace(faceCount));
        }
        if (faceIndex + 1 >= faceCount) break;
    }
    return file;
}

RegistrationStatus RegisterFileInfo(KsFontMgr& manager, const KsString& path, const FileInfo& file,
                                    const KsString& pfmName) {
    TraceWalkEnd(path, file);
    RegistrationStatus fileStatus = RegistrationStatus::kNotUsable;
    for (size_t faceIndex = 0; faceIndex < file.faces.size(); ++faceIndex) {
        const FaceInfo& face = file.faces[faceIndex];
        if (face.driverType == kFaceReadFailed) continue;
        if (IsRefused(face.driverType)) break;
        try {
            KsString name;
            KsString englishName;
            std::vector<Qorm::TString> localizedNames;
            EFontType type = KS_FONT_TYPE_NONE;
            int slot = 0;
            NameFace(face, pfmName, unsigned(manager.LanguageId()), manager.SymbolFontName(), name,
                     englishName, localizedNames, type, slot);
            fileStatus = RegistrationStatus::kTaken;
            const int family = manager.NameIndex().FindName(manager.Families(), name);
            AddFamilyOrSlot(manager, family, name, englishName, localizedNames, type, slot, path,
                            int(faceIndex));
        } catch (const std::exception& failure) {
            // As in RegisterFontFile: the face counts as unusable.
            KS_TRACE_AT(kRegistry, 1, "%s: face %zu not registered: %s", NarrowPath(path).c_str(), faceIndex,
                        failure.what());
        } catch (...) {
            KS_TRACE_AT(kRegistry, 1, "%s: face %zu not registered: unknown exception",
                        NarrowPath(path).c_str(), faceIndex);
        }
    }
    return fileStatus;
}

}  // namespace ks::registry
