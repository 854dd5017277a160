// Plain text tables with columns aligned for a terminal.
#ifndef KSFONT_TEXT_TABLE_H
#define KSFONT_TEXT_TABLE_H

#include <iosfwd>
#include <string>
#include <vector>

using TableRow = std::vector<std::string>;

// Columns on a terminal: East Asian wide characters take two.
size_t DisplayWidth(const std::string& utf8);

// The header, a rule, then the rows; cells are UTF-8.
void PrintTable(std::ostream& out, const TableRow& header, const std::vector<TableRow>& rows);

#endif
