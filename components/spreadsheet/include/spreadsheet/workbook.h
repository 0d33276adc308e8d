// The buddy document of the spreadsheet component: one workbook open in the spreadsheet
// program behind a bridge. Several workbooks may share one bridge; the program ends when the
// last of them is released.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/com_object.h"
#include "spreadsheet/bridge_protocol.h"
#include "spreadsheet/calc_bridge.h"

namespace spreadsheet {

// Document classes: the workbook of the later generation, and the older worksheet document that
// is the component's default.
inline constexpr CLSID CLSID_ExcelWorkbook = ts::make_guid("00020820-0000-0000-C000-000000000046");
inline constexpr CLSID CLSID_ExcelSheet = ts::make_guid("00020810-0000-0000-C000-000000000046");

struct ISpreadsheetDocument : IUnknown {
  static constexpr IID iid = ts::make_guid("3B0F64E2-5D7A-4C1B-9E58-2A61C7D40F93");
  // The class the document was made as.
  virtual CLSID DocumentClass() = 0;
  // A request about this document: the verb, then the document's id, then `arguments`.
  virtual BridgeReply Call(const std::string& verb, const std::vector<std::string>& arguments) = 0;
};

// Makes the buddy document from the buddy information: a new empty workbook for flag 8 or an
// empty name; the named file itself for flag 2 (a link); otherwise a private copy of the named
// file. False with the reason in `error`.
bool open_workbook(const std::shared_ptr<CalcBridge>& bridge, const CLSID& document_class,
                   const std::string& name, uint32_t flags, ts::ComPtr<ISpreadsheetDocument>& out,
                   std::string& error);

// The largest workbook a worksheet keeps inside itself.
inline constexpr size_t kStoredWorkbookLimit = size_t{256} << 20;

// The workbook's bytes as the worksheet keeps them (the spreadsheet program's own format); false
// with the reason when it cannot be written or is larger than kStoredWorkbookLimit.
bool store_workbook(ISpreadsheetDocument& document, const std::string& folder, std::string& bytes,
                    std::string& error);
// Opens a private copy of stored workbook bytes in the program behind `bridge`; false with the
// reason in `error`.
bool open_stored_workbook(const std::shared_ptr<CalcBridge>& bridge, const CLSID& document_class,
                          const std::string& bytes, ts::ComPtr<ISpreadsheetDocument>& out, std::string& error);

}  // namespace spreadsheet
