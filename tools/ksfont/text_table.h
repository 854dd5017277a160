// SPDX-License-Identifier: MIT
// Plain text tables with columns aligned for a terminal.
#ifndef KSFONT_TEXT_TABLE_H
#define KSFONT_TEXT_TABLE_H

#include <iosfwd>
#include <string>
#include <vector>

using TableRow = std::vector<std::string>;

// Columns on a terminal: East Asian wide characters take two.
size_t DisplayWidth(const std::string& utf8);

// `utf8` safe to print on a terminal: each control character (C0, DEL, C1),
// which a font name or a path may hold, as \xNN or \u00NN.
std::string Printable(const std::string& utf8);

// The header, a rule, then the rows; cells are UTF-8, printed Printable.
void PrintTable(std::ostream& out, const TableRow& header, const std::vector<TableRow>& rows);

#endif
