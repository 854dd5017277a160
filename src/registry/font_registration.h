// SPDX-License-Identifier: MIT
// Registration: turns the faces of one font file into family records.
#ifndef KSFONTMGR_REGISTRY_FONT_REGISTRATION_H
#define KSFONTMGR_REGISTRY_FONT_REGISTRATION_H

#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "core/tstring.h"
#include "freetype/face_names.h"
#include "ksfontmgr/font_types.h"
#include "ksfontmgr/ks_string.h"
#include "registry/face_coverage.h"
#include "registry/family_record.h"
#include "registry/family_table.h"

namespace ks::ft {
class FTFace;
}

namespace ks::registry {

// Result of registering a face or a file.
enum class RegistrationStatus : int32_t {
    kTaken = 0,      // the face, or at least one face of the file, was taken
    kNotUsable = 4,  // nothing was added
};

// Font type of a face that could not be read (an allocation failed): the
// face is not taken and the walk goes on.
inline constexpr int kFaceReadFailed = -2;

// What registration reads from one face: all it needs to classify and name
// it in any language.
struct FaceInfo {
    int32_t faceCount = 0;                   // number of faces of the file, as this face reports it
    int32_t driverType = KS_FONT_TYPE_NONE;  // FontTypeFromDriver of the driver that read it
    bool bold = false;
    bool italic = false;
    bool symbols = false;      // HasSymbols
    bool outlines = true;      // FTFace::HasOutlines: false for a bitmap-only TrueType font
    uint16_t weightClass = 0;  // FTFace::WeightClass
    ft::FaceNames names;
    SharedCoverage coverage;  // of a face registration takes; null for one it refuses

    bool operator==(const FaceInfo&) const = default;
};

// What registration reads from one file: the faces its walk opened, in
// order; the walk ended after the last.
struct FileInfo {
    std::vector<FaceInfo> faces;
    // FreeType's error for the face after the last when the walk ended
    // because it did not open (face 0 of a file that is no font); 0 when the
    // walk ended at the face count or at a refused face.
    int32_t openError = 0;
    bool complete = true;  // false when a face could not be read: not to be kept

    // Whether some face is Type 1, whose name comes from the metrics file.
    bool NeedsPfm() const;
    bool operator==(const FileInfo& other) const {
        return faces == other.faces && openError == other.openError;
    }
};

// What a report on a face needs beside its FaceInfo.
struct FaceDetail {
    FT_Error openError = 0;  // why it did not open
    std::string format;      // FreeType's name of its format ("TrueType", "PCF", ...), once open
};

// How far a walk over a file's faces goes and what it keeps.
struct WalkOptions {
    // Past refused faces to the file's face count (a report of every face);
    // else, as registration, the walk ends at the first refused face. A
    // face that does not open ends every walk.
    bool everyFace = false;
    // Receives one FaceDetail per face of FileInfo::faces, when given.
    std::vector<FaceDetail>* details = nullptr;
    // The file's bytes, when the caller read it whole: every face is opened
    // from them instead of from the path.
    const std::vector<unsigned char>* bytes = nullptr;
    // Whether each taken face's character coverage is read (a walk over its
    // charmap); a report that shows no coverage leaves it out.
    bool coverage = true;
};

// What registration takes from the settings of a manager.
struct RegistrationSettings {
    uint32_t languageId = 0xFFFFFFFF;  // of the names (0 and 0xFFFFFFFF: US English)
    KsString symbolFontName;
};

// What a taken face becomes in the table.
struct FaceEntry {
    KsString name = NoText();  // localized, type marker included
    KsString englishName = NoText();
    std::vector<Qorm::TString> localizedNames;
    EFontType type = KS_FONT_TYPE_NONE;
    int slot = 0;
    uint16_t weightClass = 0;  // decides between faces that claim one slot
    SharedCoverage coverage;
};

// The registration data of an open face, its coverage left null unless
// `withCoverage`.
FaceInfo ReadFaceInfo(const ft::FTFace& face, bool withCoverage = true);
// The one walk over the faces of `path` in `library`: each face opened
// once, from face 0 until one does not open, is refused (unless
// options.everyFace) or is the file's last. Broken invariants and exhausted
// memory go up; any other failure to read a face is traced and leaves it as
// kFaceReadFailed. A device or pipe is never opened.
FileInfo ReadFontFile(FT_Library library, const KsString& path, const WalkOptions& options = {});
// Whether registration takes the face (read, of a type it registers).
bool TakesFace(const FaceInfo& face);
// Whether the face has no family name in any language (a face registration
// refuses; a Type 1 face never is: its metrics file may name it).
bool IsNameless(const FaceInfo& face);
// The entry of a taken face; `pfmName` is what PfmFaceName gives for the
// file (used only for a Type 1 face).
FaceEntry NameFace(const FaceInfo& face, const KsString& pfmName, const RegistrationSettings& settings);
// The same without the localized names, which only a new family keeps.
FaceEntry NameFaceOnly(const FaceInfo& face, const KsString& pfmName, const RegistrationSettings& settings);
// The face's family names in every language, as NameFace gives them.
std::vector<Qorm::TString> LocalizedNamesOf(const FaceInfo& face);
// Traces why the walk gave no face after the ones it read. `registrationDrivers`:
// the walk used the registration library, so an unknown format is only
// unknown to it.
void TraceWalkEnd(const KsString& path, const FileInfo& file, bool registrationDrivers);

// Registers the faces of a walked file into `table`: each taken face fills
// its slot of the family of its name or appends one. `symbolFamily`, when
// given, receives the index of the symbol font family if this call appended
// it. RegistrationStatus::kTaken when at least one face was taken.
RegistrationStatus RegisterFileInto(FamilyTable& table, const KsString& path, const FileInfo& file,
                                    const KsString& pfmName, const RegistrationSettings& settings,
                                    int* symbolFamily = nullptr);

// Classifies and names face `faceIndex` of `path`. On return faceIndex is -1
// when the walk over the file's faces must stop; `faceCount`, when given,
// receives the number of faces of the file (0 when it did not open). The
// face is opened in `library`, or in the process-wide library when null.
RegistrationStatus RegisterFace(const KsString& path, KsString& name, KsString& englishName,
                                std::vector<Qorm::TString>& localizedNames, EFontType& type, int& slot,
                                int& faceIndex, unsigned languageId, const KsString& symbolFontName,
                                int* faceCount = nullptr, FT_Library library = nullptr);

EFontType FontTypeFromDriver(const KsString& driverName);

// 0 regular, 1 italic, 2 bold, 3 bold italic.
int StyleSlot(bool bold, bool italic);

// A Type 1 font takes its family name from the Windows metrics file (.pfm)
// beside it, when that file names one.
void AttachPfmName(const KsString& path, KsString& name);
// The face name of the metrics file beside `path`, or empty.
KsString PfmFaceName(const KsString& path);
// The metrics file that PfmFaceName reads, or empty when the path has no
// three-letter extension.
std::u16string PfmPath(const KsString& path);

// Whether a family of this name is the symbol font's (ignoring case).
bool NamesSymbolFont(const KsString& name, const KsString& symbolFontName);
// A new record for a face (or a name without file). The symbol font family
// answers every slot with its one file.
FamilyRecord NewFamilyRecord(FaceEntry entry, const KsString& path, int faceIndex, EPRCCharSet charSet,
                             const KsString& symbolFontName);
// Fills the slot of `family` when it is a family (>= 0), else appends a new
// record; returns the index of the appended record, or -1.
int AddFamilyOrSlot(FamilyTable& table, int family, FaceEntry entry, const KsString& path, int faceIndex,
                    const KsString& symbolFontName);

}  // namespace ks::registry

#endif
