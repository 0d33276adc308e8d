// What a window layer offers hosted table controls through their container site: the
// clipboard, drags of cells, a yes/no question, a message and the row-or-column choice of
// inserting and deleting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/unknown.h"

// Data offered to the clipboard or a drop target: the table's own format (the stored cells)
// and plain text.
struct GridDataSource {
  std::string format;
  std::vector<uint8_t> data;
  std::string text;
};

// StartDrag returns when the drag ends; AskYesNo answers S_OK for yes; ChooseRowOrColumn answers
// S_OK with 1 (a row) or 0 (a column) in `choice`, S_FALSE when cancelled.
struct ITableWindowServices : IUnknown {
  static constexpr IID iid = ts::make_guid("6F1C2A84-3B5D-4E97-A0C2-5D8E7B1F9A36");
  virtual HRESULT SetClipboard(const GridDataSource* source) = 0;
  // S_FALSE when the clipboard holds no plain text.
  virtual HRESULT GetClipboardText(std::string* text) = 0;
  virtual HRESULT StartDrag(const GridDataSource* source) = 0;
  virtual HRESULT AskYesNo(const char* text, const char* caption) = 0;
  virtual HRESULT ShowMessage(const char* text) = 0;
  virtual HRESULT ChooseRowOrColumn(int32_t inserting, int32_t* choice) = 0;
};

// A table component's own modal property sheet, opened by its Properties command: the pages the
// control offers (ILWPropSheet) under `caption`, with OK and Cancel only; OK writes the fields
// and applies the pages in their order. S_OK when accepted, S_FALSE when cancelled,
// E_NOINTERFACE for a control without pages.
struct ITablePropertySheet : IUnknown {
  static constexpr IID iid = ts::make_guid("B47D3E19-2C8A-4F61-9E05-7A3C1D8B6F24");
  virtual HRESULT ShowTableProperties(IUnknown* control, const char* caption) = 0;
};
