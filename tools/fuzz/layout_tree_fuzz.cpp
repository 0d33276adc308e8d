// Trees built from the input (kinds, attributes, texts, matrix sizes, error keys) are laid out
// and placed on the fixed-metrics context, then drawn: any shape lays out and draws without a
// fault, and the context is left as it was found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw_testing/recording_context.h"
#include "sheetmath/layout.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/paint_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool more() const { return m_pos < m_size; }
  uint8_t next() { return more() ? m_data[m_pos++] : 0; }
  std::string text() {
    std::string s;
    const int n = next() % 8;
    for (int i = 0; i < n && more(); ++i) s.push_back(static_cast<char>(next()));
    return s;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

constexpr int kMaxNodes = 3000;

tree* build(Reader& in, int depth, int& budget) {
  if (!in.more() || budget <= 0) return nullptr;
  --budget;
  const int kind = in.next() % NODE_KIND_COUNT;
  uint32_t word = node_word_of_kind(kind);
  if (!word || depth > 400) word = nw::NAME;
  tree* n = word == nw::NAME || word == nw::STRING || word == nw::SKETCH ? buytextnode(word, in.text().c_str())
                                                                         : buynode(word);
  if (!n) return nullptr;
  const uint8_t flags = in.next();
  n->setAttr((static_cast<uint32_t>(flags) << 19) & nattr::ALT_DISPLAY);
  if (word == nw::INARRAY) {
    n->count = in.next() % 5;
    set_matrix_columns(n, in.next() % 5);
  }
  if (word == nw::SERROR || word == nw::NERROR) set_error_key(n, in.text().c_str());
  if ((word & HAS_LEFT_OPERAND) && (flags & 0x40)) n->hangLeft(build(in, depth + 1, budget));
  if ((word & HAS_RIGHT_OPERAND) && (flags & 0x80)) n->hangRight(build(in, depth + 1, budget));
  return n;
}

struct Host : LayoutHost {
  bool edited = false;
  int special_mode() const override { return edited ? 1 : 0; }
  bool view_as_table(dspIC*) override { return edited; }
  int grid_x() const override { return 7; }
  int grid_y() const override { return 9; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  const uint8_t settings = in.next();
  DisplayFormat format;
  format.mult_style = settings % 8;
  format.cursor_flag = (settings >> 3) & 1;
  format.partial_derivative = (settings >> 4) & 1;
  format.small_literal_subscript = (settings >> 5) & 1;
  RecordingContext gc(FixedMetrics{18, 14, 4, 3, 8, (settings >> 6) & 1 ? -1 : 0, 0});
  gc.set_display_format(&format, false);
  gc.dSetCurrentFont(FONT_VARIABLES);
  Host host;
  host.edited = (settings >> 7) & 1;
  int budget = kMaxNodes;
  tree* root = buynode(CLOSED_EROOT);
  root->hangRight(build(in, 0, budget));
  const RecordingContext::State before = gc.state();
  bool laid_out = true;
  try {
    layout_equation(&gc, host, root);
    place_boxes(root, 3, &host);
  } catch (const LayoutTooDeep&) {
    laid_out = false;
  }
  require(gc.state() == before);
  // What was laid out is drawn by the drawing walk.
  if (laid_out) {
    PaintRegion region;
    paint::dspdn(&gc, region, root);
    require(gc.state() == before);
    require(gc.live_pens() == 0 && gc.live_brushes() == 0);
  }
  require(format.script_level == 0);
  require(gc.live_fonts() == 0);
  selltree(root);
  reset_indefinite_limit_cells();
  return 0;
}
