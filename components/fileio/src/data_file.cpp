#include "fileio/data_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "lwfc/text_cells.h"

namespace fileio {

bool read_file_bytes(const std::string& path, std::string& bytes, std::string& problem) {
  // Checked before opening: opening a pipe or a device could wait for ever.
  struct stat named {};
  if (stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
    problem = "not a regular file";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "rbe");
  if (file == nullptr) {
    problem = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = fstat(fileno(file), &st) == 0;
  if (!ok) problem = std::strerror(errno);
  else if (!S_ISREG(st.st_mode)) problem = "not a regular file", ok = false;
  else if (st.st_size > kMaxDataFileBytes) problem = "larger than 1 GiB", ok = false;
  if (ok) {
    bytes.assign(static_cast<size_t>(st.st_size), '\0');
    // A file that shrank while read gives what it held.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    if (std::ferror(file)) problem = std::strerror(errno), ok = false;
  }
  std::fclose(file);
  return ok;
}

bool cells_to_value(const CellMatrix& cells, CLWDataValue& value) {
  CLWDataFactory factory;
  if (!factory.Init()) return false;
  const bool made = cells.is_complex() ? factory.CreateComplexMatrix(&value, cells.rows, cells.columns)
                                       : factory.CreateRealMatrix(&value, cells.rows, cells.columns);
  if (!made) return false;
  if (double* re = value.Lock()) {
    std::memcpy(re, cells.re.data(), cells.re.size() * sizeof(double));
    value.Unlock();
  } else {
    value.Destroy();
    return false;
  }
  if (cells.is_complex()) {
    double* im = value.LockImaginary();
    if (im == nullptr) {
      value.Destroy();
      return false;
    }
    std::memcpy(im, cells.im.data(), cells.im.size() * sizeof(double));
    value.UnlockImaginary();
  }
  const auto rows = static_cast<size_t>(cells.rows);
  for (const auto& [index, text] : cells.texts) {
    if (!value.SetString(static_cast<int32_t>(index % rows), static_cast<int32_t>(index / rows), text.c_str())) {
      value.Destroy();
      return false;
    }
  }
  return true;
}

bool value_to_cells(CLWDataValue& value, int32_t first_row, int32_t last_row, int32_t first_column,
                    int32_t last_column, CellMatrix& cells) {
  int32_t rows = 0, columns = 0;
  if (!value.GetRowCol(rows, columns) || first_row < 0 || first_column < 0 || last_row > rows ||
      last_column > columns || first_row >= last_row || first_column >= last_column)
    return false;
  const bool complex = value.IsComplex();
  double* re = value.Lock();
  if (re == nullptr) return false;
  double* im = complex ? value.LockImaginary() : nullptr;
  cells = CellMatrix{};
  cells.rows = last_row - first_row;
  cells.columns = last_column - first_column;
  const size_t count = static_cast<size_t>(cells.rows) * static_cast<size_t>(cells.columns);
  cells.re.resize(count);
  if (im != nullptr) cells.im.resize(count);
  std::string text;
  for (int32_t c = 0; c < cells.columns; ++c) {
    for (int32_t r = 0; r < cells.rows; ++r) {
      const size_t from = static_cast<size_t>(first_column + c) * static_cast<size_t>(rows) + static_cast<size_t>(first_row + r);
      const size_t to = static_cast<size_t>(c) * static_cast<size_t>(cells.rows) + static_cast<size_t>(r);
      if (lwfc::text_of(re[from], text)) {
        cells.re[to] = 0;
        cells.texts.emplace_back(to, text);
        continue;
      }
      cells.re[to] = lwfc::canonical_number(re[from]);
      if (im != nullptr) cells.im[to] = im[from];
    }
  }
  value.Unlock();
  if (im != nullptr) value.UnlockImaginary();
  return true;
}

CellMatrix cut_cells(const CellMatrix& cells, int32_t first_row, int32_t last_row, int32_t first_column,
                     int32_t last_column) {
  CellMatrix out;
  out.rows = last_row - first_row;
  out.columns = last_column - first_column;
  const size_t count = static_cast<size_t>(out.rows) * static_cast<size_t>(out.columns);
  out.re.resize(count);
  if (cells.is_complex()) out.im.resize(count);
  for (int32_t c = 0; c < out.columns; ++c)
    for (int32_t r = 0; r < out.rows; ++r) {
      const size_t from = static_cast<size_t>(first_column + c) * static_cast<size_t>(cells.rows) + static_cast<size_t>(first_row + r);
      const size_t to = static_cast<size_t>(c) * static_cast<size_t>(out.rows) + static_cast<size_t>(r);
      out.re[to] = cells.re[from];
      if (cells.is_complex()) out.im[to] = cells.im[from];
    }
  const auto rows = static_cast<size_t>(cells.rows);
  for (const auto& [index, text] : cells.texts) {
    const auto r = static_cast<int32_t>(index % rows);
    const auto c = static_cast<int32_t>(index / rows);
    if (r >= first_row && r < last_row && c >= first_column && c < last_column)
      out.texts.emplace_back(static_cast<size_t>(c - first_column) * static_cast<size_t>(out.rows) + static_cast<size_t>(r - first_row), text);
  }
  return out;
}

}  // namespace fileio
