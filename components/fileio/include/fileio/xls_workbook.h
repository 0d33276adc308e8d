// Spreadsheet workbooks (.xls) read with FreeXL: the names of their sheets and the cells of one
// sheet. Text cells that hold numbers (1.5, 1+2i, 3/4) arrive as numbers; other texts, dates
// and times as texts; empty cells as 0.
#pragma once

#include <string>
#include <vector>

#include "fileio/cell_matrix.h"

namespace fileio {

// The sheet names in order; false with the reason when the file is not a workbook.
bool xls_sheet_names(const std::string& path, std::vector<std::string>& names, std::string& problem);

enum class XlsReadStatus { ok, cannot_open, no_data, too_large };

// The cells of the sheet named `sheet` (exactly), or of the first sheet when no sheet has that
// name or none is given.
XlsReadStatus read_xls_sheet(const std::string& path, const std::string& sheet, CellMatrix& out, std::string& problem);

}  // namespace fileio
