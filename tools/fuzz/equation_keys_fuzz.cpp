// Key sequences typed into one equation by the editor's interpreter: every byte picks a key from
// the editor's key table (typed characters and command codes). No sequence crashes, every tree
// keeps its links consistent (parent links, child sides, operands where the node type has
// them), and the cursor stays on a node of the equation at a valid position.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <algorithm>

#include "display/display_format.h"
#include "display/font_faces.h"
#include "display/font_styles.h"
#include "draw_testing/recording_context.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "equation_keys_fuzz: %s\n", what);
  std::abort();
}

// The keys a byte picks: the printable characters, then every command code of the table.
const std::vector<int>& key_codes() {
  static const std::vector<int> codes = [] {
    std::vector<int> c;
    for (int ch = 32; ch < 127; ++ch) c.push_back(ch);
    for (const EquationCommand& row : equation_commands())
      if (row.code < 0 && std::find(c.begin(), c.end(), row.code) == c.end()) c.push_back(row.code);
    return c;
  }();
  return codes;
}

// Links and side bits below `t`; false on a broken link. Bounded by `budget` nodes.
bool links_hold(const tree* t, int& budget) {
  if (t == nullptr) return true;
  if (--budget < 0) return false;
  if (t->left != nullptr && (t->left->parent != t || !t->left->tstAttr(nattr::LEFT_CHILD))) return false;
  if (t->right != nullptr && (t->right->parent != t || !t->right->tstAttr(nattr::RIGHT_CHILD))) return false;
  if (t->kind() != nk::INARRAY) {
    if (t->left != nullptr && (t->type & HAS_LEFT_OPERAND) == 0) return false;
    if (t->right != nullptr && (t->type & HAS_RIGHT_OPERAND) == 0) return false;
  }
  return links_hold(t->left, budget) && links_hold(t->right, budget);
}

// The two ends, a place inside a name or string; 0 is read as the left end (setPos stores it so).
bool position_valid(const tree* t) {
  const int32_t p = t->getPos();
  if (p == POS_LEFT_END || p == POS_RIGHT_END || p == 0) return true;
  const bool texted = t->kind() == nk::NAME || t->kind() == nk::STRING;
  return texted && p >= 0 && static_cast<size_t>(p) <= std::strlen(t->text_or_empty());
}

// The fixed-metrics context of the layout tests, made once.
dspGraphicsContext& context() {
  static DisplayFormat format;
  static font_style_list styles;
  static RecordingContext gc{FixedMetrics{18, 14, 4, 3, 8, 0, 0}};
  static const bool ready = [] {
    set_font_face_source(make_fixed_face_source({{"Times New Roman", 0, {}}, {"Arial", 0, {}},
                                                 {"Symbol", SYMBOL_CHARSET, {}}}));
    format.font_mapper = &styles;
    styles.init_ts_fonts();
    gc.set_display_format(&format, false);
    gc.dSetCurrentFont(FONT_VARIABLES);
    return true;
  }();
  (void)ready;
  gc.clear();
  return gc;
}

// A document without an engine, its free cursor where the keys start an equation.
struct Sheet {
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  Sheet() { doc.set_cursor({64, 96}); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  dspGraphicsContext& gc = context();
  Sheet sheet;
  const std::vector<int>& codes = key_codes();
  eqRegion* region = nullptr;
  for (size_t i = 0; i < size; ++i) {
    const int code = codes[data[i] % codes.size()];
    // The keys go in through the document, as the window sends them: the first one starts the
    // equation at the free cursor. The matrix request carries its size: the next byte, 1 to 4
    // rows and columns.
    std::string argument = NO_MODIFIERS;
    if (code == CMD_MATRIX) {
      const uint8_t shape = i + 1 < size ? data[++i] : 0;
      argument = std::to_string(1 + shape % 4) + " " + std::to_string(1 + shape / 4 % 4);
    }
    sheet.doc.key(code, argument.data());
    docRegion* current = sheet.doc.current_region();
    if (current == nullptr || current->castToEq() == nullptr) {
      if (region != nullptr) break;  // the keys left the equation
      continue;                      // a key free space does not take
    }
    if (region != nullptr && current != region) break;
    region = current->castToEq();
    region->pack(&gc);
    tree* root = region->get_eqn();
    require(root != nullptr, "the equation lost its root");
    int budget = 1 << 20;
    require(links_hold(root, budget), "a node's links do not hold");
    if (tree* at = region->getCurrentNode(); at != nullptr) {
      require(tree_contains(root, at), "the cursor is outside the tree");
      require(position_valid(at), "the cursor's position is not one of its node");
    }
  }
  return 0;
}
