// SPDX-License-Identifier: MIT
// Page: text lines in rows and aligned columns, sized to what they hold.
#ifndef KSFONT_PAGE_H
#define KSFONT_PAGE_H

#include <vector>

#include "text_line.h"

class Page {
public:
    Page(int margin, int gap) : margin_(margin), gap_(gap) {}

    // Cells of one row, left to right. Every row has the same number.
    void AddRow(std::vector<TextLine> cells);

    // The picture size: the margin around all rows, the gap between rows and
    // between columns.
    int Width() const;
    int Height() const;

    // Draws every line into the current GL context of Width() x Height().
    void Draw() const;

    // Where a cell's origin lands in window pixels (y up).
    float OriginX(size_t row, size_t column) const;
    float OriginY(size_t row) const;

private:
    int ColumnWidth(size_t column) const;
    int RowAscent(size_t row) const;
    int RowDescent(size_t row) const;
    int RowHeight(size_t row) const { return RowAscent(row) + RowDescent(row); }

    int margin_;
    int gap_;
    std::vector<std::vector<TextLine>> rows_;
};

#endif
