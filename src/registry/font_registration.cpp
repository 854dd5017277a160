// SPDX-License-Identifier: MIT
#include "registry/font_registration.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include <ft2build.h>
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_IDS_H

#include "core/file_utils.h"
#include "freetype/freetype_library.h"
#include "freetype/ft_errors.h"
#include "freetype/ft_face.h"
#include "ksfontmgr/failures.h"
#include "naming/font_naming.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace ks::registry {

using ft::FreeTypeErrorName;
using ft::FTFace;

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
    if (name.size() < FTFace::kNameBufferSize) return KsString(name.c_str());
    return KsString(std::u16string(name, 0, FTFace::kNameBufferSize - 1).c_str());
}

// The text FaceNames::Localized gives, without a copy when it is a record's;
// FreeType's family name is widened into `widened` once.
const std::u16string& LocalizedText(const ft::FaceNames& names, uint32_t languageId,
                                    std::u16string& widened) {
    if (const std::u16string* record = names.LocalizedRecord(languageId)) return *record;
    if (widened.empty()) widened = ft::WidenName(names.freetypeFamily.c_str());
    return widened;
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

// A face of a format registration does not take, or with nothing to scale
// or tessellate: measuring it would give 0 and sizing it would fail.
bool IsRefused(const FaceInfo& face) {
    return face.driverType == KS_FONT_TYPE_NONE || face.driverType == KS_FONT_TYPE_WINDOWS_BITMAP ||
           !face.outlines || IsNameless(face);
}

// The rule that refuses the face, for the trace.
const char* RefusalRule(const FaceInfo& face) {
    if (face.driverType == KS_FONT_TYPE_WINDOWS_BITMAP) return "a Windows bitmap font";
    if (face.driverType == KS_FONT_TYPE_NONE) return "no outlines of a kind registration takes";
    if (IsNameless(face)) return "no family name";
    return "no outlines (bitmap strikes only)";
}

// The face of a file's walk that could not be read.
FaceInfo FailedFace(int32_t faceCount) {
    FaceInfo failed;
    failed.faceCount = faceCount;
    failed.driverType = kFaceReadFailed;
    return failed;
}

// How one face of the walk was read.
enum class FaceRead { kOpened, kNotOpened, kFailed };

// Opens face `faceIndex` once and reads it, holding registration's one
// policy on failures: a broken invariant is not a property of the file,
// nor is exhausted memory, so both go up; anything else refuses the face.
FaceRead ReadFace(FT_Library library, const std::string& narrow, const std::vector<unsigned char>* bytes,
                  int faceIndex, bool withFormat, bool withCoverage, FaceInfo& info, FaceDetail& detail) {
    int32_t faceCount = 0;
    try {
        std::optional<FTFace> opened;
        if (bytes)
            opened.emplace(library, bytes->data(), bytes->size(), faceIndex);
        else
            opened.emplace(library, narrow.empty() ? nullptr : narrow.c_str(), faceIndex);
        const FTFace& face = *opened;
        if (!face.IsOpen()) {
            detail.openError = face.Error();
            return FaceRead::kNotOpened;
        }
        faceCount = face.FaceCount();
        info = ReadFaceInfo(face, withCoverage);
        if (withFormat) {
            if (const char* format = FT_Get_Font_Format(face.Face())) detail.format = format;
        }
        return FaceRead::kOpened;
    } catch (const KsStrongAssertFailed&) {
        throw;
    } catch (const KsuMallocException&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& failure) {
        KS_TRACE_AT(kRegistry, 1, "%s: face %d not read: %s", narrow.c_str(), faceIndex, failure.what());
    } catch (...) {
        KS_TRACE_AT(kRegistry, 1, "%s: face %d not read: unknown exception", narrow.c_str(), faceIndex);
    }
    info = FailedFace(faceCount);
    return FaceRead::kFailed;
}

// The face's other names as lookup names of its family: a typographic
// family selects no style, a full or PostScript name the face's slot.
void AddFaceNames(FamilyRecord& record, const ft::FaceNames& names, int slot) {
    size_t units = 0;
    for (const ft::OtherFaceName& other : names.others) units += FamilyRecord::FaceNameSize(other.text);
    record.ReserveFaceNames(units);
    for (const ft::OtherFaceName& other : names.others) {
        const int8_t selects = other.nameId == TT_NAME_ID_TYPOGRAPHIC_FAMILY ? int8_t(-1) : int8_t(slot);
        record.AddFaceName(other.text, selects);
    }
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

// A face without any family name (its name table cut off or empty) would
// make a family named "" that no name finds and that every other nameless
// face would join as a style.
bool IsNameless(const FaceInfo& face) {
    return face.driverType != KS_FONT_TYPE_POSTSCRIPT && face.names.IsNameless();
}

int StyleSlot(bool bold, bool italic) { return (bold ? 2 : 0) + (italic ? 1 : 0); }

bool TakesFace(const FaceInfo& face) { return face.driverType != kFaceReadFailed && !IsRefused(face); }

FaceEntry NameFace(const FaceInfo& face, const KsString& pfmName, const RegistrationSettings& settings) {
    FaceEntry entry = NameFaceOnly(face, pfmName, settings);
    entry.localizedNames = LocalizedNamesOf(face);
    return entry;
}

FaceEntry NameFaceOnly(const FaceInfo& face, const KsString& pfmName, const RegistrationSettings& settings) {
    FaceEntry entry;
    entry.slot = StyleSlot(face.bold, face.italic);
    entry.type = EFontType(face.driverType);
    entry.weightClass = face.weightClass;
    entry.coverage = face.coverage;
    if (entry.type == KS_FONT_TYPE_UG && face.symbols) entry.type = KS_FONT_TYPE_UG_SYMBOLS;
    std::u16string widened;
    const std::u16string& english = LocalizedText(face.names, kUsEnglish, widened);
    entry.englishName = BufferedName(english);
    const std::u16string& localized = LocalizedText(face.names, settings.languageId, widened);
    // Mostly the same text: one shared string then.
    entry.name = localized == english ? entry.englishName : BufferedName(localized);
    if (entry.type == KS_FONT_TYPE_POSTSCRIPT && !pfmName.IsEmpty()) entry.name = pfmName;
    ks::naming::SuffixByType(entry.type, entry.name, settings.symbolFontName);
    return entry;
}

std::vector<Qorm::TString> LocalizedNamesOf(const FaceInfo& face) {
    // FaceNames::All's texts as pointers to the records, on the stack for
    // the usual few: the family's strings are the only allocations.
    constexpr size_t kInPlace = 16;
    const std::u16string* inPlace[kInPlace];
    std::vector<const std::u16string*> spilled;
    if (face.names.records.size() > kInPlace) spilled.resize(face.names.records.size());
    const std::u16string** texts = spilled.empty() ? inPlace : spilled.data();
    const size_t count = face.names.AllRecordTexts(texts);
    std::vector<Qorm::TString> names;
    if (count == 0) {
        if (!face.names.freetypeFamily.empty())
            names.emplace_back(ft::WidenName(face.names.freetypeFamily.c_str()).c_str());
        return names;
    }
    names.reserve(count);
    for (size_t i = 0; i < count; ++i) names.emplace_back(texts[i]->c_str());
    return names;
}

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

FaceInfo ReadFaceInfo(const FTFace& face, bool withCoverage) {
    FaceInfo info;
    info.faceCount = face.FaceCount();
    info.driverType = FontTypeFromDriver(KsString(face.DriverName()));
    face.GetStyle(&info.bold, &info.italic);
    info.symbols = face.HasSymbols();
    info.outlines = face.HasOutlines();
    info.weightClass = face.WeightClass();
    info.names = ft::FaceNames::Read(face.Face());
    // Read while the face is open: the fallback then opens no face for it.
    if (withCoverage && !IsRefused(info)) info.coverage = SharedCoverage(CoverageOfFace(face.Face()));
    return info;
}

void TraceWalkEnd(const KsString& path, const FileInfo& file, bool registrationDrivers) {
    const size_t last = file.faces.size();
    if (file.openError != 0) {
        // The registration library holds only the drivers of faces it takes.
        const bool unknown = registrationDrivers && file.openError == FT_Err_Unknown_File_Format;
        KS_TRACE_AT(kRegistry, 1, "%s: face %zu does not open: %s%s", NarrowPath(path).c_str(), last,
                    FreeTypeErrorName(file.openError), unknown ? " (not TrueType, CFF or Type 1)" : "");
    } else if (last != 0 && IsRefused(file.faces[last - 1])) {
        KS_TRACE_AT(kRegistry, 1, "%s: face %zu refused: %s", NarrowPath(path).c_str(), last - 1,
                    RefusalRule(file.faces[last - 1]));
    }
}

FileInfo ReadFontFile(FT_Library library, const KsString& path, const WalkOptions& options) {
    FileInfo file;
    // FreeType would wait forever on a pipe without writer.
    if (path.Data() && platform::IsSpecialFile(path.Data())) return file;
    const std::string narrow = NarrowPath(path);
    int32_t fileFaces = 0;  // as the faces read so far report it
    for (int faceIndex = 0;; ++faceIndex) {
        FaceInfo info;
        FaceDetail detail;
        const FaceRead read = ReadFace(library, narrow, options.bytes, faceIndex, options.details != nullptr,
                                       options.coverage, info, detail);
        if (read == FaceRead::kNotOpened) {
            file.openError = detail.openError;
            break;
        }
        if (read == FaceRead::kFailed) file.complete = false;
        fileFaces = std::max(fileFaces, info.faceCount);
        file.faces.push_back(std::move(info));
        if (options.details) options.details->push_back(std::move(detail));
        if (read == FaceRead::kOpened && IsRefused(file.faces.back()) && !options.everyFace) break;
        // Opening the face past the last one would only fail, at the cost of
        // parsing the file again; a face that failed before the file's face
        // count was known ends the walk too.
        const int32_t faceCount = options.everyFace ? fileFaces : file.faces.back().faceCount;
        if (faceIndex + 1 >= faceCount) break;
    }
    return file;
}

RegistrationStatus RegisterFace(const KsString& path, KsString& name, KsString& englishName,
                                std::vector<Qorm::TString>& localizedNames, EFontType& type, int& slot,
                                int& faceIndex, unsigned languageId, const KsString& symbolFontName,
                                int* faceCount, FT_Library library) {
    type = KS_FONT_TYPE_NONE;
    const int requested = faceIndex;
    const std::string narrow = NarrowPath(path);
    FaceInfo info;
    FaceDetail detail;
    const FaceRead read =
        ReadFace(library ? library : ft::Library(), narrow, nullptr, faceIndex, false, true, info, detail);
    if (faceCount) *faceCount = info.faceCount;
    if (read == FaceRead::kNotOpened) {
        KS_TRACE("%s: face %d does not open: %s", narrow.c_str(), faceIndex,
                 FreeTypeErrorName(detail.openError));
        faceIndex = -1;
        return RegistrationStatus::kNotUsable;
    }
    if (faceIndex >= info.faceCount) faceIndex = -1;
    if (read == FaceRead::kFailed) return RegistrationStatus::kNotUsable;
    type = EFontType(info.driverType);
    if (IsRefused(info)) {
        KS_TRACE("%s: face %d refused: %s", narrow.c_str(), requested, RefusalRule(info));
        faceIndex = -1;
        return RegistrationStatus::kNotUsable;
    }
    const FaceEntry entry = NameFace(info, type == KS_FONT_TYPE_POSTSCRIPT ? PfmFaceName(path) : KsString(),
                                     {languageId, symbolFontName});
    name = entry.name;
    englishName = entry.englishName;
    localizedNames = entry.localizedNames;
    type = entry.type;
    slot = entry.slot;
    return RegistrationStatus::kTaken;
}

bool NamesSymbolFont(const KsString& name, const KsString& symbolFontName) {
    return name.CompareNoCase(symbolFontName.Data()) == 0;
}

FamilyRecord NewFamilyRecord(FaceEntry entry, const KsString& path, int faceIndex, EPRCCharSet charSet,
                             const KsString& symbolFontName) {
    FamilyRecord record;
    if (NamesSymbolFont(entry.name, symbolFontName)) {
        // Its one file keeps every slot: no later face is nearer.
        for (int slot = 0; slot < 4; ++slot) {
            record.FilePaths[slot] = path;
            record.SlotFaces[slot] = faceIndex;
            record.SlotWeights[slot] = SlotWeightClass(slot);
            record.SlotCoverage[slot] = entry.coverage;
        }
    } else if (entry.slot >= 0 && entry.slot < 4) {
        record.FilePaths[entry.slot] = path;
        record.SlotFaces[entry.slot] = faceIndex;
        record.SlotWeights[entry.slot] = entry.weightClass;
        record.SlotCoverage[entry.slot] = entry.coverage;
    }
    record.Name = entry.name;
    record.EnglishName = entry.englishName;
    record.LocalizedNames = std::move(entry.localizedNames);
    record.Type = entry.type;
    record.CharSet = charSet;
    record.FaceIndex = faceIndex;
    return record;
}

int AddFamilyOrSlot(FamilyTable& table, int family, FaceEntry entry, const KsString& path, int faceIndex,
                    const KsString& symbolFontName) {
    if (family >= 0) {
        if (table.FillSlot(family, entry.slot, path, faceIndex, entry.weightClass))
            table[family].SlotCoverage[entry.slot] = entry.coverage;
        return -1;
    }
    return table.Add(
        NewFamilyRecord(std::move(entry), path, faceIndex, KS_PRC_CHARSET_NOT_SET, symbolFontName));
}

RegistrationStatus RegisterFileInto(FamilyTable& table, const KsString& path, const FileInfo& file,
                                    const KsString& pfmName, const RegistrationSettings& settings,
                                    int* symbolFamily) {
    RegistrationStatus fileStatus = RegistrationStatus::kNotUsable;
    for (size_t faceIndex = 0; faceIndex < file.faces.size(); ++faceIndex) {
        const FaceInfo& face = file.faces[faceIndex];
        if (face.driverType == kFaceReadFailed) continue;
        if (IsRefused(face)) break;
        // Localized names only for a family this face makes.
        FaceEntry entry = NameFaceOnly(face, pfmName, settings);
        fileStatus = RegistrationStatus::kTaken;
        const int existing = table.FindName(entry.name);
        if (existing < 0) entry.localizedNames = LocalizedNamesOf(face);
        const int slot = entry.slot;
        const bool symbol = NamesSymbolFont(entry.name, settings.symbolFontName);
        const int appended =
            AddFamilyOrSlot(table, existing, std::move(entry), path, int(faceIndex), settings.symbolFontName);
        if (appended >= 0 && symbolFamily && symbol) *symbolFamily = appended;
        AddFaceNames(table[existing >= 0 ? existing : appended], face.names, slot);
    }
    return fileStatus;
}

}  // namespace ks::registry
