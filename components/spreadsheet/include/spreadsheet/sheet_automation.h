// The automation layer over the buddy document: the worksheet a range text names, ranges made
// from range texts and from corner cells, cells and offsets of a range, reading and writing a
// range's value, recalculation and saving.
//
// Two document models: a workbook (its sheets looked up by name) and the older worksheet
// document, which is its own sheet (the name is not looked at).
#pragma once

#include <stdexcept>
#include <string>

#include "platform/com_object.h"
#include "spreadsheet/bridge_protocol.h"
#include "spreadsheet/workbook.h"

namespace spreadsheet {

// A failed call into the spreadsheet; `what()` is the spreadsheet's own description.
class SheetCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CXLRange;

class CXLWorksheet {
 public:
  // Finds the sheet of that name (without regard to case; an empty name: the first sheet) in the
  // buddy document. False without a document, without a sheet of the name, or when the
  // spreadsheet does not answer.
  bool AttachSheet(IUnknown* buddy, const std::string& name);
  void ReleaseDispatch();
  bool attached() const { return static_cast<bool>(document_); }
  bool m_bExcel8 = false;
  int sheet_index() const { return sheet_; }

  // False when the spreadsheet does not take the text as a range.
  bool GetRange(const std::string& text, CXLRange& out) const;
  // The block spanning both ranges.
  bool GetRangeFromCorners(const CXLRange& first, const CXLRange& second, CXLRange& out) const;
  // Recalculation; does nothing without a sheet. Throws SheetCallError.
  void Calculate() const;

 private:
  friend class CXLRange;
  ts::ComPtr<ISpreadsheetDocument> document_;
  int sheet_ = 0;
};

class CXLRange {
 public:
  bool valid() const { return static_cast<bool>(document_); }
  bool m_bExcel8 = false;
  int first_column() const { return c0_; }
  int first_row() const { return r0_; }
  int last_column() const { return c1_; }
  int last_row() const { return r1_; }
  int rows() const { return r1_ - r0_ + 1; }
  int columns() const { return c1_ - c0_ + 1; }

  // The cell at (row, column) counted from 1 at the range's top-left cell.
  bool GetCell(int row, int column, CXLRange& out) const;
  // The range moved by that many rows and columns.
  bool GetOffset(int rows, int columns, CXLRange& out) const;
  // Throw SheetCallError; a call without a range does nothing (and reads an empty block).
  SheetBlock GetValue() const;
  // Writes a block of the range's shape; an empty block (0 x 0) empties the range.
  void SetValue(const SheetBlock& block) const;

 private:
  friend class CXLWorksheet;
  bool moved(int row_shift, int column_shift, int rows, int columns, CXLRange& out) const;
  std::vector<std::string> place() const;
  ts::ComPtr<ISpreadsheetDocument> document_;
  int sheet_ = 0;
  int c0_ = 0, r0_ = 0, c1_ = 0, r1_ = 0;
};

// Saves the document under `path` (its format from the extension). Throws SheetCallError.
void SaveWorkbookAs(IUnknown* buddy, const std::string& path);

// Case-insensitive equality of sheet names (ASCII letters).
bool same_sheet_name(const std::string& a, const std::string& b);

}  // namespace spreadsheet
