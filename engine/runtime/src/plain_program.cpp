#include "plain_program.h"
#include "plain_steps.h"

#include <algorithm>
#include <vector>

#include "core/opcodes.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/pack_protocol.h"
#include "valueops/units.h"

namespace {

// The instructions the folding understands: every register they write is their destination,
// and none of them runs code that could reach the frame by other ways.
bool foldable_opcode(int32_t opcode) {
  switch (opcode) {
    case OP_CALL_0: case OP_CALL_1: case OP_CALL_2: case OP_CALL_N:
    case OP_CALL_V0: case OP_CALL_V1: case OP_CALL_V2: case OP_CALL_VN:
    case OP_CALL: case OP_CALL_VEC:
    case OP_CALL_1VU: case OP_CALL_2VU: case OP_CALL_NVU: case OP_CALL_NU: case OP_CALL_1U:
    case OP_CALL_2U:
    case OP_VALUE_OF: case OP_UNIT_OF: case OP_MOVE_LIT: case OP_MOVE_VAR: case OP_REF:
    case OP_TEST: case OP_TEST_NOT: case OP_TEST_ELSE: case OP_BRANCH:
    case OP_PLUS: case OP_MINUS: case OP_TIMES: case OP_DIVIDE: case OP_POWER:
    case OP_UV: case OP_AREF: case OP_RETURN: case OP_DIMLESS: case OP_NOOP: return true;
    default: return false;
  }
}

// An operand the folding cannot see through: a lambda (its closure reaches the frame) or a
// name of the frame's own locals.
bool opaque_operand(const sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v)) return false;
  if (v->type == Lam) return true;
  return v->type == Id && as<sIdentifier>(v)->_idtype == IDTYPE_LOCAL &&
         as<sIdentifier>(v)->_local.chain_offset == 0;
}

// An instruction the folded form can run: a foldable byte code with no opaque operand, whose
// jump stays inside the program of n instructions.
bool foldable_instruction(const sAnyval* slot, int32_t n) {
  if (!is_kind(slot, tByteCode)) return false;
  const sOpCode* o = as<sOpCode>(slot);
  if (!foldable_opcode(o->iparam2)) return false;
  for (int k = 0; k < 4; ++k)
    if (opaque_operand(o->Params[k])) return false;
  if (takes_operand_list(o->iparam2) && is_kind(o->Params[0], List))
    for (const sCons* c = as<sList>(o->Params[0])->_list; c != nullptr; c = c->_tl)
      if (opaque_operand(c->_hd)) return false;
  if (is_jump_opcode(o->iparam2)) {
    const auto target = reinterpret_cast<intptr_t>(o->Params[0]);
    if (target < 0 || target > n) return false;
  }
  return true;
}

bool reads_plain_register(const sOpCode* o, const sAnyval* reg) {
  for (int k = is_jump_opcode(o->iparam2) ? 1 : 0; k < 3; ++k)
    if (o->Params[k] == reg) return true;
  if (takes_operand_list(o->iparam2) && is_kind(o->Params[0], List))
    for (const sCons* c = as<sList>(o->Params[0])->_list; c != nullptr; c = c->_tl)
      if (c->_hd == reg) return true;
  return false;
}

// One register folded away: written once by a unit-of or value-of of an argument.
struct Fold {
  int32_t at;         // the instruction that writes it
  intptr_t reg;
  Anyval* operand;    // what its readers read instead
  bool in_list = false;
};

class Folder {
 public:
  Folder(sAnyvalVec* program, intptr_t locals, intptr_t arguments)
      : n_(program->_size - 1), code_(program->slots() + 1), locals_(locals),
        last_(locals + 1 + arguments) {}

  // The folded program, or null.
  sAnyvalVec* fold(ItsAllocator* gc, sAnyvalVec* program);

 private:
  const sOpCode* op(int32_t i) const { return as<sOpCode>(code_[i]); }
  bool is_argument(intptr_t r) const { return r > locals_ + 1 && r <= last_; }
  bool scan();
  void find_folds();
  void keep_dominating_folds();
  // The start of a unit-checked sum or difference of two locals (see OP_PLAIN_SUM) whose
  // in-between registers nothing else reads or writes.
  bool plain_sum_at(int32_t i) const;
  Anyval* substitute(const sAnyval* operand) const;

  int32_t n_;
  sAnyval* const* code_;
  intptr_t locals_;
  intptr_t last_;
  std::vector<int32_t> writes_;  // per register
  std::vector<Fold> folds_;
};

bool Folder::scan() {
  if (n_ <= 0) return false;
  writes_.assign(static_cast<size_t>(last_) + 1, 0);
  for (int32_t i = 0; i < n_; ++i) {
    if (!foldable_instruction(code_[i], n_)) return false;
    const sOpCode* o = op(i);
    const intptr_t d = register_number(o->Params[3]);
    if (d == 0 && o->Params[3] != nullptr) return false;  // a named destination
    if (d > last_ || is_argument(d)) return false;
    if (d != 0) ++writes_[static_cast<size_t>(d)];
  }
  return true;
}

void Folder::find_folds() {
  for (int32_t i = 0; i < n_; ++i) {
    const sOpCode* o = op(i);
    if (o->iparam2 != OP_UNIT_OF && o->iparam2 != OP_VALUE_OF) continue;
    const intptr_t a = register_number(o->Params[0]);
    const intptr_t d = register_number(o->Params[3]);
    if (!is_argument(a) || d == 0 || d > locals_ || writes_[static_cast<size_t>(d)] != 1) continue;
    folds_.push_back({i, d,
                      o->iparam2 == OP_UNIT_OF ? value_of(sUnitZero) : operand_word(a)});
    if (folds_.size() == 64) break;
  }
}

// A fold stands only when its instruction runs before every reader on every path (a reader
// met first would have read the register's initial zero).
void Folder::keep_dominating_folds() {
  const size_t count = folds_.size();
  std::vector<uint64_t> in(static_cast<size_t>(n_) + 1, ~uint64_t{0});
  std::vector<uint64_t> gen(static_cast<size_t>(n_), 0);
  for (size_t f = 0; f < count; ++f) gen[static_cast<size_t>(folds_[f].at)] |= uint64_t{1} << f;
  in[0] = 0;
  // Must-run sets to a fixed point: they only shrink, at most 64 times per instruction.
  for (bool changed = true; changed;) {
    changed = false;
    for (int32_t i = 0; i < n_; ++i) {
      const uint64_t out = in[static_cast<size_t>(i)] | gen[static_cast<size_t>(i)];
      const int32_t opcode = op(i)->iparam2;
      const auto meet = [&](intptr_t to) {
        uint64_t& target = in[static_cast<size_t>(to)];
        if ((target & out) != target) {
          target &= out;
          changed = true;
        }
      };
      if (opcode == OP_RETURN) continue;
      if (is_jump_opcode(opcode)) meet(reinterpret_cast<intptr_t>(op(i)->Params[0]));
      if (opcode != OP_BRANCH && opcode != OP_TRAP_POP) meet(i + 1);
    }
  }
  uint64_t dropped = 0;
  for (int32_t i = 0; i < n_; ++i) {
    const sOpCode* o = op(i);
    for (size_t f = 0; f < count; ++f) {
      const Anyval* reg = operand_word(folds_[f].reg);
      const bool before = (in[static_cast<size_t>(i)] >> f & 1) == 0;
      for (int k = is_jump_opcode(o->iparam2) ? 1 : 0; k < 3; ++k)
        if (o->Params[k] == reg && before) dropped |= uint64_t{1} << f;
      if (takes_operand_list(o->iparam2) && is_kind(o->Params[0], List))
        for (const sCons* c = as<sList>(o->Params[0])->_list; c != nullptr; c = c->_tl)
          if (c->_hd == reg) dropped |= uint64_t{1} << f;  // lists are shared: kept as they are
    }
  }
  std::vector<Fold> kept;
  for (size_t f = 0; f < count; ++f)
    if ((dropped >> f & 1) == 0) kept.push_back(folds_[f]);
  folds_ = std::move(kept);
}

Anyval* Folder::substitute(const sAnyval* operand) const {
  if (const intptr_t r = register_number(operand))
    for (const Fold& f : folds_)
      if (f.reg == r) return f.operand;
  return const_cast<Anyval*>(static_cast<const Anyval*>(operand));
}

bool Folder::plain_sum_at(int32_t i) const {
  if (i + PLAIN_SUM_STEPS > n_) return false;
  const sOpCode* s[PLAIN_SUM_STEPS];
  for (int32_t k = 0; k < PLAIN_SUM_STEPS; ++k) s[k] = op(i + k);
  const auto reg = [](const sOpCode* o, int k) { return register_number(o->Params[k]); };
  const intptr_t a = reg(s[0], 0);
  const intptr_t b = reg(s[1], 0);
  const sXfnFuncInfo* dims = function_record(s[2]->Params[2]);
  if (s[0]->iparam2 != OP_UNIT_OF || s[1]->iparam2 != OP_UNIT_OF ||
      s[2]->iparam2 != OP_CALL_2VU || s[3]->iparam2 != OP_VALUE_OF ||
      s[4]->iparam2 != OP_VALUE_OF || (s[5]->iparam2 != OP_PLUS && s[5]->iparam2 != OP_MINUS))
    return false;
  if (dims == nullptr || dims->Execute != xfn_entry(static_cast<XfnVarEntry>(&EqDims)))
    return false;
  if (a == 0 || b == 0 || a > locals_ || b > locals_ || reg(s[3], 0) != a || reg(s[4], 0) != b ||
      reg(s[2], 0) != reg(s[0], 3) || reg(s[2], 1) != reg(s[1], 3) ||
      reg(s[5], 0) != reg(s[3], 3) || reg(s[5], 1) != reg(s[4], 3))
    return false;
  // Every destination a local of its own, none of them an operand.
  for (int32_t k = 0; k < PLAIN_SUM_STEPS; ++k) {
    const intptr_t d = reg(s[k], 3);
    if (d == 0 || d > locals_ || d == a || d == b) return false;
    for (int32_t j = 0; j < k; ++j)
      if (reg(s[j], 3) == d) return false;
  }
  // The steps are entered at the first only; the registers between them are theirs alone.
  for (int32_t j = 0; j < n_; ++j) {
    const sOpCode* o = op(j);
    if (is_jump_opcode(o->iparam2)) {
      const auto target = reinterpret_cast<intptr_t>(o->Params[0]);
      if (target > i && target < i + PLAIN_SUM_STEPS) return false;
    }
    if (j >= i && j < i + PLAIN_SUM_STEPS) continue;
    for (int32_t k : {0, 1, 3, 4})
      if (reads_plain_register(o, operand_word(reg(s[k], 3)))) return false;
  }
  for (int32_t k : {0, 1, 3, 4})
    if (writes_[static_cast<size_t>(reg(s[k], 3))] != 1) return false;
  return true;
}

sAnyvalVec* Folder::fold(ItsAllocator* gc, sAnyvalVec* program) {
  if (!scan()) return nullptr;
  find_folds();
  if (!folds_.empty()) keep_dominating_folds();
  // A copy of an argument needs no heap number: the argument is a number of the caller's
  // (which no step of this body writes) or of the heap, and no closure keeps this frame.
  const auto copies_argument = [this](const sOpCode* o) {
    return o->iparam2 == OP_MOVE_VAR && register_number(o->Params[3]) != 0 &&
           is_argument(register_number(substitute(o->Params[0])));
  };
  bool copies = false;
  for (int32_t i = 0; i < n_ && !copies; ++i) copies = copies_argument(op(i));
  // Dropped: the folded instructions, and dimensionless checks of a known dimensionless unit.
  std::vector<bool> dropped(static_cast<size_t>(n_), false);
  for (const Fold& f : folds_) dropped[static_cast<size_t>(f.at)] = true;
  for (int32_t i = 0; i < n_; ++i) {
    const sOpCode* o = op(i);
    if (o->iparam2 == OP_DIMLESS && o->Params[3] == nullptr &&
        substitute(o->Params[0]) == value_of(sUnitZero))
      dropped[static_cast<size_t>(i)] = true;
  }
  // Sums of two locals get a PLAIN_SUM in front of their steps (none of which is dropped).
  std::vector<bool> sums(static_cast<size_t>(n_), false);
  bool any_sum = false;
  for (int32_t i = 0; i < n_; ++i) {
    bool kept_steps = i + PLAIN_SUM_STEPS <= n_;
    for (int32_t k = 0; k < PLAIN_SUM_STEPS && kept_steps; ++k)
      kept_steps = !dropped[static_cast<size_t>(i + k)];
    if (kept_steps && plain_sum_at(i)) {
      sums[static_cast<size_t>(i)] = true;
      any_sum = true;
      i += PLAIN_SUM_STEPS - 1;
    }
  }
  if (folds_.empty() && !copies && !any_sum) return nullptr;
  // New indexes: a jump to a dropped instruction lands on the next one kept, a jump to a sum
  // on its PLAIN_SUM.
  std::vector<intptr_t> index(static_cast<size_t>(n_) + 1);
  intptr_t kept = 0;
  for (int32_t i = 0; i < n_; ++i) {
    index[static_cast<size_t>(i)] = kept;
    if (sums[static_cast<size_t>(i)]) ++kept;
    if (!dropped[static_cast<size_t>(i)]) ++kept;
  }
  index[static_cast<size_t>(n_)] = kept;

  auto* plain = as<sAnyvalVec>(value_of(aAnyvalVec::mk(gc, static_cast<int>(kept) + 1)));
  plain->slots()[0] = program->slots()[0];
  intptr_t at = 1;
  const auto emit = [&](const sOpCode& made_op) {
    sOpCode* made = nullptr;
    if (FAILED(gc->mkOpCode(&made)) || made == nullptr) throw_gc_alloc_failure();
    *made = made_op;
    plain->slots()[at++] = value_of(static_cast<aOpCode*>(made));
  };
  for (int32_t i = 0; i < n_; ++i) {
    if (sums[static_cast<size_t>(i)]) {
      const sOpCode* last = op(i + PLAIN_SUM_STEPS - 1);
      sOpCode sum = *last;
      sum.iparam2 = OP_PLAIN_SUM;
      sum.func = last->iparam2;
      sum.Params[0] = op(i)->Params[0];
      sum.Params[1] = op(i + 1)->Params[0];
      sum.Params[2] = op(i + 2)->Params[3];
      emit(sum);
    }
    if (dropped[static_cast<size_t>(i)]) continue;
    const sOpCode* o = op(i);
    sOpCode copy = *o;
    if (copies_argument(o)) copy.iparam2 = OP_REF;
    const bool jump = is_jump_opcode(o->iparam2);
    if (jump) copy.Params[0] = operand_word(index[static_cast<size_t>(reinterpret_cast<intptr_t>(o->Params[0]))]);
    for (int k = jump ? 1 : 0; k < 3; ++k) copy.Params[k] = substitute(o->Params[k]);
    bool same = copy.iparam2 == o->iparam2;
    for (int k = 0; k < 4; ++k) same = same && copy.Params[k] == o->Params[k];
    if (same) {
      plain->slots()[at++] = const_cast<sAnyval*>(code_[i]);
      continue;
    }
    emit(copy);
  }
  return plain;
}

// The locals (registers 1 .. locals) some path of the program may read before an instruction
// writes them, in `read_first`; false when the program is beyond the analysis (instructions
// that reach the frame by other ways, local names, lambdas, traps): every local then.
bool locals_read_first(const sAnyvalVec* program, intptr_t locals,
                       std::vector<int32_t>* read_first) {
  constexpr intptr_t MAX_BITS = intptr_t{1} << 22;
  const int32_t n = program->_size - 1;
  sAnyval* const* code = program->slots() + 1;
  if (n <= 0 || locals <= 0) return n > 0;
  const auto words = static_cast<size_t>(locals / 64 + 1);
  if (static_cast<intptr_t>(words) * 64 * n > MAX_BITS) return false;
  const auto at = [&](int32_t i) { return as<sOpCode>(code[i]); };
  for (int32_t i = 0; i < n; ++i)
    if (!foldable_instruction(code[i], n)) return false;
  // Locals written on every path to each instruction: sets that only shrink to a fixed point.
  std::vector<uint64_t> written(words * (static_cast<size_t>(n) + 1), ~uint64_t{0});
  const auto set_of = [&](intptr_t i) { return written.data() + words * static_cast<size_t>(i); };
  std::fill(set_of(0), set_of(0) + words, 0);
  std::vector<uint64_t> out(words);
  for (bool changed = true; changed;) {
    changed = false;
    for (int32_t i = 0; i < n; ++i) {
      const sOpCode* o = at(i);
      const int32_t opcode = o->iparam2;
      if (opcode == OP_RETURN) continue;
      const uint64_t* in = set_of(i);
      std::copy(in, in + words, out.begin());
      const intptr_t d = register_number(o->Params[3]);
      const bool writes = d != 0 && d <= locals;
      const auto meet = [&](intptr_t to, bool with_destination) {
        uint64_t* target = set_of(to);
        for (size_t w = 0; w < words; ++w) {
          uint64_t v = out[w];
          if (with_destination && writes && w == static_cast<size_t>(d / 64))
            v |= uint64_t{1} << (d % 64);
          if ((target[w] & v) != target[w]) {
            target[w] &= v;
            changed = true;
          }
        }
      };
      // A jump of TEST_ELSE stores nothing; the other jumps store D on both ways.
      if (is_jump_opcode(opcode))
        meet(reinterpret_cast<intptr_t>(o->Params[0]), opcode != OP_TEST_ELSE);
      if (opcode != OP_BRANCH) meet(i + 1, true);
    }
  }
  std::vector<bool> flagged(static_cast<size_t>(locals) + 1, false);
  const auto read = [&](int32_t i, const sAnyval* operand) {
    const intptr_t r = register_number(operand);
    if (r == 0 || r > locals) return;
    if ((set_of(i)[r / 64] >> (r % 64) & 1) == 0) flagged[static_cast<size_t>(r)] = true;
  };
  for (int32_t i = 0; i < n; ++i) {
    const sOpCode* o = at(i);
    for (int k = is_jump_opcode(o->iparam2) ? 1 : 0; k < 3; ++k) read(i, o->Params[k]);
    if (takes_operand_list(o->iparam2) && is_kind(o->Params[0], List))
      for (const sCons* c = as<sList>(o->Params[0])->_list; c != nullptr; c = c->_tl)
        read(i, c->_hd);
  }
  for (intptr_t r = 1; r <= locals; ++r)
    if (flagged[static_cast<size_t>(r)]) read_first->push_back(static_cast<int32_t>(r));
  return true;
}

}  // namespace

const PlainProgramRecord* make_plain_program_record(ItsAllocator* gc, sAnyvalVec* program,
                                                    intptr_t local_count,
                                                    intptr_t argument_count) {
  sAnyvalVec* plain = Folder(program, local_count, argument_count).fold(gc, program);
  // The folded program reads no register before the program does, so the program's list
  // serves both.
  std::vector<int32_t> read_first;
  const bool known = locals_read_first(program, local_count, &read_first);
  const size_t listed = known ? read_first.size() : 0;
  auto* record = static_cast<PlainProgramRecord*>(
      gc_alloc_checked(sizeof(PlainProgramRecord) + listed * sizeof(int32_t), gc));
  const PlainStep* steps =
      known && argument_count > 0
          ? decode_plain_steps(gc, plain != nullptr ? plain : program, local_count, argument_count)
          : nullptr;
  *record = PlainProgramRecord{plain, steps, local_count, argument_count,
                               known ? static_cast<int32_t>(listed) : -1};
  std::copy(read_first.begin(), read_first.end(), const_cast<int32_t*>(record->cleared()));
  __atomic_store_n(&program->_reserved, static_cast<void*>(record), __ATOMIC_RELEASE);
  return record;
}
