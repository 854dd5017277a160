// SPDX-License-Identifier: MIT
// Contour groups as an SVG picture: one path per group, filled non-zero.
#ifndef KSFONT_SVG_WRITER_H
#define KSFONT_SVG_WRITER_H

#include <string>
#include <vector>

#include "contour_recorder.h"
#include "extent.h"

// The view box covers `layout` and every point, with a margin of a tenth of
// the larger side; `pixelsPerUnit` sets the picture's width and height.
std::string ContoursToSvg(const std::vector<ContourGroup>& groups, const Extent& layout,
                          double pixelsPerUnit);

// Writes `text` to `path`, or to standard output for "-"; ToolError on failure.
void WriteTextFile(const std::string& path, const std::string& text);

#endif
