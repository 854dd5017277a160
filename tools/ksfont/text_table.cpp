// SPDX-License-Identifier: MIT
#include "text_table.h"

#include <algorithm>
#include <ostream>

namespace {

// Measures and prints UTF-8 cells by the columns they take on a terminal, not by bytes. PrintTable
// finds each column's width over the header and all rows, then sends the header, a rule of dashes
// and the rows through PrintRow. Widths are taken from the Printable form, because an escape is
// longer than the character it replaces. Printable and DisplayWidth both step through text with
// NextCodePoint.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The code point that starts at text[i]; i moves past it.
char32_t NextCodePoint(const std::string& text, size_t& i) {
    unsigned char lead = text[i++];
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // The mask keeps the payload bits of the lead byte. E5 9B B3 has two more bytes, so E5 gives
    // 5, and the loop builds U+56F3.
    char32_t c = extra ? lead & (0x3F >> extra) : lead;
    for (; extra > 0 && i < text.size(); --extra) c = (c << 6) | (text[i++] & 0x3F);
    return c;
}

void PrintRow(std::ostream& out, const TableRow& row, const std::vector<size_t>& widths) {
    std::string line;
    for (size_t column = 0; column < row.size(); ++column) {
        const std::string cell = Printable(row[column]);
        line += cell;
        // Pads to the column width plus a gap of two: "bold" in a column of 7 gets 5 blanks. The
        // last cell gets none, so lines carry no padding at the end.
        if (column + 1 < row.size()) line += std::string(widths[column] - DisplayWidth(cell) + 2, ' ');
    }
    out << line << '\n';
}

}  // namespace

std::string Printable(const std::string& utf8) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const char32_t c = NextCodePoint(utf8, i);
        // A byte that starts no character is shown as the byte it is.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && i - start == 1)) {
            // A newline comes out as \x0a, so it cannot break a line of output.
            out += std::string("\\x") + kHex[(c >> 4) & 0xF] + kHex[c & 0xF];
        } else if (c >= 0x80 && c <= 0x9F) {
            out += std::string("\\u00") + kHex[c >> 4] + kHex[c & 0xF];
        } else {
            out.append(utf8, start, i - start);
        }
    }
    return out;
}

size_t DisplayWidth(const std::string& utf8) {
    size_t width = 0;
    // Each code point that is not wide counts as one column, combining marks included.
    for (size_t i = 0; i < utf8.size();) width += IsWide(NextCodePoint(utf8, i)) ? 2 : 1;
    return width;
}

void PrintTable(std::ostream& out, const TableRow& header, const std::vector<TableRow>& rows) {
    // The header sets the number of columns. Each row needs exactly as many cells, since cells and
    // widths are indexed without a check.
    std::vector<size_t> widths(header.size(), 0);
    for (size_t column = 0; column < header.size(); ++column) {
        widths[column] = DisplayWidth(Printable(header[column]));
        for (const TableRow& row : rows)
            widths[column] = std::max(widths[column], DisplayWidth(Printable(row[column])));
    }
    PrintRow(out, header, widths);
    TableRow rule;
    for (size_t width : widths) rule.push_back(std::string(width, '-'));
    PrintRow(out, rule, widths);
    for (const TableRow& row : rows) PrintRow(out, row, widths);
}
