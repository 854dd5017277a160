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
#include "registry/family_record.h"

namespace ks::fontmgr {
class KsFontMgr;
}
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
    bool symbols = false;  // HasSymbols
    ft::FaceNames names;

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

// The registration data of an open face.
FaceInfo ReadFaceInfo(const ft::FTFace& face);
// Walks the faces of `path` in `library` as registration does: from face 0
// until one does not open, is refused or is the file's last.
FileInfo ReadFontFile(FT_Library library, const KsString& path);
// Registers the faces of a file already read; `pfmName` is what
// PfmFaceName gives for the file (used only for Type 1 faces). Returns
// RegistrationStatus::kTaken when at least one face was taken.
RegistrationStatus RegisterFileInfo(fontmgr::KsFontMgr& manager, const KsString& path, const FileInfo& file,
                                    const KsString& pfmName);

// Registers every face of the file; RegistrationStatus::kTaken when at least one face was taken.
// Faces are opened in `library`; without one, in a registration library
// (registration_library.h) made for this call.
RegistrationStatus RegisterFontFile(fontmgr::KsFontMgr& manager, const KsString& path,
                                    FT_Library library = nullptr);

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

// A new record for a face (or a name without file). The symbol font family
// answers every slot with its one file and becomes the symbol key's family.
FamilyRecord NewFamilyRecord(fontmgr::KsFontMgr& manager, const KsString& name, const KsString& englishName,
                             const std::vector<Qorm::TString>& localizedNames, EFontType type, int slot,
                             const KsString& path, int faceIndex, EPRCCharSet charSet);

// Fills the slot of an existing family, or appends a new record; returns
// whether a record was appended.
bool AddFamilyOrSlot(fontmgr::KsFontMgr& manager, int family, const KsString& name,
                     const KsString& englishName, const std::vector<Qorm::TString>& localizedNames,
                     EFontType type, int slot, const KsString& path, int faceIndex);

}  // namespace ks::registry

#endif
