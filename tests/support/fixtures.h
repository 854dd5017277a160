// SPDX-License-Identifier: MIT
// Paths of the generated test fonts (tests/fixtures/make_fonts.py).
//
// Every generated glyph advances 600 units on a 1000-unit em (space: 300);
// capitals and digits are 700 high, lower case 500, g j p q y reach -200.
// Ascender 800, descender -200, underline position -150, thickness 50.
#ifndef KS_TEST_SUPPORT_FIXTURES_H
#define KS_TEST_SUPPORT_FIXTURES_H

#include <string>

// ks_sans.ttf              "KsTest Sans" regular, quadratic outlines: space, A-Z, a-z,
//                          0-9, . , : ; ! ? - ' " ( ) /; "O" has a hole, "X" tops at
//                          700, "o" has two consecutive off-curve points; kern A/V -100
// ks_sans_bold.ttf         "KsTest Sans" with the bold bit
// ks_sans_italic.ttf       "KsTest Sans" with the italic bit
// ks_sans_bolditalic.ttf   "KsTest Sans" with both bits
// ks_sans_lower.ttf        "kstest sans" (the family in other case), italic
// ks_cubic.otf             "KsTest Cubic", CFF outlines (cubic "o"), same glyph set and kern
// ks_nokern.ttf            "KsTest Nokern", like ks_sans.ttf without a kern table
// ks_pair.ttc              two faces: "KsTest Alpha", "KsTest Beta"
// ks_duo.ttc               two faces of "KsTest Duo": regular, bold
// names_lang.ttf           family records 1031 "KsTest Deutsch", 1033 and 3082
//                          "KsTest English", Macintosh "KsTest Mac"; full name (id 4) on
//                          platform 0 encoding 1 "KsTest Unicode Full" before the
//                          Windows one "KsTest English Regular"
// names_two_english.ttf    two 1033 family records: "KsTest First", then "KsTest Second"
// names_odd.ttf            a 5-byte 1033 family record ("Ks"), Macintosh "KsTest OddMac"
// names_onebyte.ttf        a 1-byte 1031 family record, Macintosh "KsTest OneMac"
//                          (FreeType's family name)
// names_mac_only.ttf       only Macintosh records: family "KsTest MacOnly"
// names_surrogate.ttf      one 1033 family record "Ks " followed by a lone low surrogate
// dozuri.ttf               "Dozuri RAV" (the default symbol font name)
// dozuri_lower.ttf         "dozuri rav", bold
// dozuri_upper.ttf         "DOZURI RAV"
// ks_type1.pfb + .pfm      Type 1 "Nimbus Sans" with a metrics file naming it "Foo Bar"
// ks_type1_nopfm.pfb       the same outlines without a metrics file
// ks_type1_short.pfb + .pfm      metrics file of 299 bytes (ignored)
// ks_type1_longdev.pfb + .pfm    device name "PostScriptX" (ignored)
// ks_bitmap_only.ttf       "KsTest Bitmap": ks_sans.ttf's tables but no glyf or loca, one
//                          12-pixel strike (EBLC/EBDT) of every glyph (FreeType: not scalable)
// ks_bitmap_emptyglyf.ttf  "KsTest BitmapGlyf": the same strike and a glyf table of empty
//                          glyphs (FreeType: scalable, with fixed sizes, no contour)
// not_a_font.ttf           a text file
// ks_nocap.ttf             "KsTest NoCap": ks_sans.ttf with an empty "X" (capital height 0)
// ks_nounderline.ttf       "KsTest NoUnderline": ks_sans.ttf whose face reports
//                          underline position 0 (the post table says 25)
//
// Fallback fonts (tests/fixtures/make_fallback_fonts.py), 1000 units per em, PANOSE Latin
// text, every glyph one rectangle:
// ks_han_jp.ttf            "KsTest Han JP", sans, Japanese code page: U+3042 U+3044 (kana),
//                          U+65E5 U+672C U+4E2D U+6587; advance 1000, box 100..900 x 0..800
// ks_han_sc.ttf            "KsTest Han SC", sans, Simplified Chinese code page: U+65E5
//                          U+672C U+4E2D U+6587 U+6C49; advance 900, box 50..850 x -100..700
// ks_han_serif.ttf         "KsTest Han Serif", serif, Simplified Chinese: the SC font's
//                          codes; advance 800, box 0..700 x 0..700
//
// Hostile fonts (tests/fixtures/make_hostile_fonts.py):
// far_corners.ttf          "KsTest Far", 16 units per em, every glyph but the space a
//                          square with corners at +-16000 units (1,000 ems each way);
//                          advance 10 units, the space 8; also _italic, _bold,
//                          _bolditalic with the style bits
// many_points.ttf          "KsTest Many": ks_sans.ttf whose "M" is a composite of four
//                          25,000-point combs (100,000 points) and whose "W" is one comb
// tessellation_work.ttf    "KsTest Tess", 64 units per em, advances one em: "B" 1,023 x
//                          1,024 crossing bars with off-curve corners, "S" the same with
//                          straight corners, "C" a 2,047-tooth comb (all 8,188 points),
//                          "U" and "O" 50 x 50 and 52 x 52 straight bars (work just
//                          inside and just past the tessellation bound), "A" a square
// spirals.ttf              "KsTest Spiral", 64 units per em: 100 distinct spiral bands
//                          of 4,000 points on U+4E00 to U+4E63
inline std::string FixturePath(const char* name) { return std::string(KS_TEST_FIXTURES) + "/" + name; }

#endif
