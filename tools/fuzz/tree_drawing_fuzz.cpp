// Trees built from the input (kinds, operand links, boxes, attributes, texts) drawn by the
// drawing walk on a recording context: no input reads a null pointer or out of bounds, and the
// context comes back as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "display/display_format.h"
#include "display/font_faces.h"
#include "display/font_styles.h"
#include "draw_testing/recording_context.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/paint_region.h"
#include "sheetmath/region_drawing.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

class Input {
 public:
  Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool empty() const { return m_pos >= m_size; }
  uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  int16_t coordinate() {
    const uint8_t low = byte();
    const uint8_t high = byte();
    return static_cast<int16_t>(low | (high << 8));
  }
  std::string text() {
    const size_t n = byte() % 16;
    std::string s;
    for (size_t i = 0; i < n && !empty(); ++i) s += static_cast<char>(byte());
    return s;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

struct FuzzRegion : PaintRegion {
  bool special = false;
  bool special_mode() const override { return special; }
  const char* message_text(const char* key) override { return key; }
  int grid_x() const override { return 3; }
  int grid_y() const override { return 2; }
};

tree* build(Input& in, int depth) {
  if (in.empty() || depth > 64) return nullptr;
  const uint32_t word = node_word_of_kind(in.byte() % NODE_KIND_COUNT);
  if (!word) return nullptr;
  tree* n = buynode(word | (in.byte() & 1 ? STICKY_CLOSED : 0));
  const int16_t l = in.coordinate();
  const int16_t t = in.coordinate();
  const int w = in.byte() % 128;
  const int h = in.byte() % 64;
  const int ax = in.byte() % 32;
  const int ay = in.byte() % 32;
  n->box = shpBox(l, t, l + w, t + h, l + ax, t + ay);
  n->attributes |= static_cast<uint32_t>(in.byte()) << 12;  // hidden, filled in, alternative display
  n->count = in.byte() % 4;
  if (n->kind() == nk::INARRAY) set_matrix_columns(n, in.byte() % 4);
  const std::string text = in.text();
  if (!text.empty()) set_node_text(n, text.c_str());
  if (n->kind() == nk::SERROR || n->kind() == nk::NERROR) set_error_key(n, text.c_str());
  if (word & HAS_LEFT_OPERAND) n->hangLeft(build(in, depth + 1));
  if (word & HAS_RIGHT_OPERAND) n->hangRight(build(in, depth + 1));
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool faces = [] {
    set_font_face_source(make_fixed_face_source({{"Times New Roman", 0, {}}, {"Arial", 0, {}},
                                                 {"Symbol", SYMBOL_CHARSET, {}}}));
    return true;
  }();
  (void)faces;
  Input in(data, size);
  font_style_list styles;
  styles.init_ts_fonts();
  DisplayFormat format;
  format.font_mapper = &styles;
  const uint8_t switches = in.byte();
  format.cursor_flag = switches & 1;
  format.mult_style = (switches >> 1) & 7;
  format.partial_derivative = switches & 16;
  format.define_is_equals = switches & 32;
  format.small_literal_subscript = switches & 64;
  RecordingContext gc;
  gc.printer = switches & 128;
  gc.set_display_format(&format, false);
  gc.dSetCurrentFont(FONT_VARIABLES);
  gc.dspSetTextAlign(TA_BASELINE);
  const RecordingContext::State before = gc.state();
  FuzzRegion region;
  region.special = in.byte() & 1;

  tree* root = build(in, 0);
  if (!root) return 0;
  // An error wrapper's error link names a node of its own tree.
  root->visit([](tree* t) {
    if ((t->kind() == nk::SERROR || t->kind() == nk::NERROR) && !t->left && t->right) t->left = t->right;
    return false;
  });
  paint::dspdn(&gc, region, root);
  require(gc.state() == before);
  // The cursor on the deepest node of the right spine, and the region-level decisions.
  tree* current = root;
  while (current->right && (current->type & HAS_RIGHT_OPERAND)) current = current->right;
  current->position = static_cast<int32_t>(in.byte()) - 128;
  paint::draw_box_cursor(&gc, region, current, nullptr);
  paint::tree_display_depends_on_editing(root, format, region.special);
  paint::picture_cache_wanted(region, root, in.coordinate());
  require(gc.state() == before);
  require(format.script_level == 0);
  require(gc.live_fonts() == 0 && gc.live_pens() == 0 && gc.live_brushes() == 0);
  root->visit([](tree* t) {
    if ((t->kind() == nk::SERROR || t->kind() == nk::NERROR) && t->left == t->right) t->left = nullptr;
    return false;
  });
  selltree(root);
  return 0;
}
