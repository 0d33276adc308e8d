#include "sheetdialogs/style_definition_model.h"

#include <cstdio>

#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_state.h"
#include "sheetdialogs/paragraph_model.h"
#include "sheetdialogs/text_font_model.h"
#include "sheettext/text_properties.h"
#include "textdata/text_style.h"

namespace style_definition {

enum Slot { family = 0, size = 1, colour = 2, bold = 3, italic = 4, underline = 5, strike = 6, script = 7 };

bool unset(int slot, int value) { return slot <= colour ? value == 0 : value == -1; }

void par_values(const ParPropDefault& p, int out[6]) {
  out[0] = p.get_left();
  out[1] = p.get_right();
  out[2] = p.get_spec();
  out[3] = p.get_specBy();
  out[4] = p.get_just();
  out[5] = p.get_bullet();
}

void append_item(std::string& text, bool& first, const std::string& item) {
  if (!first) text += ", ";
  text += item;
  first = false;
}

std::string inches(int pixels) {
  char out[64];
  std::snprintf(out, sizeof out, "%.2f", static_cast<double>(pixels) / txt::pixels_per_inch());
  return std::string(out) + "\" ";
}

}  // namespace style_definition

std::string trimmed_style_name(const std::string& name) {
  const size_t first = name.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

StyleDefinitionModel::StyleDefinitionModel(docDocument& doc, TextStyle* style)
    : doc_(doc), state_(doc.text_state()), style_(style), ok_enabled_(style != nullptr) {
  if (style_ != nullptr) name_ = trimmed_style_name(style_->get_name());
  based_on_names_.push_back(Msg("NoStyle"));
  for (int i = 0; i < state_.StyleCount(); ++i) {
    TextStyle* s = state_.GetStyle(i);
    if (s == nullptr || s == style_ || (style_ != nullptr && is_based_on(s, style_))) continue;
    based_on_names_.push_back(s->get_name());
  }
  const std::string normal = Msg("NormalStyle");
  for (size_t i = 1; i < based_on_names_.size(); ++i) {
    if (based_on_names_[i] != normal) continue;
    based_on_ = state_.GetStyle(normal, nullptr);
    based_on_name_ = normal;
    update_ok();
    modified_ = false;
    break;
  }
  if (style_ != nullptr) {
    based_on_ = style_->get_base();
    based_on_name_ = based_on_ != nullptr ? based_on_->get_name() : std::string();
    int* v = own_chr;
    style_->get_chrprops(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
    int p[6];
    tArray<int> tabs;
    style_->get_parprops(&p[0], &p[1], &p[2], &p[3], &p[4], &tabs, &p[5]);
    own_par = ParPropDefault(p[0], p[1], p[2], p[3], p[4], &tabs, p[5], nullptr);
    own_par.set_tabs(&tabs);
  }
  describe();
}

bool StyleDefinitionModel::is_based_on(TextStyle* candidate, TextStyle* base) const {
  int depth = 0;
  for (TextStyle* s = candidate->get_base(); s != nullptr && depth < 256; s = s->get_base(), ++depth)
    if (s == base) return true;
  return false;
}

void StyleDefinitionModel::set_name(const std::string& name) {
  name_ = trimmed_style_name(name);
  update_ok();
}

void StyleDefinitionModel::choose_based_on(const std::string& name) {
  int index = -1;
  TextStyle* chosen = name == Msg("NoStyle") ? nullptr : state_.GetStyle(name, &index);
  if (chosen != nullptr && (chosen == style_ || (style_ != nullptr && is_based_on(chosen, style_)))) chosen = nullptr;
  based_on_ = chosen;
  based_on_name_ = chosen != nullptr ? name : std::string();
  update_ok();
  describe();
}

void StyleDefinitionModel::update_ok() {
  modified_ = true;
  ok_enabled_ = !name_.empty() && (based_on_ != nullptr || own_chr[style_definition::family] != 0);
}

void StyleDefinitionModel::base_chr(int out[9]) const {
  const int none[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
  std::copy(none, none + 9, out);
  if (based_on_ != nullptr)
    based_on_->get_chrprops(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7], &out[8]);
}

void StyleDefinitionModel::base_par(ParPropDefault& out) const {
  out = ParPropDefault();
  if (based_on_ == nullptr) return;
  int p[6];
  tArray<int> tabs;
  based_on_->get_parprops(&p[0], &p[1], &p[2], &p[3], &p[4], &tabs, &p[5]);
  out = ParPropDefault(p[0], p[1], p[2], p[3], p[4], &tabs, p[5], nullptr);
}

void StyleDefinitionModel::describe() {
  using namespace style_definition;
  std::string text;
  const bool based = based_on_ != nullptr;
  if (based && !based_on_->get_name().empty()) text = based_on_->get_name() + " + ";
  bool first = true;
  int base[9];
  base_chr(base);
  const auto differs = [&](int slot) { return !unset(slot, own_chr[slot]) && own_chr[slot] != base[slot]; };
  GUIService* gui = doc_.guiservice();
  if (differs(family) && gui != nullptr && own_chr[family] <= gui->family_count()) {
    std::string face;
    int pitch = 0, charset = 0;
    if (gui->get_curr_fmly(own_chr[family], face, pitch, charset) != 0 && !face.empty())
      append_item(text, first, std::string(Msg("SDFont")) + " " + face);
  }
  if (differs(size)) append_item(text, first, std::string(Msg("SDSize")) + " " + std::to_string(own_chr[size]));
  if (differs(colour) && gui != nullptr) {
    std::string colour_name;
    if (gui->get_curr_colr_name(own_chr[colour], colour_name) != 0 && !colour_name.empty())
      append_item(text, first, std::string(Msg("SDColor")) + " " + colour_name);
  }
  const char* flag_keys[] = {"SDBold", "SDItalic", "SDUnderlined", "SDStrikeout"};
  for (int slot = bold; slot <= strike; ++slot) {
    if (!differs(slot)) continue;
    const std::string key = Msg(flag_keys[slot - bold]);
    if (based)
      append_item(text, first, own_chr[slot] == 0 ? key + " " + Msg("SDAttrOff") : key);
    else if (own_chr[slot] == 1)
      append_item(text, first, key);
  }
  if (differs(script)) {
    if (own_chr[script] == 1) append_item(text, first, Msg("SDSubscripted"));
    if (own_chr[script] == 2) append_item(text, first, Msg("SDSuperscripted"));
    if (own_chr[script] == 0 && based) append_item(text, first, Msg("SDNoScripted"));
  }
  ParPropDefault base_par_values;
  base_par(base_par_values);
  int own[6], was[6];
  par_values(own_par, own);
  par_values(base_par_values, was);
  const auto par_differs = [&](int i) { return own[i] != -1 && own[i] != was[i]; };
  if (par_differs(0)) append_item(text, first, std::string(Msg("SDLeftIndent")) + " " + inches(own[0]));
  if (par_differs(1)) append_item(text, first, std::string(Msg("SDRightIndent")) + " " + inches(own[1]));
  if ((own[2] == 1 || own[2] == 2) && own[2] != was[2])
    append_item(text, first, std::string(Msg(own[2] == 1 ? "SDFirstLine" : "SDHangingIndent")) + " " + inches(own[3]));
  if (par_differs(4)) {
    const char* keys[] = {"SDLeft", "SDRight", "SDCenter"};
    if (own[4] >= 0 && own[4] <= 2) append_item(text, first, std::string(Msg(keys[own[4]])) + " " + Msg("SDJustified"));
  }
  if (par_differs(5)) {
    if (own[5] == 0 && based) append_item(text, first, "No Bullets");
    if (own[5] == 1) append_item(text, first, "Bulleted");
    if (own[5] == 2) append_item(text, first, "Numbered");
  }
  description_ = text;
}

bool StyleDefinitionModel::edit_font(const std::function<bool(TextFontModel&)>& dialog) {
  using namespace style_definition;
  GUIService* gui = doc_.guiservice();
  if (gui == nullptr || !dialog) return false;
  int start[9];
  base_chr(start);
  for (int slot = 0; slot < 8; ++slot)
    if (!unset(slot, own_chr[slot])) start[slot] = own_chr[slot];
  bool normal_family = false, normal_size = false;
  if (start[family] == 0 || start[size] == 0) {
    int normal[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
    if (TextStyle* n = state_.GetNormalStyle())
      n->get_chrprops(&normal[0], &normal[1], &normal[2], &normal[3], &normal[4], &normal[5], &normal[6], &normal[7],
                      &normal[8]);
    normal_family = start[family] == 0;
    normal_size = start[size] == 0;
    if (normal_family) start[family] = normal[family];
    if (normal_size) start[size] = normal[size];
  }
  TextFontModel model(*gui, start);
  if (!dialog(model)) return false;
  int chosen[9];
  std::copy(start, start + 9, chosen);
  model.apply(chosen);
  for (int slot = 0; slot < 8; ++slot) {
    const bool from_normal = (slot == family && normal_family) || (slot == size && normal_size);
    if (chosen[slot] == start[slot] && !from_normal) continue;
    if (unset(slot, chosen[slot])) continue;
    own_chr[slot] = chosen[slot];
    update_ok();
  }
  describe();
  return true;
}

bool StyleDefinitionModel::edit_paragraph(const std::function<bool(ParagraphModel&)>& dialog) {
  if (!dialog) return false;
  ParPropDefault start;
  base_par(start);
  int own[6];
  style_definition::par_values(own_par, own);
  const int* set_own[6] = {&own[0], &own[1], &own[2], &own[3], &own[4], &own[5]};
  for (int i = 0; i < 6; ++i)
    if (own[i] == -1) set_own[i] = nullptr;
  start.set_data(set_own[0], set_own[1], set_own[2], set_own[3], set_own[4], nullptr, set_own[5], nullptr);
  if (own_par.get_tabs().modified()) start.set_tabs(&own_par.get_tabs());
  ParagraphModel model(start, doc_.GetRulerUnits(), ParagraphModel::kDefaultMaxTwips, txt::pixels_per_inch());
  if (!dialog(model)) return false;
  ParPropDefault chosen;
  if (model.ok(chosen)) return false;
  int was[6], now[6];
  style_definition::par_values(start, was);
  style_definition::par_values(chosen, now);
  void (ParPropDefault::*setters[6])(int) = {&ParPropDefault::set_left, &ParPropDefault::set_right,
                                             &ParPropDefault::set_spec, &ParPropDefault::set_specBy,
                                             &ParPropDefault::set_just, &ParPropDefault::set_bullet};
  for (int i = 0; i < 6; ++i) {
    if (now[i] == was[i]) continue;
    (own_par.*setters[i])(now[i]);
    update_ok();
  }
  if (chosen.get_tabs() != start.get_tabs() || (chosen.get_tabs().count() == 0 && start.get_tabs().count() > 0)) {
    own_par.set_tabs(&chosen.get_tabs());
    update_ok();
  }
  describe();
  return true;
}

std::optional<std::string> StyleDefinitionModel::ok() {
  if (style_ == nullptr && state_.GetStyle(name_, nullptr) != nullptr) return std::string(Msg("StyleExists"));
  return std::nullopt;
}

void StyleDefinitionModel::copy_char_props(ChrPropDefault& out) const {
  out.set_data(&own_chr[0], &own_chr[1], &own_chr[2], &own_chr[3], &own_chr[4], &own_chr[5], &own_chr[6],
               &own_chr[7], &own_chr[8]);
}

void StyleDefinitionModel::copy_par_props(ParPropDefault& out) const {
  int v[6];
  style_definition::par_values(own_par, v);
  out.set_data(&v[0], &v[1], &v[2], &v[3], &v[4], nullptr, &v[5], nullptr);
  out.set_tabs(&own_par.get_tabs());
}
