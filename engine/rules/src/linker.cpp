// Resolves calls and predicate literals to rule predicates and built-in predicates.
#include <stdexcept>

#include "clause_compiler.h"
#include "rules/builtin_predicate.h"
#include "terms.h"
#include "values/message_keys.h"

namespace anylog {
namespace {

// The instruction that calls a built-in of that arity, or -1 for an arity with none.
int32_t builtin_call(int arity, bool last) {
  switch (arity) {
    case 1: return last ? EXECUTE_BUILTIN1 : CALL_BUILTIN1;
    case 2: return last ? EXECUTE_BUILTIN2 : CALL_BUILTIN2;
    case 3: return last ? EXECUTE_BUILTIN3 : CALL_BUILTIN3;
    default: return -1;
  }
}

// The cell for a call (-CALL name k) or (-EXECUTE name k); unchanged when the name is no
// identifier or a built-in of another arity has the key.
LogCell resolve_call(const AnyLogProgram& program, const LogCell& cell, const sCons* marker,
                     bool last) {
  const sCons* name = marker->_tl;
  const sCons* arity = name != nullptr ? name->_tl : nullptr;
  if (name == nullptr || identifier_name(name->_hd) == nullptr || arity == nullptr || kind_of(arity->_hd) != Num)
    return cell;
  const auto k = static_cast<int64_t>(as<sComplex>(arity->_hd)->data.rp);
  const std::string key = predicate_key(identifier_name(name->_hd), k);
  if (const auto p = program.predicates.find(key); p != program.predicates.end())
    return LogCell::make(last ? EXECUTE : CALL, p->second);
  if (const auto b = program.builtins.find(key); b != program.builtins.end()) {
    const int32_t tag = builtin_call(b->second->arity(), last);
    return tag >= 0 ? LogCell::predicate(tag, b->second) : cell;
  }
  throw std::runtime_error(keys::UNRESOLVED_PREDICATE + key);
}

LogCell resolve_literal(const AnyLogProgram& program, const LogCell& cell, const sCons* marker) {
  const char* key = marker->_tl != nullptr ? identifier_name(marker->_tl->_hd) : nullptr;
  if (key == nullptr) return cell;
  if (const auto p = program.predicates.find(key); p != program.predicates.end())
    return LogCell::make(PREDICATE_LITERAL, p->second);
  if (const auto b = program.builtins.find(key); b != program.builtins.end())
    return LogCell::predicate(BUILTIN_LITERAL, b->second);
  throw std::runtime_error(std::string(keys::UNRESOLVED_PREDICATE) + key);
}

}  // namespace

void link(AnyLogProgram& program, int32_t from, int32_t to) {
  for (int32_t i = from; i < to; ++i) {
    LogCell& cell = program.code[i];
    if (cell.tag != CONSTANT) continue;
    const sCons* marker = compound_cells(cell.value);
    if (marker == nullptr) continue;
    if (name_is(marker->_hd, "-CALL") || name_is(marker->_hd, "-EXECUTE"))
      cell = resolve_call(program, cell, marker, name_is(marker->_hd, "-EXECUTE"));
    else if (name_is(marker->_hd, "-PRED_LITERAL"))
      cell = resolve_literal(program, cell, marker);
  }
}

}  // namespace anylog
