// The format bar in an equation: the math font style of the name the cursor is on, changed
// for the whole worksheet.
#include <string>

#include "display/font_styles.h"
#include "format_bar_places.h"
#include "sheetcore/document.h"

int equation_format(docDocument& doc, docRegion& eq, RegionFormat& out) {
  const int id = eq.cursor_name_style();
  if (id < 0) {
    out.kind = FK_NONE;
    return 0;
  }
  const font_style& s = doc.font_styles()[id];
  out.kind = FK_EQUATION;
  out.style_number = id;
  out.style_name = s.name;
  out.face_name = s.face;
  out.size = s.points;
  out.bold = s.bold;
  out.italic = s.italic;
  out.underline = s.underline;
  out.alignment = 0;
  out.bullets = 0;
  return 1;
}

int set_equation_format(docDocument& doc, docRegion& eq, unsigned code, int value) {
  if (code == FMT_STYLE) {
    doc.tsAPPLY_FONTSTYLE_CMD(std::to_string(value).c_str());
    return 1;
  }
  CharacterSetting c;
  if (!character_setting(code, value, c)) return 0;
  const int id = eq.cursor_name_style();
  if (id < 0) return 0;
  // Math styles have no position.
  if (c.position != 99) return 1;
  doc.font_styles().set_font_info(id, c.face.empty() ? nullptr : c.face.c_str(), c.points, c.bold, c.italic,
                                  c.underline, 0);
  doc.invalidate_all_regions();
  doc.UpdateAllViews(HINT_REDRAW);
  return 1;
}
