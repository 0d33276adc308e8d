// The body of one expression-tree node in both layouts, with the kind spellings of older
// generations and the evaluation and solve forms written in place of a node's answer.
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sheetcore/class_catalogue.h"
#include "sheetcore/serial_faults.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/op_behavior.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_names.h"
#include "sheetmath/tree_services.h"
#include "sheetcore/serial_made.h"
#include "tree_scope.h"
#include "treeserial/tree_serial.h"

TS_IMPLEMENT_CATALOGUED_MADE(tree, "tree", tsObject, 16, new tree(0));

namespace {

constexpr uint32_t kDisplayStyleBits[] = {0x80000, 0x100000, 0x200000};
constexpr uint32_t kOvalueStoredWord = 0xC496;
constexpr uint32_t kOdispStoredWord = 0x0F2B;
constexpr uint32_t kSolveStandIn = 0x8008;

// The per-kind value word: a matrix element's column count, else the node's style word.
int32_t& value_word(tree& t) { return t.kind() == nk::INARRAY ? t.columns : t.font_style; }
int32_t value_word(const tree& t) { return value_word(const_cast<tree&>(t)); }

bool kind_without_value_word(int kind) {
  return kind == nk::LOOMWORK || kind == nk::PREFIX || kind == nk::POSTFIX || kind == nk::INFIX ||
         kind == nk::TREE_INFIX;
}

const tree* write_root() {
  const TreeWriteScope* scope = current_tree_write();
  return scope != nullptr ? scope->root : nullptr;
}

// The node's text as stored: a string without its quotes, a name in its English spelling.
std::string stored_text(const tree& t) {
  const std::string held = t.text_or_empty();
  if (t.NTYPE() != nw::STRING) return TranslateEnglish(&t, false);
  std::string s = held;
  if (!s.empty() && s.front() == '"') s.erase(0, 1);
  if (!s.empty() && s.back() == '"') s.pop_back();
  return s;
}

// Nodes made only to be written: unmapped from the archive and freed however the write ends.
class TemporaryNodes {
 public:
  explicit TemporaryNodes(tsArchive& ar) : m_ar(ar) {}
  ~TemporaryNodes() {
    for (tree* top : m_tops) {
      for (tree* n : subtree_nodes(top)) m_ar.UnMapObject(n);
      top->parent = nullptr;
      selltree(top);
    }
  }
  TemporaryNodes(const TemporaryNodes&) = delete;
  TemporaryNodes& operator=(const TemporaryNodes&) = delete;

  tree* keep(tree* top) {
    if (top == nullptr) throw tsSerialException(tsSerialException::WRITE_FAILED);
    m_tops.push_back(top);
    return top;
  }

 private:
  tsArchive& m_ar;
  std::vector<tree*> m_tops;
};

// The evaluation written in place of a COMPUTE node's answer: OVALUE over an empty (or
// display) placeholder and a copy of the unit placeholder.
tree* stored_evaluation(tree& compute, TemporaryNodes& temps) {
  tree* old = compute.right;
  tree* ovalue = temps.keep(buynode(kOvalueStoredWord));
  ovalue->parent = &compute;
  ovalue->setAttr(nattr::RIGHT_CHILD);
  if (old != nullptr) value_word(*ovalue) = value_word(*old);
  const bool display = old != nullptr && old->left != nullptr && old->left->NTYPE() == nw::ODISP;
  tree* left = buynode(display ? kOdispStoredWord : uint32_t{nw::NULLO});
  if (left == nullptr) throw tsSerialException(tsSerialException::WRITE_FAILED);
  ovalue->hangLeft(left);
  const tree* units = compute.get_top_unit_placeholder_tree();
  tree* right = units != nullptr ? copytree(units) : buynullo();
  if (right == nullptr) throw tsSerialException(tsSerialException::WRITE_FAILED);
  right->parent = nullptr;
  right->clrAttr(nattr::LEFT_CHILD);
  ovalue->hangRight(right);
  return ovalue;
}

void write_object_of(tsArchive& ar, const tree& t, NodeObject which) {
  const NodeObjectBinding& b = node_object_binding(which);
  ar << (b.get ? b.get(t) : static_cast<const tsObject*>(nullptr));
}

void read_object_of(tsArchive& ar, tree& t, NodeObject which) {
  const NodeObjectBinding& b = node_object_binding(which);
  tsObject* object = b.read ? b.read(ar) : ar.ReadObject(b.expected);
  if (object == nullptr || !b.adopt) return;
  if (which != NodeObject::component_item) {
    b.adopt(t, object);
    return;
  }
  // A component item that cannot finish loading is dropped; the node stays, without it.
  try {
    b.adopt(t, object);
  } catch (...) {
  }
}

}  // namespace

int32_t name_text_fault(const std::string& chars) {
  for (const char c : chars)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return NAME_CONTROL_BYTE;
  const bool numeric = !chars.empty() && (std::isdigit(static_cast<unsigned char>(chars[0])) ||
                                          (chars[0] == '.' && chars.size() > 1 &&
                                           std::isdigit(static_cast<unsigned char>(chars[1]))));
  if (!numeric) return 0;
  for (const char c : chars) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || !(std::isalnum(u) || c == '.' || c == '+' || c == '-')) return NUMBER_TEXT_NO_NUMBER;
  }
  return 0;
}

uint32_t stored_kind_word(const tree& t, uint16_t version) {
  const uint32_t word = t.NTYPE();
  uint32_t spelt = word;
  const uint32_t style = t.attributes & nattr::ALT_DISPLAY;
  if (word == nw::TIMES && version <= 30899 && (style & 0x180000) != 0 && (style & 0x200000) == 0)
    spelt = nw::OPHOLDER;
  else if (word == nw::GTHAN || word == nw::LTHAN || word == nw::GTEQ || word == nw::LTEQ)
    spelt = word & ~0x80u;
  else if (word == nw::GUI)
    spelt = 0x013C;
  else if (word == nw::IDIVIDE && version < 30900)
    spelt = nw::DIVIDE;
  return (t.type & ~NTYPE_MASK) | spelt;
}

void tree::write(tsArchive& ar, uint16_t version) const {
  if (layout_for_writing(version) == LayoutGeneration::v70)
    write70(ar, version);
  else
    write8andUp(ar, version);
}

void tree::read(tsArchive& ar, uint16_t version) {
  try {
    if (layout_for_reading(version) == LayoutGeneration::v70)
      read70(ar);
    else
      read80(ar);
  } catch (...) {
    // The archive deletes the node; what it owns goes first.
    delete[] text;
    text = nullptr;
    throw;
  }
  if (TreeReadScope* scope = current_tree_read()) {
    scope->version = version;
    scope->schema = ar.GetSchema();
    scope->done.push_back(this);
  }
}

void tree::write70(tsArchive& ar, uint16_t version) const {
  const int k = kind();
  const bool gui = NTYPE() == nw::GUI;
  const bool has_text = text != nullptr && !gui;
  const std::string stored = has_text ? stored_text(*this) : std::string();
  ar << stored_kind_word(*this, version);
  ar.Write_Bits(value_word(*this) != 0, tstAttr(nattr::AUTO_FILLED), has_text, breakpoint != 0,
                spare != 0, has_text, tstAttr(nattr::LEFT_CHILD), tstAttr(nattr::RIGHT_CHILD));
  ar << static_cast<const tsObject*>(this == write_root() ? nullptr : parent);
  ar << static_cast<const tsObject*>((type & HAS_LEFT_OPERAND) != 0 ? left : nullptr);

  TemporaryNodes temps(ar);
  const tree* written_right = (type & HAS_RIGHT_OPERAND) != 0 ? right : nullptr;
  tree& self = const_cast<tree&>(*this);
  if (NTYPE() == nw::COMPUTE && right != nullptr && right->NTYPE() == nw::VSTACK) {
    written_right = nullptr;
  } else if (NTYPE() == nw::SOLVE && right != nullptr) {
    tree* stand_in = temps.keep(buynullo());
    stand_in->setAttr(kSolveStandIn);
    stand_in->parent = &self;
    written_right = stand_in;
  } else if (NTYPE() == nw::COMPUTE && (version < 30800 || GetGuiNode(&self) == nullptr)) {
    written_right = stored_evaluation(self, temps);
  }
  ar << static_cast<const tsObject*>(written_right);

  if (gui) write_object_of(ar, *this, NodeObject::component_item);
  if (NTYPE() == nw::PLOT) write_object_of(ar, *this, NodeObject::plot_format);
  if (value_word(*this) != 0) ar << value_word(*this);
  if (has_text) ar << tsCompressedUint32(static_cast<uint32_t>(stored.size() + 1));
  if (breakpoint != 0) {
    breakpointState mark;
    mark.state = static_cast<uint16_t>(breakpoint);
    ar << static_cast<const tsObject&>(mark);
  }
  if (spare != 0) ar << tsCompressedUint32(static_cast<uint32_t>(spare));
  if (has_text) ar.Write_String(stored);
  if (k == nk::ODISP) {
    Serial_DisplayNode display;
    display.spreadsheet = is_node_spreadsheet() != 0;
    display.value_word = static_cast<uint32_t>(value_word(*this));
    ar << static_cast<const tsObject&>(display);
  } else if (k == nk::INARRAY) {
    ar << tsCompressedUint32(static_cast<uint32_t>(count))
       << tsCompressedUint32(static_cast<uint32_t>(columns));
  } else if (k == nk::SURFACE) {
    write_object_of(ar, *this, NodeObject::surface_data);
  }
}

void tree::read70(tsArchive& ar) {
  const uint16_t s = ar.GetSchema();
  uint32_t word = 0;
  ar >> word;
  const int k = kind_of(word);
  if (k >= NODE_KIND_COUNT) throw tsSerialException(TREE_KIND_OUT_OF_RANGE);
  type = (word & ~NTYPE_MASK) | node_word_of_kind(k);
  if (s < 5 && k >= nk::PROGRAM) {
    if (const OpBehavior* b = op_behavior_for_kind(static_cast<uint32_t>(k)))
      type = (type & ~NTYPE_MASK) | (b->word() & NTYPE_MASK);
  }
  // A new integral chooses its method automatically until the file says otherwise.
  options = kind() == nk::INTEGRAL ? 1 : 0;
  int f0 = 0, f1 = 0, f2 = 0, f3 = 0, f4 = 0, f5 = 0, f6 = 0, f7 = 0;
  if (s == 0) {
    ar.Read_Bits(f0, f1, f2, f3, f4, f5, f6, f7);
    uint8_t unused = 0;
    ar >> unused;
  } else if (s == 1) {
    ar.Read_Bits(f0, f2, f3, f4, f5, f6, f7);
  } else {
    ar.Read_Bits(f0, f1, f2, f3, f4, f5, f6, f7);
  }
  parent = static_cast<tree*>(ar.ReadObject(&tree::tsclasstree));
  left = static_cast<tree*>(ar.ReadObject(&tree::tsclasstree));
  right = static_cast<tree*>(ar.ReadObject(&tree::tsclasstree));

  delete[] text;
  text = nullptr;
  text_capacity = 0;
  spare = 0;
  attributes = 0;
  font_style = 0;
  columns = 0;
  if (f6) setAttr(nattr::LEFT_CHILD);
  if (f7) setAttr(nattr::RIGHT_CHILD);
  if (f1 && s > 1) setAttr(nattr::AUTO_FILLED);

  if (NTYPE() == nw::GUI) read_object_of(ar, *this, NodeObject::component_item);
  if (NTYPE() == nw::PLOT) read_object_of(ar, *this, NodeObject::plot_format);
  if (s > 0 && f0) ar >> value_word(*this);
  uint32_t stored_length = 0;
  if (f2) ar >> tsCompressedUint32(&stored_length);
  if (f3) {
    breakpointState mark;
    ar >> mark;
    breakpoint = static_cast<int16_t>(mark.state);
  }
  if (f4) {
    uint32_t e = 0;
    ar >> tsCompressedUint32(&e);
    spare = static_cast<int32_t>(e);
  }
  if (f5) {
    // The buffer is made for the text read, which must fit the length stored with it.
    const std::string stored = ar.Read_NZString();
    const size_t end = stored.find('\0');
    const std::string chars = end == std::string::npos ? stored : stored.substr(0, end);
    if (f2 && chars.size() + 1 > stored_length) throw tsSerialException(tsSerialException::SHORT_READ);
    if (kind() == nk::NAME) {
      if (const int32_t fault = name_text_fault(chars)) throw tsSerialException(fault);
    }
    const std::string held = NTYPE() == nw::STRING ? "\"" + chars + "\"" : chars;
    text = new char[held.size() + 1];
    std::memcpy(text, held.c_str(), held.size() + 1);
    text_capacity = static_cast<int32_t>(held.size() + 1);
  }
  if (kind_without_value_word(kind())) value_word(*this) = 0;
  if (s > 2 && kind() == nk::ODISP) {
    Serial_DisplayNode dropped;
    ar >> dropped;
  }
  if (s > 1 && NTYPE() == nw::SURFACE) read_object_of(ar, *this, NodeObject::surface_data);
  if (NTYPE() == nw::INARRAY) {
    uint32_t d = 0, c = 0;
    ar >> tsCompressedUint32(&d) >> tsCompressedUint32(&c);
    count = static_cast<int32_t>(d);
    columns = static_cast<int32_t>(c);
  }
  const uint16_t version = ar.GetVersion();
  if (version >= 30600 && version <= 30602 && is_solve()) set_default_solve_options_for_old_docs();
  if (s < 15 && (NTYPE() == nw::OVALUE || NTYPE() == nw::COMPUTE) && value_word(*this) != 0) {
    uint32_t c = static_cast<uint32_t>(value_word(*this));
    c = (c & ~(1u << 26) & ~(0xFu << 27)) | (12u << 27);
    value_word(*this) = static_cast<int32_t>(c);
  }
}

void tree::write8andUp(tsArchive& ar, uint16_t version) const {
  write70(ar, version);
  const uint16_t s = ar.GetSchema();
  if (NTYPE() == nw::INTEGRAL) {
    ar << tsCompressedUint32(static_cast<uint32_t>(options)) << tsCompressedUint32(static_cast<uint32_t>(option_value));
  } else if (version > 30899 && NTYPE() == nw::PAIR && left != nullptr && left->is_polyroots()) {
    ar << tsCompressedUint32(static_cast<uint32_t>(left->options));
  }
  if (is_solve()) {
    if (s >= 16) {
      ar << static_cast<uint32_t>(options) << option_value;
    } else if (s == 9 || s == 14 || s == 15) {
      uint8_t packed[12];
      const int size = s == 9 ? 5 : 12;
      pack_solver_options(static_cast<uint32_t>(options), option_value, packed, size);
      ar.Write(packed, static_cast<uint32_t>(size), "solver options");
    }
  }
  if (is_ode() && s > 9) ar << static_cast<uint16_t>(options & 0xFFFF);
  if (s > 11)
    ar.Write_Bits(tstAttr(kDisplayStyleBits[0]), tstAttr(kDisplayStyleBits[1]), tstAttr(kDisplayStyleBits[2]));
  if (s > 13 && kind() == nk::LOOMWORK) ar << tsCompressedUint32(static_cast<uint32_t>(count));
}

void tree::read80(tsArchive& ar) {
  read70(ar);
  const uint16_t s = ar.GetSchema();
  if (s <= 6) return;
  if (NTYPE() == nw::INTEGRAL) {
    // Both method words read back as written.
    uint32_t a = 0, b = 0;
    ar >> tsCompressedUint32(&a) >> tsCompressedUint32(&b);
    options = a;
    option_value = static_cast<int32_t>(b);
  } else if (s > 12 && NTYPE() == nw::PAIR && left != nullptr && left->is_polyroots()) {
    uint32_t a = 0;
    ar >> tsCompressedUint32(&a);
    left->options = a;
  }
  if (s > 8 && is_solve()) {
    if (s >= 16) {
      uint32_t a = 0;
      int32_t b = 0;
      ar >> a >> b;
      options = a;
    } else if (s == 9 || s == 14 || s == 15) {
      uint8_t packed[12] = {};
      ar.ReadFull(packed, s == 9 ? 5 : 12, "solver options");
      options = (options & ~uintptr_t{0x1FFF}) | unpack_solver_options(packed);
    }
    option_value = 0;
  }
  if (s > 9 && is_ode()) {
    uint16_t low = 0;
    ar >> low;
    options = (options & ~uintptr_t{0xFFFF}) | low;
  }
  if (s > 11) {
    int b19 = 0, b20 = 0, b21 = 0;
    ar.Read_Bits(b19, b20, b21);
    if (b19) setAttr(kDisplayStyleBits[0]);
    if (b20) setAttr(kDisplayStyleBits[1]);
    if (b21) setAttr(kDisplayStyleBits[2]);
  }
  if (s > 13 && kind() == nk::LOOMWORK) {
    uint32_t d = 0;
    ar >> tsCompressedUint32(&d);
    count = static_cast<int32_t>(d);
  }
}

void pack_solver_options(uint32_t a, int32_t second, uint8_t* out, int size) {
  std::memset(out, 0, static_cast<size_t>(size));
  out[0] = static_cast<uint8_t>(a & 0x1F);
  out[1] = static_cast<uint8_t>((a >> 5) & 0x7);
  out[2] = static_cast<uint8_t>((a >> 8) & 0x7);
  out[3] = static_cast<uint8_t>((a >> 11) & 0x1);
  out[4] = static_cast<uint8_t>((a >> 12) & 0x1);
  if (size >= 12) std::memcpy(out + 8, &second, 4);
}

uint32_t unpack_solver_options(const uint8_t* in) {
  return (in[0] & 0x1Fu) | ((in[1] & 0x7u) << 5) | ((in[2] & 0x7u) << 8) | (in[3] != 0 ? 1u << 11 : 0u) |
         (in[4] != 0 ? 1u << 12 : 0u);
}
