#include "clause_compiler.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <type_traits>

#include "clause_variables.h"
#include "terms.h"
#include "values/message_keys.h"
#include "valuetemplates/template_chars.h"

namespace anylog {
namespace {

enum class Mode { get, put };

template <class R>
Anyval* value_of(R* record) {
  return reinterpret_cast<Anyval*>(const_cast<std::remove_const_t<R>*>(record));
}

Anyval* empty_list(ItsAllocator* gc) { return value_of(aList::mk(gc, nullptr, 0)); }

// (head a b) as a list value.
Anyval* marker(ItsAllocator* gc, const char* head, Anyval* a, Anyval* b) {
  Cons* cells = b != nullptr ? Cons::mk(gc, b, nullptr) : nullptr;
  cells = Cons::mk(gc, a, cells);
  cells = Cons::mk(gc, value_of(aIdentifier::mk(gc, head)), cells);
  return value_of(aList::mk(gc, cells, 0));
}

int32_t chain_length(const sCons* c) {
  int64_t n = 0;
  for (; c != nullptr; c = c->_tl) ++n;
  if (n > std::numeric_limits<int32_t>::max()) throw AnyLogLimitError("rule goal too long");
  return static_cast<int32_t>(n);
}

// One clause: its variable locations and the code it appends.
class ClauseCompiler {
 public:
  explicit ClauseCompiler(AnyLogProgram& program)
      : program_(program), gc_(program.allocator.Get()) {}

  // head_args: the head's arguments; goals: a chain of goal values.
  void compile(const sCons* head_args, const sCons* goals) {
    ts::gc_vector<const sAnyval*> goal_list;
    for (const sCons* g = goals; g != nullptr; g = g->_tl) {
      if (compound_cells(g->_hd) == nullptr) throw keys::EXPECTED_LIST;
      goal_list.push_back(g->_hd);
    }
    const ClauseVariables vars = analyse_clause(head_args, goal_list);
    permanent_ = vars.permanent;
    unsafe_ = vars.unsafe;

    const size_t m = goal_list.size();
    if (m >= 2) emit(LogCell::make(ALLOCATE, static_cast<int64_t>(vars.permanent.size())));
    const int32_t n = chain_length(head_args);
    const int32_t k1 = m > 0 ? goal_arity(goal_list[0]) : 0;
    next_free_ = arg_count_ = std::max(n, k1);
    compile_arguments(head_args, Mode::get, false);
    if (m == 0) {
      emit(LogCell::make(PROCEED));
      return;
    }
    for (size_t i = 0; i < m; ++i) {
      const bool last = i + 1 == m;
      const sCons* cells = compound_cells(goal_list[i]);
      next_free_ = arg_count_ = std::max(next_free_, goal_arity(goal_list[i]));
      compile_arguments(cells->_tl, Mode::put, last);
      if (last && m >= 2) emit(LogCell::make(DEALLOCATE));
      compile_call(cells, last);
      if (!last) forget_temporaries();
    }
  }

  int32_t registers() const { return top_register_ + permanents_; }
  const std::vector<std::string>& names() const { return names_; }

 private:
  static int32_t goal_arity(const sAnyval* goal) {
    return chain_length(compound_cells(goal)->_tl);
  }

  void emit(LogCell cell) {
    auto& code = program_.code;
    if (static_cast<int64_t>(code.size()) >=
        std::min<int64_t>(program_.limits.max_cells, std::numeric_limits<int32_t>::max()))
      throw AnyLogLimitError("rule code too large");
    code.push_back(cell);
  }
  void emit(int32_t tag, LogCell a, LogCell b) {
    emit(LogCell::make(tag));
    emit(a);
    emit(b);
  }

  LogCell reg(int32_t r) {
    top_register_ = std::max(top_register_, r + 1);
    return LogCell::make(REGISTER, r);
  }

  // The arguments of a head (get) or a goal (put), argument i in register i; the nested
  // lists of each argument follow it, the last one queued first.
  void compile_arguments(const sCons* args, Mode mode, bool last_goal) {
    int32_t i = 0;
    for (const sCons* a = args; a != nullptr; a = a->_tl, ++i) {
      compile_argument(term_of(a->_hd), i, mode, last_goal);
      while (!queue_.empty()) {
        const auto [cells, r] = queue_.back();
        queue_.pop_back();
        compile_pair(cells, r, mode);
      }
    }
  }

  void compile_argument(Term t, int32_t r, Mode mode, bool last_goal) {
    if (t.compound()) {
      compile_pair(t.cells, r, mode);
    } else if (is_variable(t.value)) {
      const std::string name = identifier_name(t.value);
      const auto known = where_.find(name);
      if (known == where_.end()) {
        emit(mode == Mode::get ? GET_VARIABLE : PUT_VARIABLE, new_location(name), reg(r));
      } else if (mode == Mode::put && last_goal && unsafe_.erase(name) > 0) {
        emit(PUT_UNSAFE_VALUE, known->second, reg(r));
      } else {
        emit(mode == Mode::get ? GET_VALUE : PUT_VALUE, known->second, reg(r));
      }
    } else {
      emit(mode == Mode::get ? GET_CONSTANT : PUT_CONSTANT, constant_cell(t.value), reg(r));
    }
  }

  // A pair on register r: its first half, then its rest. A nested list of a goal is built
  // by GET_LIST on its still unbound temporary.
  void compile_pair(const sCons* cells, int32_t r, Mode mode) {
    const bool put_list = mode == Mode::put && r < arg_count_;
    emit(put_list ? PUT_LIST : GET_LIST, LogCell::make(LIST_CELL), reg(r));
    Anyval* empty = nullptr;
    if (cells->_tl == nullptr) empty = empty_list(gc_);
    unify_half(first_half(cells));
    unify_half(second_half(cells, empty));
  }

  void unify_half(Term t) {
    if (t.compound()) {
      const int32_t r = next_free_++;
      emit(LogCell::make(UNIFY_VARIABLE));
      emit(reg(r));
      queue_.emplace_back(t.cells, r);
    } else if (is_variable(t.value)) {
      const std::string name = identifier_name(t.value);
      const auto known = where_.find(name);
      const bool first = known == where_.end();
      emit(LogCell::make(first ? UNIFY_VARIABLE : UNIFY_VALUE));
      emit(first ? new_location(name) : known->second);
    } else {
      emit(LogCell::make(UNIFY_CONSTANT));
      emit(constant_cell(t.value));
    }
  }

  void compile_call(const sCons* goal, bool last) {
    const sAnyval* name = goal->_hd;
    const int32_t k = chain_length(goal->_tl);
    if (name_is(name, "!") || name_is(name, "#")) {
      emit(LogCell::make(name_is(name, "!") ? CUT : MARK));
      if (last) emit(LogCell::make(PROCEED));
    } else if (is_variable(name)) {
      const auto known = where_.find(identifier_name(name));
      if (known == where_.end()) throw keys::UNRESOLVED_VAR_USED_AS_PREDICATE;
      emit(LogCell::make(last ? EXECUTE_VAR : CALL_VAR, k));
      emit(known->second);
    } else {
      Anyval* arity = value_of(make_number(gc_, k, 0));
      emit(LogCell::constant(
          marker(gc_, last ? "-EXECUTE" : "-CALL", value_of(name), arity)));
      emit(LogCell::make(INTEGER, k));
    }
  }

  LogCell constant_cell(const sAnyval* v) {
    if (is_predicate_literal(v)) {
      Anyval* key = value_of(aIdentifier::mk(gc_, identifier_name(v) + 1));
      return LogCell::constant(marker(gc_, "-PRED_LITERAL", key, nullptr));
    }
    return LogCell::constant(value_of(v));
  }

  LogCell new_location(const std::string& name) {
    LogCell where = permanent_.count(name) > 0 ? LogCell::make(PERMANENT_VAR, permanents_++)
                                               : reg(next_free_++);
    where_.emplace(name, where);
    names_.push_back(name);
    return where;
  }

  void forget_temporaries() {
    for (auto it = where_.begin(); it != where_.end();)
      it = it->second.tag == REGISTER ? where_.erase(it) : std::next(it);
    next_free_ = arg_count_ = 0;
  }

  AnyLogProgram& program_;
  ItsAllocator* gc_;
  std::map<std::string, LogCell> where_;
  std::vector<std::string> names_;
  std::set<std::string> permanent_;
  std::set<std::string> unsafe_;
  int32_t permanents_ = 0;
  int32_t next_free_ = 0;
  int32_t arg_count_ = 0;
  int32_t top_register_ = 0;
  ts::gc_vector<std::pair<const sCons*, int32_t>> queue_;
};

// (identifier argument ...) heads a clause of the program.
bool is_clause(const sAnyval* clause) {
  const sCons* cells = compound_cells(clause);
  if (cells == nullptr) return false;
  const sCons* head = compound_cells(cells->_hd);
  return head != nullptr && kind_of(head->_hd) == Id;
}

}  // namespace

std::string predicate_key(const char* name, int64_t arity) {
  return std::string(name) + "-%-" + std::to_string(arity);
}

void compile_program(AnyLogProgram& program, const ts::gc_vector<Anyval*>& clauses) {
  ts::gc_map<std::string, ts::gc_vector<const sCons*>> groups;
  for (const Anyval* clause : clauses) {
    if (!is_clause(clause)) continue;
    const sCons* cells = compound_cells(clause);
    const sCons* head = compound_cells(cells->_hd);
    groups[predicate_key(identifier_name(head->_hd), chain_length(head->_tl))].push_back(cells);
  }

  program.code.clear();
  program.predicates.clear();
  program.code.push_back(LogCell::make(HALT));
  for (const auto& [key, group] : groups) {
    program.predicates[key] = static_cast<int32_t>(program.code.size());
    int64_t alternative = -1;  // the try or retry cell that awaits the next clause's address
    for (size_t i = 0; i < group.size(); ++i) {
      const int64_t here = static_cast<int64_t>(program.code.size());
      if (alternative >= 0) program.code[alternative].n = here;
      if (group.size() > 1) {
        const int32_t tag = i == 0 ? TRY_ME_ELSE : i + 1 < group.size() ? RETRY_ME_ELSE : TRUST_ME;
        alternative = tag == TRUST_ME ? -1 : here;
        program.code.push_back(LogCell::make(tag));
      }
      const sCons* cells = group[i];
      ClauseCompiler(program).compile(compound_cells(cells->_hd)->_tl, cells->_tl);
    }
  }
  link(program, 0, static_cast<int32_t>(program.code.size()));
}

QueryCode compile_query(AnyLogProgram& program, Anyval* goal) {
  program.code.resize(program.program_size);
  if (compound_cells(goal) == nullptr) throw keys::EXPECTED_LIST;
  ItsAllocator* gc = program.allocator.Get();

  ts::gc_vector<const sAnyval*> variables = variables_in_order(goal);
  Cons* head_args = nullptr;
  for (auto it = variables.rbegin(); it != variables.rend(); ++it)
    head_args = Cons::mk(gc, value_of(*it), head_args);

  ClauseCompiler compiler(program);
  compiler.compile(head_args, Cons::mk(gc, goal, nullptr));
  link(program, program.program_size, static_cast<int32_t>(program.code.size()));

  QueryCode query;
  query.start = program.program_size;
  query.registers = compiler.registers();
  query.variables.assign(compiler.names().begin(), compiler.names().begin() + variables.size());
  return query;
}

}  // namespace anylog
