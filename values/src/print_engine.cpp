// Printers of the engine's bookkeeping records: globals, their lists, value vectors, opcodes.
#include <ostream>
#include <sstream>

#include "print_internal.h"

namespace values_print {
namespace {

// Module-wide, like the rest of the printer's state: printing from two threads interleaves it.
int g_anyval_vec_level = 0;

// Sets the nesting level for the life of one value vector's printing.
class NestingLevel {
 public:
  explicit NestingLevel(int level) : saved_(g_anyval_vec_level) { g_anyval_vec_level = level; }
  ~NestingLevel() { g_anyval_vec_level = saved_; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

 private:
  int saved_;
};

}  // namespace

int anyval_vec_level() { return g_anyval_vec_level; }

void print_global_list(std::ostream& out, const sAnyval* v, int) {
  for (const sGlobalList* cell = &record<sGlobalList>(v); cell != nullptr; cell = cell->_next) {
    const sGlobal& global = record<sGlobal>(cell->_global);
    token(out, "GlobalList (id = ", 0);
    number(out, global._id_no, 0);
    token(out, ", source_value = ", 0);
    print_value(out, global._source_value, 0);
    token(out, " ), next:\n", 0);
  }
  token(out, "NULL", 0);
}

void print_global(std::ostream& out, const sGlobal& global, int k) {
  if (global._type == GLOBAL_DEFINE) {
    token(out, "(Global <define> ", k);
  } else if (global._type == GLOBAL_PLACEHOLDER) {
    token(out, "(Global  <placeholder> ", k);
  }
  print_value(out, global._source_value, k);
  token(out, ")", k);
}

void print_globals_deq(std::ostream& out, const sGlobalsDEQ& deq, int k) {
  token(out, "(GlobalsDEQ ", k);
  for (const sGlobalList* cell = deq._first; cell != nullptr; cell = cell->_next) {
    print_global(out, record<sGlobal>(cell->_global), k);
    out << '\n';
  }
  if (deq._first != nullptr) {
    print_value(out, reinterpret_cast<const sAnyval*>(deq._first), 0);
  } else {
    token(out, "NULL", 0);  // an empty queue: the end of an empty cell chain
  }
  token(out, ")", k);
}

void print_anyval_vec(std::ostream& out, const sAnyval* v, int k) {
  const auto& vec = record<sAnyvalVec>(v);
  if (k <= 0) k = g_anyval_vec_level + 1;
  token(out, "(AnyvalVec", k);
  {
    const NestingLevel level(k + 1);
    const sAnyval* const* slots = vec.slots();
    int32_t i = 0;
    if (vec._size > 0 && is_pseudo_pointer(slots[0])) {
      print_small(out, slots[0], k + 1);
      i = 1;
    }
    for (; i < vec._size; ++i) print_element(out, slots[i], k + 1);
  }
  token(out, ")", k);
}

void print_opcode(std::ostream& out, const sAnyval* v, int k) {
  const auto& op = record<sOpCode>(v);
  token(out, "{OP ", k);
  number(out, op.func, 0);
  number(out, op.subtype, 0);
  for (const sAnyval* param : op.Params) {
    if (param == nullptr) continue;
    // A parameter that cannot be printed is shown by its address; nothing of it is kept.
    std::ostringstream text;
    try {
      print_value(text, param, deeper(k));
      out << text.str();
    } catch (...) {
      address_number(out, param, 0);
    }
  }
  token(out, "} ", k);
}

}  // namespace values_print

void reset_print_nesting_level() { values_print::g_anyval_vec_level = 0; }
