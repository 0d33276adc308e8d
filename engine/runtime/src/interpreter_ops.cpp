// The instructions of the interpreter.
#include <strings.h>

#include <cmath>

#include "known_call.h"
#include "interpreter_run.h"
#include "plain_numbers.h"
#include "plain_program.h"
#include "vector_temporaries.h"
#include "platform/fp_guard.h"
#include "core/builtin_lookup.h"
#include "runtime/iterators.h"
#include "valuehelpers/exception_names.h"
#include "values/approx_equal.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "values/pack_protocol.h"
#include "valueops/arithmetic.h"
#include "valueops/comparisons.h"
#include "valueops/equality.h"
#include "valueops/powers.h"
#include "valueops/units.h"
#include "valueops/units_internal.h"

namespace {

using Outcome = Interpreter::Outcome;
using Kernel = void (*)(scalar_val&, const scalar_val&, const scalar_val&);

struct ArithmeticOp {
  Kernel kernel;
  const char* function;  // the pack function for operands that are not both numbers
};
constexpr ArithmeticOp ARITHMETIC[] = {
    {tsadd, "-plus"}, {tssub, "-sub"}, {tsmult, "-mult"}, {tsdiv, "-div"}, {tspwr, "-better_POWER"},
};

const XfnEntryPoint EQUAL_DIMENSIONS = xfn_entry(static_cast<XfnVarEntry>(&EqDims));

bool plain_real(const sAnyval* v) { return is_kind(v, Num) && plain_real(as<sComplex>(v)); }

bool is_not_available(const sAnyval* v) {
  return v == value_of(not_available_sUnIdent) || is_named(v, not_available_STRING);
}

bool exactly_dimensionless(const sAnyval* u) {
  if (!is_kind(u, Unit)) return false;
  for (double d : as<sUnit>(u)->_powers.dims)
    if (d != 0.0) return false;
  return true;
}

// A floating-point fault of the last kernel, read from the flags when the result is not
// finite: thrown as its message key.
void check_kernel(const scalar_val& z) {
  if (finite_scalar(z)) return;
  const ts::FpFault fault = ts::fp_raised();
  if (!ts::any_fault(fault)) return;
  ts::fp_clear();
  throw exception_message_key(ts::fp_fault_code(fault));
}

// The pack record of an operand function, else the record of the named built-in.
const sXfnFuncInfo* pack_record(const sAnyval* function, const char* name) {
  if (const sXfnFuncInfo* record = function_record(function)) return record;
  sXfnFuncInfo* found = nullptr;
  if (name != nullptr && SUCCEEDED(lookup_function_info(nullptr, name, &found))) return found;
  return nullptr;
}

Anyval* invoke(Execute& e, const sXfnFuncInfo* record, int32_t n, Anyval** args) {
  if (record == nullptr) throw keys::UNKNOWN_INSTRUCTION;
  Anyval* result = xfn_invoke(*record, e.context(), n, args);
  if (result == nullptr)
    throw xfn_is_variable_arity(*record) || xfn_arity(*record) == n
        ? keys::UNKNOWN_ERROR
        : (n > xfn_arity(*record) ? keys::TOO_MANY_ARGUMENTS : keys::TOO_FEW_ARGUMENTS);
  return result;
}

// Index of an array reference: a whole-number position within the count, after the origin.
int32_t array_index(const sAnyval* index, double origin, int32_t count, const char* key) {
  const scalar_val& z = as<sComplex>(index)->data;
  const double x = z.rp - origin;
  if (!(x >= 0 && x < count) || z.ip != 0.0 || !(std::fabs(std::round(x) - x) < 1e-10))
    throw key;
  return static_cast<int32_t>(std::round(x));
}

}  // namespace

Anyval* Interpreter::fetch_value(Anyval* operand) {
  if (operand == nullptr || is_pseudo_pointer(operand)) return nullptr;
  if (operand->type == Id && as<sIdentifier>(operand)->_idtype == IDTYPE_LOCAL) {
    Anyval** local = Execute::local_slot(e.frame_, as<sIdentifier>(operand)->_local);
    return local != nullptr ? *local : operand;
  }
  if (operand->type == Lam) return e.make_closure(e.gc_, as<sLambda>(operand));
  return operand;
}

void Interpreter::store_local(Anyval* destination, Anyval* value) {
  if (is_kind(destination, Id) && as<sIdentifier>(destination)->_idtype == IDTYPE_LOCAL) {
    if (Anyval** local = Execute::local_slot(e.frame_, as<sIdentifier>(destination)->_local))
      *local = escaped(value);
  }
}

sComplex* Interpreter::cell_of(const sAnyval* destination) const {
  const intptr_t r = register_number(destination);
  const Execute::Frame* frame = e.frame_;
  if (r == 0 || r >= cell_count || r > frame->local_count + 1 + frame->argument_count)
    return nullptr;
  return &cells[r];
}

Outcome Interpreter::execute(const sOpCode* op) {
  Anyval* const a = static_cast<Anyval*>(op->Params[0]);
  Anyval* const b = static_cast<Anyval*>(op->Params[1]);
  const auto jump = [this](const sAnyval* target) {
    const auto index = reinterpret_cast<intptr_t>(target);
    if (index < 0 || index > n) throw keys::UNKNOWN_INSTRUCTION;
    pc = static_cast<int32_t>(index);
  };
  switch (op->iparam2) {
    case OP_CALL_0:
    case OP_CALL_1:
    case OP_CALL_2:
    case OP_CALL_N:
    case OP_CALL_V0:
    case OP_CALL_V1:
    case OP_CALL_V2:
    case OP_CALL_VN: return call_pack(op);
    case OP_CALL_1VU:
    case OP_CALL_2VU:
    case OP_CALL_NVU:
    case OP_CALL_NU:
    case OP_CALL_1U:
    case OP_CALL_2U:
      if (e.units_suspended) {
        result = value_of(sUnitZero);
        return Outcome::StoreAndCheck;
      }
      return call_pack(op);
    case OP_CALL:
    case OP_CALL_VEC:
    case OP_CALL_SYM: return call_generic(op);
    case OP_ANYVAL_NV:
    case OP_ANYVAL_VEC:
      e.vectorise = op->iparam2 == OP_ANYVAL_VEC;
      result = e.evaluate(a);
      return Outcome::StoreAndCheck;
    case OP_VALUE_OF:
      result = united_value_of(fetch(a));
      return Outcome::StoreAndCheck;
    case OP_UNIT_OF:
      result = united_unit_of(fetch(a));
      return Outcome::StoreAndCheck;
    case OP_MOVE_LIT:
      result = a;
      return Outcome::StoreAndCheck;
    case OP_MOVE_VAR:
    case OP_REF: {
      Anyval* v = fetch(a);
      if (is_kind(v, Mat)) ++as<sMatrix>(v)->_copy_on_write_info;
      result = op->iparam2 == OP_MOVE_VAR ? escaped(v) : v;
      return Outcome::StoreAndCheck;
    }
    case OP_TEST:
    case OP_TEST_NOT:
      result = fetch(b);
      if (is_zero(result) == (op->iparam2 == OP_TEST_NOT)) jump(a);
      return Outcome::StoreAndCheck;
    case OP_TEST_ELSE: {
      Anyval* c = fetch(b);
      if (is_zero(c)) {
        jump(a);
        return Outcome::NoCheck;
      }
      result = c;
      return Outcome::StoreAndCheck;
    }
    case OP_BRANCH:
      jump(a);
      if (op->Params[3] != nullptr) {
        result = fetch(b);
        store(static_cast<Anyval*>(op->Params[3]), result);
      }
      return Outcome::NoCheck;
    case OP_ITERATE: return iterate(op, false);
    case OP_FIRST: return iterate(op, true);
    case OP_ITERATOR: {
      Anyval* v = fetch(a);
      if (b != nullptr && !is_kind(v, Rng)) throw keys::MUST_BE_RANGE_ARG[5];
      // A second operand 2: the index range of an iterated sum or product, whole bounds only.
      if (b != nullptr) {
        const Anyval* kind = fetch(b);
        if (is_kind(kind, Num) && as<sComplex>(kind)->data.rp == 2) check_index_range(v);
      }
      opIterator* iterator = make_iterator(e.gc_, v);
      if (iterator == nullptr) throw keys::MUST_BE_RANGE_ARG[5];
      result = make_iterator_holder(e.gc_, iterator);
      return Outcome::StoreAndCheck;
    }
    case OP_FINAL_ITER: {
      opIterator* iterator = iterator_of(fetch(a));
      if (iterator == nullptr) throw keys::UNKNOWN_INSTRUCTION;
      result = iterator->element != nullptr
                   ? iterator->element
                   : value_of(make_number(e.gc_, iterator->real, iterator->imaginary));
      return Outcome::StoreAndCheck;
    }
    case OP_TRAP_SET: {
      auto* trap = static_cast<Execute::Trap*>(gc_alloc_checked(sizeof(Execute::Trap), e.gc_));
      trap->handler = reinterpret_cast<intptr_t>(a);
      trap->next = e.context_->traps;
      e.context_->traps = trap;
      return Outcome::NoCheck;
    }
    case OP_TRAP_POP:
      if (e.context_->traps != nullptr) e.context_->traps = e.context_->traps->next;
      jump(a);
      return Outcome::NoCheck;
    case OP_PLUS:
    case OP_MINUS:
    case OP_TIMES:
    case OP_DIVIDE:
    case OP_POWER: return arithmetic(op);
    case OP_UV: return united_value(op);
    case OP_AREF: return array_element(op);
    case OP_RETURN:
      result = fetch(a);
      return Outcome::End;
    case OP_PLAIN_SUM: return Outcome::NoCheck;  // the steps that follow run
    case OP_SET_ORIGIN: {
      Anyval* v = united_value_of(fetch(a));
      if (is_kind(v, Num)) origin = as<sComplex>(v)->data.rp;
      set_origin(origin);
      return Outcome::NoCheck;
    }
    case OP_DIMLESS: {
      if (e.units_suspended) {
        result = value_of(sUnitZero);
        return Outcome::StoreAndCheck;
      }
      Anyval* u = fetch(a);
      // A function argument's unit part is a function: it has no dimension to check, as the
      // pack rule skips functions.
      if (u == value_of(sUnitZero) || exactly_dimensionless(u) || is_kind(u, Lam) ||
          is_kind(u, Fun) || is_kind(u, App)) {
        result = value_of(sUnitZero);
        return Outcome::StoreAndCheck;
      }
      if (b == nullptr) throw keys::MUST_BE_DIMENSIONLESS_ARG[1];
      // The other operand is a plain number: the error names the unit met and 1.
      Anyval* error = e.make_error_at(keys::INCOMPATIBLE_UNITS, op->iparam1, 0);
      if (is_kind(u, Unit) && is_kind(error, Err))
        as<sError>(error)->extended_info =
            aString::mk(e.gc_, (xfn_units::unit_symbols(as<sUnit>(u)) + " and 1").c_str());
      throw error;
    }
    default: throw keys::UNKNOWN_INSTRUCTION;
  }
}

Outcome Interpreter::call_pack(const sOpCode* op) {
  int32_t count = 0;
  switch (op->iparam2) {
    case OP_CALL_0:
    case OP_CALL_V0: break;
    case OP_CALL_1:
    case OP_CALL_V1:
    case OP_CALL_1U:
    case OP_CALL_1VU: count = 1; break;
    case OP_CALL_2:
    case OP_CALL_V2:
    case OP_CALL_2U:
    case OP_CALL_2VU: count = 2; break;
    default: count = -1;  // a list in A
  }
  if (count >= 0) {
    if (static_cast<size_t>(count) > args_words) throw keys::UNKNOWN_INSTRUCTION;
    for (int32_t k = 0; k < count; ++k) args_area[k] = fetch(static_cast<Anyval*>(op->Params[k]));
  } else {
    if (!is_kind(op->Params[0], List)) throw keys::UNKNOWN_INSTRUCTION;
    count = 0;
    for (sCons* c = as<sList>(op->Params[0])->_list; c != nullptr; c = c->_tl) {
      if (static_cast<size_t>(count) >= args_words) throw keys::UNKNOWN_INSTRUCTION;
      args_area[count++] = fetch(static_cast<Anyval*>(c->_hd));
    }
  }
  const sXfnFuncInfo* record = function_record(op->Params[2]);
  if (count == 2 && op->iparam2 == OP_CALL_2 && plain_real(args_area[0]) &&
      plain_real(args_area[1])) {
    if (const OrderingOp* ordering = ordering_of(record))
      return compare(op, ordering_answer(*ordering, e.exact_equality_,
                                         as<sComplex>(args_area[0])->data.rp,
                                         as<sComplex>(args_area[1])->data.rp));
  }
  // Units that are one value are their own common unit.
  if (count >= 1 && record != nullptr && record->Execute == EQUAL_DIMENSIONS) {
    bool same = true;
    for (int32_t k = 1; k < count && same; ++k) same = args_area[k] == args_area[0];
    if (same) {
      result = args_area[0];
      return Outcome::StoreAndCheck;
    }
  }
  result = invoke(e, record, count, args_area);
  return Outcome::StoreAndCheck;
}

Outcome Interpreter::compare(const sOpCode* op, double answer) {
  if (sComplex* cell = cell_of(op->Params[3])) {
    cell->type = Num;
    cell->data = {answer, 0.0};
    slot(register_number(op->Params[3])) = value_of(cell);
    return Outcome::NoCheck;
  }
  result = value_of(make_number(e.gc_, answer, 0.0));
  return Outcome::StoreAndCheck;
}

bool Interpreter::order_plain(const sOpCode* op) {
  const OrderingOp* ordering = ordering_of(function_record(op->Params[2]));
  if (ordering == nullptr) return false;
  const sComplex* a = plain_operand(op->Params[0]);
  const sComplex* b = plain_operand(op->Params[1]);
  sComplex* cell = cell_of(op->Params[3]);
  if (!plain_real(a) || !plain_real(b) || cell == nullptr) return false;
  const double answer = ordering_answer(*ordering, e.exact_equality_, a->data.rp, b->data.rp);
  cell->type = Num;
  cell->data = {answer, 0.0};
  e.frame_->slot(register_number(op->Params[3])) = value_of(cell);
  test_answer(op, cell);
  return true;
}

// A test of the answer just made (in a register of the frame other than its free slot), next
// and without a destination, jumping forward: done here as its own step would do it.
inline void Interpreter::test_answer(const sOpCode* op, sComplex* cell) {
  if (pc >= n) return;
  const sAnyval* step = code[pc];
  if (!is_kind(step, tByteCode)) return;
  const sOpCode* next = as<sOpCode>(step);
  const int32_t opcode = next->iparam2;
  const auto target = reinterpret_cast<intptr_t>(next->Params[0]);
  if ((opcode != OP_TEST && opcode != OP_TEST_NOT) || next->Params[1] != op->Params[3] ||
      next->Params[3] != nullptr || target <= pc || target > n ||
      register_number(op->Params[3]) == e.frame_->local_count + 1)
    return;
  const bool zero = cell->data.rp == 0.0;
  pc = zero == (opcode == OP_TEST_NOT) ? static_cast<int32_t>(target) : pc + 1;
  result = value_of(cell);
}

bool Interpreter::arithmetic_plain(const sOpCode* op) {
  const sComplex* a = plain_operand(op->Params[0]);
  const sComplex* b = plain_operand(op->Params[1]);
  sComplex* cell = cell_of(op->Params[3]);
  if (a == nullptr || b == nullptr || cell == nullptr) return false;
  const scalar_val z = plain_arithmetic(op->iparam2, a->data, b->data);
  // A fault is reported by the general way, which does the step again.
  if (!finite_scalar(z)) return false;
  cell->type = Num;
  cell->data = z;
  e.frame_->slot(register_number(op->Params[3])) = value_of(cell);
  return true;
}

bool Interpreter::united_sum_plain(const sOpCode* op) {
  const intptr_t ra = register_number(op->Params[0]);
  const intptr_t rb = register_number(op->Params[1]);
  const intptr_t unit = register_number(op->Params[2]);
  const sComplex* a = plain_operand(op->Params[0]);
  const sComplex* b = plain_operand(op->Params[1]);
  sComplex* cell = cell_of(op->Params[3]);
  if (a == nullptr || b == nullptr || cell == nullptr || ra == 0 || rb == 0 || unit == 0 ||
      unit >= cell_count || pc + PLAIN_SUM_STEPS > n)
    return false;
  const scalar_val z = plain_arithmetic(op->func, a->data, b->data);
  if (!finite_scalar(z)) return false;
  // As the steps leave it: the common unit of two numbers, their sum in D's cell.
  Execute::Frame* frame = e.frame_;
  cell->type = Num;
  cell->data = z;
  frame->slot(register_number(op->Params[3])) = value_of(cell);
  frame->slot(unit) = value_of(sUnitZero);
  result = frame->slot(rb);
  pc += PLAIN_SUM_STEPS;
  return true;
}

// A large fresh answer of the element-wise call just before, read by this call alone: its
// array may take this call's answer.
bool Interpreter::first_operand_dies(const sOpCode* op, Execute::Word* args, int32_t count) const {
  constexpr int32_t LARGE = 4096;
  if (count != 2 || !frame_ends_with_run || args[0] == nullptr || args[0] != e.fresh_vector_ ||
      as<sMatrix>(args[0])->_copy_on_write_info != 1)
    return false;
  const sMatrix* m = as<sMatrix>(args[0]);
  if (static_cast<int64_t>(m->data.dims[0]) * m->data.dims[1] < LARGE) return false;
  const auto* first = is_kind(op->Params[0], List) ? as<sList>(op->Params[0])->_list : nullptr;
  return first != nullptr && register_dies_at(code, n, pc - 1, register_number(first->_hd));
}

Outcome Interpreter::call_generic(const sOpCode* op) {
  e.context_->location = op->iparam1;
  Anyval* function = fetch(static_cast<Anyval*>(op->Params[2]));
  const sCons* operands = is_kind(op->Params[0], List) ? as<sList>(op->Params[0])->_list : nullptr;
  if (op->iparam2 == OP_CALL && is_kind(function, Lam) &&
      call_known(op, as<sLambda>(function), operands, nullptr))
    return Outcome::StoreAndCheck;
  int32_t count = 0;
  for (const sCons* c = operands; c != nullptr; c = c->_tl) ++count;
  e.sp_ = run_sp;
  e.make_room(static_cast<size_t>(count) + 1);
  e.push(function);
  e.sp_ -= count;
  Execute::Word* args = e.sp_ + 1;
  int32_t k = 0;
  for (const sCons* c = operands; c != nullptr; c = c->_tl) args[k++] = nullptr;
  k = 0;
  bool plain = true;
  for (const sCons* c = operands; c != nullptr; c = c->_tl) {
    Anyval* v = fetch(static_cast<Anyval*>(c->_hd));
    if (is_kind(v, Num)) {
      args[k++] = v;
      continue;
    }
    plain = false;
    if (is_kind(v, Mat)) ++as<sMatrix>(v)->_copy_on_write_info;
    args[k++] = v;
  }
  if (op->iparam2 == OP_CALL && is_kind(function, Lam)) {
    // A number result may land in D's cell, unless an argument is that cell.
    sComplex* return_cell = cell_of(op->Params[3]);
    for (int32_t i = 0; i < count && return_cell != nullptr; ++i)
      if (args[i] == value_of(return_cell)) return_cell = nullptr;
    result = e.call_lambda(as<sLambda>(function), args, count, {return_cell, true, plain});
  } else {
    result = op->iparam2 == OP_CALL_VEC
                 ? e.apply_vectorised(function, args, count, first_operand_dies(op, args, count))
                 : e.apply(function, args, count);
  }
  return Outcome::StoreAndCheck;
}

Outcome Interpreter::arithmetic(const sOpCode* op) {
  const ArithmeticOp& kind = ARITHMETIC[op->iparam2 - OP_PLUS];
  Anyval* a = fetch(static_cast<Anyval*>(op->Params[0]));
  Anyval* b = fetch(static_cast<Anyval*>(op->Params[1]));
  if (is_kind(a, Num) && is_kind(b, Num)) {
    sComplex* cell = cell_of(op->Params[3]);
    const bool in_register = cell != nullptr;
    if (!in_register) cell = &cells[0];
    cell->type = Num;
    kind.kernel(cell->data, as<sComplex>(a)->data, as<sComplex>(b)->data);
    check_kernel(cell->data);
    if (in_register) {
      slot(register_number(op->Params[3])) = value_of(cell);
      return Outcome::NoCheck;
    }
    result = heap_copy(value_of(cell));
    return Outcome::StoreAndCheck;
  }
  Anyval* args[2] = {a, b};
  result = invoke(e, pack_record(op->Params[2], kind.function), 2, args);
  return Outcome::StoreAndCheck;
}

Outcome Interpreter::united_value(const sOpCode* op) {
  Anyval* v = fetch(static_cast<Anyval*>(op->Params[1]));
  if (is_not_available(v)) {
    result = value_of(sError_Invalid);
    return Outcome::StoreAndCheck;
  }
  if (e.units_suspended) {
    result = v;
    return Outcome::StoreAndCheck;
  }
  Anyval* u = fetch(static_cast<Anyval*>(op->Params[0]));
  v = fetch(static_cast<Anyval*>(op->Params[1]));
  if (exactly_dimensionless(u)) {
    result = v;
  } else if (is_kind(u, Unit) && (is_kind(v, Num) || is_kind(v, Mat))) {
    result = value_of(aUnitedValue::mk(e.gc_, u, escaped(v)));
  } else {
    Anyval* args[2] = {u, escaped(v)};
    result = invoke(e, pack_record(op->Params[2], "-mkUnitedValue"), 2, args);
  }
  return Outcome::StoreAndCheck;
}

Outcome Interpreter::array_element(const sOpCode* op) {
  Anyval* m = fetch(static_cast<Anyval*>(op->Params[0]));
  if (!is_kind(m, Mat)) {
    result = value_of(aError::mk(e.gc_, keys::MUST_BE_ARRAY, 1, 0, nullptr, nullptr));
    return Outcome::StoreAndCheck;
  }
  auto* matrix = as<aMatrix>(m);
  Anyval* i = fetch(static_cast<Anyval*>(op->Params[1]));
  const bool whole_row = !is_kind(i, Num);
  const int32_t row =
      whole_row ? 0 : array_index(i, origin, matrix->rows(), keys::INDEX_OUT_OF_BOUNDS_ARG[6]);
  Anyval* j = nullptr;
  bool whole_column = false;
  int32_t column = 0;
  if (op->Params[2] != nullptr) {
    j = fetch(static_cast<Anyval*>(op->Params[2]));
    whole_column = !is_kind(j, Num);
    if (!whole_column) column = array_index(j, origin, matrix->cols(), "10.index out of bounds");
  } else if (matrix->cols() > 1) {
    throw keys::MUST_BE_VECTOR;
  }
  if (!whole_row && !whole_column) {
    if (Anyval* embedded = value_of(matrix_element_slot(matrix, row, column))) {
      result = embedded;
      return Outcome::StoreAndCheck;
    }
    const double re = *matrix_element_real(matrix, row, column);
    const double im = *matrix_element_imag(matrix, row, column);
    if (sComplex* cell = cell_of(op->Params[3])) {
      cell->type = Num;
      cell->data = {re, im};
      slot(register_number(op->Params[3])) = value_of(cell);
      return Outcome::NoCheck;
    }
    result = value_of(make_number(e.gc_, re, im));
    return Outcome::StoreAndCheck;
  }
  if (whole_column && !is_named(j, dotdot_STRING)) {
    result = value_of(aError::mk(e.gc_, keys::INVALID_ARRAY_INDEX_ARG[3], 0, 0, nullptr, nullptr));
    return Outcome::StoreAndCheck;
  }
  if (whole_row && !is_named(i, dotdot_STRING)) {
    result = value_of(aError::mk(e.gc_, keys::INVALID_ARRAY_INDEX_ARG[2], 0, 0, nullptr, nullptr));
    return Outcome::StoreAndCheck;
  }
  if (whole_row && whole_column)
    result = m;
  else
    result = matrix->select(e.gc_, row, column, whole_row, whole_column);
  return Outcome::StoreAndCheck;
}

Outcome Interpreter::iterate(const sOpCode* op, bool first) {
  opIterator* iterator =
      iterator_of(fetch(static_cast<Anyval*>(op->Params[first ? 0 : 1])));
  if (iterator == nullptr) throw keys::UNKNOWN_INSTRUCTION;
  sComplex* cell = cell_of(op->Params[3]);
  const bool yielded = iterator->next();
  if (yielded) {
    Anyval* value = iterator->element;
    if (value == nullptr) {
      if (cell != nullptr) {
        cell->type = Num;
        cell->data = {iterator->real, iterator->imaginary};
        value = value_of(cell);
      } else {
        value = value_of(make_number(e.gc_, iterator->real, iterator->imaginary));
      }
    }
    result = value;
    if (!first) pc = static_cast<int32_t>(reinterpret_cast<intptr_t>(op->Params[0]));
    return Outcome::StoreAndCheck;
  }
  if (first) {
    result = value_of(aError::mk(e.gc_, keys::EMPTY_ITERATOR, 1, 0, nullptr, nullptr));
    return Outcome::StoreAndCheck;
  }
  result = iterator->element != nullptr
               ? iterator->element
               : value_of(make_number(e.gc_, iterator->real, iterator->imaginary));
  return Outcome::StoreAndCheck;
}

bool Interpreter::is_zero(Anyval* v) {
  // A number first: the test of a plain condition.
  if (is_kind(v, Num)) return as<sComplex>(v)->data.rp == 0.0 && as<sComplex>(v)->data.ip == 0.0;
  if (is_not_available(v)) return true;
  if (is_kind(v, SymExpr)) {
    if (e.is_symbolically_true(v)) return false;
    if (e.is_symbolically_false(v)) return true;
    throw keys::MUST_BE_SCALAR;
  }
  if (is_kind(v, BigComplex)) {
    const sAnyval* texts = as<sPair>(v)->_first;
    const sAnyval* real = is_kind(texts, APair) ? as<sPair>(texts)->_first : nullptr;
    return is_kind(real, Str) && strcasecmp(as<sString>(real)->data.val, "0") == 0;
  }
  throw keys::MUST_BE_SCALAR;
}
