// The Tabs command: the current text region's paragraph stops, or the worksheet's default
// stops, edited in the dialog and applied on OK.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "format_bar_places.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/text_region.h"
#include "text_format_commands.h"

namespace {

TextRegion* text_region_of(docRegion* r) {
  return r != nullptr && r->region_type() == RK_TEXT ? static_cast<TextRegion*>(r) : nullptr;
}

// The tab stops of the paragraph where the selection starts (document units).
tArray<int> selection_tabs(TextRegion& text) {
  tArray<int> tabs;
  if (text.get_size() == 0) return tabs;
  std::unique_ptr<Selection> s = text.GetCurrentSelection();
  const auto* t = dynamic_cast<const txtSelection*>(s.get());
  const int32_t at = t == nullptr ? 0 : static_cast<int32_t>(std::min<size_t>(t->start(), text.get_size() - 1));
  int values[6];
  TextStyle* style = nullptr;
  text.parprops().range_parprops(0, values, &tabs, &style, at, 0);
  return tabs;
}

}  // namespace

int docDocument::On_IDM_FORMAT_TABS() {
  return On_IDM_FORMAT_TABS([](TabsDialogModel& model) { return application_host().run_tabs_dialog(model); });
}

int docDocument::On_IDM_FORMAT_TABS(const TabsDialogRunner& dialog) {
  if (!dialog) return 0;
  TextRegion* text = text_region_of(current_);
  TabsDialogModel model;
  model.ruler_units = GetRulerUnits();
  model.document_default = text == nullptr;
  if (text == nullptr) {
    model.format = GetParaFormat(model.kinds);
  } else {
    model.format.mask = PFM_TABS_AND_INDENTS;
    const tArray<int> tabs = selection_tabs(*text);
    for (int32_t i = 0; i < tabs.count() && model.format.tab_count < ParaFormat::kMaxTabs; ++i)
      model.format.tabs[model.format.tab_count++] = pixels_to_twips(tabs.at(i));
  }
  if (!dialog(model)) return 0;
  if (text == nullptr) {
    SetParaFormat(model.format, model.kinds);
    return 1;
  }
  tArray<int> tabs;
  const int count = std::clamp<int>(model.format.tab_count, 0, ParaFormat::kMaxTabs);
  for (int i = 0; i < count; ++i) tabs.insert_sorted(twips_to_pixels(std::abs(model.format.tabs[i])));
  tabs.set_modified(true);
  ParPropData props;
  props.set_tabs(&tabs);
  tsSELECTED_TEXT_PARPROPS_CMD(*text, props);
  document_changed(1);
  UpdateAllViews(HINT_REDRAW);
  return 1;
}
