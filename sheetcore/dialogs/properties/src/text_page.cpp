#include "sheetdialogs/text_page.h"

#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/property_undo_units.h"
#include "sheetcore/text_region.h"
#include "sheetdialogs/prop_page_settings.h"
#include "sheetdialogs/property_targets.h"
#include "sheettext/region_resizing.h"

namespace propsheet {

namespace text_page {
TextRegion* as_text(docRegion* r) { return r->region_type() == RK_TEXT ? static_cast<TextRegion*>(r) : nullptr; }
}  // namespace text_page

TextPage::TextPage(docDocument& doc, std::vector<docRegion*> targets) : doc_(doc), targets_(std::move(targets)) {}

bool TextPage::init() {
  PropPageSettings::CompoundEvaluator<TextRegion*> e;
  e.fallback(&page_width, 0, [](TextRegion* t) { return t->page_width_mode != 0 ? 1 : 0; });
  e.check(&push_down, [](TextRegion* t) { return t->push_down != 0 ? 1 : 0; });
  for (docRegion* r : targets_) {
    TextRegion* t = text_page::as_text(r);
    if (t == nullptr) {
      page_width = push_down = 0;
      return false;
    }
    e.Evaluate(t);
  }
  return true;
}

void TextPage::click_page_width() {
  page_width = page_width == 0 ? 1 : 0;
  push_down = page_width;
}

void TextPage::click_push_down() { push_down = push_down == 0 ? 1 : 0; }

std::string TextPage::check() const {
  if (page_width == 1)
    for (docRegion* r : targets_)
      if (TextRegion* t = text_page::as_text(r); t != nullptr && !textlayout::can_set_page_width_mode(*t, true))
        return Msg("IllOverlapMulti");
  return {};
}

std::string TextPage::apply() {
  if (std::string refused = check(); !refused.empty()) return refused;
  for (docRegion* r : targets_) {
    TextRegion* t = text_page::as_text(r);
    if (t == nullptr) continue;
    const bool push = push_down == PropPageSettings::kMixed ? t->push_down != 0 : push_down == 1;
    add_undo_unit(doc_, create_rgn_props_text_undo_unit(doc_, *t));
    t->SetPageMode(page_width == 1, push);
  }
  return {};
}

}  // namespace propsheet
