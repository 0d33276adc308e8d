// The one kind dispatcher of the diagnostic printers and the printf members of the views.
#include <array>
#include <ostream>

#include "print_internal.h"

namespace values_print {
namespace {

using Printer = void (*)(std::ostream&, const sAnyval*, int);

constexpr int KIND_TABLE_SIZE = KIND_COUNT;

constexpr std::array<Printer, KIND_TABLE_SIZE> make_printer_table() {
  std::array<Printer, KIND_TABLE_SIZE> table{};
#define TS_PRINTER_ENTRY(kind, printer) table[kind] = &printer;
  TS_PRINTED_KINDS(TS_PRINTER_ENTRY)
#undef TS_PRINTER_ENTRY
  return table;
}

constexpr std::array<Printer, KIND_TABLE_SIZE> PRINTERS = make_printer_table();

}  // namespace

void print_small(std::ostream& out, const sAnyval* v, int k) {
  const auto n = static_cast<int32_t>(reinterpret_cast<uintptr_t>(v));
  if (n == 0) {
    token(out, "##", k);
  } else {
    token(out, " L:", 0);
    number(out, n, -1);
  }
}

void print_value(std::ostream& out, const sAnyval* v, int k) {
  if (is_pseudo_pointer(v)) {
    print_small(out, v, k);
    return;
  }
  const int32_t kind = v->type;
  if (kind >= 0 && kind < KIND_TABLE_SIZE && PRINTERS[kind] != nullptr) {
    PRINTERS[kind](out, v, k);
    return;
  }
  token(out, "<", 0);
  number(out, kind, 0);
  token(out, "> type not handled", 0);
}

void print_element(std::ostream& out, const sAnyval* v, int k) {
  if (v == nullptr) {
    token(out, "NULL", k);
  } else {
    print_value(out, v, k);
  }
}

}  // namespace values_print

using namespace values_print;

void Anyval::printf(std::ostream& out, int indent) const {
  guarded(out, [&] { print_value(out, this, indent); });
}

// Every view of a tagged record prints through the dispatcher.
#define TS_TAGGED_VIEWS(X) \
  X(aApply)                \
  X(aBreak)                \
  X(aComplex)              \
  X(aBigComplex)           \
  X(aComponent)            \
  X(aContinue)             \
  X(Defn)                  \
  X(aError)                \
  X(aEvalLiteral)          \
  X(aFor)                  \
  X(aFunction)             \
  X(GlobalList)            \
  X(aIdentifier)           \
  X(aIfBlock)              \
  X(aLambda)               \
  X(aLet)                  \
  X(aList)                 \
  X(aGraphicsList)         \
  X(aLocalAssign)          \
  X(aSymbolicSwitch)       \
  X(aMatrix)               \
  X(aOnError)              \
  X(aPair)                 \
  X(aUnitedValue)          \
  X(aRange)                \
  X(aReturn)               \
  X(aSequence)             \
  X(aAnyvalVec)            \
  X(aString)               \
  X(aSubscript)            \
  X(aSymbolicExpression)   \
  X(aSymbolicEval)         \
  X(aUnitSymbolicEval)     \
  X(aNumericEval)          \
  X(aVectorize)            \
  X(aRedef)                \
  X(aWhile)                \
  X(aUnit)                 \
  X(aPopMode)              \
  X(aOpCode)               \
  X(aByteCode)
#define TS_VIEW_PRINTF(View)                                    \
  void View::printf(std::ostream& out, int indent) const {      \
    reinterpret_cast<const Anyval*>(this)->printf(out, indent); \
  }
TS_TAGGED_VIEWS(TS_VIEW_PRINTF)
#undef TS_VIEW_PRINTF
#undef TS_TAGGED_VIEWS

void Cons::printf(std::ostream& out, int indent) const {
  guarded(out, [&] { print_chain_value(out, this, indent); });
}

void Defns::printf(std::ostream& out, int indent) const {
  guarded(out, [&] { print_defns(out, this, indent); });
}

void Global::printf(std::ostream& out, int indent) const {
  guarded(out, [&] { print_global(out, *this, indent); });
}

void GlobalsDEQ::printf(std::ostream& out, int indent) const {
  guarded(out, [&] { print_globals_deq(out, *this, indent); });
}
