// Pasting the data-flow tables' formats: the value they hold in place of the equation's empty
// placeholder, or as a new equation region.
#include "clipboard/clipboard_formats.h"
#include "clipboard/paste_primitives.h"
#include "clipboard/table_data_values.h"
#include "display/numerical_format.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetmath/answer_display.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "value_tree_pasting.h"

namespace paste_table_data {
namespace {

using Reader = TableDataRead (*)(const std::vector<uint8_t>&, ItsAllocator*, int64_t, Anyval**);

int paste_stream_value(const ClipDataObject& data, ClipFormat format, Reader read, docDocument& doc, eqRegion* eq,
                       int32_t x, int32_t y, bool* too_large) {
  if (too_large != nullptr) *too_large = false;
  const std::unique_ptr<ClipMedium> medium = data.GetData(format, ClipMediumKind::stream);
  if (medium == nullptr || doc.allocator() == nullptr) return 0;
  Anyval* value = nullptr;
  const TableDataRead read_as = read(medium->bytes, doc.allocator(), node_display_limit(), &value);
  if (read_as == TableDataRead::too_large) {
    if (too_large != nullptr) *too_large = true;
    show_error("Matrix too large");
  }
  if (read_as != TableDataRead::value) return 0;
  const AnswerDocument shown_in{doc.engine(), doc.allocator(), &doc.settings().dims, nullptr};
  NumericalFormat shown_as = doc.settings().format;
  const bovStruct shown = build_ovalue_answer(value, shown_in, &shown_as);
  if (shown.text != nullptr) {
    // An answer that cannot be shown is no value to paste.
    selltree(shown.node);
    if (value->type == Mat) {
      if (too_large != nullptr) *too_large = true;
      show_error("Matrix too large");
    }
    return 0;
  }
  return eq != nullptr ? paste_value_tree_into_equation(doc, *eq, shown.node)
                       : paste_value_tree_as_region(doc, shown.node, x, y);
}

}  // namespace
}  // namespace paste_table_data

int paste_matrix_format(const ClipDataObject& data, docDocument& doc, eqRegion* eq, int32_t x, int32_t y,
                        bool* too_large) {
  return paste_table_data::paste_stream_value(data, clipboard_formats().matrix, &read_matrix_format_value, doc, eq,
                                              x, y, too_large);
}

int paste_table_component_format(const ClipDataObject& data, docDocument& doc, eqRegion* eq, int32_t x, int32_t y) {
  return paste_table_data::paste_stream_value(data, clipboard_formats().table_component, &read_table_component_value,
                                              doc, eq, x, y, nullptr);
}
