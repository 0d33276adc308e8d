// Reading and writing the filter's file: the name resolved, the data range applied, the
// formats with a reader of their own (delimited text, MAT files) read and written here, every
// other format left to the conversion library.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "fileio/conversion_library.h"
#include "fileio/data_file.h"
#include "fileio/data_range.h"
#include "fileio/delimited_text.h"
#include "fileio/file_filter.h"
#include "fileio/file_messages.h"
#include "fileio/format_types.h"
#include "fileio/path_helpers.h"
#include "fileio/xls_workbook.h"
#include "matlink/mat_v4.h"
#include "platform/safe_write.h"

namespace fileio {

namespace {

bool is_text_code(int code) { return code == kCodeDelimitedText || code == kCodeFixedText; }
bool has_own_writer(int code) { return is_text_code(code) || code == kCodeMatFile; }
bool has_own_reader(int code) { return has_own_writer(code) || code == kCodeWorkbook; }

// The last row or column a range reaches in `count` rows or columns.
int32_t range_last(int32_t end, int32_t count) { return end > 0 ? std::min(end, count) : count; }

bool read_mat_cells(const std::string& bytes, CellMatrix& cells) {
  std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  if (file == nullptr) return false;
  matlink::MatV4Matrix m;
  const bool ok = read_mat_v4(file, m);
  std::fclose(file);
  if (!ok) return false;
  cells = CellMatrix{};
  cells.rows = m.rows;
  cells.columns = m.columns;
  cells.re = std::move(m.re);
  cells.im = std::move(m.im);
  return true;
}

// The variable name of a MAT file: the file's name when it is a name, else "data".
std::string mat_variable_name(const std::string& path) {
  const std::string stem = PathParts(path).name;
  const bool usable = !stem.empty() && std::isalpha(static_cast<unsigned char>(stem[0])) && stem.size() < 64 &&
                      std::all_of(stem.begin(), stem.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  return usable ? stem : "data";
}

bool mat_bytes(const CellMatrix& cells, const std::string& name, std::string& bytes) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  if (file == nullptr) return false;
  matlink::MatV4Matrix m;
  m.rows = cells.rows;
  m.columns = cells.columns;
  m.re = cells.re;
  m.im = cells.im;
  // Text cells have no place in a MAT file: they are written as NaN.
  for (const auto& entry : cells.texts) m.re[entry.first] = std::numeric_limits<double>::quiet_NaN();
  const bool ok = write_mat_v4(file, m, name);
  const bool closed = std::fclose(file) == 0;
  if (ok && closed) bytes.assign(buffer, size);
  std::free(buffer);
  return ok && closed;
}

// The range check of a transfer over `rows` x `columns` cells: 0 when the range starts within
// them and ends after its start, else the message of the rows or the columns.
int range_error(const DataRange& range, int32_t rows, int32_t columns) {
  if (rows < range.start_row || (range.end_row > 0 && range.end_row < range.start_row)) return kMsgRowRange;
  if (columns < range.start_column || (range.end_column > 0 && range.end_column < range.start_column))
    return kMsgColumnRange;
  return 0;
}

char text_separator(uint32_t type, bool decimal_comma) {
  if (type == kTypeBlankText) return ' ';
  if (type == kTypeCsv) return decimal_comma ? ';' : ',';
  return '\t';
}

}  // namespace

bool CFileFilter::run_transfer(int mode,
                               const std::function<bool(const std::string&, int, const DataRange&)>& transfer) {
  const std::string kept_name = file_name;
  const bool kept_relative = relative_name;
  relative_name = false;
  error_id = 0;
  error_text.clear();
  error_detail.clear();
  bool ok = false;
  try {
    std::string local;
    if (!file_name.empty()) {
      DataFileLocator locator(mode == 1 ? DataFileLocator::kRead : DataFileLocator::kWrite, file_name, document_path);
      local = locator.local_path();
      if (IsComplete()) {
        const int code = GetStatTransferFormat(format_type);
        if (code < 0) {
          set_error(kMsgUnsupportedFormat);
        } else if (!(mode == 1 ? has_own_reader(code) : has_own_writer(code))) {
          if (!IsStatTransferAvailable()) set_error(kMsgNoLibrary);
        } else {
          DataRange range;
          ParseDataRange(data_range, range);
          ok = transfer(local, code, range);
        }
      }
      // Nothing failed is sent to a web server.
      if (!ok || error_id != 0) locator.forget_remote();
      locator.Finish();
    } else {
      IsComplete();
    }
  } catch (const LocatorError& e) {
    error_text = e.what();
    ok = false;
  }
  file_name = kept_name;
  relative_name = kept_relative;
  return ok && error_id == 0;
}

bool CFileFilterRead::Read(CLWDataValue& value) {
  return run_transfer(1, [&](const std::string& path, int code, const DataRange& range) {
    std::string bytes;
    if (!read_file_bytes(path, bytes, error_detail)) {
      set_error(kMsgCannotOpen);
      return false;
    }
    CellMatrix cells;
    if (code == kCodeWorkbook) {
      bytes.clear();
      switch (read_xls_sheet(path, range.sheet, cells, error_detail)) {
        case XlsReadStatus::ok: break;
        case XlsReadStatus::cannot_open: set_error(kMsgCannotOpen); return false;
        case XlsReadStatus::no_data: set_error(kMsgNoData); return false;
        case XlsReadStatus::too_large: set_error(kMsgCannotStore); return false;
      }
    } else if (is_text_code(code)) {
      // The text reader delivers only the cells of the range.
      const TextReadOptions options{decimal_comma, range.start_row, range.end_row, range.start_column, range.end_column};
      switch (read_delimited_text(bytes, options, cells, error_detail)) {
        case TextReadStatus::ok: break;
        case TextReadStatus::no_data: set_error(kMsgNoData); return false;
        case TextReadStatus::damaged: set_error(kMsgReadFailed); return false;
        case TextReadStatus::too_large: set_error(kMsgCannotStore); return false;
      }
    } else if (!read_mat_cells(bytes, cells)) {
      error_detail = "not a level-4 MAT file of one full double matrix, or cut short";
      set_error(kMsgCannotOpen);
      return false;
    }
    if (!is_text_code(code)) {
      if (const int error = range_error(range, cells.rows, cells.columns)) {
        set_error(error);
        return false;
      }
      cells = cut_cells(cells, range.start_row - 1, range_last(range.end_row, cells.rows), range.start_column - 1,
                        range_last(range.end_column, cells.columns));
    }
    if (!cells_to_value(cells, value)) {
      set_error(kMsgCannotStore);
      return false;
    }
    return true;
  });
}

bool CFileFilterWrite::Write(CLWDataValue& value) {
  return run_transfer(2, [&](const std::string& path, int code, const DataRange& range) {
    int32_t rows = 0, columns = 0;
    if (!value.GetRowCol(rows, columns) || rows <= 0 || columns <= 0) {
      set_error(kMsgNoData);
      return false;
    }
    if (const int error = range_error(range, rows, columns)) {
      set_error(error);
      return false;
    }
    CellMatrix cells;
    if (!value_to_cells(value, range.start_row - 1, range_last(range.end_row, rows), range.start_column - 1,
                        range_last(range.end_column, columns), cells)) {
      set_error(kMsgWriteFailed);
      return false;
    }
    std::string bytes;
    if (is_text_code(code)) {
      bytes = write_delimited_text(cells, text_separator(format_type, decimal_comma), decimal_comma);
    } else if (!mat_bytes(cells, mat_variable_name(path), bytes)) {
      set_error(kMsgWriteFailed);
      return false;
    }
    ts::SafeWrite out(path);
    if (!out.ok()) {
      error_detail = out.cause();
      set_error(kMsgCannotCreate);
      return false;
    }
    if (!out.write(bytes.data(), bytes.size()) || !out.commit()) {
      error_detail = out.cause();
      set_error(kMsgWriteFailed);
      return false;
    }
    return true;
  });
}

}  // namespace fileio
