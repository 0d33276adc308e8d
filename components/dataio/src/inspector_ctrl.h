// CInspectorCtrl: the viewer of a matrix. One input and an optional output; every step shows the
// matrix that arrived, or accumulates it into a block shown (and passed on) when full. Its cell
// and control sizes are fixed by the user, never fitted to the data.
#pragma once

#include "datatables/accumulator.h"
#include "datatables/output_table.h"
#include "dataio/inspector_page.h"
#include "gridctrl/grid_ctrl.h"
#include "lwfc/class_upgrade.h"
#include "table_command_target.h"

namespace dataio {

class CInspectorCtrl final : public CGridCtrl,
                             public AccumulatingTable,
                             public TableCommandTarget,
                             public ILWClassUpgrade {
 public:
  CInspectorCtrl();
  TS_IUNKNOWN_OF(CGridCtrl)
  HRESULT GetClassID(CLSID* clsid) override;
  // The output table that took the inspector's place, with its value, layout, alignment and
  // accumulation.
  HRESULT UpgradeTo(REFCLSID current, IUnknown** made) override;
  // What the inspector holds of an output table: its value, layout, alignment and accumulation
  // (its write filter is left out).
  HRESULT TakeStateFrom(IUnknown* newer) override;
  const char* GetClipboardFormat() const override { return "Tessary Matrix Format"; }
  LWSize MeasureCellSize(bool /*measure*/) override { return {cell_width(), cell_height()}; }
  void DoPropExchange(CPropExchange& px) override;

  AccumulateSettings& accumulate_settings() override { return settings_; }
  bool accumulating() const { return settings_.accumulate; }
  const GridAccumulator& accumulator() const { return accumulator_; }

  bool HandlesCommand(uint32_t id) const override {
    return id == ID_OUTPUT_ADD || id == ID_OUTPUT_REMOVE || id == ID_OUTPUT_WRITE;
  }
  bool CommandOn(uint32_t id) override;
  void RunTableCommand(uint32_t id) override { OnCommand(id); }

 protected:
  void* query_more(REFIID riid) override;
  uint32_t exchange_version() const override { return CLWOleControl::exchange_version(); }
  void OnExecStart() override;
  bool OnExecStep() override;
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  void OnCommand(uint32_t id) override;
  void OnUpdateCommand(LWMenuItem& item) override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;

 private:
  // Shows a copy of the matrix and passes the matrix on when output 0 is connected.
  void show_and_pass_on(CLWDataValue& m);
  // Writes the shown value to a file the file dialog chooses; a failure shows why.
  void write_to_file();
  // Display precision, exponential threshold and zero tolerance.
  void exchange_inspector_number_format(CPropExchange& px);

  AccumulateSettings settings_;
  GridAccumulator accumulator_;
  int32_t alignment_ = 1;
};

}  // namespace dataio
