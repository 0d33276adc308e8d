// Copying the selection to the clipboard and the data source of a drag.
#include <algorithm>

#include "gridctrl/grid_ctrl.h"
#include "gridctrl/grid_data.h"
#include "gridctrl/grid_host.h"
#include "platform/message_texts.h"

namespace gridcopy {

// Column and row spans above which copying asks first.
constexpr int64_t kAskBeyond = 65536;

}  // namespace gridcopy

bool CGridCtrl::BuildDataSource(GridDataSource& source) {
  source = GridDataSource{};
  if (!value_.IsValid()) return false;
  LWRect b = sel_.present ? sel_.block : LWRect{0, 0, data_columns_ - 1, data_rows_ - 1};
  b.right = std::min(b.right, data_columns_ - 1);
  b.bottom = std::min(b.bottom, data_rows_ - 1);
  b.left = std::max(b.left, 0);
  b.top = std::max(b.top, 0);
  if (b.right < b.left || b.bottom < b.top) return false;
  CLWDataValue block;
  if (!grid_copy_block(value_, factory_, b.top, b.left, b.bottom, b.right, block)) return false;
  source.format = GetClipboardFormat();
  source.data = grid_save_value(block);
  if (source.data.size() <= 1) return false;
  std::string cell;
  for (int32_t r = b.top; r <= b.bottom; ++r) {
    for (int32_t c = b.left; c <= b.right; ++c) {
      GetCellEditText(r, c, cell);
      source.text += cell;
      source.text += c == b.right ? '\n' : '\t';
    }
  }
  if (!source.text.empty()) source.text.pop_back();
  return !source.text.empty();
}

bool CGridCtrl::CopySelection() {
  GridDataSource source;
  if (sel_.present) {
    const int64_t spans = int64_t{sel_.block.right - sel_.block.left} * (sel_.block.bottom - sel_.block.top);
    if (spans > gridcopy::kAskBeyond && !table_host().AskYesNo(Msg("TableCopyLarge"), "Warning")) return false;
  }
  if (!BuildDataSource(source)) return false;
  table_host().SetClipboard(source);
  return true;
}
