// The reader of the legacy text form: each token becomes a node that the editor's insertion
// places as if it were typed; the repairs of the end of the equation follow.
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "display/font_styles.h"
#include "names/local_names.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/developer_messages.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetmath/editor_services.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_insert.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/legacy_eq_form.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/op_behavior.h"
#include "sheetmath/sketch_format.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_shape.h"
#include "legacy_eq_repairs.h"

namespace legacy_eq_reader {

constexpr int kBindStackSize = 256;
constexpr size_t kBraceTextLimit = 255;
constexpr int32_t kIntegralMarker = 12345;
// A closed integral node: the reader's marker of an integral.
constexpr uint32_t kIntegralWithMarks = nw::INTEGRAL | STICKY_CLOSED;
// Nested matrices deeper than this end the reading (their dimensions have nowhere to go).
constexpr size_t kMatrixNesting = 256;

// The body's records as one character stream; 0 at its end. In files of the old character set
// the old Greek codes become their Symbol-font letters (marked Greek).
class CharSource {
 public:
  explicit CharSource(TSRY_FILE* file) : file_(file) {
    const unsigned version = legacy_body_version();
    old_chars_ = version < 30000 || version == 30002;
  }
  bool first() {
    if (!fill()) return false;
    if (buffer_[0] == '!' && !fill()) return false;
    return true;
  }
  // The next character of the equation, translated from the old character set.
  int next() {
    const int c = next_raw();
    greek_ = old_chars_ && is_old_greek_code(c);
    return greek_ ? old_greek_to_symbol(c) : c;
  }
  // The file position of the next character; -1 in a compressed body (no position to go to).
  int64_t position_of_next() const { return record_start_ < 0 ? -1 : record_start_ + static_cast<int64_t>(at_); }
  // Passes over what is left of the current record (data follows in the next ones).
  void skip_record() { at_ = std::strlen(buffer_); }
  // The next character as stored (brace texts and strings).
  int next_raw() {
    while (buffer_[at_] == '\0')
      if (!fill()) return 0;
    return static_cast<unsigned char>(buffer_[at_++]);
  }
  // The last character came from the old Greek code page.
  bool greek() const { return greek_; }
  bool old_chars() const { return old_chars_; }

 private:
  bool fill() {
    at_ = 0;
    record_start_ = (file_->state & RF_STATE_COMPRESSED) != 0 ? -1 : file_->tell();
    if (ended_ || readrec(file_, buffer_) != 0) {
      ended_ = true;
      buffer_[0] = '\0';
      return false;
    }
    return true;
  }
  TSRY_FILE* file_;
  char buffer_[256] = {};
  size_t at_ = 0;
  bool ended_ = false;
  bool old_chars_ = false;
  bool greek_ = false;
  int64_t record_start_ = -1;
};

bool is_operator_byte(int c) { return c == 228 || c == 242 || c == 243 || c == 246 || c == 247 || c == 254; }
bool is_name_char(int c) {
  if (c <= 0 || c > 255 || is_operator_byte(c)) return false;
  if (c >= 161) return true;
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '%' || c == '\'' ||
         c == '.' || c == '_' || c == 145 || c == 146;
}

// The node-type word of a kind code.
uint32_t kind_code_word(int n) {
  if (n <= nk::INARRAY) return nw::NULLO;
  if (n <= nk::LIMITMIN) return node_word_of_kind(n);
  if (n == nk::CHEMELEM && legacy_body_version() / 10000 == 30402) n = nk::VEXO;
  if (n > 100) return nw::NULLO;
  const OpBehavior* b = op_behavior_for_kind(static_cast<uint32_t>(n));
  return b != nullptr ? b->word() : nw::NULLO;
}

// A sketch format of the old character set: its height counted in the old half lines.
std::string old_sketch_format(const std::string& text) {
  char block[sketch::FORMAT_BLOCK_SIZE] = {};
  std::snprintf(block, sizeof block, "%s", text.c_str());
  int width = 0;
  int height = 0;
  sketch::sketch_format_size(block, &width, &height, sketch::Grid{});
  if (height <= 0 || height > INT_MAX / 2 || !sketch::resize_sketch_format(block, width, height * 2, false, sketch::Grid{}))
    return text;
  return block;
}

bool holds(const tree* root, const tree* node) { return node != nullptr && tree_contains_node(node, root); }

class Reader {
 public:
  Reader(eqRegion& region, TSRY_FILE* file, const LegacyNodeDataReader& node_data)
      : region_(region), source_(file), file_(file), node_data_(node_data) {}
  LegacyEquationRead run();

 private:
  void note(const char* text) {
    result_.notes.emplace_back(text);
    if (developer_messages_enabled()) show_error(text);
  }
  bool name(int& c);
  bool token(int c, int& next);
  bool kind_code(int& next);
  bool insert(tree* node);
  struct Target {
    tree* node;
    tree* inside;  // the piece whose right operand takes the node, or null
  };
  tree* piece_above(tree* t) const;
  Target insertion_target(const tree* node) const;
  bool integral_marker();
  bool close_around_bind();
  void empty_parentheses();
  void empty_the_parentheses();
  void end_programs();
  void skip_to_end() {
    for (int c = source_.next(); c != 0 && c != kLegacyEndOfEquation; c = source_.next()) {
    }
  }
  void after_insertion(tree* x);

  bool picture_with_data(uint32_t word, int& next, bool raw);
  bool old_graph(uint32_t word, int& next);

  eqRegion& region_;
  CharSource source_;
  TSRY_FILE* file_;
  const LegacyNodeDataReader& node_data_;
  LegacyEquationRead result_;
  tree* root_ = nullptr;
  tree* point_ = nullptr;
  std::string pending_;
  std::string saved_;
  bool has_pending_ = false;
  std::vector<tree*> binds_;
  std::vector<std::pair<int, int>> dimensions_;
  int rows_ = 0;
  int cols_ = 0;
  long elements_ = 0;
  bool in_matrix_ = false;
  tree* definition_ = nullptr;
  std::vector<tree*> empty_parens_;
  // Solver names whose option word the text holds.
  std::vector<const tree*> optioned_;
  // A picture or object whose data is not read: the equation shows the error on it.
  tree* unread_picture_ = nullptr;
  bool stop_ = false;
};

// The editor takes a BIND, and a node with a BIND operand, as one piece whose parts it never
// regroups (a graph's axis operands are BINDs of BINDs). The nearest such piece above `t`, below
// the part the editor regroups; null when there is none.
tree* Reader::piece_above(tree* t) const {
  for (tree* a = t->parent; a != nullptr && a != root_ && (a->type & STICKY_MASK) != STICKY_CLOSED; a = a->parent)
    if (a->kind() == nk::BIND || (a->left != nullptr && a->left->kind() == nk::BIND) ||
        (a->right != nullptr && a->right->kind() == nk::BIND))
      return a;
  return nullptr;
}

// Where an operator read inside a piece goes: into the piece's right operand when it binds more
// tightly than the piece, fills an empty operand or follows an open parenthesis there; otherwise
// after the whole piece.
Reader::Target Reader::insertion_target(const tree* node) const {
  Target where{point_, nullptr};
  if (point_ == nullptr || (node->type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) == 0) return where;
  for (tree* piece = piece_above(where.node); piece != nullptr; piece = piece_above(where.node)) {
    const bool in_right = piece->right != nullptr && holds(piece->right, where.node);
    bool opened = false;  // an open parenthesis takes what follows
    for (tree* a = where.node; a != piece && !opened; a = a->parent)
      opened = (a->type & STICKY_MASK) == STICKY_OPEN && a->kind() == nk::PARENS;
    if (in_right && (opened || where.node->type == nw::NULLO || precedence_of(node->type) > precedence_of(piece->type))) {
      where.inside = piece;
      break;
    }
    where.node = piece;
  }
  return where;
}

bool Reader::insert(tree* node) {
  if (node == nullptr) return false;
  // The editor types no BIND and no answer slot: a leaf for their empty operand takes the
  // placeholder's place.
  if (point_ != nullptr && point_->type == nw::NULLO && point_->parent != nullptr &&
      (point_->parent->kind() == nk::OVALUE || piece_above(point_) != nullptr) &&
      (node->type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) == 0) {
    tree* placeholder = point_;
    region_.replaceNode(placeholder, node);
    sellnode(placeholder);
    after_insertion(node);
    return true;
  }
  // An answer slot fills the empty operand it is written for (an evaluation's right side).
  if (node->kind() == nk::OVALUE && point_ != nullptr && point_->kind() == nk::NULLO && point_->parent != nullptr) {
    tree* placeholder = point_;
    region_.replaceNode(placeholder, node);
    sellnode(placeholder);
    if (node->right == nullptr) node->hangRight(buynullo());
    after_insertion(node);
    return true;
  }
  region_.setCurrentNode(nullptr);
  const Target where = insertion_target(node);
  if (where.inside != nullptr) {
    // The piece's right operand is regrouped on its own: the piece stands as closed meanwhile.
    const uint32_t word = where.inside->type;
    where.inside->type = (word & ~STICKY_MASK) | STICKY_CLOSED;
    treedit(&region_, TREEDIT_AFTER, root_, where.node, node);
    where.inside->type = word;
  } else {
    treedit(&region_, TREEDIT_AFTER, root_, where.node, node);
  }
  tree* x = region_.getCurrentNode();
  if (x == nullptr || !holds(root_, x)) x = holds(root_, node) ? node : nullptr;
  after_insertion(x);
  return true;
}

void Reader::after_insertion(tree* x) {
  if (x != nullptr && x->kind() == nk::INARRAY && in_matrix_ && elements_ >= static_cast<long>(rows_) * cols_) {
    if (!dimensions_.empty()) {
      rows_ = dimensions_.back().first;
      cols_ = dimensions_.back().second;
      dimensions_.pop_back();
    } else {
      in_matrix_ = false;
    }
    elements_ = 0;
  }
  if (x != nullptr && x->kind() == nk::OVALUE) {
    // An answer slot has no left operand of its own; a spreadsheet's slot ("n 0 0 width height
    // columns rows") gets the display node it shows in.
    if (x->left != nullptr && x->left->type == nw::NULLO) {
      sellnode(x->left);
      x->left = nullptr;
    }
    int n = 0, columns = 0, rows = 0;
    unsigned long a = 0, b = 0, width = 0, height = 0;
    if (has_pending_ && std::sscanf(pending_.c_str(), "%d %lu %lu %lu %lu %d %d", &n, &a, &b, &width, &height,
                                    &columns, &rows) == 7) {
      x->option_value = n;
      if (tree* display = buynode(nw::ODISP)) {
        selltree(x->left);
        x->left = nullptr;
        x->hangLeft(display);
      }
    }
    has_pending_ = false;
    pending_.clear();
  }
  if (x != nullptr && x->kind() == nk::NCLOSE) {
    tree* parent = x->parent;
    if (parent != nullptr) (parent->left == x ? parent->left : parent->right) = nullptr;
    if (parent != nullptr && parent->right == nullptr && parent->left == nullptr) {
    }
    sellnode(x);
    x = nullptr;
  }
  if (x != nullptr) point_ = x;
  if (point_ == nullptr || !holds(root_, point_)) {
    point_ = root_;
    while (point_->right != nullptr) point_ = point_->right;
  }
  if (point_->right != nullptr && point_->right->type == nw::NULLO) point_ = point_->right;
  // Integral repair: the closed parenthesis around a marker gives way to the integral.
  tree* parens = nullptr;
  for (tree* a = point_; a != nullptr && parens == nullptr; a = a->parent)
    if (a->type == CLOSED_PARENS && a->right != nullptr && a->right->type == kIntegralWithMarks &&
        a->right->spare == kIntegralMarker)
      parens = a;
  if (parens != nullptr) {
    tree* marker = parens->right;
    marker->spare = 0;
    parens->right = nullptr;
    region_.replaceNode(parens, marker);
    sellnode(parens);
    point_ = marker;
    if (marker->right != nullptr) std::swap(marker->right->left, marker->right->right);
    if (!binds_.empty()) binds_.pop_back();
  }
}

bool Reader::integral_marker() {
  if (binds_.empty()) return false;
  tree* bind = binds_.back();
  binds_.pop_back();
  if (!holds(root_, bind) || bind->parent == nullptr) return false;
  tree* marker = buynode(kIntegralWithMarks);
  tree* placeholder = buynullo();
  if (marker == nullptr || placeholder == nullptr) {
    sellnode(marker);
    sellnode(placeholder);
    result_.ok = 0;
    return false;
  }
  marker->spare = kIntegralMarker;
  region_.replaceNode(bind, marker);
  marker->hangLeft(bind);
  marker->hangRight(placeholder);
  binds_.push_back(bind);
  point_ = placeholder;
  return true;
}

// The editor closes no parenthesis around or inside a BIND it did not type: the nearest open
// one above the insertion point, when a BIND holds it or lies inside it, is closed here and
// becomes the insertion point.
bool Reader::close_around_bind() {
  tree* open = nullptr;
  bool bind = false;
  for (tree* a = point_; a != nullptr; a = a->parent) {
    if (a->kind() == nk::BIND) bind = true;
    if (open == nullptr && a->kind() == nk::PARENS && (a->type & STICKY_MASK) == STICKY_OPEN) open = a;
  }
  if (open == nullptr || !bind) return false;
  open->type = CLOSED_PARENS;
  point_ = open;
  after_insertion(nullptr);
  return true;
}

bool Reader::name(int& c) {
  int style = FONT_UNDEFINED;
  std::string braced;
  bool named = false;
  if (has_pending_) {
    const char* p = pending_.c_str();
    int used = 0;
    if (std::sscanf(p, "%d:%n", &style, &used) == 1 && used > 0) {
      braced = pending_.substr(static_cast<size_t>(used));
      const size_t cut = braced.find_first_of("\n\t");
      if (cut != std::string::npos) braced.resize(cut);
      named = true;
    } else if (std::sscanf(p, "%d", &style) != 1) {
      style = FONT_UNDEFINED;
    }
    if (style < 0 || style >= FONT_STYLE_COUNT) {
      note("unexpected font when reading file");
      style = FONT_UNDEFINED;
    }
  }
  // Old Greek style: every letter of the name is Greek (the backslash the Greek command puts
  // before a letter), in the document's style that stands for the old Greek face.
  const bool greek_style = style == FONT_GREEK;
  std::string text;
  std::string typed;  // the characters as read, without the Greek marks
  // The Greek command turns letters of a symbol name only, never those of a number.
  const bool number = (c >= '0' && c <= '9') || c == '.';
  while (is_name_char(c) || (source_.greek() && c > 0)) {
    if ((source_.greek() || greek_style) && !number) text += '\\';
    text += static_cast<char>(c);
    typed += static_cast<char>(c);
    c = source_.next();
  }
  if (named) {
    if (typed == "NAME")
      text = braced;
    else
      note("INTERNAL: unexpected name when reading file");
  }
  tree* node = buyname(text.c_str());
  if (node == nullptr) return false;
  // A solver's option word, in the brace text before the name's.
  const size_t tag = std::strlen(kLegacyOptionWordTag);
  unsigned long options = 0;
  char after = 0;
  if (saved_.compare(0, tag, kLegacyOptionWordTag) == 0 &&
      std::sscanf(saved_.c_str() + tag, "%lu%c", &options, &after) == 1 && options <= UINT32_MAX &&
      carries_option_word(*node)) {
    node->options = options;
    optioned_.push_back(node);
  }
  if (greek_style) {
    docDocument* doc = region_.document();
    node->font_style = doc != nullptr ? doc->font_styles().convert_30_greek_font() : 0;
  } else if (style != FONT_UNDEFINED) {
    node->font_style = style;
  } else if (node->is_number()) {
    node->font_style = 1;
  }
  pending_.clear();
  saved_.clear();
  has_pending_ = false;
  return insert(node);
}

bool Reader::kind_code(int& next) {
  int n = 0;
  if (!has_pending_ || std::sscanf(pending_.c_str(), "%d", &n) != 1) n = 0;
  has_pending_ = false;
  pending_.clear();
  const uint32_t word = kind_code_word(n);
  const int kind = kind_of(word);
  // A picture's data begins with the next record.
  if ((kind == nk::IMPORT_TS_BITMAP || kind == nk::METAFILE || kind == nk::GUI) && saved_ != "*" && node_data_ &&
      picture_with_data(word, next, false))
    return result_.ok != 0;
  // An old bitmap's bytes are stored raw from the next character on.
  if (kind == nk::IMPORT_BITMAP && saved_ != "*" && node_data_ && source_.position_of_next() >= 0 &&
      picture_with_data(word, next, true))
    return result_.ok != 0;
  if (kind == nk::VEXO && saved_ != "*" && node_data_ && old_graph(word, next)) return result_.ok != 0;
  next = source_.next();
  switch (kind) {
    case nk::OPHOLDER: {
      tree* t = buynode(nw::TIMES);
      if (t == nullptr) return false;
      t->setAttr(1u << 19);
      return insert(t);
    }
    case nk::STRING: {
      std::string text;
      if (next == '"') {
        text += '"';
        for (next = source_.next_raw(); next != 0 && next != '"' && next != kLegacyEndOfEquation;
             next = source_.next_raw())
          text += static_cast<char>(next);
        if (next != '"') return true;
        text += '"';
        next = source_.next();
      }
      tree* t = buytextnode(nw::STRING, text.c_str());
      return t != nullptr && insert(t);
    }
    case nk::IMPORT_BITMAP:
    case nk::IMPORT_TS_BITMAP:
    case nk::METAFILE:
    case nk::GUI:
    case nk::VEXO:
      if (saved_ != "*") {
        // Pictures and objects inside equations are not read: the equation ends here, the
        // node telling why.
        tree* t = buynode(word);
        if (t == nullptr) return false;
        insert(t);
        unread_picture_ = t;
        if (next != kLegacyEndOfEquation) skip_to_end();
        next = kLegacyEndOfEquation;
        saved_.clear();
        return true;
      }
      saved_.clear();
      break;
    case nk::SURFACE:
    case nk::SKETCH: {
      tree* t = buynode(word);
      if (t == nullptr) return false;
      if (kind == nk::SKETCH && saved_ != "*" && source_.old_chars()) saved_ = old_sketch_format(saved_);
      if (saved_ != "*") set_node_text(t, saved_.c_str());
      saved_.clear();
      return insert(t);
    }
    default:
      break;
  }
  tree* t = buynode(word);
  if (t == nullptr) return false;
  if (is_op_sticky(word)) t->SetType(0);
  return insert(t);
}

// A picture whose data the records after its kind code hold (`raw`: whose bytes follow the
// code directly): the node keeps its header text and the data. Data that cannot be read ends
// the equation, the node showing the error.
bool Reader::picture_with_data(uint32_t word, int& next, bool raw) {
  tree* t = buytextnode(word, saved_.c_str());
  if (t == nullptr) {
    result_.ok = 0;
    return true;
  }
  if (raw) file_->seek(source_.position_of_next(), SEEK_SET);
  source_.skip_record();
  void* data_start = file_->save_position();
  if (!node_data_(t, saved_, file_)) {
    // The equation ends with the node's error; its data lines hold no end mark, so the end is
    // sought from where they began (the next region is not taken for data).
    if (data_start != nullptr) file_->restore_position(data_start);
    file_->free_position(data_start);
    insert(t);
    unread_picture_ = t;
    skip_to_end();
    saved_.clear();
    next = kLegacyEndOfEquation;
    return true;
  }
  file_->free_position(data_start);
  saved_.clear();
  next = source_.next();
  if (!insert(t)) result_.ok = 0;
  return true;
}

// An old graph object: "(type series)" and "{name}" after its code. The graph becomes a graph
// node over the equation read so far. One saved with its object has the object's description in
// the brace text before its code and the object's data in the records that follow; false (the
// caller ends the equation) when that description or data cannot be read.
bool Reader::old_graph(uint32_t word, int& next) {
  auto text_up_to = [this](int end) {
    std::string text;
    for (int c = source_.next_raw(); c != 0 && c != end && c != kLegacyEndOfEquation; c = source_.next_raw())
      if (text.size() < kBraceTextLimit) text += static_cast<char>(c);
    return text;
  };
  source_.next_raw();
  const std::string numbers = text_up_to(')');
  std::string name;
  if (!numbers.empty()) {
    source_.next_raw();
    name = text_up_to('}');
  }
  tree* graph = buynode(word);
  if (graph == nullptr) {
    result_.ok = 0;
    return true;
  }
  int plot_type = 0;
  bool read = std::sscanf(numbers.c_str(), "%d", &plot_type) == 1;
  if (read && name != "No_Vexo_Object") {
    read = !saved_.empty() && saved_ != "*";
    if (read) {
      // The object's data begins with the next record; the data reader keeps it with the graph.
      // Data that cannot be read is not taken for the equation's text: the end mark is sought
      // from where the data began.
      source_.skip_record();
      void* data_start = file_->save_position();
      read = node_data_(graph, saved_, file_);
      if (!read && data_start != nullptr) file_->restore_position(data_start);
      file_->free_position(data_start);
    }
    saved_.clear();
  }
  // The plot type joins what the data reader keeps.
  if (!read || !node_data_(graph, numbers, nullptr)) {
    sellnode(graph);
    return false;
  }
  // The graph takes the top: what was read becomes its operand.
  tree* top = root_->right;
  if (top != nullptr) {
    root_->right = nullptr;
    top->parent = nullptr;
    graph->hangRight(top);
  }
  root_->hangRight(graph);
  point_ = graph;
  next = source_.next();
  return true;
}

bool Reader::token(int c, int& next) {
  next = 0;
  tree* t = nullptr;
  switch (c) {
    case kLegacyKindCodeMark:
      return kind_code(next);
    case '"':
      t = buynode(nw::DERIVATIVE);
      break;
    case '&':
      t = buynode(nw::BIND);
      if (t != nullptr && static_cast<int>(binds_.size()) >= kBindStackSize) {
        sellnode(t);
        stop_ = true;
        return true;
      }
      if (t != nullptr) binds_.push_back(t);
      break;
    case '=':
      t = buynode(nw::COMPUTE);
      if (t != nullptr && has_pending_) std::sscanf(pending_.c_str(), "%d", &t->option_value);
      has_pending_ = false;
      pending_.clear();
      break;
    case '?':
      t = buynode(nw::OVALUE);
      if (t != nullptr && has_pending_) std::sscanf(pending_.c_str(), "%d", &t->option_value);
      break;
    case '@':
      t = buynode(nw::PLOT);
      if (t != nullptr && has_pending_) {
        result_.graph_descriptor = pending_;
        result_.described_plot = t;
        has_pending_ = false;
        pending_.clear();
      } else if (t != nullptr) {
        result_.graph_node = t;
      }
      break;
    case ']':
      t = buynode(nw::CONJUGATE);
      break;
    case '`':
      if (!integral_marker()) stop_ = true;
      next = source_.next();
      return result_.ok != 0;
    case '{': {
      saved_ = has_pending_ ? pending_ : std::string();
      pending_.clear();
      // A brace text holds at most 255 characters; the rest up to the brace is passed over.
      for (c = source_.next_raw(); c != 0 && c != '}'; c = source_.next_raw())
        if (pending_.size() < kBraceTextLimit) pending_ += static_cast<char>(c);
      has_pending_ = true;
      next = c == 0 ? 0 : source_.next();
      return true;
    }
    case static_cast<unsigned char>(kLegacyElementMark):
      t = buynode(nw::INARRAY);
      if (t == nullptr) return false;
      if (has_pending_) {
        int r = 0;
        int k = 0;
        if (std::sscanf(pending_.c_str(), "%d,%d", &r, &k) == 2 && r > 0 && k > 0 && r <= 10000 && k <= 10000) {
          if (in_matrix_) {
            if (dimensions_.size() >= kMatrixNesting) {
              sellnode(t);
              stop_ = true;
              return true;
            }
            dimensions_.emplace_back(rows_, cols_);
          }
          rows_ = r;
          cols_ = k;
          elements_ = 0;
          in_matrix_ = true;
        }
        has_pending_ = false;
        pending_.clear();
      }
      ++elements_;
      t->count = rows_;
      set_matrix_columns(t, cols_);
      break;
    case ')':
      if (close_around_bind()) {
        next = source_.next();
        return true;
      }
      [[fallthrough]];
    default: {
      const uint32_t word = keycode_to_node_type(c);
      if ((word & NTYPE_MASK) == nw::NULLO) {
        next = source_.next();
        return true;
      }
      t = region_.makenode(c);
      if (t != nullptr && is_op_sticky(t->type)) t->SetType(0);
      if (t != nullptr && t->isGlobOrDef()) definition_ = t;
      break;
    }
  }
  if (t == nullptr) return false;
  next = source_.next();
  if (!insert(t)) return false;
  if (c == ')') empty_parentheses();
  return true;
}

// "()" closes a parenthesis around the editor's own placeholder: an empty argument list, which
// holds nothing (a placeholder the text spells, "_n_u_l_l_", is a name until the repairs). The
// placeholder goes when the equation is read (the editor would put one back into an empty
// parenthesis); meanwhile what follows goes after the parenthesis.
void Reader::empty_parentheses() {
  tree* parens = point_ != nullptr ? point_->parent : nullptr;
  if (point_ != nullptr && point_->type == nw::NULLO && parens != nullptr && parens->type == CLOSED_PARENS &&
      parens->right == point_) {
    empty_parens_.push_back(parens);
    point_ = parens;
  }
}

// A program's last line has nothing after it: the text spells nothing there, and the
// placeholder the editor put in its place goes (one the text spells is still a name here).
void Reader::end_programs() {
  std::vector<tree*> stack{root_};
  while (!stack.empty()) {
    tree* t = stack.back();
    stack.pop_back();
    if (t == nullptr) continue;
    if (t->kind() == nk::PROGRAM && t->right != nullptr && t->right->type == nw::NULLO) {
      tree* placeholder = t->right;
      t->right = nullptr;
      placeholder->parent = nullptr;
      if (point_ == placeholder) point_ = t;
      sellnode(placeholder);
    }
    if (t->kind() != nk::SERROR && t->kind() != nk::NERROR) stack.push_back(t->left);
    stack.push_back(t->right);
  }
}

void Reader::empty_the_parentheses() {
  for (tree* parens : empty_parens_) {
    if (!holds(root_, parens) || parens->type != CLOSED_PARENS || parens->right == nullptr ||
        parens->right->type != nw::NULLO)
      continue;
    tree* placeholder = parens->right;
    parens->right = nullptr;
    placeholder->parent = nullptr;
    if (point_ == placeholder) point_ = parens;
    sellnode(placeholder);
  }
  empty_parens_.clear();
}

LegacyEquationRead Reader::run() {
  region_.set_expression(nullptr);
  root_ = region_.get_eqn();
  point_ = root_->right;
  region_.setInsmod(0);
  result_.old_characters = source_.old_chars();
  int c = source_.first() ? source_.next() : 0;
  if (c == kLegacyDisabledMark) {
    region_.set_status(0x400);
    region_.set_inhibit(true);
    c = source_.next();
  } else {
    region_.set_status(0x601);
  }
  while (c != 0 && c != kLegacyEndOfEquation && !stop_) {
    if (is_name_char(c) || source_.greek()) {
      if (!name(c)) {
        result_.ok = 0;
        return result_;
      }
      continue;
    }
    int next = 0;
    if (!token(c, next)) {
      result_.ok = 0;
      return result_;
    }
    c = next;
  }
  empty_the_parentheses();
  end_programs();
  if (c == kLegacyEndOfEquation) {
    result_.ended = true;
    repair_read_equation(region_, definition_ != nullptr && holds(root_, definition_) ? definition_ : nullptr,
                         optioned_);
  }
  if (holds(root_, unread_picture_)) {
    region_.eqErrCode(unread_picture_, "InsufMem");
    result_.picture_unread = true;
  }
  if (!holds(root_, result_.graph_node)) result_.graph_node = nullptr;
  if (!holds(root_, result_.described_plot)) result_.described_plot = nullptr;
  region_.setCurrentNode(nullptr);
  // The same shape as a tree of the binary generations must have.
  if (!tree_shape_sound(root_)) {
    result_.ok = 0;
    result_.malformed = true;
  }
  return result_;
}

}  // namespace legacy_eq_reader

LegacyEquationRead read_legacy_equation(eqRegion& region, TSRY_FILE* file, const LegacyNodeDataReader& node_data) {
  // The editor's process-wide settings of a replay, put back however the reading ends.
  struct ReplayScope {
    ReplayScope() { enter_legacy_read(); }
    ~ReplayScope() { leave_legacy_read(); }
    ReplayScope(const ReplayScope&) = delete;
    ReplayScope& operator=(const ReplayScope&) = delete;
  } scope;
  return legacy_eq_reader::Reader(region, file, node_data).run();
}
