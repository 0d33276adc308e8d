// DataTableControl: what the constant and the inspector share: the shown matrix, the visible
// window onto it (rows, columns, first shown cell, cell and label sizes, index labels), its face
// drawn as a grid of cell texts, the named layout properties, the stored layout keys and the
// standard command interface.
#pragma once

#include <cstdint>
#include <string>

#include "compbase/data_value.h"
#include "controlbase/ole_control.h"
#include "dataio/cell_matrix.h"
#include "dataio/table_commands.h"

namespace dataio {

class DataTableControl : public CLWOleControl, public ILWOleCommandTarget {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override { return CLWOleControl::QueryInterface(riid, object); }
  uint32_t AddRef() override { return CLWOleControl::AddRef(); }
  uint32_t Release() override { return CLWOleControl::Release(); }

  // ILWOleCommandTarget
  HRESULT QueryStatus(const GUID* group, uint32_t count, LWOleCmd* commands, std::u16string* status,
                      uint32_t status_size) override;
  HRESULT Exec(const GUID* group, uint32_t command, uint32_t option) override;

  // Runs a command of the component as a menu or key would; false when the component has no
  // such command or it is disabled now.
  bool RunCommand(uint32_t id);

  const CellMatrix& value() const { return value_; }
  int32_t shown_rows() const { return shown_rows_; }
  int32_t shown_columns() const { return shown_columns_; }
  int32_t first_row() const { return first_row_; }
  int32_t first_column() const { return first_column_; }
  // Scrolls so that the first shown cell is (row, column); negative parts stay.
  void ScrollTo(int32_t row, int32_t column);
  // The selection: an anchor cell, or none (-1).
  void Select(int32_t row, int32_t column) { sel_row_ = row, sel_column_ = column; }
  bool HasSelection() const { return sel_row_ >= 0 && sel_column_ >= 0; }

  // The shown cell at (x, y) of the control's own coordinates; false on the labels or outside.
  bool HitCell(int32_t x, int32_t y, int32_t& row, int32_t& column) const;

  // The layout keys of the stored form that every table writes.
  void ExchangeLayout(CPropExchange& px);

 protected:
  DataTableControl();
  void* query_more(REFIID riid) override;
  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;

  // Whether the component has a handler for a command id.
  virtual bool HandlesCommand(uint32_t /*id*/) const { return false; }
  // Replaces the shown value: back to the first cell, size refit, redrawn, modified.
  void ReplaceValue(CellMatrix value);
  void FitExtent();
  // The cell width the shown texts need (7 pixels a character and a margin).
  int32_t MeasureCellWidth() const;
  // Widens the cells to the measured width unless the user sized them; never narrows them.
  void WidenCellsToFit();
  void Redraw() { NotifyChanged(LWCHANGE_REDRAW); }

  CellMatrix value_;
  CLWDataFactory factory_;
  int32_t shown_rows_ = 1;
  int32_t shown_columns_ = 1;
  int32_t first_row_ = 0;
  int32_t first_column_ = 0;
  int32_t cell_width_ = 64;
  int32_t cell_height_ = 18;
  int32_t label_width_ = 24;
  int32_t label_height_ = 18;
  int32_t origin_ = 0;
  bool show_labels_ = false;
  bool cell_size_set_ = false;  // sized by the user: never measured
  int32_t sel_row_ = -1;
  int32_t sel_column_ = -1;
};

// Reads a whole number for a named property; false for anything else or outside [low, high].
bool parse_table_int(const std::string& text, int32_t low, int32_t high, int32_t& out);

}  // namespace dataio
