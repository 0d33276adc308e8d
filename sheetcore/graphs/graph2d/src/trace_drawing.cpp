// The traces of a graph: each in its trace type, line style, symbol, colour and weight, with
// its legend entry; the title.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "display/font_styles.h"
#include "draw/font_scope.h"
#include "draw/graphics_context.h"
#include "draw/polyline.h"
#include "draw/selection_scope.h"
#include "sheetgraph/graph2d.h"

namespace trace_drawing_cpp {

constexpr double kMissing = -2e307;

const tsryRGBcolor kTraceColours[8] = {{255, 0, 0}, {0, 0, 255},  {0, 255, 0},  {255, 0, 255},
                                       {0, 255, 255}, {128, 64, 0}, {0, 0, 0},   {255, 255, 255}};
constexpr double kSymbolSizeA[10] = {5, 7, 9, 11, 13, 15, 17, 19, 21, 23};
constexpr double kSymbolSizeB[10] = {0, 1, 3, 5, 7, 9, 11, 13, 15, 17};

tsryRGBcolor trace_colour(const trace2D& t) { return kTraceColours[(t.colour % 8 + 8) % 8]; }

int32_t pen_style(int line_style) {
  switch (line_style) {
    case LINE_DOT: return PEN_DOT;
    case LINE_DASH: return PEN_DASH;
    case LINE_DADOT: return PEN_DASHDOT;
    default: return PEN_SOLID;
  }
}

// The drawing code of a trace: 'l' lines, 'd' dots, 'x' 'p' 'o' 'v' 'c' symbols, 'e' error,
// 'b' bar, 's' step, 'r' draw, '|' stem, 'h' solid bar, 'Z' nothing.
char trace_code(const trace2D& t) {
  static const char kCodes[] = "ldebsr|hZZ";
  char code = t.type >= 0 && t.type < 10 ? kCodes[t.type] : 'Z';
  if (code == 'l' && t.line_style == LINE_NONE) code = 'd';
  if (code == 'd' || code == 'l') {
    static const char kSymbols[] = "\0xpov";
    if (t.symbol >= 5) return 'c';
    if (t.symbol > 0) return kSymbols[t.symbol];
  }
  return code;
}

double symbol_size(const trace2D& t) {
  const int w = std::clamp(t.saved_weight, 0, 9);
  switch (t.type) {
    case TRACE_LINES:
      if (t.line_style != LINE_NONE) return kSymbolSizeA[w];
      [[fallthrough]];
    case TRACE_POINTS: return t.symbol != SYMBOL_NONE ? kSymbolSizeA[w] : kSymbolSizeB[w];
    case TRACE_DRAW:
    case TRACE_STEM: return kSymbolSizeA[w];
    case TRACE_STEP: return 7.0;
    default: return 5.0;
  }
}

int nint(double v) { return static_cast<int>(std::floor(v + 0.5)); }

void draw_symbol(dspGraphicsContext* gc, char code, const shpRect& cell) {
  const double cx = (cell.left() + cell.right()) / 2.0, cy = (cell.top() + cell.bottom()) / 2.0;
  const double hw = (cell.right() - cell.left()) / 2.0;
  const int f = gc->CurrentPenWeight() <= 1 && !gc->dspIsPrinter() ? 1 : 0;
  switch (code) {
    case 'x':
      gc->dspLine(nint(cx - hw), nint(cy - hw), nint(cx + hw) + f, nint(cy + hw) + f);
      gc->dspLine(nint(cx - hw), nint(cy + hw), nint(cx + hw) + f, nint(cy - hw) - f);
      break;
    case 'p':
      gc->dspLine(cell.left(), (cell.top() + cell.bottom()) / 2, cell.right() + f, (cell.top() + cell.bottom()) / 2);
      gc->dspLine((cell.left() + cell.right()) / 2, cell.top(), (cell.left() + cell.right()) / 2, cell.bottom() + f);
      break;
    case 'o': {
      const shpPoint box[5] = {{nint(cx - hw), nint(cy - hw)}, {nint(cx + hw), nint(cy - hw)},
                               {nint(cx + hw), nint(cy + hw)}, {nint(cx - hw), nint(cy + hw)},
                               {nint(cx - hw), nint(cy - hw)}};
      gc->dspPolyline(box, 5);
      break;
    }
    case 'v': {
      const int mx = (cell.left() + cell.right() + 1) / 2, my = (cell.top() + cell.bottom() + 1) / 2;
      const shpPoint diamond[5] = {{mx, cell.top()}, {cell.right(), my}, {mx, cell.bottom()}, {cell.left(), my},
                                   {mx, cell.top()}};
      gc->dspPolyline(diamond, 5);
      break;
    }
    default:  // 'd' and 'c'
      if (cell.left() == cell.right() && cell.top() == cell.bottom())
        gc->dspSetPixel(cell.left(), cell.top());
      else
        gc->dspEllipse(cell);
  }
}

// Missing coordinates and NaN break a line; they are never drawn.
bool valid(double x, double y) { return x != kMissing && y != kMissing && x == x && y == y; }

}  // namespace trace_drawing_cpp

void grfGraph2D::draw_traces(dspGraphicsContext* gc) {
  using namespace trace_drawing_cpp;
  const shpRect& a = plot_area_;
  const int count = std::min(trace_count(), kTraceCount);
  for (int n = 0; n < count; ++n) {
    const trace2D& t = format_->get_trace(n);
    char code = trace_code(t);
    if (code == 'e' && n == count - 1) code = 'x';
    if (code == 'Z') continue;
    const std::vector<double>& pts = trace_points(n);
    const size_t points = pts.size() / 2;
    const tsryRGBcolor colour = trace_colour(t);
    SelectedPen symbol_pen(gc, PEN_SOLID, t.saved_weight >= 5 ? 2 : 1, colour);
    const bool lines = code == 'l' || code == 'r' ||
                       ((code == 'x' || code == 'p' || code == 'o' || code == 'v' || code == 'c') &&
                        t.line_style != LINE_NONE);
    std::unique_ptr<tsPen> line_pen(gc->create_pen(pen_style(t.line_style), t.line_weight, colour));
    std::unique_ptr<SelectedBrush> brush;
    if (code == 'd' || code == 'c' || code == 'o' || code == 'v') brush = std::make_unique<SelectedBrush>(gc, colour);
    if (is_polar())
      gc->dClipRegion(a.top(), a.left(), a.bottom(), a.right(), 1);
    else
      gc->dClipBox(a);
    const int half = static_cast<int>(symbol_size(t) * 0.5);
    // The points are in the context's own units, also when it prints: no printer device mode.
    LineDDAPolyLine polyline(gc, line_pen.get(), true);
    auto mapped = [&](size_t i, shpPoint& p) { return data_to_pixel(pts[2 * i], pts[2 * i + 1], p); };
    bool failed = false;
    if (code == 'e') {
      const std::vector<double>& other = trace_points(n + 1);
      const int h = gc->CharPixelsWide() / 2;
      for (size_t i = 0; i < points && 2 * i + 1 < other.size() && !failed; ++i) {
        const double x = pts[2 * i], y1 = pts[2 * i + 1], y2 = other[2 * i + 1];
        if (!valid(x, y1) || !valid(x, y2)) continue;
        shpPoint p1, p2;
        if (!data_to_pixel(x, y1, p1) || !data_to_pixel(x, y2, p2)) {
          failed = true;
          break;
        }
        gc->dspLine(p1.x - h, p1.y, p1.x + h + 1, p1.y);
        gc->dspLine(p2.x - h, p2.y, p2.x + h + 1, p2.y);
        gc->dspLine(p1, p2);
      }
      ++n;  // the pair's second trace is drawn with the first
    } else if (code == 's' || code == 'b' || code == 'h' || code == '|') {
      shpPoint base_point;
      const double base = y_log_ ? 1.0 : 0.0;
      bool have_base = false, have_previous = false;
      shpPoint previous;
      for (size_t i = 0; i < points; ++i) {
        if (!valid(pts[2 * i], pts[2 * i + 1])) {
          have_previous = false;
          continue;
        }
        shpPoint p;
        if (!mapped(i, p)) {
          failed = true;
          break;
        }
        if (!have_base) {
          have_base = is_polar() ? (base_point = {(a.left() + a.right()) / 2, (a.top() + a.bottom()) / 2}, true)
                                 : data_to_pixel(pts[2 * i], base, base_point);
        }
        if (code == 's') {
          if (have_previous) {
            gc->dspLine(previous.x, previous.y, p.x, previous.y);
            gc->dspLine(p.x, previous.y, p.x, p.y);
          } else {
            gc->dspEllipse16(p.x, p.y, p.x + 1, p.y + 1);
          }
        } else if (is_polar() || code == '|') {
          gc->dspLine(is_polar() ? base_point.x : p.x, base_point.y, p.x, p.y);
          if (code == '|' && t.symbol != SYMBOL_NONE)
            draw_symbol(gc, "\0xpovc"[std::min(t.symbol, 5)], shpRect(p.x - half, p.y - half, p.x + half, p.y + half));
        } else {
          const int w = 20;
          const shpPoint bar[5] = {{p.x - w, base_point.y}, {p.x - w, p.y}, {p.x + w, p.y}, {p.x + w, base_point.y},
                                   {p.x - w, base_point.y}};
          if (code == 'h')
            gc->dspPolygon(bar, 5);
          else
            gc->dspPolyline(bar, 4);
        }
        previous = p;
        have_previous = true;
      }
    } else {
      // Lines, symbols, dots and draw traces: a missing point breaks the line.
      for (size_t i = 0; i < points; ++i) {
        if (!valid(pts[2 * i], pts[2 * i + 1])) {
          if (lines) polyline.flush();
          continue;
        }
        shpPoint p;
        if (!mapped(i, p)) {
          failed = true;
          break;
        }
        if (code != 'l' && code != 'r')
          draw_symbol(gc, code, shpRect(p.x - half, p.y - half, p.x + half, p.y + half));
        if (lines) polyline.add_point(p.x, p.y);
      }
      if (lines) polyline.flush();
    }
    gc->dUnclipRegion(is_polar() ? 1 : 0);
    if (failed) {
      error_ = "DomainErr";
      break;
    }
  }
}

namespace trace_drawing_cpp {

std::string trace_label(const trace2D& t, int n) {
  if (t.name && !t.name->empty()) return *t.name;
  return "trace " + std::to_string(n + 1);
}


}  // namespace trace_drawing_cpp

int grfGraph2D::layout_legend(dspIC* ic, int top) {
  using namespace trace_drawing_cpp;
  const int W = ic->CharPixelsWide(), H = ic->CharPixelsHigh();
  const int count = std::max(1, std::min(trace_count(), kTraceCount));
  int width = 0;
  for (int n = 0; n < count; ++n) {
    const std::string label = trace_label(format_->get_trace(n), n);
    width = std::max(width, 5 * W + ic->CurrentTextWidth(label.c_str(), static_cast<int>(label.size())) + 2 * W);
  }
  legend_box_ = shpRect(plot_area_.left(), top, plot_area_.left() + width, top + count * H);
  return count * H;
}

namespace trace_drawing_cpp {

// A trace's line and symbol drawn across [left, right] at height y.
void draw_trace_sample(dspGraphicsContext* gc, const trace2D& t, int left, int right, int y) {
  SelectedPen pen(gc, pen_style(t.line_style), t.line_weight, trace_colour(t));
  if (t.line_style != LINE_NONE && (t.type == TRACE_LINES || t.type == TRACE_DRAW)) gc->dspLine(left, y, right, y);
  const char code = trace_code(t);
  if (code != 'l' && code != 'r' && code != 'Z') {
    const int half = static_cast<int>(symbol_size(t) * 0.5);
    const int x = (left + right + 1) / 2;
    draw_symbol(gc, code == 'd' ? 'c' : code, shpRect(x - half, y - half, x + half, y + half));
  }
}

}  // namespace trace_drawing_cpp

void grfGraph2D::draw_legend(dspGraphicsContext* gc) {
  using namespace trace_drawing_cpp;
  const int W = gc->CharPixelsWide(), H = gc->CharPixelsHigh(), A = gc->CharPixelsAscent();
  const int count = std::max(1, std::min(trace_count(), kTraceCount));
  for (int n = 0; n < count; ++n) {
    const trace2D& t = format_->get_trace(n);
    const int top = legend_box_.top() + n * H;
    draw_trace_sample(gc, t, legend_box_.left(), legend_box_.left() + 4 * W, top + H / 2);
    gc->dspTextOut(legend_box_.left() + 5 * W + 2 * W, top + A, trace_label(t, n).c_str());
  }
}

void grfGraph2D::draw_argument_samples(dspGraphicsContext* gc) {
  using namespace trace_drawing_cpp;
  const int count = std::min(static_cast<int>(samples_.size()), kTraceCount);
  for (int n = 0; n < count; ++n) {
    const shpRect& box = samples_[static_cast<size_t>(n)];
    if (box.right() <= box.left()) continue;
    draw_trace_sample(gc, format_->get_trace(n), box.left(), box.right(), (box.top() + box.bottom()) / 2);
  }
}

int grfGraph2D::title_height(dspIC* ic) const {
  if (!(format_->title_flags & 1) || format_->title[0] == 0) return 0;
  return ic->CharPixelsHigh();
}

shpRect grfGraph2D::place_title(dspIC* ic) {
  const d2_graph_format& f = *format_;
  title_text_.reset();
  if (!(f.title_flags & 1) || f.title[0] == 0) return {};
  FontStyleScope fonts(ic);
  fonts.use(FONT_TEXT);
  const int H = ic->CharPixelsHigh();
  const int top = (f.title_flags & 4) ? std::max(legend_box_.bottom(), plot_area_.bottom() + 2 * H) + H
                                      : plot_area_.top() - H - H / 2;
  title_text_ = std::make_unique<graphTitle>(ic, f.title, FONT_TEXT, 1);
  title_text_->owner = is_polar() ? 2 : 1;
  title_text_->set_anchor(ic, {(plot_area_.left() + plot_area_.right()) / 2, top + H / 2});
  return title_text_->box();
}

void grfGraph2D::draw_title(dspGraphicsContext* gc) {
  if (title_text_) title_text_->show(gc);
}
