// The format bar in a text region: the values of its selection, and settings applied to it.
#include <algorithm>
#include <memory>
#include <string>
#include <strings.h>

#include "format_bar_places.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "text_format_commands.h"
#include "textdata/property_forms.h"

namespace {

// The document's GUI service with its family list filled.
GUIService* families(docDocument& doc) {
  GUIService* gui = doc.guiservice();
  if (gui != nullptr && gui->family_count() == 0) gui->load_families();
  return gui;
}

// The selection's first position and length, within the text.
std::pair<int32_t, int32_t> selection_of(TextRegion& text) {
  std::unique_ptr<Selection> s = text.GetCurrentSelection();
  const auto* t = dynamic_cast<const txtSelection*>(s.get());
  const auto size = static_cast<size_t>(text.get_size());
  if (t == nullptr) return {0, 0};
  const size_t a = std::min(t->start(), size), b = std::min(std::max(t->start(), t->end()), size);
  return {static_cast<int32_t>(a), static_cast<int32_t>(b - a)};
}

// The character values at the selection (unset ones from the region's style).
void character_values(TextRegion& text, int32_t start, int32_t count, int v[9]) {
  int base[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
  if (TextStyle* style = text.region_style())
    style->get_chrprops(&base[0], &base[1], &base[2], &base[3], &base[4], &base[5], &base[6], &base[7], &base[8]);
  std::copy(base, base + 9, v);
  if (text.get_size() == 0) return;
  // A caret at the end reads the character before it.
  const int32_t at = count == 0 && start == text.get_size() ? start - 1 : start;
  // A range reads from the run that starts at it; a caret from the run that ends there.
  if (text.chrprops().range_chrprops(count, v, at, count > 0 ? 1 : 0) == 0) std::copy(base, base + 9, v);
  // Values the runs leave unset come from the style; mixed ones stay unset.
  if (count == 0)
    for (int k = 0; k < 9; ++k)
      if (k < 3 ? v[k] == 0 : v[k] == -1) v[k] = base[k];
}

}  // namespace

int text_format(docDocument& doc, TextRegion& text, RegionFormat& out) {
  out.kind = FK_TEXT;
  const auto [start, count] = selection_of(text);
  int v[9];
  character_values(text, start, count, v);
  out.face_name.clear();
  out.size = v[1];
  out.bold = v[3];
  out.italic = v[4];
  out.underline = v[5];
  out.position = v[7];

  int par[6] = {-1, -1, -1, -1, -1, -1};
  TextStyle* style = nullptr;
  if (text.get_size() == 0 || text.parprops().range_parprops(count, par, nullptr, &style, std::min(start, text.get_size() - 1), 0) == 0)
    style = nullptr;
  if (style == nullptr) style = text.region_style();
  if (style != nullptr && (par[4] == -1 || par[5] == -1)) {
    int s[6] = {-1, -1, -1, -1, -1, -1};
    style->get_parprops(&s[0], &s[1], &s[2], &s[3], &s[4], nullptr, &s[5]);
    if (par[4] == -1) par[4] = s[4];
    if (par[5] == -1) par[5] = s[5];
  }
  out.alignment = par[4];
  out.bullets = par[5];

  int known = 1;
  int index = -1;
  if (style != nullptr && doc.text_state().GetStyle(style->get_name(), &index) != nullptr) {
    out.style_name = style->get_name();
    out.style_number = index;
  } else {
    known = 0;
  }
  std::string face;
  int pitch = 0, charset = 0;
  GUIService* gui = families(doc);
  if (v[0] > 0 && gui != nullptr) {
    gui->get_curr_fmly(v[0], face, pitch, charset);
  } else {
    // A family still known by name only (the Normal style's).
    for (TextStyle* b = text.region_style(); b != nullptr && face.empty(); b = b->get_base())
      face = family_text(b->export_chrprop(), gui);
  }
  out.face_name = face;
  if (face.empty()) known = 0;
  return known;
}

int set_text_format(docDocument& doc, TextRegion& text, unsigned code, int value) {
  ParPropData props;
  switch (code) {
    case FMT_ALIGN_LEFT: props.set_just(0); break;
    case FMT_ALIGN_RIGHT: props.set_just(2); break;
    case FMT_ALIGN_CENTER: props.set_just(1); break;
    case FMT_BULLETS:
    case FMT_NUMBERING:
      tsBULLET_MODE_CMD(text, code == FMT_BULLETS ? 1 : 2);
      doc.UpdateAllViews(HINT_REDRAW);
      return 1;
    case FMT_STYLE:
      if (tsSET_TEXT_STYLE(text, doc.text_state().GetStyle(value)) == 0) return 0;
      doc.UpdateAllViews(HINT_REDRAW);
      return 1;
    default: {
      CharacterSetting c;
      if (!character_setting(code, value, c)) return 0;
      int v[9] = {0, c.points, 0, -1, -1, -1, -1, -1, 0};
      if (!c.face.empty()) {
        GUIService* gui = families(doc);
        std::string name;
        int index = 0, pitch = 0, charset = 0;
        if (gui == nullptr || gui->get_near_fmly(index, name, pitch, charset, c.face.c_str(), 0, 0) == 0 ||
            strcasecmp(name.c_str(), c.face.c_str()) != 0)
          return 0;
        v[0] = index;
      }
      if (c.bold != 2) v[3] = c.bold;
      if (c.italic != 2) v[4] = c.italic;
      if (c.underline != 2) v[5] = c.underline;
      if (c.position != 99) v[7] = c.position;
      tsAPPLY_FONTINFO_CMD(text, v);
      doc.UpdateAllViews(HINT_REDRAW);
      return 1;
    }
  }
  tsSELECTED_TEXT_PARPROPS_CMD(text, props);
  doc.UpdateAllViews(HINT_REDRAW);
  return 1;
}
