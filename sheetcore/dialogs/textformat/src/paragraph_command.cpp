#include "sheetdialogs/paragraph_command.h"

#include <algorithm>

#include "sheetcore/document.h"
#include "sheetcore/text_region.h"
#include "sheetdialogs/paragraph_model.h"
#include "sheettext/text_commands.h"
#include "sheettext/text_properties.h"

int run_paragraph_command(docDocument& doc, const std::function<bool(ParagraphModel&)>& dialog) {
  docRegion* current = doc.current_region();
  if (current == nullptr || current->region_type() != RK_TEXT || !dialog) return 0;
  auto& text = static_cast<TextRegion&>(*current);
  const SelectRange& s = text.selection();
  const int32_t from = std::clamp(s.start.pos, 0, text.get_size());
  const int32_t to = (s.flags & SelectRange::COLLAPSED) != 0 ? from : std::clamp(s.end.pos, from, text.get_size());
  int values[6];
  tArray<int> tabs;
  TextStyle* style = nullptr;
  txt::get_parprop(text, from, to, values, &tabs, &style, 0);
  const ParPropDefault read(values[0], values[1], values[2], values[3], values[4], &tabs, values[5], style);
  const int ppi = txt::pixels_per_inch();
  const shpBox box = text.getBox();
  ParagraphModel model(read, doc.GetRulerUnits(), ParagraphModel::region_limit(box.right() - box.left(), ppi), ppi);
  if (!dialog(model)) return 0;
  ParPropDefault chosen(read);
  if (model.ok(chosen)) return 0;
  txt::tsSELECTED_TEXT_PARPROPS_CMD(text, chosen);
  doc.document_changed(1);
  doc.UpdateAllViews(HINT_REDRAW);
  return 1;
}
