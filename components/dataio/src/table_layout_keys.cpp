#include "table_layout_keys.h"

namespace dataio {

void exchange_table_layout(CGridCtrl& table, CPropExchange& px) {
  bool labels = table.show_labels();
  int32_t width = table.visible_columns(), height = table.visible_rows();
  px.PX_Bool("ShowGridLabels", labels);
  px.PX_Long("Width", width);
  px.PX_Long("Height", height);
  if (!px.IsLoading()) return;
  if (labels != table.show_labels()) table.SetShowIndexLabels(labels);
  if (width >= 1 && width <= CGridCtrl::kMaxShown) table.SetVisibleColumns(width);
  if (height >= 1 && height <= CGridCtrl::kMaxShown) table.SetVisibleRows(height);
}

}  // namespace dataio
