// Replay of graphics lists onto a backend, with every node checked before anything plays.
#include "graphics/replay.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include "gcext/gc_containers.h"

#include "values/embedded.h"

namespace {

struct Command {
  const GlEntryInfo* entry = nullptr;  // null: an extent or a polyhedron
  GlWord words[4];
  double box[6] = {};
  const char* polyhedron = nullptr;
};

// Elements an enabled array offers to a draw (vertices, normals, colours or flags).
struct ArrayState {
  bool enabled = false;
  int64_t available = 0;
};

int64_t elements_of(const sMatrix* m, int per_element, uint32_t type, uint32_t stride) {
  const int64_t rows = m->data.dims[0], cols = m->data.dims[1];
  if (type == kGlFloat) return rows * cols * 2 / per_element;  // packed, two floats a double
  if (stride != 0) return rows >= per_element ? cols : 0;  // one element a column
  if (cols == 1) return rows / per_element;
  return rows * cols / per_element;
}

bool fail(std::string* reason, const char* text) {
  if (reason != nullptr) *reason = text;
  return false;
}

// Reads one node; false rejects the list.
bool read_node(const sAnyval* node, Command& c, std::string* reason) {
  if (node == nullptr) return fail(reason, "empty node");
  if (node->type == Str) {
    c.polyhedron = reinterpret_cast<const sString*>(node)->data.val;
    return c.polyhedron != nullptr || fail(reason, "empty polyhedron name");
  }
  if (node->type != Mat) return fail(reason, "a node that is neither a matrix nor a string");
  const auto* m = reinterpret_cast<const sMatrix*>(node);
  if (m->data.rvp == nullptr || m->data.dims[0] < 1 || m->data.dims[1] != 1) return fail(reason, "malformed node");
  const double head = m->data.rvp[0];
  if (is_embedded(head) || !std::isfinite(head) || std::fabs(head) > 1e9) return fail(reason, "unknown entry");
  const auto code = static_cast<int64_t>(std::trunc(head));
  if (code == 0) return fail(reason, "invalid entry 0");
  if (code == 1) {
    if (m->data.dims[0] != 7) return fail(reason, "extent node of the wrong size");
    for (int k = 0; k < 6; ++k) {
      const double v = m->data.rvp[k + 1];
      if (is_embedded(v)) return fail(reason, "nested value in an extent node");
      c.box[k] = v;
    }
    return true;
  }
  c.entry = gl_entry_info(code);
  if (c.entry == nullptr) return fail(reason, "unknown entry");
  if (m->data.dims[0] != c.entry->words + 1) return fail(reason, "wrong number of words");
  for (int k = 0; k < c.entry->words; ++k) {
    const double e = m->data.rvp[k + 1];
    const bool pointer = c.entry->kinds[k] == 'p';
    if (is_embedded(e)) {
      const sAnyval* v = embedded_value(e);
      if (v->type != Mat || !pointer) return fail(reason, "nested value that is no array word");
      c.words[k].array = reinterpret_cast<const sMatrix*>(v);
      if (c.words[k].array->data.rvp == nullptr) return fail(reason, "array without storage");
    } else {
      if (pointer) return fail(reason, "pointer word without an array");
      const double d = plain_number(e);
      if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return fail(reason, "word out of range");
      c.words[k].value = static_cast<uint32_t>(static_cast<int64_t>(std::trunc(d)));
    }
  }
  return true;
}

// Arrays hold doubles, or packed floats without a stride.
bool array_type(uint32_t type, uint32_t stride) { return type == kGlDouble || (type == kGlFloat && stride == 0); }

// The arrays a draw reads must hold what it asks for.
class ArrayBounds {
 public:
  bool apply(const Command& c, std::string* reason) {
    const GlWord* w = c.words;
    switch (c.entry->entry) {
      case GlEntry::glEnableClientState:
      case GlEntry::glDisableClientState:
        if (ArrayState* a = state(w[0].value)) a->enabled = c.entry->entry == GlEntry::glEnableClientState;
        return true;
      case GlEntry::glVertexPointer:
        vertex_.available = elements_of(w[3].array, 3, w[1].value, w[2].value);
        return w[0].value == 3 && array_type(w[1].value, w[2].value) ? true : fail(reason, "vertex array format");
      case GlEntry::glNormalPointer:
        normal_.available = elements_of(w[2].array, 3, w[0].value, w[1].value);
        return array_type(w[0].value, w[1].value) ? true : fail(reason, "normal array format");
      case GlEntry::glColorPointer:
        if ((w[0].value != 3 && w[0].value != 4) || !array_type(w[1].value, w[2].value))
          return fail(reason, "colour array format");
        color_.available = elements_of(w[3].array, static_cast<int>(w[0].value), w[1].value, w[2].value);
        return true;
      case GlEntry::glEdgeFlagPointer:
        if (w[0].value != 0) return fail(reason, "edge flag array stride");
        flags_.available = int64_t{w[1].array->data.dims[0]} * 8;  // flags are bytes
        return true;
      case GlEntry::glDrawArrays: {
        const auto first = static_cast<int32_t>(w[1].value), count = static_cast<int32_t>(w[2].value);
        if (first < 0 || count < 0) return fail(reason, "negative draw range");
        return within(int64_t{first} + count) || fail(reason, "draw past the bound arrays");
      }
      case GlEntry::glArrayElement:
        return within(int64_t{w[0].value} + 1) || fail(reason, "array element past the bound arrays");
      case GlEntry::glDrawElements: {
        const sMatrix* idx = w[3].array;
        const int64_t count = static_cast<int32_t>(w[1].value);
        if (w[2].value != kGlUnsignedInt || count < 0 || count > 2 * int64_t{idx->data.dims[0]})
          return fail(reason, "index array too small");
        const auto* packed = reinterpret_cast<const uint32_t*>(idx->data.rvp);
        for (int64_t k = 0; k < count; ++k)
          if (!within(int64_t{packed[k]} + 1)) return fail(reason, "index past the bound arrays");
        return true;
      }
      default:
        return true;
    }
  }

 private:
  ArrayState* state(uint32_t which) {
    switch (which) {
      case kGlVertexArray: return &vertex_;
      case kGlNormalArray: return &normal_;
      case kGlColorArray: return &color_;
      case kGlEdgeFlagArray: return &flags_;
      default: return nullptr;
    }
  }
  bool within(int64_t needed) const {
    for (const ArrayState* a : {&vertex_, &normal_, &color_, &flags_})
      if (a->enabled && needed > a->available) return false;
    return true;
  }
  ArrayState vertex_, normal_, color_, flags_;
};

}  // namespace

float gl_float(uint32_t word) { return std::bit_cast<float>(word); }

bool replay_graphics_list(const sAnyval* list, GlBackend& backend, std::string* reason) {
  if (list == nullptr || list->type != GraphicsList) return fail(reason, "not a graphics list");
  ts::gc_vector<Command> commands;  // the arrays stay visible to the collector
  for (const sCons* c = reinterpret_cast<const sList*>(list)->_list; c != nullptr; c = c->_tl) {
    Command command;
    if (!read_node(c->_hd, command, reason)) return false;
    commands.push_back(command);
  }
  std::reverse(commands.begin(), commands.end());  // in the order the nodes were added
  ArrayBounds bounds;
  for (const Command& c : commands)
    if (c.entry != nullptr && !bounds.apply(c, reason)) return false;
  for (const Command& c : commands) {
    if (c.polyhedron != nullptr)
      backend.polyhedron(c.polyhedron);
    else if (c.entry == nullptr)
      backend.extent(c.box);
    else
      backend.call(*c.entry, c.words);
  }
  return true;
}
