// COutputCtrl: the output table ("Loomwork.Inspector2.OCX"). One input, no output (one when the
// user adds it); it shows each arriving matrix, or accumulates successive ones into a block that
// is shown (and passed on) when full, and can write what it shows to a file after every step.
#pragma once

#include <functional>
#include <memory>

#include "datatables/accumulator.h"
#include "datatables/table_file_filter.h"
#include "gridctrl/grid_ctrl.h"
#include "lwfc/ambient_change.h"
#include "lwfc/component_class.h"

inline constexpr ComponentClass kOutputTableClass{"8D9FAF61-2E42-11D2-BF64-00104B38A2A3", "Loomwork.Inspector2.OCX"};
inline constexpr CLSID CLSID_OutputTable = kOutputTableClass.clsid;
inline constexpr const char* PROGID_OutputTable = kOutputTableClass.prog_id;

enum OutputTableCommand : uint32_t {
  ID_OUTPUT_WRITE = 32775, ID_OUTPUT_ADD = 32773, ID_OUTPUT_REMOVE = 32780, ID_OUTPUT_DISPLAY = 580,
};
// The alignment commands, codes 0 to 4 in order.
inline constexpr uint32_t kAlignmentCommands[5] = {32782, 32783, 32784, 32795, 32796};
// Event dispatch ids.
inline constexpr int32_t DISPID_ALIGN_EVENT = 11, DISPID_FORMAT_EVENT = 12;

class COutputCtrl final : public CGridCtrl, public AccumulatingTable, public ILWAmbientChange {
 public:
  TS_IUNKNOWN_OF(CGridCtrl)
  COutputCtrl();
  AccumulateSettings& accumulate_settings() override { return accumulation; }

  HRESULT GetClassID(CLSID* clsid) override;
  const char* GetClipboardFormat() const override { return "Tessary Matrix Format"; }
  LWSize MeasureCellSize(bool measure) override;

  AccumulateSettings accumulation;
  const GridAccumulator& accumulator() const { return accumulator_; }
  int32_t alignment_code() const { return alignment_; }

  // Shows (or accumulates) one arriving matrix, as a step does.
  void Receive(CLWDataValue& m);
  // ILWAmbientChange: the container's number format (750), alignment (765), or both (-1)
  // changed.
  HRESULT OnAmbientPropertyChange(int32_t dispid) override;
  // Events fired: Align (11, the code) and Format (12).
  std::function<void(int32_t dispid, int32_t argument)> event_sink;

  TableFileFilter* GetFilter() const { return filter_.get(); }
  void ApplyFilter(const TableFileFilter& filter);
  // The pages applied or the export wizard finished: the settings taken over and the shown
  // value written now when the filter names a file.
  void OnPropertiesApply(const TableFileFilter* page_filter);

  void DoPropExchange(CPropExchange& px) override;
  bool RunOutputCommand(uint32_t id);
  bool OutputCommandEnabled(uint32_t id, bool* checked = nullptr);

 protected:
  void* query_more(REFIID riid) override;
  void OnExecStart() override;
  bool OnExecStep() override;
  void OnSetDocumentPath(const char* path) override;
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;
  void OnCommand(uint32_t id) override;
  void OnUpdateCommand(LWMenuItem& item) override;
  bool OnMouse(uint32_t message, int32_t x, int32_t y) override;

 private:
  ~COutputCtrl() override = default;
  void fire(int32_t dispid, int32_t argument) {
    if (event_sink) event_sink(dispid, argument);
  }
  // Replaces the shown value by a copy of `m` in the table's own matrix.
  void show_copy(const CLWDataValue& m);
  // The whole-number property of that name, or null.
  int32_t* number_property(const std::string& name);

  std::unique_ptr<TableFileFilter> filter_;
  GridAccumulator accumulator_;
  int32_t alignment_ = 1;
  int32_t display_precision_ = 0, exp_threshold_ = 0, zero_tolerance_ = 0;
  // While the display command's sheet is made: no accumulate page.
  bool display_sheet_only_ = false;
};

HRESULT create_output_table(IUnknown* outer, REFIID riid, void** object);
