#include "sheetdialogs/math_styles_model.h"

#include <algorithm>

#include "display/font_styles.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region.h"
#include "sheetdialogs/colour_font_choice.h"
#include "sheetmath/hosted_ambients.h"

namespace math_styles_model {

// Blanks travel as '^' in the font-style lines.
std::string name_with_carets(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '^');
  return text;
}

}  // namespace math_styles_model

MathStyleEntry worksheet_math_style(docDocument& doc, int style_number) {
  const font_style& s = doc.font_styles()[style_number];
  return {s.name, s.face, s.points, s.bold, s.italic, s.underline, s.color_id};
}

int MathStylesModel::position_of(int style_number) {
  const auto at = std::find(kStyleNumbers.begin(), kStyleNumbers.end(), style_number);
  return at == kStyleNumbers.end() ? -1 : static_cast<int>(at - kStyleNumbers.begin());
}

MathStylesModel::MathStylesModel(docDocument& doc) : doc_(doc) {
  for (int p = 0; p < kStyles; ++p) styles_[static_cast<size_t>(p)] = worksheet_math_style(doc, kStyleNumbers[p]);
  const docRegion* current = doc.current_region();
  const int on_style = current != nullptr ? current->cursor_name_style() : -1;
  on_name_ = on_style >= 0;
  position_ = std::max(0, position_of(on_name_ ? on_style : 0));
  start_colour_ = doc.get_equation_color().packed();
  equation_colour_ = static_cast<long>(start_colour_);
}

void MathStylesModel::select(int position) {
  if (position >= 0 && position < kStyles) position_ = position;
}

std::string MathStylesModel::edit_name(const std::string& text) {
  const std::string cut = text.substr(0, kNameLength);
  MathStyleEntry& s = styles_[static_cast<size_t>(position_)];
  if (!name_editable()) return doc_.font_styles()[kStyleNumbers[position_]].name;
  s.name = cut.empty() ? " " : cut;
  return cut;
}

MathStyleFont MathStylesModel::font() const {
  const MathStyleEntry& s = style(position_);
  MathStyleFont f;
  f.family = s.family;
  f.points = s.points;
  f.weight = s.bold ? 700 : 400;
  f.italic = s.italic != 0;
  f.underline = s.underline != 0;
  f.colour = start_colour_;
  tsryRGBcolor c;
  if (s.colour_id > 0 && doc_.guiservice() != nullptr && doc_.guiservice()->get_curr_colr(s.colour_id, c) != 0)
    f.colour = c.packed();
  return f;
}

void MathStylesModel::set_font(const MathStyleFont& chosen) {
  MathStyleEntry& s = styles_[static_cast<size_t>(position_)];
  doc_.document_changed(1);
  s.family = chosen.family;
  s.points = chosen.points;
  s.italic = chosen.italic ? 1 : 0;
  s.underline = chosen.underline ? 1 : 0;
  s.bold = chosen.weight >= 700 ? 1 : 0;
  if (!chosen.colour_changed) return;
  const uint32_t rgb = chosen.colour & 0xFFFFFF;
  if (rgb == doc_.get_equation_color().packed() || doc_.guiservice() == nullptr)
    s.colour_id = -1;
  else
    s.colour_id = doc_.guiservice()->get_colrid(tsryRGBcolor(rgb));
}

std::string MathStylesModel::ok() {
  for (int p = 0; p < kStyles; ++p) {
    if (styles_[static_cast<size_t>(p)].name == " ") {
      position_ = p;
      return "TagsBlank";
    }
  }
  apply_styles();
  if (on_name_) doc_.tsAPPLY_FONTSTYLE_CMD(std::to_string(kStyleNumbers[position_]).c_str());
  if (equation_colour_ >= 0 && (static_cast<uint32_t>(equation_colour_) & 0xFFFFFF) != start_colour_)
    doc_.set_equation_color(tsryRGBcolor(static_cast<uint32_t>(equation_colour_)));
  // Hosted controls take the styles' fonts and colours again.
  hosted_ambients::notify_ambient_change(doc_, hosted_ambients::kFontsChanged);
  return "";
}

void MathStylesModel::apply_styles() {
  for (int p = 0; p < kStyles; ++p) {
    const int id = kStyleNumbers[p];
    const MathStyleEntry& s = styles_[static_cast<size_t>(p)];
    const MathStyleEntry held = worksheet_math_style(doc_, id);
    if (s.name != held.name) {
      const std::string line = "fontID=" + std::to_string(id) + " name=" + math_styles_model::name_with_carets(s.name);
      doc_.tsDEFINE_FONTSTYLE_NAME_CMD(line.c_str());
    }
    MathStyleEntry font = s, held_font = held;
    font.name = held_font.name = "";
    if (font == held_font) continue;
    font_line line;
    line.id = id;
    const std::string family = stored_font_family(s.family);
    family.copy(line.family, sizeof line.family - 1);
    line.points = s.points, line.bold = s.bold, line.italic = s.italic;
    line.underline = s.underline, line.color = s.colour_id;
    doc_.tsDEFINE_FONTSTYLE_CMD(format_font_info(line).c_str());
  }
  doc_.tsDEFINE_FONTSTYLE_CMD("end_define_fontstyle");
}
