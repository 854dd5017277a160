// SPDX-License-Identifier: MIT
#include "page.h"

#include <algorithm>
#include <cmath>

namespace {

// Lays out measured text lines as a grid and draws them at whole-pixel origins. Column widths and
// row heights come from the cells' boxes, rounded outwards, and Width, Height and the origins are
// all sums of these. Nothing is cached, so every row must be added before the page is sized and
// drawn.
int CeilPixels(double value) { return int(std::ceil(value)); }

// Whole pixels from the box's left edge, rounded out, to its right edge.
int CellWidth(const TextLine& cell) { return CeilPixels(cell.box.right) - int(std::floor(cell.box.left)); }

}  // namespace

void Page::AddRow(std::vector<TextLine> cells) { rows_.push_back(std::move(cells)); }

int Page::ColumnWidth(size_t column) const {
    int width = 0;
    // Indexes every row at this column, which is why rows must have equally many cells.
    for (const auto& row : rows_) width = std::max(width, CellWidth(row[column]));
    return width;
}

int Page::RowAscent(size_t row) const {
    int ascent = 0;
    for (const TextLine& cell : rows_[row]) ascent = std::max(ascent, CeilPixels(cell.box.top));
    return ascent;
}

int Page::RowDescent(size_t row) const {
    int descent = 0;
    // A box reaching below the baseline has a negative bottom, so -2.3 counts as 3 pixels of
    // descent.
    for (const TextLine& cell : rows_[row]) descent = std::max(descent, CeilPixels(-cell.box.bottom));
    return descent;
}

int Page::Width() const {
    size_t columns = rows_.empty() ? 0 : rows_.front().size();
    // The test for zero columns keeps the unsigned subtraction from wrapping on an empty page.
    int width = 2 * margin_ + gap_ * int(columns ? columns - 1 : 0);
    for (size_t column = 0; column < columns; ++column) width += ColumnWidth(column);
    return width;
}

int Page::Height() const {
    int height = 2 * margin_ + gap_ * int(rows_.empty() ? 0 : rows_.size() - 1);
    for (size_t row = 0; row < rows_.size(); ++row) height += RowHeight(row);
    return height;
}

// A cell's box starts at its column's left edge; origins stay on whole pixels
// so that bitmaps land where they were measured.
float Page::OriginX(size_t row, size_t column) const {
    int left = margin_;
    for (size_t c = 0; c < column; ++c) left += ColumnWidth(c) + gap_;
    // With the column at 8 and a box starting at -1.3, the origin is 10 and the ink starts at 8.7.
    return float(left - std::floor(rows_[row][column].box.left));
}

float Page::OriginY(size_t row) const {
    int top = margin_;
    for (size_t r = 0; r < row; ++r) top += RowHeight(r) + gap_;
    // Rows are stacked from the top while y runs upwards. For one row with margin 8, ascent 10 and
    // descent 3, the height is 29 and the baseline lies at 29 - 8 - 10 = 11.
    return float(Height() - top - RowAscent(row));
}

void Page::Draw() const {
    for (size_t row = 0; row < rows_.size(); ++row)
        for (size_t column = 0; column < rows_[row].size(); ++column)
            DrawTextLine(rows_[row][column], OriginX(row, column), OriginY(row));
}
