// Shared pieces of the diagnostic value printers (private to the library).
//
// Every printer writes tokens with an indentation k: k > 0 a newline and k double blanks,
// k = 0 one blank, k < 0 nothing, then the token. The unguarded printers raise on records
// they cannot read; the public printf members catch and write the internal-error notice.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string_view>

#include "values/views.h"

namespace values_print {

// A record that cannot be read (a null or small pointer where a record is required).
class print_fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The indentation handed to nested parts: k + 1, but 0 stays 0.
inline int deeper(int k) { return k != 0 ? k + 1 : 0; }

void separator(std::ostream& out, int k);
void token(std::ostream& out, std::string_view text, int k);
// "%lg" and "%d" in the C locale, as the Windows runtime writes them.
void number(std::ostream& out, double x, int k);
void number(std::ostream& out, int32_t n, int k);
// An address as an unsigned decimal number token.
void address_number(std::ostream& out, const void* p, int k);

// The record behind p; raises print_fault when p is null or a small integer.
template <class Record, class Pointer>
const Record& record(const Pointer* p) {
  if (is_pseudo_pointer(p)) throw print_fault("unreadable record");
  return *reinterpret_cast<const Record*>(p);
}
// The text of a string record; raises print_fault when it has none.
const char* text_of(const sString* s);

// Unguarded printing of any value slot (small integers and null included).
void print_value(std::ostream& out, const sAnyval* v, int k);
// A slot of a list or value vector: null prints "NULL".
void print_element(std::ostream& out, const sAnyval* v, int k);
// A slot below 0x8000: 0 prints "##", others " L:" and the number.
void print_small(std::ostream& out, const sAnyval* v, int k);

// Cons chains: manner A (arguments, list elements), manner B (statements), and as a value.
void print_chain_a(std::ostream& out, const sCons* chain, int k);
void print_chain_b(std::ostream& out, const sCons* chain, int k);
void print_chain_value(std::ostream& out, const sCons* chain, int k);
// `head`, the two values with a blank token between them, and ")".
void print_spaced_two(std::ostream& out, std::string_view head, const sAnyval* first,
                      const sAnyval* second, int k);

// Printers not reached by the kind dispatch.
void print_defns(std::ostream& out, const sCons* chain, int k);
void print_global(std::ostream& out, const sGlobal& global, int k);
void print_globals_deq(std::ostream& out, const sGlobalsDEQ& deq, int k);

// Writes " !!! internal error while printing Anyval !!!"; never throws.
void write_internal_error(std::ostream& out) noexcept;

// Runs body; any exception ends the output with the internal-error notice.
template <class Body>
void guarded(std::ostream& out, Body&& body) noexcept {
  try {
    body();
  } catch (...) {
    write_internal_error(out);
  }
}

// The module-wide nesting level of value vectors.
int anyval_vec_level();

// The printer of each kind the dispatcher knows: X(kind, printer).
#define TS_PRINTED_KINDS(X)                 \
  X(Err, print_error)                       \
  X(Num, print_complex)                     \
  X(Str, print_string)                      \
  X(Fun, print_function)                    \
  X(Mat, print_matrix)                      \
  X(UMat, print_matrix)                     \
  X(List, print_list)                       \
  X(GraphicsList, print_list)               \
  X(App, print_apply)                       \
  X(Lam, print_lambda)                      \
  X(Let, print_let)                         \
  X(Id, print_identifier)                   \
  X(IfBlock, print_ifblock)                 \
  X(Ass, print_local_assign)                \
  X(Whl, print_while)                       \
  X(Seq, print_sequence)                    \
  X(Rng, print_range)                       \
  X(Sub, print_subscript)                   \
  X(Component, print_component)             \
  X(For, print_for)                         \
  X(SymExpr, print_symbolic_expression)     \
  X(APair, print_pair)                      \
  X(eLit, print_eval_literal)               \
  X(Break, print_break)                     \
  X(Continue, print_continue)               \
  X(OnError, print_on_error)                \
  X(Return, print_return)                   \
  X(Vectorize, print_vectorize)             \
  X(Unit, print_unit)                       \
  X(GlobList, print_global_list)            \
  X(OpCode, print_opcode)                   \
  X(tByteCode, print_bytecode)              \
  X(SymEval, print_symbolic_eval)           \
  X(UnitSymEval, print_unit_symbolic_eval)  \
  X(NumEval, print_numeric_eval)            \
  X(BigComplex, print_big_complex)          \
  X(tDefn, print_defn)                      \
  X(tSymbolicSwitch, print_symbolic_switch) \
  X(Redef, print_redef)                     \
  X(UnitedValue, print_united_value)        \
  X(tAnyvalVec, print_anyval_vec)           \
  X(tPopMode, print_pop_mode)

#define TS_DECLARE_PRINTER(kind, printer) void printer(std::ostream& out, const sAnyval* v, int k);
TS_PRINTED_KINDS(TS_DECLARE_PRINTER)
#undef TS_DECLARE_PRINTER

}  // namespace values_print

// Back to nesting level 0 (tests).
void reset_print_nesting_level();
