#include "sheetdialogs/text_font_model.h"

#include <algorithm>

#include "sheetcore/document.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_properties.h"

namespace text_font_values {

enum Slot { family = 0, size = 1, colour = 2, bold = 3, italic = 4, underline = 5, strike = 6, script = 7, upright = 8 };

// Character sets that pass unchanged; every other one is the ANSI set.
int kept_charset(int charset) { return charset == 2 || charset == 128 || charset == 255 ? charset : 0; }

// The value that leaves a slot as it is.
int unset_value(int slot) { return slot == family || slot == size || slot == colour || slot == upright ? 0 : -1; }

}  // namespace text_font_values

TextFontModel::TextFontModel(GUIService& fonts, const int values[9]) : fonts_(fonts) {
  using namespace text_font_values;
  if (values[family] != 0) {
    std::string name;
    int pitch = 0;
    int charset = 0;
    if (fonts_.get_curr_fmly(values[family], name, pitch, charset) != 0) {
      choice.face = name;
      choice.family_class = (pitch >> 4) & 0xF;
      choice.charset = kept_charset(charset);
      given_ = true;
    }
  }
  if (values[size] != 0) {
    choice.points = values[size];
    given_ = true;
  }
  if (values[bold] != -1) {
    choice.weight = values[bold] == 1 ? 700 : 400;
    given_ = true;
  }
  const auto flag = [&](int slot, int& out) {
    if (values[slot] == -1) return;
    out = values[slot] != 0 ? 1 : 0;
    given_ = true;
  };
  flag(italic, choice.italic);
  flag(underline, choice.underline);
  flag(strike, choice.strike);
  choice.script = values[script] >= 0 && values[script] <= 2 ? values[script] : -1;
  if (values[colour] != 0) {
    GUIService::Rgb rgb;
    if (fonts_.get_curr_colr(values[colour], rgb) != 0) {
      choice.colour = rgb;
      given_ = true;
    }
  }
  start_colour_ = choice.colour;
}

void TextFontModel::apply(int values[9]) const {
  using namespace text_font_values;
  if (!choice.face.empty())
    values[family] = fonts_.get_fmlyid(choice.face.c_str(), choice.family_class, kept_charset(choice.charset));
  if (choice.size_edited && choice.points > 0) values[size] = choice.points;
  if (choice.colour && choice.colour != start_colour_) values[colour] = fonts_.get_colrid(*choice.colour);
  if (choice.weight != 0) values[bold] = choice.weight == 700 ? 1 : 0;
  if (choice.italic != -1) values[italic] = choice.italic != 0 ? 1 : 0;
  if (choice.underline != -1) values[underline] = choice.underline != 0 ? 1 : 0;
  if (choice.strike != -1) values[strike] = choice.strike != 0 ? 1 : 0;
  if (choice.script >= 0 && choice.script <= 2) values[script] = choice.script;
}

int run_text_font_command(docDocument& doc, const std::function<bool(TextFontModel&)>& dialog) {
  docRegion* current = doc.current_region();
  if (current == nullptr || current->region_type() != RK_TEXT || doc.guiservice() == nullptr || !dialog) return 0;
  auto& text = static_cast<TextRegion&>(*current);
  const SelectRange& s = text.selection();
  const int32_t from = std::clamp(s.start.pos, 0, text.get_size());
  const int32_t to = (s.flags & SelectRange::COLLAPSED) != 0 ? from : std::clamp(s.end.pos, from, text.get_size());
  int read[9];
  txt::get_chrprop(text, from, to, read);
  TextFontModel model(*doc.guiservice(), read);
  if (!dialog(model)) return 0;
  int values[9];
  std::copy(read, read + 9, values);
  model.apply(values);
  // Only what the dialog changed goes over the selection.
  for (int slot = 0; slot < 9; ++slot)
    if (values[slot] == read[slot]) values[slot] = text_font_values::unset_value(slot);
  txt::set_chrprop(text, values);
  doc.document_changed(1);
  doc.UpdateAllViews(HINT_REDRAW);
  return 1;
}
