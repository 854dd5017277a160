// SPDX-License-Identifier: MIT
// Bounds on what one input can make the library allocate.
//
//   A font file, a text or a data font file that nobody checked must not
//   make the host's process allocate without bound.  Where one input could,
//   the library stops at the bounds below; what it then does is written
//   beside each.  Real fonts and texts stay far inside them.
#ifndef KSFONTMGR_FONT_LIMITS_H
#define KSFONTMGR_FONT_LIMITS_H

#include <cstdint>

// KS_GLYPH_IMAGE_BYTE_LIMIT
//
//   The largest one-bit glyph image that bitmap text renders, in bytes
//   (rows times bytes per row): 32 MiB, the image of a square em of 16,384
//   pixels.  A glyph whose image would be larger is neither rendered nor
//   kept: it keeps its advance and box, draws nothing (the raster position
//   still moves by its advance), and texts with it still measure.
//   Measuring renders no image at all; a glyph's image is made on its first
//   draw.
//
//   The largest image of any glyph of Debian's font set (2,958 faces,
//   2.7 million glyphs) at 400 points and 600 dpi, 3,333 pixels per em, is
//   15.4 MB: a wide Nastaliq ligature, 46 % of the bound.  Checked by
//   tools/glyph_limit_check.
inline constexpr uint64_t KS_GLYPH_IMAGE_BYTE_LIMIT = uint64_t(32) << 20;

// KS_BITMAP_IMAGE_BUDGET
//
//   The glyph images all bitmap fonts of the process keep together, in
//   bytes: 64 MiB.  Once they keep that much, a glyph drawn for the first
//   time is rendered for that draw and dropped again, and so on each time
//   it is drawn: the pictures stay the same, only slower.  A font's images
//   go back to the budget when the font goes.  At 100 pixels per em the
//   budget holds some 50,000 glyph images; one image is never larger than
//   KS_GLYPH_IMAGE_BYTE_LIMIT, so drawing keeps the process's glyph images
//   below 128 MiB even for the moment of a draw.
inline constexpr uint64_t KS_BITMAP_IMAGE_BUDGET = uint64_t(64) << 20;

// KS_VECTOR_MESH_BUDGET
//
//   The triangle meshes all vector fonts of the process keep together, in
//   bytes: 64 MiB.  A vector glyph is tessellated on its first draw and
//   its mesh kept for the next; once the meshes kept come to that much, a
//   glyph drawn for the first time is tessellated for that draw and its
//   mesh dropped again, and so on each time it is drawn: the pictures stay
//   the same, only slower.  A font's meshes go back to the budget when the
//   font goes.  A mesh takes 8 bytes per point drawn; a 4,000-point spiral
//   keeps some 40 KB.  The flattened
//   outlines of measured glyphs are not part of it (they are bounded per
//   glyph by KS_GLYPH_OUTLINE_POINT_LIMIT).
inline constexpr uint64_t KS_VECTOR_MESH_BUDGET = uint64_t(64) << 20;

// KS_GLYPH_OUTLINE_POINT_LIMIT
//
//   The most outline points of one glyph that vector text flattens,
//   tessellates and streams as contours: 8,192.  A glyph with more keeps
//   its advance and box, draws nothing and gives no contours.  Flattening
//   makes up to six points of each curve point, and GLU's tessellator
//   needs time that grows faster than the count: a 25,000-point comb took
//   30 seconds.  FreeType itself loads no outline of more than 32,767
//   points (a composite of 100,000 points is refused, and skipped like any
//   glyph that cannot be loaded).
//
//   The glyph with the most points in Debian's font set has 1,590 (checked
//   by tools/glyph_limit_check).
inline constexpr uint64_t KS_GLYPH_OUTLINE_POINT_LIMIT = 8192;

// KS_GLYPH_TESSELLATION_WORK_LIMIT
//
//   The most tessellation work one glyph's vector drawing may ask of GLU:
//   4,194,304, counted before the glyph's flattened contours go to the
//   tessellator as vertices x meetings, where a meeting is a pair of edges,
//   not neighbours on one contour, that cross, touch or overlap.  GLU's
//   sweep is fast for any clean outline, but at each meeting it splits and
//   splices its mesh and relabels a face loop that can hold every vertex;
//   1,023 x 1,024 crossing bars inside the point bound took 110 s and 1 GB.
//   A glyph past the bound is refused on its first draw: it keeps its
//   advance and box, draws nothing and gives no contours (a host's own
//   tessellator would pay the same), as past KS_GLYPH_OUTLINE_POINT_LIMIT.
//
//   At the edge (work 4.0 to 4.1 million) GLU took at most 44 ms and 12 MB:
//   50 x 50 crossing bars 32 to 47 ms, a 580-tooth comb whose closing edge
//   runs along its base 44 ms, 450 bars crossed by one 24 ms.  The largest
//   work of any glyph of the installed font set (569 files, 714,726
//   outlines plain and emboldened, at 72 and at 600 dpi) is 367,476, 8.8 %
//   of the bound: a DejaVu Sans Mono Bold glyph emboldened.  Checked by
//   tools/glyph_limit_check.
inline constexpr uint64_t KS_GLYPH_TESSELLATION_WORK_LIMIT = uint64_t(4) << 20;

// KS_GLYPH_TESSELLATION_PAIR_LIMIT
//
//   The most pairs of edges the count of meetings above tests: 16,777,216,
//   the pairs whose extents overlap along the axis of the sweep (the one
//   with fewer).  A glyph that would need more is refused as one past the
//   work bound; the count then costs a sort of its edges.  A spiral whose
//   count tests 11 million pairs took 79 ms.  The most of any glyph of the installed font set is 30,758.
inline constexpr uint64_t KS_GLYPH_TESSELLATION_PAIR_LIMIT = uint64_t(16) << 20;

// KS_DATA_FONT_RANGE_LIMIT
//
//   The most character entries one section of the data font file keeps:
//   65,536, one for every 16-bit code.  Later entries of the section are
//   ignored (the first entry that covers a code gives its width, so only a
//   section that repeats itself loses anything).  Lines are read in pieces
//   of 199 bytes, so a line of any length costs no more than a short one;
//   a section's record then holds at most 384 KiB of entries, 768 KiB of
//   the interval index that answers its widths and 256 KiB of looked-up
//   widths.
inline constexpr uint64_t KS_DATA_FONT_RANGE_LIMIT = 65536;

#endif
