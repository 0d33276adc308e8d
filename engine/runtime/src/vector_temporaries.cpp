#include "vector_temporaries.h"

#include "core/opcodes.h"
#include "plain_program.h"
#include "valuehelpers/value_kinds.h"

namespace {

// Operands that read no register but their own: registers, labels, numbers, texts, units,
// built-ins and global names.
bool frame_blind_operand(const sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v) || register_number(v) != 0) return true;
  switch (v->type) {
    case Num: case Str: case Unit: case Fun: return true;
    case Id: return as<sIdentifier>(v)->_idtype != IDTYPE_LOCAL;
    default: return false;
  }
}

// How often the instruction reads `reg`; -1 when it has an operand that could read the frame
// some other way.
int register_reads(const sOpCode* o, intptr_t reg) {
  int reads = 0;
  const bool jump = is_jump_opcode(o->iparam2);
  for (int k = 0; k < 3; ++k) {
    if (k == 0 && jump) continue;
    if (k == 0 && takes_operand_list(o->iparam2) && is_kind(o->Params[0], List)) {
      for (const sCons* c = as<sList>(o->Params[0])->_list; c != nullptr; c = c->_tl) {
        if (!frame_blind_operand(c->_hd)) return -1;
        reads += register_number(c->_hd) == reg;
      }
      continue;
    }
    if (!frame_blind_operand(o->Params[k])) return -1;
    reads += register_number(o->Params[k]) == reg;
  }
  return reads;
}

}  // namespace

bool register_dies_at(Anyval* const* code, int32_t n, int32_t at, intptr_t reg) {
  if (reg == 0 || at < 1 || at >= n) return false;
  // The last writer of reg before `at`; the instructions after it run straight through to
  // `at` (no jump lands among them).
  int32_t writer = at - 1;
  while (writer >= 0 && is_kind(code[writer], tByteCode) &&
         register_number(as<sOpCode>(code[writer])->Params[3]) != reg)
    --writer;
  if (writer < 0 || !is_kind(code[writer], tByteCode)) return false;
  for (int32_t i = 0; i < n; ++i) {
    if (!is_kind(code[i], tByteCode)) return false;
    const sOpCode* o = as<sOpCode>(code[i]);
    if (is_jump_opcode(o->iparam2)) {
      const auto target = reinterpret_cast<intptr_t>(o->Params[0]);
      if (target > writer && target <= at) return false;
    }
    const int reads = register_reads(o, reg);
    if (reads < 0 || (i == at ? reads != 1 : reads != 0)) return false;
  }
  return true;
}
