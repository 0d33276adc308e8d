#include "fileio/xls_workbook.h"

#include <freexl.h>

#include "fileio/delimited_text.h"
#include "valuehelpers/text_parsing.h"

namespace fileio {

namespace {

// An open workbook, closed on every way out.
class XlsHandle {
 public:
  explicit XlsHandle(const std::string& path) { status_ = freexl_open(path.c_str(), &handle_); }
  ~XlsHandle() {
    if (handle_ != nullptr) freexl_close(handle_);
  }
  XlsHandle(const XlsHandle&) = delete;
  XlsHandle& operator=(const XlsHandle&) = delete;
  bool ok() const { return status_ == FREEXL_OK && handle_ != nullptr; }
  int status() const { return status_; }
  const void* get() const { return handle_; }

 private:
  const void* handle_ = nullptr;
  int status_ = FREEXL_OK;
};

bool open_workbook(const XlsHandle& xls, std::vector<std::string>& names, std::string& problem) {
  if (!xls.ok()) {
    // FreeXL may answer success without a workbook for a damaged file.
    problem = "not a spreadsheet workbook";
    if (xls.status() != FREEXL_OK) problem += " (FreeXL error " + std::to_string(xls.status()) + ")";
    return false;
  }
  unsigned int count = 0;
  if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
    problem = "the workbook's sheets cannot be counted";
    return false;
  }
  names.clear();
  for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(xls.get(), static_cast<unsigned short>(i), &name) != FREEXL_OK) break;
    names.emplace_back(name != nullptr ? name : "");
  }
  return true;
}

}  // namespace

bool xls_sheet_names(const std::string& path, std::vector<std::string>& names, std::string& problem) {
  const XlsHandle xls(path);
  return open_workbook(xls, names, problem);
}

XlsReadStatus read_xls_sheet(const std::string& path, const std::string& sheet, CellMatrix& out, std::string& problem) {
  const XlsHandle xls(path);
  std::vector<std::string> names;
  if (!open_workbook(xls, names, problem)) return XlsReadStatus::cannot_open;
  unsigned short index = 0;
  for (size_t i = 0; i < names.size(); ++i)
    if (!sheet.empty() && names[i] == sheet) {
      index = static_cast<unsigned short>(i);
      break;
    }
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (names.empty() || freexl_select_active_worksheet(xls.get(), index) != FREEXL_OK ||
      freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK) {
    problem = "the workbook has no sheet to read";
    return XlsReadStatus::cannot_open;
  }
  if (rows == 0 || columns == 0) {
    problem = "the sheet is empty";
    return XlsReadStatus::no_data;
  }
  if (static_cast<int64_t>(rows) * columns > kMaxFileCells) {
    problem = "more cells than a matrix can hold";
    return XlsReadStatus::too_large;
  }
  CellMatrix m;
  m.rows = static_cast<int32_t>(rows);
  m.columns = columns;
  m.re.assign(static_cast<size_t>(rows) * columns, 0.0);
  std::vector<double> im;
  std::string text;
  for (unsigned short c = 0; c < columns; ++c) {
    for (unsigned int r = 0; r < rows; ++r) {
      FreeXL_CellValue cell{};
      // A cell the library cannot give stays 0, as an empty one.
      if (freexl_get_cell_value(xls.get(), r, c, &cell) != FREEXL_OK) continue;
      const size_t at = static_cast<size_t>(c) * rows + r;
      double re = 0, imaginary = 0;
      switch (cell.type) {
        case FREEXL_CELL_INT: m.re[at] = cell.value.int_value; break;
        case FREEXL_CELL_DOUBLE: m.re[at] = cell.value.double_value; break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
          text = cell.value.text_value != nullptr ? cell.value.text_value : "";
          if (number_of_cell_text(text, false, re, imaginary)) {
            m.re[at] = re;
            if (imaginary != 0 && im.empty()) im.assign(m.re.size(), 0.0);
            if (!im.empty()) im[at] = imaginary;
          } else {
            std::string unquoted;
            unquote_string(text, unquoted);
            m.texts.emplace_back(at, std::move(unquoted));
          }
          break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
          m.texts.emplace_back(at, cell.value.text_value != nullptr ? cell.value.text_value : "");
          break;
        default: break;
      }
    }
  }
  m.im = std::move(im);
  out = std::move(m);
  return XlsReadStatus::ok;
}

}  // namespace fileio
