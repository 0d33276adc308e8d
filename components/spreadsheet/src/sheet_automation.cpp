#include "spreadsheet/sheet_automation.h"

#include <limits>

namespace spreadsheet {
namespace {

ts::ComPtr<ISpreadsheetDocument> document_of(IUnknown* buddy) {
  ts::ComPtr<ISpreadsheetDocument> document;
  if (buddy != nullptr) buddy->QueryInterface(ISpreadsheetDocument::iid, reinterpret_cast<void**>(&document));
  return document;
}

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

BridgeReply checked_call(ISpreadsheetDocument& document, const std::string& verb,
                         const std::vector<std::string>& arguments) {
  BridgeReply reply = document.Call(verb, arguments);
  if (!reply.ok) throw SheetCallError(reply.text);
  return reply;
}

}  // namespace

bool same_sheet_name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
  return true;
}

bool CXLWorksheet::AttachSheet(IUnknown* buddy, const std::string& name) {
  ReleaseDispatch();
  ts::ComPtr<ISpreadsheetDocument> document = document_of(buddy);
  if (!document) return false;
  if (document->DocumentClass() != CLSID_ExcelWorkbook) {
    // The older document is its own sheet.
    document_ = document;
    sheet_ = 0;
    m_bExcel8 = false;
    return true;
  }
  m_bExcel8 = true;
  const BridgeReply sheets = document->Call("sheets", {});
  if (!sheets.ok) return false;
  for (size_t i = 0; i < sheets.fields.size(); ++i)
    if (name.empty() || same_sheet_name(sheets.fields[i], name)) {
      document_ = document;
      sheet_ = static_cast<int>(i);
      return true;
    }
  return false;
}

void CXLWorksheet::ReleaseDispatch() {
  document_.Reset();
  sheet_ = 0;
}

bool CXLWorksheet::GetRange(const std::string& text, CXLRange& out) const {
  out = CXLRange{};
  if (!document_) return false;
  const BridgeReply reply = document_->Call("range", {std::to_string(sheet_), text});
  int c[4];
  if (!reply.ok || reply.fields.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (!parse_small_int(reply.fields[i], c[i]) || c[i] < 0) return false;
  if (c[2] < c[0] || c[3] < c[1]) return false;
  out.document_ = document_;
  out.sheet_ = sheet_;
  out.m_bExcel8 = m_bExcel8;
  out.c0_ = c[0];
  out.r0_ = c[1];
  out.c1_ = c[2];
  out.r1_ = c[3];
  return true;
}

bool CXLWorksheet::GetRangeFromCorners(const CXLRange& first, const CXLRange& second, CXLRange& out) const {
  out = CXLRange{};
  if (!document_ || !first.valid() || !second.valid()) return false;
  out.document_ = document_;
  out.sheet_ = sheet_;
  out.m_bExcel8 = m_bExcel8;
  out.c0_ = std::min(first.c0_, second.c0_);
  out.r0_ = std::min(first.r0_, second.r0_);
  out.c1_ = std::max(first.c1_, second.c1_);
  out.r1_ = std::max(first.r1_, second.r1_);
  return true;
}

void CXLWorksheet::Calculate() const {
  if (document_) checked_call(*document_, "calc", {std::to_string(sheet_)});
}

bool CXLRange::moved(int row_shift, int column_shift, int rows, int columns, CXLRange& out) const {
  out = CXLRange{};
  if (!document_) return false;
  const long long r0 = static_cast<long long>(r0_) + row_shift;
  const long long c0 = static_cast<long long>(c0_) + column_shift;
  const long long r1 = r0 + rows - 1;
  const long long c1 = c0 + columns - 1;
  constexpr long long kMax = std::numeric_limits<int>::max();
  if (r0 < 0 || c0 < 0 || r1 > kMax || c1 > kMax) return false;
  out.document_ = document_;
  out.sheet_ = sheet_;
  out.m_bExcel8 = m_bExcel8;
  out.r0_ = static_cast<int>(r0);
  out.c0_ = static_cast<int>(c0);
  out.r1_ = static_cast<int>(r1);
  out.c1_ = static_cast<int>(c1);
  return true;
}

bool CXLRange::GetCell(int row, int column, CXLRange& out) const { return moved(row - 1, column - 1, 1, 1, out); }

bool CXLRange::GetOffset(int rows, int columns, CXLRange& out) const {
  return moved(rows, columns, this->rows(), this->columns(), out);
}

std::vector<std::string> CXLRange::place() const {
  return {std::to_string(sheet_), std::to_string(c0_), std::to_string(r0_), std::to_string(c1_),
          std::to_string(r1_)};
}

SheetBlock CXLRange::GetValue() const {
  SheetBlock block;
  if (!document_) return block;
  const BridgeReply reply = checked_call(*document_, "get", place());
  if (!decode_block(reply.fields, 0, block) || block.rows != rows() || block.columns != columns())
    throw SheetCallError("The spreadsheet answered a block of another shape.");
  return block;
}

void CXLRange::SetValue(const SheetBlock& block) const {
  if (!document_) return;
  if (block.rows == 0 && block.columns == 0) {
    checked_call(*document_, "clear", place());
    return;
  }
  if (block.rows != rows() || block.columns != columns() ||
      block.cells.size() != static_cast<size_t>(block.rows) * static_cast<size_t>(block.columns))
    throw SheetCallError("The value does not have the shape of the range.");
  std::vector<std::string> arguments = {std::to_string(sheet_), std::to_string(c0_), std::to_string(r0_),
                                        std::to_string(block.rows), std::to_string(block.columns)};
  arguments.reserve(arguments.size() + block.cells.size());
  for (const SheetCell& cell : block.cells) arguments.push_back(encode_cell(cell));
  checked_call(*document_, "set", arguments);
}

void SaveWorkbookAs(IUnknown* buddy, const std::string& path) {
  ts::ComPtr<ISpreadsheetDocument> document = document_of(buddy);
  if (!document) throw SheetCallError("The workbook cannot be reached.");
  checked_call(*document, "save", {path});
}

}  // namespace spreadsheet
