// SPDX-License-Identifier: MIT
// Every member of KsFontKey: indices and attributes, the family table
// queries, and the font objects, scale and metrics behind a key.
#include "ksfontmgr/font_key.h"

#include "fontmgr/font_mgr.h"
#include "glyph/contour_collector.h"
#include "keys/font_objects.h"
#include "ksfontmgr/failures.h"

using ks::fontmgr::g_fontMgr;
using ks::fontmgr::KsFontMgr;
using ks::keys::BitmapFontFor;
using ks::keys::SizeEntryOf;
using ks::keys::VectorFontFor;
using ks::registry::FamilyRecord;
using ks::registry::SizeEntry;
using ks::registry::StyleEntry;

namespace {

constexpr char kNewKeyAttributes = KS_FONT_ATTR_SET;
// GetAttributes takes these two bits from the key's style rather than from the stored byte.
constexpr char kStyleBits = KS_FONT_ATTR_BOLD | KS_FONT_ATTR_ITALIC;

// Keys outlive no manager in a correct host; without one the table is empty.
const ks::registry::FamilyTable& Families() {
    // Static, so that the reference handed out outlives the call. Having no families, it makes
    // every index fail the range check in IsValid.
    static const ks::registry::FamilyTable kNoFamilies;
    return g_fontMgr ? g_fontMgr->Families() : kNoFamilies;
}

// The count is converted to int, so that a negative index such as -1 is not compared as a huge
// unsigned number.
bool Inside(int index, uint32_t count) { return index >= 0 && index < int(count); }

// The bit operations work on int, so the result is narrowed back to the stored char.
char WithBit(char byte, char bit, bool on) { return char(on ? (byte | bit) : (byte & ~bit)); }

// Keys that reach font objects need the manager; without one that is a
// broken invariant.
KsFontMgr& Manager() {
    if (!g_fontMgr) throw KsStrongAssertFailed();
    return *g_fontMgr;
}

// Null for an invalid key; the members that answer a neutral value for
// such a key start here.
SizeEntry* ValidSizeEntry(const KsFontKey& key) {
    // Validity is tested first, so a key without a manager yields null here and does not reach the
    // throw in Manager(). The pointer leads to the entry itself, so writes through it outlast the
    // call, even from const members.
    return key.IsValid() ? &SizeEntryOf(Manager(), key) : nullptr;
}

}  // namespace

// Index -1 lies outside any table, so a new key is invalid until its indices are set.
KsFontKey::KsFontKey() : KsFontKey(-1, -1, -1) {}

KsFontKey::KsFontKey(int family, int style, int size)
    : familyIndex_(family), styleIndex_(style), sizeIndex_(size), attributes_(kNewKeyAttributes) {}

KsFontKey::KsFontKey(const KsFontKey& other) = default;

KsFontKey& KsFontKey::operator=(const KsFontKey& other) = default;

// Leaves the attributes as they are, unlike ReSet, which also returns them to those of a new key.
// The indices are not checked here; IsValid tests them against the table at each use.
void KsFontKey::Set(int family, int style, int size) {
    familyIndex_ = family;
    styleIndex_ = style;
    sizeIndex_ = size;
}

void KsFontKey::SetFamily(int family) { familyIndex_ = family; }
void KsFontKey::SetStyle(int style) { styleIndex_ = style; }
void KsFontKey::SetSize(int size) { sizeIndex_ = size; }
int KsFontKey::FontFamilyIndex() const { return familyIndex_; }
int KsFontKey::FontStyleIndex() const { return styleIndex_; }
int KsFontKey::FontSizeIndex() const { return sizeIndex_; }

void KsFontKey::ReSet() { *this = KsFontKey(); }

bool KsFontKey::IsNull() const { return familyIndex_ != -1 && styleIndex_ != -1 && sizeIndex_ != -1; }

// Bold and italic are answered from the table's style, so the stored bits for them do not show. An
// invalid key reports both as clear, while underline and the other attributes come from the stored
// byte.
char KsFontKey::GetAttributes() const {
    char byte = char(attributes_ & ~kStyleBits);
    if (IsValid()) {
        byte = WithBit(byte, KS_FONT_ATTR_BOLD, IsBold());
        byte = WithBit(byte, KS_FONT_ATTR_ITALIC, IsItalic());
    }
    return byte;
}

void KsFontKey::SetAttributes(char attributes) { attributes_ = attributes; }
// Only adds bits; clearing one takes SetAttributes or the setter for that attribute.
void KsFontKey::AddAttributes(EFontAttributes attributes) { attributes_ |= char(attributes & 0xFF); }
// Changes the stored byte alone: IsBold and GetAttributes go by the style's slot and do not see
// it. The same holds for the italic setter.
void KsFontKey::SetInternalBold(bool on) { attributes_ = WithBit(attributes_, KS_FONT_ATTR_BOLD, on); }
void KsFontKey::SetInternalItalic(bool on) { attributes_ = WithBit(attributes_, KS_FONT_ATTR_ITALIC, on); }
void KsFontKey::SetUnderlined(bool on) { attributes_ = WithBit(attributes_, KS_FONT_ATTR_UNDERLINE, on); }
void KsFontKey::SetStrikeOut(bool on) { attributes_ = WithBit(attributes_, KS_FONT_ATTR_STRIKEOUT, on); }
void KsFontKey::SetOverlined(bool on) { attributes_ = WithBit(attributes_, KS_FONT_ATTR_OVERLINE, on); }
bool KsFontKey::IsUnderlined() const { return attributes_ & KS_FONT_ATTR_UNDERLINE; }
bool KsFontKey::IsStrikeOut() const { return attributes_ & KS_FONT_ATTR_STRIKEOUT; }
bool KsFontKey::IsOverlined() const { return attributes_ & KS_FONT_ATTR_OVERLINE; }
bool KsFontKey::IsStretch() const { return attributes_ & KS_FONT_ATTR_STRETCH; }
bool KsFontKey::IsWired() const { return attributes_ & KS_FONT_ATTR_WIRED; }

// No operation marks a key fixed-width, and the top bit already means wired.
bool KsFontKey::IsFixedWidth() const { return false; }

// Checks from the outside in, since each index is needed to reach the list that bounds the next.
// The answer can change when the table does, so it is worked out afresh at each call.
bool KsFontKey::IsValid() const {
    const ks::registry::FamilyTable& families = Families();
    if (!Inside(familyIndex_, families.Count())) return false;
    const KsSArray<StyleEntry>& styles = families[familyIndex_].Styles;
    if (!Inside(styleIndex_, styles.Count())) return false;
    return Inside(sizeIndex_, styles[styleIndex_].Sizes.Count());
}

bool KsFontKey::HasValidFamily() const { return Inside(familyIndex_, Families().Count()); }

// Looks up the family without testing its index, so HasValidFamily must hold first.
bool KsFontKey::HasValidStyle() const { return Inside(styleIndex_, Families()[familyIndex_].Styles.Count()); }

bool KsFontKey::IsBold() const {
    if (!IsValid()) return false;
    // The slot number encodes the style: 2 and 3 are bold, 1 and 3 are italic, and 0 is neither.
    // Slot 3 therefore passes both this test and the odd-number test in IsItalic.
    return Families()[familyIndex_].Styles[styleIndex_].Slot >= 2;
}

bool KsFontKey::IsItalic() const {
    if (!IsValid()) return false;
    return Families()[familyIndex_].Styles[styleIndex_].Slot % 2 == 1;
}

bool KsFontKey::IsSoftware() const {
    return IsValid() && Families()[familyIndex_].Styles[styleIndex_].Software;
}

EFontType KsFontKey::GetType() const { return IsValid() ? Families()[familyIndex_].Type : KS_FONT_TYPE_NONE; }

bool KsFontKey::HasSymbol() const { return GetType() == KS_FONT_TYPE_UG_SYMBOLS; }

bool KsFontKey::IsTTFSymbols() const {
    // Compares the family only; the style and size indices play no part and may be out of range.
    return g_fontMgr && familyIndex_ == g_fontMgr->SymbolFontKey().FontFamilyIndex();
}

EPRCCharSet KsFontKey::GetCharSet() const {
    return IsValid() ? Families()[familyIndex_].CharSet : KS_PRC_CHARSET_NOT_SET;
}

void KsFontKey::SetCharSet(EPRCCharSet charSet) {
    if (IsValid()) g_fontMgr->Families()[familyIndex_].CharSet = charSet;
}

const KsString& KsFontKey::GetFontFamilyName() const {
    // Static because the function returns a reference, which must remain valid after the call.
    static const KsString kEmpty;
    return IsValid() ? Families()[familyIndex_].Name : kEmpty;
}

const KsString& KsFontKey::FontFilePath() const {
    // Unlike the name query above, this has no neutral answer for an invalid key: the caller must
    // make sure of the indices first.
    return Families()[familyIndex_].StyleFilePath(styleIndex_);
}

unsigned short KsFontKey::GetFontSize() const {
    if (!IsValid()) return 0;
    return Families()[familyIndex_].Styles[styleIndex_].Sizes[sizeIndex_].PointSize;
}

bool KsFontKey::IsInternal() const { return false; }

// A valid key would need an internal family, and none exists.
bool KsFontKey::LoadInternal() {
    if (!IsValid()) return false;
    throw KsStrongAssertFailed();
}

float KsFontKey::GetInternalFontInfo(EFontInfo) const { return 0; }

C_ptr<KsFont> KsFontKey::GetBitmapFont() const {
    SizeEntry* entry = ValidSizeEntry(*this);
    // Returns what the entry holds at this moment, which may be null even for a valid key.
    // GetFontScale instead asks VectorFontFor for its font.
    return entry ? entry->BitmapFont : C_ptr<KsFont>();
}

C_ptr<KsFont> KsFontKey::GetVectorFont() const {
    SizeEntry* entry = ValidSizeEntry(*this);
    return entry ? entry->VectorFont : C_ptr<KsFont>();
}

float KsFontKey::GetFontScale() const {
    SizeEntry* entry = ValidSizeEntry(*this);
    if (!entry) return 1.0f;
    // Zero stands for a scale not yet computed; any other value is returned without touching the
    // font.
    if (entry->Scale != 0.0f) return entry->Scale;  // a NaN counts as computed
    C_ptr<KsFont> font = VectorFontFor(Manager(), *this);
    // This zero is not stored, so a later call tries for the font again.
    if (!font) return 0.0f;
    float capHeight = font->CapHeight();
    float scale;
    if (capHeight == 0.0f) {
        // No measurable capital: relate the 10-point font to the point size.
        entry->ScaleFromHeight = false;
        // A 12-point entry gets 1/12, about 0.083. A point size of zero would divide by zero and
        // gets 1 instead.
        scale = entry->PointSize != 0 ? 1.0f / float(entry->PointSize) : 1.0f;
    } else {
        entry->ScaleFromHeight = true;
        // Multiplying by this scale brings a capital to height 1: a cap height of 8 gives 0.125.
        scale = 1.0f / capHeight;
    }
    entry->Scale = scale;
    return scale;
}

void KsFontKey::SetFontScale(float scale) const {
    // Overrides the computed scale for this size entry. Setting 0 makes the next GetFontScale
    // compute it again. The flag for a height-based scale is not changed.
    if (SizeEntry* entry = ValidSizeEntry(*this)) entry->Scale = scale;
}

bool KsFontKey::GetIsFontScaleBasedOnHeight() const {
    if (!IsValid()) return false;
    // Called for its side effect: the flag read next is set while the scale is computed. If a
    // scale is already stored, nothing is computed and the flag keeps its earlier value.
    GetFontScale();
    return SizeEntryOf(Manager(), *this).ScaleFromHeight;
}

float KsFontKey::GetFontScalePixel() const {
    C_ptr<KsFont> font = GetVectorFont();
    return font ? font->AscenderRatio() : 0.0f;
}

float KsFontKey::GetFontAscent(bool vector) const {
    SizeEntry* entry = ValidSizeEntry(*this);
    if (!entry) return 0.0f;
    // Reads values stored in the size entry, so no font object is needed for the answer.
    return vector ? entry->VectorAscender : entry->BitmapAscender;
}

float KsFontKey::GetFontDescent(bool vector) const {
    SizeEntry* entry = ValidSizeEntry(*this);
    if (!entry) return 0.0f;
    return vector ? entry->VectorDescender : entry->BitmapDescender;
}

float KsFontKey::GetFontAdvance(const KsString& text, bool vector) const {
    if (!IsValid() || text.IsEmpty()) return 0.0f;
    C_ptr<KsFont> font = vector ? GetVectorFont() : GetBitmapFont();
    if (!font) return 0.0f;
    // The factor stretches or shrinks the whole run: an advance of 50 with a factor of 1.1 is
    // reported as 55.
    const float factor = Manager().LengthFactor(*this, text, vector).Factor;
    // Must be a named local that lives until the return, so that it is still in force while
    // Advance measures the text.
    ks::keys::FallbackScope fallback(Manager(), *this, font.Get(), vector);
    return font->Advance(text) * factor;
}

void KsFontKey::GetTextBox(const KsString& text, KsFontBox& box, bool vector) const {
    // An invalid key leaves the caller's box as it was, so old numbers in it remain.
    if (!IsValid()) return;
    box.width = GetFontAdvance(text, vector);
    // The height is the font's ascent alone: it does not depend on the text and leaves out the
    // descent.
    box.height = GetFontAscent(vector);
}

void KsFontKey::GetTextBox(const KsString& text, float& width, float& height, bool vector) const {
    KsFontBox box;
    // Going through a fresh box means that an invalid key sets both results to zero, where the
    // overload above leaves them alone.
    GetTextBox(text, box, vector);
    width = box.width;
    height = box.height;
}

bool KsFontKey::GetFontFamilyInfo(int nameId, KsString& out) const {
    // Cleared before anything can fail, so a false result without a font leaves an empty string
    // and not the caller's old text.
    out = KsString();
    C_ptr<KsFont> font = GetVectorFont();
    return font && font->SfntName(nameId, out);
}

// Works as a save and restore pair. With `apply` false it reports the font's software styles
// through the references and switches them off; passing the same variables back with `apply` true
// restores them. Without a vector font the variables are left unchanged, so the caller should
// initialise them.
void KsFontKey::SetStyleSoftware(bool& italic, bool& bold, bool apply) {
    C_ptr<KsFont> font = GetVectorFont();
    if (!font) return;
    if (apply) {
        font->SetSoftwareBold(bold);
        font->SetSoftwareItalic(italic);
        return;
    }
    // Both flags must be read before they are cleared below, or the caller would have nothing to
    // restore.
    bold = font->IsSoftwareBold();
    italic = font->IsSoftwareItalic();
    font->SetSoftwareBold(false);
    font->SetSoftwareItalic(false);
}

bool KsFontKey::GetFontContours(const char16_t& ch, KsSArray<KsContour>& out, bool vector) const {
    // An invalid key returns before `out` is touched, so contours from an earlier call stay in it.
    if (!IsValid()) return false;
    C_ptr<KsFont> font = vector ? GetVectorFont() : GetBitmapFont();
    return ks::glyph::CollectContours(font.Get(), *this, ch, out);
}
