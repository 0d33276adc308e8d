// CInputCtrl: the input table ("Loomwork.ConstantCtrl2.OCX"). No input and one output; the user
// types, pastes or imports its matrix, which it sends on every step. Cells typed as fractions
// keep showing as fractions (and mixed numbers) for the life of the component.
#pragma once

#include <memory>

#include "datatables/cell_format_info.h"
#include "datatables/editable_table.h"
#include "datatables/table_file_filter.h"
#include "lwfc/component_class.h"

inline constexpr ComponentClass kInputTableClass{"39CACD21-3061-11D2-BF66-00104B38A2A3", "Loomwork.ConstantCtrl2.OCX"};
inline constexpr CLSID CLSID_InputTable = kInputTableClass.clsid;
inline constexpr const char* PROGID_InputTable = kInputTableClass.prog_id;

class CInputCtrl final : public CEditableTable {
 public:
  CInputCtrl();

  HRESULT GetClassID(CLSID* clsid) override;
  const char* GetClipboardFormat() const override { return "Tessary Table Component Format"; }

  void SetCellFraction(int32_t row, int32_t column, bool on) override;
  bool IsCellFraction(int32_t row, int32_t column) const override;
  void SetCellMixedNumber(int32_t row, int32_t column, bool on) override;
  bool IsCellMixedNumber(int32_t row, int32_t column) const override;

  // "Value" and "IValue" set to an empty value: the table emptied, or its imaginary part dropped.
  void EmptyValue();
  void DropImaginary();
  bool continuous() const { return continuous_; }

  // The read filter (none when the program gives no filters).
  TableFileFilter* GetFilter() const { return filter_.get(); }
  void ApplyFilter(const TableFileFilter& filter);
  // Reads the filter's file into the table; false (with a message) when it cannot.
  bool ReadFilterFile();
  // The pages applied (or the import wizard finished): the filter's settings taken over and
  // its file read when it names one.
  void OnPropertiesApply(const TableFileFilter* page_filter);
  // The import command: the file wizard over a copy of the read filter, then its file read.
  void Import();

  void DoPropExchange(CPropExchange& px) override;
  void ExchangeExtraProperties(CPropExchange& px) override;

 protected:
  bool OpensEditorOnRelease() const override;
  bool HidesEditorOutOfView() const override { return true; }
  void AfterStore(int32_t row, int32_t column, const TypedCell& typed) override;
  void OnSetDocumentPath(const char* path) override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;
  void OnCommand(uint32_t id) override;
  std::string CloneFailedText() const override;

 private:
  ~CInputCtrl() override = default;

  std::unique_ptr<CellFormatInfo> formats_ = std::make_unique<CellFormatInfoImpl>();
  std::unique_ptr<TableFileFilter> filter_;
  int32_t inputs_ = 0, outputs_ = 1;
  bool continuous_ = false;
};

HRESULT create_input_table(IUnknown* outer, REFIID riid, void** object);
