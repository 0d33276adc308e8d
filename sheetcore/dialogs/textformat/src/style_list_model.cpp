#include "sheetdialogs/style_list_model.h"

#include "sheetcore/document.h"
#include "sheetcore/format_bar.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "sheetdialogs/style_definition_model.h"
#include "sheettext/text_properties.h"
#include "textdata/text_style.h"

namespace style_list {

TextRegion* current_text(docDocument* doc) {
  if (doc == nullptr) return nullptr;
  docRegion* current = doc->current_region();
  return current != nullptr && current->region_type() == RK_TEXT ? static_cast<TextRegion*>(current) : nullptr;
}

// The style of the text at the selection's start, else the region's own style.
TextStyle* style_at_text_selection(TextRegion& text) {
  const int32_t at = std::clamp(text.selection().start.pos, 0, text.get_size());
  int values[6];
  tArray<int> tabs;
  TextStyle* style = nullptr;
  txt::get_parprop(text, at, at, values, &tabs, &style, 0);
  return style != nullptr ? style : text.region_style();
}

// The definition's character and paragraph properties; answers the style it is based on.
TextStyle* defined_props(docDocument* doc, const StyleDefinitionModel& definition, DocChrPropDefault& chr,
                         ParPropDefault& par) {
  definition.copy_char_props(chr);
  definition.copy_par_props(par);
  const std::string& based_on = definition.based_on_name();
  return based_on.empty() ? nullptr : doc->text_state().GetStyle(based_on, nullptr);
}

}  // namespace style_list

StyleListModel::StyleListModel(docDocument* doc) : doc_(doc) {
  if (doc_ == nullptr) return;
  fill();
  TextRegion* text = style_list::current_text(doc_);
  if (text == nullptr) return;
  text_current_ = true;
  TextStyle* style = style_list::style_at_text_selection(*text);
  TextState& state = doc_->text_state();
  for (int i = 0; i < state.StyleCount() && style != nullptr; ++i)
    if (state.GetStyle(i) == style) selected_ = i;
  if (selected_ < 0) return;
  modify_enabled_ = true;
  modify_default_ = true;
  apply_enabled_ = true;
  delete_enabled_ = selected_ != 0;
}

void StyleListModel::fill() {
  names_.clear();
  selected_ = -1;
  TextState& state = doc_->text_state();
  for (int i = 0; i < state.StyleCount(); ++i)
    if (TextStyle* s = state.GetStyle(i)) names_.push_back(s->get_name().substr(0, kMaxNameLength));
  apply_enabled_ = modify_enabled_ = delete_enabled_ = false;
}

void StyleListModel::select(int index) {
  if (doc_ == nullptr || index < 0 || static_cast<size_t>(index) >= names_.size()) return;
  selected_ = index;
  delete_enabled_ = selected_style() != doc_->text_state().GetNormalStyle();
  apply_enabled_ = text_current_;
  modify_enabled_ = true;
}

TextStyle* StyleListModel::selected_style() const {
  if (doc_ == nullptr || selected_ < 0 || static_cast<size_t>(selected_) >= names_.size()) return nullptr;
  return doc_->text_state().GetStyle(names_[static_cast<size_t>(selected_)], nullptr);
}

void StyleListModel::mark_styles_changed() { doc_->UpdateFormatBar(); }

bool StyleListModel::apply() {
  TextStyle* style = selected_style();
  if (style == nullptr || !text_current_) return false;
  int index = -1;
  doc_->text_state().GetStyle(style->get_name(), &index);
  if (index < 0 || doc_->SetRegionFormat(FMT_STYLE, index) == 0) return false;
  doc_->UpdateAllViews(HINT_REDRAW);
  mark_styles_changed();
  return true;
}

bool StyleListModel::remove() {
  TextStyle* style = selected_style();
  if (style == nullptr || style == doc_->text_state().GetNormalStyle()) return false;
  doc_->text_state().DeleteStyle(style);
  fill();
  doc_->document_changed(1);
  mark_styles_changed();
  return true;
}

bool StyleListModel::create(const DefinitionDialog& dialog) {
  if (doc_ == nullptr || !dialog) return false;
  StyleDefinitionModel definition(*doc_, nullptr);
  if (!dialog(definition)) return false;
  DocChrPropDefault chr(doc_, 0, 0, 0, -1, -1, -1, -1, -1, 0);
  ParPropDefault par;
  TextStyle* base = style_list::defined_props(doc_, definition, chr, par);
  doc_->text_state().AddStyle(new TextStyle(doc_, definition.name(), base, &chr, &par));
  fill();
  mark_styles_changed();
  doc_->document_changed(1);
  return true;
}

bool StyleListModel::modify(const DefinitionDialog& dialog) {
  TextStyle* style = selected_style();
  if (style == nullptr || !dialog) return false;
  StyleDefinitionModel definition(*doc_, style);
  if (!dialog(definition) || !definition.modified()) return false;
  DocChrPropDefault chr(doc_, 0, 0, 0, -1, -1, -1, -1, -1, 0);
  ParPropDefault par;
  TextStyle* base = style_list::defined_props(doc_, definition, chr, par);
  TextRegion* text = text_current_ ? style_list::current_text(doc_) : nullptr;
  // Leaving an empty region removes it: only a region that stays is entered again.
  const bool stays = text != nullptr && !(text->empty_region() && !text->slave_region());
  if (text != nullptr) doc_->go_into_limbo();
  if (!stays) text_current_ = false;
  style->UpdateStyle(base, &chr, &par);
  doc_->invalidate_all_regions();
  if (stays) doc_->set_current_region(text);
  doc_->UpdateAllViews(HINT_REDRAW);
  fill();
  doc_->document_changed(1);
  return true;
}
