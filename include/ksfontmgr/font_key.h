// KsFontKey: a font as family, style and size indices plus attributes.
#ifndef KSFONTMGR_FONT_KEY_H
#define KSFONTMGR_FONT_KEY_H

#include "c_ptr.h"
#include "export.h"
#include "font_types.h"
#include "ks_array.h"
#include "ks_font.h"
#include "ks_string.h"

// Text box: height, then width.
struct KSFONTMGR_API KsFontBox {
    float height;
    float width;

    KsFontBox();
    KsFontBox& operator=(const KsFontBox& other);
    KsFontBox& operator=(KsFontBox&& other);
};

class KSFONTMGR_API KsFontKey {
public:
    KsFontKey();
    KsFontKey(int family, int style, int size);
    KsFontKey(const KsFontKey& other);
    KsFontKey& operator=(const KsFontKey& other);

    void Set(int family, int style, int size);
    void SetFamily(int family);
    void SetStyle(int style);
    void SetSize(int size);
    int FontFamilyIndex() const;
    int FontStyleIndex() const;
    int FontSizeIndex() const;
    void ReSet();
    // True when all three indices are set (none is -1).
    bool IsNull() const;

    char GetAttributes() const;
    void SetAttributes(char attributes);
    void AddAttributes(EFontAttributes attributes);
    void SetInternalBold(bool on);
    void SetInternalItalic(bool on);
    void SetUnderlined(bool on);
    void SetStrikeOut(bool on);
    void SetOverlined(bool on);
    bool IsUnderlined() const;
    bool IsStrikeOut() const;
    bool IsOverlined() const;
    bool IsStretch() const;
    bool IsWired() const;
    bool IsFixedWidth() const;

    bool IsValid() const;
    bool HasValidFamily() const;
    bool HasValidStyle() const;
    bool IsBold() const;
    bool IsItalic() const;
    bool IsSoftware() const;
    EFontType GetType() const;
    bool HasSymbol() const;
    bool IsTTFSymbols() const;
    EPRCCharSet GetCharSet() const;
    void SetCharSet(EPRCCharSet charSet);
    const KsString& GetFontFamilyName() const;
    const KsString& FontFilePath() const;
    unsigned short GetFontSize() const;
    bool IsInternal() const;
    bool LoadInternal();
    float GetInternalFontInfo(EFontInfo info) const;

    // Font objects and metrics.
    C_ptr<KsFont> GetBitmapFont() const;
    C_ptr<KsFont> GetVectorFont() const;
    float GetFontScale() const;
    void SetFontScale(float scale) const;
    bool GetIsFontScaleBasedOnHeight() const;
    float GetFontScalePixel() const;
    float GetFontAscent(bool vector) const;
    float GetFontDescent(bool vector) const;
    float GetFontAdvance(const KsString& text, bool vector) const;
    void GetTextBox(const KsString& text, float& width, float& height, bool vector) const;
    void GetTextBox(const KsString& text, KsFontBox& box, bool vector) const;
    bool GetFontFamilyInfo(int nameId, KsString& out) const;
    void SetStyleSoftware(bool& italic, bool& bold, bool apply);
    bool GetFontContours(const char16_t& ch, KsSArray<KsContour>& out, bool vector) const;

private:
    int familyIndex_;
    int styleIndex_;
    int sizeIndex_;
    char attributes_;
};

#endif
