// CLWExcelCtrl: the spreadsheet component. Each step writes the matrices waiting on its inputs
// into cell ranges of its workbook (the buddy document), lets the spreadsheet recalculate, reads
// the ranges named for its outputs and sends them on. Without a document handed over by the
// container, the component opens one itself in the spreadsheet program at the start of
// execution, and only with the user's consent (the setting "AllowScripts" of its section).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compbase/data_value.h"
#include "controlbase/wizard.h"
#include "spreadsheet/calc_bridge.h"
#include "spreadsheet/excel_ids.h"
#include "spreadsheet/excel_state.h"
#include "spreadsheet/sheet_automation.h"

namespace spreadsheet {

struct IExcelCtrl : IUnknown {
  static constexpr IID iid = ts::make_guid("41814CF1-8C11-11D0-A696-00A024CF05D1");
};

enum WHICHARRAY { INPUT_ARRAY = 0, OUTPUT_ARRAY = 1 };

// A value as a block of cells; false for an empty or complex value.
bool value_to_block(CLWDataValue& value, SheetBlock& out);
// A block as a new real matrix (texts kept as text cells, empty cells 0); false for an empty
// block or without a matrix class.
bool block_to_value(const SheetBlock& block, CLWDataValue& value);

class CLWExcelCtrl final : public CLWBuddyControl, public IExcelCtrl {
 public:
  CLWExcelCtrl();

  TS_IUNKNOWN_OF(CLWBuddyControl)
  HRESULT GetClassID(CLSID* clsid) override;

  // The control behind a component's object interface; null for another class.
  static CLWExcelCtrl* FromLWObject(IUnknown* object);

  void SetInputRanges(const std::vector<std::string>& ranges);
  void SetOutputRanges(const std::vector<std::string>& ranges);
  const std::vector<std::string>& input_ranges() const { return state_.input_cells; }
  const std::vector<std::string>& output_ranges() const { return state_.output_cells; }
  // The range texts without applying them to the sizes (the pages keep existing sizes).
  void ReplaceRanges(WHICHARRAY which, std::vector<std::string> ranges);
  const std::vector<DataSize>& data_sizes() const { return state_.data_sizes; }
  uint32_t version() const { return m_dwVersion; }

  bool SeperateSheetNameandCells(WHICHARRAY which, int n, std::string& cells, std::string& sheet) const;
  bool SetInput(CXLWorksheet& sheet, const std::string& cells, int n);
  bool GetOutput(CXLWorksheet& sheet, const std::string& cells, int n);
  bool SetInputs(CXLWorksheet& sheet);
  bool GetOutputs(CXLWorksheet& sheet);
  bool Recalculate(CXLWorksheet& sheet);
  bool SetRangeValue(CXLWorksheet& sheet, const CXLRange& range, CLWDataValue& value);
  bool GetRangeValue(CXLWorksheet& sheet, const CXLRange& range, CLWDataValue& value);
  void ClearRange(CXLWorksheet& sheet, const CXLRange& range, DataSize size);

  // Port commands.
  void OnAddinput();
  void OnRemoveinput();
  void OnAddoutput();
  void OnRemoveoutput();
  // Saves the workbook under a path the program's save dialog gives.
  void OnSaveExcel();

  void DoPropExchange(CPropExchange& px) override;
  void OnResetState();

  // How the component starts its own spreadsheet program (tests point it elsewhere).
  void set_bridge_command(BridgeCommand command) { bridge_command_ = std::move(command); }
  // The bridge of the document the component opened itself; null when none.
  const CalcBridge* own_bridge() const { return own_bridge_.get(); }

  static bool program_allowed();
  // The workbook kept inside the worksheet; empty when none is.
  const std::string& stored_workbook() const { return stored_workbook_; }


 private:
  ~CLWExcelCtrl() override;
  void* query_more(REFIID riid) override;
  void OnExecStart() override;
  bool OnExecStep() override;
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  void OnCommand(uint32_t id) override;
  void OnUpdateCommand(LWMenuItem& item) override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;
  bool OpenOwnDocument(std::string& error);
  // "Workbook": the workbook kept inside the worksheet (taken from the open workbook when it is
  // saved; a linked file is not kept).
  void exchange_workbook(CPropExchange& px);
  DataSize data_size(int n) const;
  void report(uint32_t string_id) { FatalErrorMsg(excel_string(string_id)); }

  uint32_t m_dwVersion = kExcelVersion;
  ExcelState state_;
  BridgeCommand bridge_command_;
  std::shared_ptr<CalcBridge> own_bridge_;
  std::string stored_workbook_;  // the workbook's bytes as the worksheet keeps them
};

HRESULT create_excel_ctrl(IUnknown* outer, REFIID riid, void** object);


}  // namespace spreadsheet
