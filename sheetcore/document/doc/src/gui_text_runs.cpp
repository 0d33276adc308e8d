// Drawing a run of text for the text regions: its font from the service's cache, its colour
// from the colour table, tabs to the line's stops.
#include <algorithm>
#include <string>

#include "draw/graphics_context.h"
#include "sheetcore/colors.h"
#include "sheetcore/gui_service.h"

namespace {

constexpr size_t kLineTabStops = 32;
constexpr int kMeasureChunk = 1000;

// The stops of the line at and after x: the paragraph's beyond x, then implicit ones.
std::vector<int> line_stops(int x, const std::vector<int>& paragraph_stops, int tab_unit) {
  std::vector<int> stops;
  int n = x;
  for (size_t i = 0; i < paragraph_stops.size() && i < kLineTabStops; ++i)
    if (paragraph_stops[i] > x) stops.push_back(n = paragraph_stops[i]);
  const int d = tab_unit / 2 > 0 ? tab_unit / 2 : 1;
  for (int b = d * (n / d + 1); stops.size() < kLineTabStops; b += d)
    if (b > x) stops.push_back(b);
  return stops;
}

}  // namespace

int GUIService::display_draw_text(dspGraphicsContext* gc, const char* text, int count, const FontRequest& font,
                                  int colour_id, int& x, int y, int ascent, const std::vector<int>& paragraph_stops,
                                  int tab_unit) {
  if (gc == nullptr || text == nullptr || count < 0) return 0;
  Rgb rgb;
  if (get_curr_colr(colour_id, rgb) == 0) return 0;
  tsFont* made = get_font(gc, font.family, font.points, font.bold, font.italic, font.underline, font.strike, font.script);
  if (made == nullptr) return 0;
  const tsryRGBcolor colour(rgb.red, rgb.green, rgb.blue);
  tsFont* previous = gc->dspSelectFont(made);
  const std::vector<int> stops = line_stops(x, paragraph_stops, tab_unit);
  const int top = y - ascent;
  int start = 0;
  for (int i = 0; i <= count; ++i) {
    if (i < count && text[i] != '\t') continue;
    if (i > start) {
      const std::string piece(text + start, static_cast<size_t>(i - start));
      gc->dspTextOut(x, top, piece.c_str(), colour);
      x += gc->CurrentTextWidth(piece.c_str(), i - start);
    }
    if (i < count) {
      for (int stop : stops)
        if (stop > x) {
          x = stop;
          break;
        }
    }
    start = i + 1;
  }
  gc->dspSelectFont(previous);
  return 1;
}

int GUIService::measure_tabbed_text(dspIC* ic, const char* text, int count, const FontRequest& font, int start_x,
                                    int& width, int& height, int& ascent, const std::vector<int>& paragraph_stops,
                                    int tab_unit) {
  width = height = ascent = 0;
  if (ic == nullptr || text == nullptr || count < 0) return 0;
  tsFont* made = get_font(ic, font.family, font.points, font.bold, font.italic, font.underline, font.strike, font.script);
  if (made == nullptr) return 0;
  tsFont* previous = ic->dspSelectFont(made);
  ascent = ic->CharPixelsAscent();
  // Stops only for a run with a tab (most runs have none).
  const bool tabbed = std::find(text, text + count, '\t') != text + count;
  const std::vector<int> stops = tabbed ? run_tab_stops(start_x, paragraph_stops, tab_unit) : std::vector<int>();
  for (int at = 0; at < count; at += kMeasureChunk) {
    const int n = std::min(kMeasureChunk, count - at);
    height = std::max(height, ic->CurrentTextHeight(text + at, n));
    int start = at;
    for (int i = at; i <= at + n; ++i) {
      if (i < at + n && text[i] != '\t') continue;
      if (i > start) width += ic->CurrentTextWidth(text + start, i - start);
      if (i < at + n)
        for (int stop : stops)
          if (stop > width) {
            width = stop;
            break;
          }
      start = i + 1;
    }
  }
  if (count == 0) height = 0;
  ic->dspSelectFont(previous);
  return 1;
}
