// Drawing a text region's lines, bullets, embedded regions and caret through the graphics
// context; the same calls draw on screen, on paper and into pictures.
#include "sheettext/text_drawing.h"

#include <algorithm>

#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/handbook_annotations.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_layout.h"
#include "text_metrics.h"

namespace textlayout {

namespace {

tsryRGBcolor background_of(TextRegion& region) {
  docDocument* doc = region.document();
  if (doc == nullptr) return region.get_background_color(nullptr, nullptr);
  const tsryRGBcolor highlight = doc->get_region_hilight_color();
  const tsryRGBcolor own = doc->get_reg_background_color();
  return region.get_background_color(&highlight, &own);
}

bool on_paper(dspGraphicsContext* gc) { return gc->dspIsPrinterOrPreview() != 0 || gc->IsMetafileGC() != 0; }

int black_id(GUIService* gui) { return gui->get_colrid(GUIService::Rgb{0, 0, 0}); }

// Places an embedded region at its placeholder: in the document at the region's position,
// and drawn with its left at x and its baseline on the line's.
int draw_embedded(TextRegion& region, dspGraphicsContext* gc, EmbedData& entry, const WrapData& line, int x, int y) {
  docRegion* embedded = entry.object.region();
  shpBox box = embedded->getBox();
  InsertPoint at(entry.position, 0, 0, 0);
  find_coordinates_from_position(region, gc, at);
  const shpBox host = region.getBox();
  const shpPoint place(host.left() + at.x, host.top() + at.y + line.ascent());
  if (place.y != box.alignPtY()) entry.value2 = 1;
  box.translate({place.x - box.left(), place.y - box.alignPtY()});
  if (box != embedded->getBox()) embedded->setBox(box);
  shpBox drawn(box);
  drawn.translate({x - box.left(), y + line.ascent() - box.alignPtY()});
  docDocument* doc = region.document();
  const bool inhibit = entry.value1 == 1 && doc != nullptr;
  const bool was = inhibit && doc->InhibitComp();
  if (inhibit) doc->InhibitComp(true);
  const shpRect saved = gc->prepare_offset_for_child(drawn);
  embedded->show(gc);
  gc->unprepare_offset_for_child(saved);
  if (inhibit) doc->InhibitComp(was);
  return box.right() - box.left();
}

}  // namespace

int draw_bullet(TextRegion& region, dspGraphicsContext* gc, int kind, int x, int y, int baseline, int32_t position) {
  GUIService* gui = region.pGUIService();
  if (gui == nullptr) return 0;
  // The values of the paragraph's first character (the run that starts there).
  CharValues values = char_values(region, position, 1);
  if (values.size <= 0) values.size = 10;
  if (values.colr == 0) values.colr = black_id(gui);
  int family = 0;
  const std::string text = get_bullet_text_and_font(region, position, kind, family);
  values.fmly = family;
  values.scrp = -1;
  if (kind == 1) values.bold = values.ital = values.undr = values.strk = -1;
  const int ascent = measure_text(region, gc, values, "", 0, 0, {}).ascent;
  return gui->display_draw_text(gc, text.data(), static_cast<int>(text.size()), font_request(values), values.colr, x,
                                y + baseline, ascent, {}, pixels_per_inch());
}

int draw_block(TextRegion& region, dspGraphicsContext* gc, const WrapData& line, int x, int y) {
  GUIService* gui = region.pGUIService();
  if (gui == nullptr) return 0;
  const int bullet_x = x - bullet_extra(region, gc, line.start());
  const std::string chars = chars_of(region, line.start(), line.length());
  const ParValues par = par_values(region, line.start());
  const bool begins_paragraph = line.start() == 0 || region.characters().char_at(line.start() - 1) == '\r';
  const int32_t end = line.end();
  ChrPropMap& props = region.chrprops();
  // Text the user added to an e-book shows in the annotation colour.
  const std::optional<tsryRGBcolor> annotation = annotation_color_for(region);
  const int annotation_id =
      annotation ? gui->get_colrid(GUIService::Rgb{annotation->red(), annotation->green(), annotation->blue()}) : 0;
  for (int32_t p = line.start(); p < end;) {
    int32_t run_start = 0, run_length = 0;
    if (props.run_at(p, 1, &run_start, &run_length) == 0) return 0;
    while (run_start + run_length <= p && props.next(&run_start, &run_length) != 0) {
    }
    const int32_t piece_end = std::clamp(run_start + run_length, p + 1, end);
    const char first = chars[static_cast<size_t>(p - line.start())];
    EmbedData* entry = first == 1 && piece_end - p == 1 ? region.embedded().find_at(p) : nullptr;
    if (entry != nullptr && entry->object.region() != nullptr) {
      x += draw_embedded(region, gc, *entry, line, x, y);
      p = piece_end;
      continue;
    }
    std::string piece = chars.substr(static_cast<size_t>(p - line.start()), static_cast<size_t>(piece_end - p));
    if (piece_end == end) {
      if (line.has(WrapData::HARD_END) && !piece.empty()) piece.pop_back();
      if (line.has(WrapData::HYPHEN_BREAK)) piece.push_back('-');
    }
    CharValues values = char_values(region, p, 1);
    int baseline = line.ascent();
    if (values.scrp == 1) baseline += line.height() / 5;
    if (values.scrp == 2) baseline -= line.height() / 5;
    int colour = annotation ? annotation_id : values.colr;
    if (colour == 0) colour = black_id(gui);
    const int ascent = measure_text(region, gc, values, "", 0, 0, {}).ascent;
    gui->display_draw_text(gc, piece.data(), static_cast<int>(piece.size()), font_request(values), colour, x,
                           y + baseline, ascent, par.tabs, pixels_per_inch());
    p = piece_end;
  }
  if (begins_paragraph && par.bullet > 0) draw_bullet(region, gc, par.bullet, bullet_x, y, line.ascent(), line.start());
  return 1;
}

int draw_line(TextRegion& region, dspGraphicsContext* gc, const WrapData& line, int x, int y) {
  const int h = line.height();
  // Embedded regions may have moved: their old places are painted over.
  const bool painted = region.GetFlag(RF_HIGHLIGHT) != 0 || region.embedded().object_count() > 0;
  if (painted && gc->IsMetafileGC() == 0)
    gc->dspRectangle(shpRect(x, y + 1, x + region.laid_width - 1, y + h - 1), background_of(region));
  if (!on_paper(gc) && region.drawn_width > region.laid_width) {
    docDocument* doc = region.document();
    const tsryRGBcolor paper = doc != nullptr ? doc->get_background_color() : tsryRGBcolor(255, 255, 255);
    gc->dspRectangle(shpRect(region.laid_width, y, region.drawn_width, y + h), paper);
  }
  return draw_block(region, gc, line, x + line.left(), y);
}

int draw_last_line_bullet(TextRegion& region, dspGraphicsContext* gc, int x, int y) {
  const int32_t total = region.get_size();
  if (total == 0 || region.characters().char_at(total - 1) != '\r') return 0;
  const ParValues par = par_values(region, total);
  if (par.bullet <= 0) return 0;
  const std::vector<WrapData> lines = lines_of(region);
  const int ascent = lines.empty() ? 0 : lines.back().ascent();
  return draw_bullet(region, gc, par.bullet, x, y, ascent, total);
}

int draw_lines(TextRegion& region, dspGraphicsContext* gc) {
  if (gc == nullptr || region.line_drawing != 0) return 0;
  if (region.needs_rewrap() != 0 || region.lines().total_length() != region.get_size()) wrap_lines(region, gc, 0, false);
  const tsryRGBcolor background = background_of(region);
  if (region.getSelectState() == 2 && !(gc->IsMetafileGC() != 0 && region.GetFlag(RF_HIGHLIGHT) == 0)) {
    const shpBox box = region.getBox();
    gc->dspRectangle(shpRect(-1, -1, box.width() + 1, box.height() + 1), background);
  }
  region.line_drawing = 1;
  ++region.draw_nesting;
  int y = 0;
  const std::vector<WrapData> lines = region.get_size() > 0 ? lines_of(region) : std::vector<WrapData>();
  for (const WrapData& line : lines) {
    draw_line(region, gc, line, 0, y);
    y += line.height();
  }
  // Every line is drawn whole: pending shifts and redraw marks are spent.
  for (WrapData line : lines)
    if (line.shift() != 0 || line.has(WrapData::REDRAW_ALL | WrapData::REDRAWN)) {
      line.shift() = 0;
      line.flags &= ~(WrapData::REDRAW_ALL | WrapData::REDRAWN);
      region.lines().put_wrap_run(line);
    }
  if (!lines.empty() && lines.back().has(WrapData::HARD_END) && lines.back().has(WrapData::TEXT_END))
    draw_last_line_bullet(region, gc, 0, y);
  region.drawn_width = region.laid_width;
  region.drawn_height = region.laid_height;
  --region.draw_nesting;
  region.line_drawing = 0;
  return 1;
}

InsertPoint caret_point(TextRegion& region) {
  const SelectRange& s = region.selection();
  return (s.flags & SelectRange::END_MOVES) != 0 ? s.end : s.start;
}

int show_cursor(TextRegion& region, dspGraphicsContext* gc) {
  if (!region.entered() || region.mouse_selecting != 0 || gc->dspIsPrinterOrPreview() != 0) return 1;
  const SelectRange& s = region.selection();
  if (region.caret_shown == 0 && s.start.pos == s.end.pos) {
    const InsertPoint ip = caret_point(region);
    if (tsPen* pen = gc->create_pen(0, 1, tsryRGBcolor(255, 0, 0))) {
      tsPen* previous = gc->dspSelectPen(pen);
      gc->dspMoveTo(ip.x, ip.y);
      gc->dspLineTo(ip.x, ip.y + ip.height);
      gc->dspSelectPen(previous);
      delete pen;
    }
  }
  region.caret_shown = 1;
  return 1;
}

int show_box(TextRegion& region, dspGraphicsContext* gc) {
  if (region.entered() && gc->dspIsPrinterOrPreview() == 0) region.box_shown = 1;
  return 1;
}

int show_spell_selection(TextRegion& region, dspGraphicsContext* gc) {
  if (region.spell_display == 0 || region.entered() || gc->dspIsPrinterOrPreview() != 0) return 0;
  const SelectRange& s = region.selection();
  InsertPoint from(std::min(s.start.pos, s.end.pos), 0, 0, 0);
  InsertPoint to(std::max(s.start.pos, s.end.pos), 0, 0, 0);
  if (from.pos < 0 || from.pos == to.pos || to.pos > region.get_size()) return 0;
  find_coordinates_from_position(region, gc, from);
  find_coordinates_from_position(region, gc, to);
  const int right = std::max(region.laid_width, std::max(from.x, to.x));
  if (from.y == to.y) {
    gc->dspInvertRect(shpRect(from.x, from.y, to.x, from.y + from.height));
    return 1;
  }
  // The first line to its end, the lines between whole, the last line up to the end.
  gc->dspInvertRect(shpRect(from.x, from.y, right, from.y + from.height));
  if (to.y > from.y + from.height) gc->dspInvertRect(shpRect(0, from.y + from.height, right, to.y));
  gc->dspInvertRect(shpRect(0, to.y, to.x, to.y + to.height));
  return 1;
}

int show(TextRegion& region, dspGraphicsContext* gc) {
  if (gc == nullptr) return 0;
  region.caret_shown = 0;
  draw_lines(region, gc);
  show_box(region, gc);
  show_cursor(region, gc);
  show_spell_selection(region, gc);
  return 1;
}

}  // namespace textlayout
