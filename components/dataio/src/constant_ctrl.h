// CConstantCtrl: the constant component. No input, one output; every step sends a copy of the
// matrix the user typed, pasted or imported. The editing is the editable table's; the constant
// adds its import, its tab-text "Value" and "IValue", its re-measuring when it turns complex and
// its own stored form.
#pragma once

#include "datatables/editable_table.h"
#include "lwfc/class_upgrade.h"
#include "table_command_target.h"

namespace dataio {

class CConstantCtrl final : public CEditableTable, public TableCommandTarget, public ILWClassUpgrade {
 public:
  CConstantCtrl();
  TS_IUNKNOWN_OF(CEditableTable)
  HRESULT GetClassID(CLSID* clsid) override;
  // The input table that took the constant's place, with its value, layout and "Continuous".
  HRESULT UpgradeTo(REFCLSID current, IUnknown** made) override;
  // What the constant holds of an input table: its value, layout and "Continuous" (its cell
  // formats and read filter are left out).
  HRESULT TakeStateFrom(IUnknown* newer) override;
  const char* GetClipboardFormat() const override { return "Tessary Table Component Format"; }

  bool StoreTypedText(int32_t row, int32_t column, const std::string& text) override;
  // Reads a data file the file dialog chooses into the value; a file that cannot be read
  // leaves the value and shows why.
  void Import();

  bool continuous() const { return continuous_; }
  void DoPropExchange(CPropExchange& px) override;

  // The component's commands as the command interface and menus run them.
  bool HandlesCommand(uint32_t id) const override;
  bool CommandOn(uint32_t id) override { return EditCommandEnabled(id); }
  void RunTableCommand(uint32_t id) override { OnCommand(id); }

 protected:
  void* query_more(REFIID riid) override;
  uint32_t exchange_version() const override { return CLWOleControl::exchange_version(); }
  void OnCommand(uint32_t id) override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;
  std::string CloneFailedText() const override;

 private:
  int32_t inputs_ = 0;
  bool continuous_ = false;
};

}  // namespace dataio
