#include "gridctrl/data_table_grid.h"

#include <algorithm>

DataTableGrid::DataTableGrid(int32_t columns) : choices_(static_cast<size_t>(std::max(columns, 1))) {}

void DataTableGrid::SetRowCount(int32_t count) {
  rows_.resize(static_cast<size_t>(std::max(count, 0)), Row{{}, std::vector<std::string>(choices_.size())});
}

int32_t DataTableGrid::AppendRow(const std::string& value) {
  Row row{{}, std::vector<std::string>(choices_.size())};
  row.cells[0] = value;
  rows_.push_back(std::move(row));
  return RowCount() - 1;
}

void DataTableGrid::RemoveRow(int32_t row) {
  if (row >= 0 && row < RowCount()) rows_.erase(rows_.begin() + row);
}

void DataTableGrid::SetRowHeader(int32_t row, const std::string& text) {
  if (row >= 0 && row < RowCount()) rows_[static_cast<size_t>(row)].header = text;
}

std::string DataTableGrid::RowHeader(int32_t row) const {
  return row >= 0 && row < RowCount() ? rows_[static_cast<size_t>(row)].header : std::string();
}

void DataTableGrid::SetColumnChoices(int32_t column, const std::string& tab_separated) {
  if (column >= 0 && column < ColumnCount()) choices_[static_cast<size_t>(column)] = tab_separated;
}

std::vector<std::string> DataTableGrid::ColumnChoices(int32_t column) const {
  std::vector<std::string> out;
  if (column < 0 || column >= ColumnCount()) return out;
  const std::string& text = choices_[static_cast<size_t>(column)];
  if (text.empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t tab = text.find('\t', start);
    out.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return out;
    start = tab + 1;
  }
}

std::vector<std::string> DataTableGrid::ColumnValues(int32_t column) const {
  std::vector<std::string> out;
  if (column < 0 || column >= ColumnCount()) return out;
  for (const Row& row : rows_) out.push_back(row.cells[static_cast<size_t>(column)]);
  return out;
}

bool DataTableGrid::has_cell(int32_t row, int32_t column) const {
  return row >= 0 && row < RowCount() && column >= 0 && column < ColumnCount();
}

bool DataTableGrid::SetCell(int32_t row, int32_t column, const std::string& value) {
  if (!has_cell(row, column)) return false;
  rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(column)] = value;
  return true;
}

std::string DataTableGrid::Cell(int32_t row, int32_t column) const {
  return has_cell(row, column) ? rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(column)] : std::string();
}
