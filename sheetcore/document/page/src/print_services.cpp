#include "sheetcore/print_services.h"

#include <algorithm>

#include "display/display_format.h"
#include "draw/graphics_context.h"
#include "draw/selection_scope.h"
#include "platform_services/date_time_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/page_model.h"

namespace {

constexpr int RC_BITBLT = 1, RC_STRETCHBLT = 0x800, RC_STRETCHDIB = 0x2000;
constexpr int PS_SOLID = 0, PS_DOT = 2;

struct PrintState {
  bool set_up = false;
  bool information_context = false;
  int bitblt = RC_BITBLT, stretchblt = RC_STRETCHBLT, stretchdib = RC_STRETCHDIB;
  bool printing = false;
};

PrintState& state() {
  static PrintState s;
  return s;
}

// The state, set up at the first question about the printer.
const PrintState& set_up_state() {
  if (!state().set_up) printer_setup();
  return state();
}

}  // namespace

void printer_setup() {
  PrintState& s = state();
  s.set_up = true;
  // The default printer, queried again: it may have changed.
  init_default_printer_record();
  s.information_context = create_printer_device(default_printer_record()).has_value();
  // The PDF device copies and stretches bitmaps; without a printer these are the defaults too.
  s.bitblt = RC_BITBLT;
  s.stretchblt = RC_STRETCHBLT;
  s.stretchdib = RC_STRETCHDIB;
}

void printer_release() {
  state().information_context = false;
  free_default_printer_record();
}

bool printer_ic_available() { return set_up_state().information_context; }
int printer_can_bitblt() { return set_up_state().bitblt; }
int printer_can_stretchblt() { return set_up_state().stretchblt; }
int printer_can_stretchdib() { return set_up_state().stretchdib; }

bool printing_active() { return state().printing; }
void set_printing_active(bool on) { state().printing = on; }

void reset_print_services() { state() = PrintState{}; }

// ---- print job

int print_job::begin(docDocument* doc, int from, int to, int selection) {
  from_page = from;
  to_page = to;
  selection_only = selection;
  document = doc;
  stamp_print_time();
  if (!printer_ic_available()) {
    show_error_message_fmt(nullptr, "PrintNotSel");
    return 0;
  }
  set_printing_active(true);
  if (doc != nullptr) {
    if (selection != 0) {
      doc->invalidate_marked_regions();
    } else {
      doc->invalidate_all_regions();
    }
  }
  return 1;
}

int print_job::end() {
  set_printing_active(false);
  return 3;
}

int print_job::print_page(dspGraphicsContext* ctx, int page) {
  if (ctx == nullptr || document == nullptr) return 0;
  const auto& pages = document->page_list();
  if (page < 1 || page > static_cast<int>(pages.size())) return 0;
  tsPageModel* model = document->page_model();
  DisplayFormat format = document->make_display_format();
  format.background_color = tsryRGBcolor(255, 255, 255);
  format.equation_color[0] = format.equation_color[1] = format.equation_color[2] = 0;
  DisplayFormat* previous = ctx->get_display_format();
  const bool previous_owned = ctx->owns_display_format();
  ctx->set_display_format(&format, false);

  const auto [column, row] = pages[static_cast<size_t>(page - 1)];
  const shpRect rect(static_cast<int32_t>(document->find_h_dist(column)), static_cast<int32_t>(document->find_v_dist(row)),
                     static_cast<int32_t>(document->find_h_dist(column + 1)),
                     static_cast<int32_t>(document->find_v_dist(row + 1)));
  ctx->dspSetWindowOrg(0, 0);
  const int left = model != nullptr ? model->left_margin_logical() : 0;
  const int top = model != nullptr ? model->top_margin_logical() : 0;
  if (model != nullptr) {
    const tsryRGBcolor black(0, 0, 0);
    if (model->frame_header() != 0) {
      SelectedPen pen(ctx, PS_SOLID, 1, black);
      const shpRect h = model->header_rect();
      ctx->dspBox(h.left() - 4, h.top(), h.right() + 4, h.bottom(), 0);
    }
    if (model->frame_body() != 0) {
      SelectedPen pen(ctx, PS_SOLID, 1, black);
      ctx->dspBox(left - 4, top, left + model->body_width() + 4, top + model->body_height(), 0);
    }
    if (model->frame_footer() != 0) {
      SelectedPen pen(ctx, PS_SOLID, 1, black);
      const shpRect f = model->footer_rect();
      ctx->dspBox(f.left() - 4, f.top() - 4, f.right() + 4, f.bottom(), 0);
    }
  }
  ctx->dspSetWindowOrg(rect.left() - left, rect.top() - top);
  // A region that starts on the next page's first line (moved down there so that it is not
  // cut) is the next page's alone: it leaves no edge at the bottom of this one. A region cut
  // between two pages (a table between two of its rows) shows that line on both, closing the
  // rows above it here.
  ctx->dClipBox(shpRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1));
  const shpRect own(rect.left(), rect.top(), rect.right() - 1, rect.bottom() - 1);
  document->print_page(ctx, own, page, selection_only != 0);
  ctx->dUnclipBox();
  ctx->set_display_format(previous, previous_owned);
  return 1;
}

// ---- page boundaries on screen

void show_margins_and_breaks(docDocument& document, dspGraphicsContext* ctx, const shpRect& area) {
  if (ctx == nullptr) return;
  const tsryRGBcolor bg = document.get_background_color();
  const bool silver = bg.red() == 192 && bg.green() == 192 && bg.blue() == 192;
  const tsryRGBcolor colour = silver ? tsryRGBcolor(128, 128, 128) : tsryRGBcolor(192, 192, 192);
  tsPen* solid = ctx->create_pen(PS_SOLID, 0, colour);
  tsPen* dotted = ctx->create_pen(PS_DOT, 0, colour);
  tsPen* previous = ctx->dspSelectPen(solid);
  // The solid upright edges only over the area: drawn from the worksheet's top, they cost the
  // whole height above it.
  const int32_t top = std::max<int32_t>(0, area.top());
  int index = document.find_h_index(area.left());
  if (index == 0) index = 1;
  for (long last = -1;; ++index) {
    const long x = document.find_h_dist(index);
    if (x > area.right() || x <= last) break;
    last = x;
    ctx->dspLine(static_cast<int32_t>(x), top, static_cast<int32_t>(x), area.bottom());
  }
  const std::vector<int>& breaks = document.page_break_positions();
  index = document.find_v_index(area.top());
  if (index == 0) index = 1;
  for (long last = -1;; ++index) {
    const long y = document.find_v_dist(index);
    if (y > area.bottom() || y <= last) break;
    last = y;
    const bool forced = std::find(breaks.begin(), breaks.end(), static_cast<int>(y)) != breaks.end();
    ctx->dspSelectPen(forced ? solid : dotted);
    ctx->dspLine(0, static_cast<int32_t>(y), area.right(), static_cast<int32_t>(y));
  }
  ctx->dspSelectPen(previous);
  delete solid;
  delete dotted;
}

// The worksheet's page layout on screen: its page boundaries laid out anew.
void docDocument::draw_page_layout(dspGraphicsContext* gc, const shpRect& rect) {
  if (!page_model_) return;
  page_model_->recompute_layout();
  show_margins_and_breaks(*this, gc, rect);
}
