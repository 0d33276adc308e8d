// The values the layout reads of a text region: characters, character and paragraph values in
// force, the font they ask for and the measure of a piece of text in it.
#include <algorithm>

#include "display/font_styles.h"
#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_layout.h"
#include "text_metrics.h"

namespace textlayout {

namespace {

constexpr int kDefaultPoints = 10;
constexpr int kDocumentTextFont = 2;

// The family of unset or unknown ids: the service's first, made from the document's text
// font when the table is empty.
int default_family(GUIService* gui) {
  if (gui == nullptr) return 0;
  if (gui->family_count() > 0) return 1;
  docDocument* doc = gui->get_doc();
  const char* face = doc != nullptr ? doc->font_styles()[kDocumentTextFont].face : "Arial";
  return gui->get_fmlyid(face, 0, 0);
}

}  // namespace

std::string chars_of(TextRegion& region, int32_t position, int32_t count) {
  const int32_t total = region.get_size();
  position = std::clamp(position, 0, total);
  count = std::clamp(count, 0, total - position);
  std::string out(static_cast<size_t>(count) + 1, '\0');
  char* buffer = out.data();
  if (region.characters().extract_text(buffer, count, position) == 0) return std::string();
  out.resize(static_cast<size_t>(count));
  return out;
}

CharValues char_values(TextRegion& region, int32_t position, int bias) {
  CharValues v;
  int* out[9] = {&v.fmly, &v.size, &v.colr, &v.bold, &v.ital, &v.undr, &v.strk, &v.scrp, &v.uprt};
  ChrPropMap& props = region.chrprops();
  if (auto* data = dynamic_cast<ChrPropData*>(props.data_at(std::clamp(position, 0, props.total_length()), bias)))
    data->get_data(out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7], out[8]);
  TextStyle* style = props.style() != nullptr ? props.style() : region.region_style();
  if (style != nullptr) {
    int base[9] = {0, 0, 0, -1, -1, -1, -1, -1, -1};
    style->get_chrprops(&base[0], &base[1], &base[2], &base[3], &base[4], &base[5], &base[6], &base[7], &base[8]);
    for (int k = 0; k < 9; ++k)
      if (*out[k] == (k < 3 ? 0 : -1)) *out[k] = base[k];
  }
  GUIService* gui = region.pGUIService();
  if (v.size <= 0) v.size = kDefaultPoints;
  if (gui != nullptr && (v.fmly < 1 || v.fmly > gui->family_count())) v.fmly = default_family(gui);
  return v;
}

ParValues par_values(TextRegion& region, int32_t position) {
  ParValues p;
  ParPropMap& map = region.parprops();
  int values[6] = {-1, -1, -1, -1, -1, -1};
  tArray<int> tabs;
  TextStyle* style = nullptr;
  if (map.total_length() > 0 || map.head() != nullptr)
    map.range_parprops(0, values, &tabs, &style, std::clamp(position, 0, map.total_length()), 1);
  if (map.style() != nullptr && std::find(values, values + 6, -1) != values + 6) {
    int s[6];
    map.style()->get_parprops(&s[0], &s[1], &s[2], &s[3], &s[4], nullptr, &s[5]);
    for (int k = 0; k < 6; ++k)
      if (values[k] == -1) values[k] = s[k];
  }
  int* out[6] = {&p.left, &p.right, &p.spec, &p.specBy, &p.just, &p.bullet};
  for (int k = 0; k < 6; ++k) *out[k] = std::max(values[k], 0);
  for (int32_t i = 0; i < tabs.count(); ++i) p.tabs.push_back(tabs.at(i));
  return p;
}

int pixels_per_inch() { return text_grid_units().x * 12; }

std::unique_ptr<dspGraphicsContext> screen_measuring_context() {
  return std::unique_ptr<dspGraphicsContext>(dspGraphicsContext::NewScreenGC());
}

GUIService::FontRequest font_request(const CharValues& values) {
  GUIService::FontRequest f;
  f.family = values.fmly;
  f.points = values.size;
  f.bold = values.bold;
  f.italic = values.ital;
  f.underline = values.undr;
  f.strike = values.strk;
  f.script = values.scrp == 1 || values.scrp == 2;
  return f;
}

Extent measure_text(TextRegion& region, dspIC* ic, const CharValues& values, const char* text, int count, int origin,
                    const std::vector<int>& tabs) {
  Extent e;
  GUIService* gui = region.pGUIService();
  if (gui == nullptr || ic == nullptr) return e;
  const GUIService::FontRequest f = font_request(values);
  if (count > 0) {
    gui->measure_tabbed_text(ic, text, count, f, origin, e.width, e.height, e.ascent, tabs, pixels_per_inch());
    return e;
  }
  tsFont* font = gui->get_font(ic, f.family, f.points, f.bold, f.italic, f.underline, f.strike, f.script);
  if (font == nullptr) return e;
  tsFont* previous = ic->dspSelectFont(font);
  e.height = ic->CharPixelsHigh();
  e.ascent = ic->CharPixelsAscent();
  ic->dspSelectFont(previous);
  return e;
}

}  // namespace textlayout
