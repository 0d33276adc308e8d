// The box of an SERROR or NERROR wrapper: the message in red in a frame below the expression
// it belongs to, with a leader to the erroneous node. The box holds every line of the message;
// the layout reserves the same room.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "display/font_styles.h"
#include "draw/font_scope.h"
#include "paint_scopes.h"
#include "paint_support.h"
#include "painters.h"
#include "platform/message_texts.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/paint_region.h"
#include "sheetmath/region_drawing.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "valuehelpers/registry_dword.h"

namespace paint {

namespace {

// -1 until the preference is read.
std::atomic<int> g_translate_messages{-1};

bool is_error_wrapper(const tree* t) { return is_type(t, nw::SERROR) || is_type(t, nw::NERROR); }

const char* message_key(const tree* wrapper) { return reinterpret_cast<const char*>(wrapper->options); }

bool same_error(const tree* a, const tree* b) {
  if (a == b) return true;
  if (a->count != 0) return a->count == b->count;
  if (b->count != 0) return false;
  const char* ka = message_key(a);
  const char* kb = message_key(b);
  return ka && kb && std::strcmp(ka, kb) == 0;
}

// The wrapper whose message this box shows: from the innermost wrapper up to the first that
// matches this one.
const tree* owning_wrapper(const tree* node) {
  const tree* w = node;
  while (is_error_wrapper(w->right)) w = w->right;
  while (w != node && !same_error(node, w) && w->parent) w = w->parent;
  return w;
}

std::vector<std::string> split_lines(const char* text) {
  std::vector<std::string> lines;
  const char* start = text;
  for (const char* p = text;; ++p) {
    if (*p == '\n' || *p == 0) {
      lines.emplace_back(start, p);
      if (*p == 0) break;
      start = p + 1;
    }
  }
  return lines;
}

}  // namespace

void reset_paint_state() {
  g_translate_messages = -1;
  reset_picture_caching();
}

const char* translated_message(const char* key) {
  if (!key) return nullptr;
  if (g_translate_messages < 0) g_translate_messages = read_registry_dword("Preferences", "DEBUGShowTranslatedNames", 1);
  if (!g_translate_messages) return key;
  try {
    return Msg(key);
  } catch (...) {
    return key;
  }
}

void dsperr(dspGraphicsContext* gc, PaintRegion& region, tree* node) {
  if (region.error_tip_in_use()) {
    if (editing(gc)) region.show_error_tip();
    return;
  }
  const tree* culprit = node->left;
  if (!culprit) return;
  const tree* owner = owning_wrapper(node);
  const char* translated = region.message_text(message_key(owner));
  if (!translated) return;
  const std::string message = error_wrapper_text(owner, translated);

  FontStyleScope font(gc);
  font.use(FONT_VARIABLES);
  const tsryRGBcolor red(255, 0, 0);
  SelectedPen pen(gc, PEN_SOLID, 0, red);
  TextColorScope color(gc, red);
  const int w = gc->CharPixelsWide(), lh = gc->CharPixelsHigh(), d = gc->CharPixelsDescent();

  const std::vector<std::string> lines = split_lines(message.c_str());
  int widest = 0;
  for (const std::string& l : lines)
    widest = std::max(widest, gc->CurrentTextWidth(l.c_str(), static_cast<int>(l.size())));
  const int count = static_cast<int>(lines.size());

  const shpBox& b = owner->box;
  const int32_t xl = b.left(), xr = b.left() + 2 * w + widest, yb = b.bottom();
  const int32_t yt = yb - count * lh - 2;
  const int t = gc->CurrentPenWeight() > 1 ? 1 : 0;
  const shpPoint frame[] = {{xl - t, yt}, {xr, yt}, {xr, yb}, {xl, yb}, {xl, yt - t}};
  gc->dspPolyline(frame, 5);

  const int32_t ex = culprit->box.alignPtX() + w / 2, ey = culprit->box.alignPtY();
  const bool beside = ex > xr || ex < xl;
  const int32_t ym = beside ? (yt + yb) / 2 : yt;
  gc->dspLine(ex, ym, ex, ey);
  if (ex > xr) gc->dspLine(ex, ym, xr, ym);
  if (ex < xl) gc->dspLine(ex, ym, xl, ym);

  int32_t y = yb - (count - 1) * lh - d - 1;
  for (const std::string& l : lines) {
    gc->dspTextOut(xl + w, y, l.c_str(), static_cast<int>(l.size()));
    y += lh;
  }
}

}  // namespace paint

