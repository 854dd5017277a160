// SPDX-License-Identifier: MIT
// The records of the family table: family, style and size entries.
#ifndef KSFONTMGR_REGISTRY_FAMILY_RECORD_H
#define KSFONTMGR_REGISTRY_FAMILY_RECORD_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/tstring.h"
#include "ksfontmgr/c_ptr.h"
#include "ksfontmgr/font_types.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_font.h"
#include "ksfontmgr/ks_string.h"
#include "registry/face_coverage.h"

namespace ks::registry {

// One point size of a style, with the font objects made for it on demand.
struct SizeEntry {
    uint16_t PointSize = 0;
    C_ptr<KsFont> BitmapFont;
    C_ptr<KsFont> VectorFont;
    float Scale = 0;  // 0 = not computed
    bool ScaleFromHeight = true;
    float VectorDescender = 0;
    float VectorAscender = 0;
    float BitmapDescender = 0;
    float BitmapAscender = 0;
    // Set on an entry of a stand-in that keeps the length of a missing CAD
    // font: its name (marker cut off) and the type its metrics are of. Such
    // entries are only found by that name, never by point size alone.
    KsString LengthOf;
    EFontType LengthOfType = KS_FONT_TYPE_NONE;
};

// One style slot (0 regular, 1 italic, 2 bold, 3 bold italic) of a family.
struct StyleEntry {
    uint32_t Slot = 0;
    bool Software = false;  // no file of its own: emboldened or slanted
    KsSArray<SizeEntry> Sizes;
};

// The text of a record without one, shared: a family fills one or two of
// its four slots, and every empty one would cost an allocation to make and
// another to free.
const KsString& NoText();

struct FamilyRecord {
    // Filled in when the record is made: a text of their own here would be
    // allocated only to be freed at once.
    KsString Name = NoText();
    KsString EnglishName = NoText();
    std::vector<Qorm::TString> LocalizedNames;
    EFontType Type = KS_FONT_TYPE_NONE;
    EPRCCharSet CharSet = KS_PRC_CHARSET_NOT_SET;
    // The face of the file that created the record, as registration found it.
    // What draws a style is its slot's face: SlotFaces.
    int32_t FaceIndex = 0;
    KsString FilePaths[4] = {NoText(), NoText(), NoText(), NoText()};
    // The face index within each slot's file: the regular may be face 0 of
    // one collection and the bold face 2 of another.
    int32_t SlotFaces[4] = {};
    // What each slot's face can show, as registration read it (null when it
    // did not: the coverage fallback then reads the face).
    SharedCoverage SlotCoverage[4];
    // The weight class of each slot's face (0 when the face gives none): of
    // several faces that claim a slot, the one nearest the slot's weight
    // keeps it (FamilyTable::FillSlot).
    uint16_t SlotWeights[4] = {};
    // The typographic family, full and PostScript names of every face
    // registered into the family, as lookup names, in one buffer: per name
    // a unit for the style slot it selects plus one (full and PostScript
    // names select the face's; 0 for none), its text up to its first zero
    // unit, and a zero unit.
    std::u16string FaceNameUnits;
    KsSArray<StyleEntry> Styles;

    // The slot whose file draws `slot`: itself when it has a file, else the
    // family's first slot with one, else itself (no file at all).
    uint32_t FileSlot(uint32_t slot) const {
        if (!FilePaths[slot].IsEmpty()) return slot;
        for (uint32_t other = 0; other < 4; ++other) {
            if (!FilePaths[other].IsEmpty()) return other;
        }
        return slot;
    }
    // The font file of style `style` (an index into Styles): its slot's
    // file, else the family's first file in slot order, else the slot's
    // empty string. A style outside the list raises KsStrongAssertFailed.
    const KsString& StyleFilePath(int style) const { return FilePaths[FileSlot(Styles[style].Slot)]; }
    // Calls visit(text, slot) for the face names in order (slot -1: none)
    // until one call gives true; whether one did.
    template <class Visit>
    bool FindFaceName(Visit visit) const {
        const char16_t* at = FaceNameUnits.c_str();
        const char16_t* const end = at + FaceNameUnits.size();
        while (at < end) {
            const char16_t* text = at + 1;
            if (visit(text, int8_t(int(*at) - 1))) return true;
            at = text + std::char_traits<char16_t>::length(text) + 1;
        }
        return false;
    }
    // Room for `units` more units of face names (AddFaceName's, every unit
    // counted): exactly that for a family's first face, which most have
    // alone, and growing by half at least for the faces that join it.
    void ReserveFaceNames(size_t units) {
        if (FaceNameUnits.size() + units > FaceNameUnits.capacity())
            FaceNameUnits.reserve(std::max(FaceNameUnits.size() + units, FaceNameUnits.capacity() * 3 / 2));
    }
    // The units AddFaceName adds for `text`.
    static size_t FaceNameSize(std::u16string_view text) {
        return 2 + text.substr(0, text.find(u'\0')).size();
    }
    void AddFaceName(std::u16string_view text, int8_t slot) {
        FaceNameUnits.push_back(char16_t(slot + 1));
        FaceNameUnits.append(text.substr(0, text.find(u'\0'))).push_back(u'\0');
    }
    // The face within StyleFilePath(style).
    int32_t StyleFaceIndex(int style) const { return SlotFaces[FileSlot(Styles[style].Slot)]; }
};

}  // namespace ks::registry

#endif
