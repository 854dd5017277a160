// SPDX-License-Identifier: MIT
#include "svg_writer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "tool_error.h"

namespace {

// Turns contour groups into an SVG document and writes text to a file or to standard output.
// ContoursToSvg sizes the view box and makes one path element per group from PathData. The
// coordinates and sizes go through Decimal, which rounds to four places and drops what carries no
// value: 1.5000 becomes 1.5, 2.0000 becomes 2.
std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string out = text;
    // "%.4f" puts a point before the zeros, so the trimming stops there at the latest: 100.0000
    // becomes "100." and not "1".
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
    // A tiny negative value such as -0.00001, or a negated zero, is down to "-0" by now.
    return out == "-0" ? "0" : out;
}

// SVG's y runs down: every y is negated.
std::string PathData(const ContourGroup& group) {
    std::string data;
    for (const Contour& contour : group.contours) {
        size_t count = contour.size();
        // The stream repeats the first point to close a glyph contour; Z does that here.
        if (count > 1 && contour.front().x == contour.back().x && contour.front().y == contour.back().y)
            --count;
        // The points (0,0), (10,0), (10,5), (0,0) give "M0 0 L10 0 L10 -5 Z".
        for (size_t i = 0; i < count; ++i)
            data += (i == 0 ? "M" : "L") + Decimal(contour[i].x) + ' ' + Decimal(-contour[i].y) + ' ';
        data += "Z ";
    }
    if (!data.empty()) data.pop_back();
    return data;
}

}  // namespace

std::string ContoursToSvg(const std::vector<ContourGroup>& groups, const Extent& layout,
                          double pixelsPerUnit) {
    Extent box = Covering(groups, layout);
    // The floor of 1.0 keeps a margin of 0.1 around an empty box, so the picture never has zero
    // size.
    double margin = std::max({box.Width(), box.Height(), 1.0}) / 10;
    // With y negated, the upper edge is -top. A box from (0,-2) to (30,8) has a margin of 3 and
    // gives x -3, y -11, width 36 and height 16.
    double x = box.left - margin, y = -box.top - margin;
    double width = box.Width() + 2 * margin, height = box.Height() + 2 * margin;

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + Decimal(x) + ' ' + Decimal(y) +
                      ' ' + Decimal(width) + ' ' + Decimal(height) + "\" width=\"" +
                      Decimal(width * pixelsPerUnit) + "\" height=\"" + Decimal(height * pixelsPerUnit) +
                      "\">\n";
    // SVG has no background of its own, so a white rectangle fills the whole view box.
    svg += "<rect x=\"" + Decimal(x) + "\" y=\"" + Decimal(y) + "\" width=\"" + Decimal(width) +
           "\" height=\"" + Decimal(height) + "\" fill=\"white\"/>\n";
    for (const ContourGroup& group : groups)
        svg += "<path fill=\"black\" fill-rule=\"nonzero\" d=\"" + PathData(group) + "\"/>\n";
    svg += "</svg>\n";
    return svg;
}

void WriteTextFile(const std::string& path, const std::string& text) {
    if (path == "-") {
        // Flushed before the test, since a write error may show only when the buffer is emptied.
        std::cout << text << std::flush;
        if (!std::cout) throw ToolError("cannot write standard output");
        return;
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing writes out the last buffered bytes, so a full disk may show only here. A failed open
    // also leaves the stream in the failed state tested next.
    out.close();
    if (!out) throw ToolError("cannot write " + path);
}
