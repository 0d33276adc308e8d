// CInspectorCtrl: the viewer of a matrix. One input and an optional output; every step shows the
// matrix that arrived, or accumulates it into a block shown (and passed on) when full. Its cell
// and control sizes are fixed by the user, never fitted to the data.
#pragma once

#include "data_table_control.h"
#include "datatables/accumulator.h"
#include "dataio/inspector_page.h"

namespace dataio {

inline constexpr uint32_t kCmdAddOutput = 32773;
inline constexpr uint32_t kCmdRemoveOutput = 32780;
inline constexpr uint32_t kCmdWriteToFile = 32775;

class CInspectorCtrl final : public DataTableControl {
 public:
  CInspectorCtrl();
  HRESULT GetClassID(CLSID* clsid) override;
  void DoPropExchange(CPropExchange& px) override;
  bool accumulating() const { return settings_.accumulate; }
  const AccumulateSettings& accumulate_settings() const { return settings_; }
  const GridAccumulator& accumulator() const { return accumulator_; }

 protected:
  void OnExecStart() override;
  bool OnExecStep() override;
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  bool HandlesCommand(uint32_t id) const override {
    return id == kCmdAddOutput || id == kCmdRemoveOutput || id == kCmdWriteToFile;
  }
  void OnCommand(uint32_t id) override;
  void OnUpdateCommand(LWMenuItem& item) override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;

 private:
  // Shows the matrix and passes it on when output 0 is connected.
  void show_and_pass_on(CellMatrix cells);
  // Writes the shown value to a file the file dialog chooses; a failure shows why.
  void write_to_file();

  AccumulateSettings settings_;
  GridAccumulator accumulator_;
  int32_t alignment_ = 1;
};

}  // namespace dataio
