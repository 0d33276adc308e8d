#include "rules/anylog.h"

#include <stdexcept>

#include "anylog_machine.h"
#include "anylog_program.h"
#include "clause_compiler.h"
#include "platform/class_table.h"
#include "rules/builtin_predicate.h"
#include "rules/rule_text_reader.h"
#include "terms.h"
#include "values/message_keys.h"
#include "valuetemplates/template_reader.h"

namespace {

using namespace anylog;

// A rule text has no placeholders: any "%" directive is malformed.
class NoArguments final : public TemplateArguments {
 public:
  Anyval* value() override { throw keys::BAD_FORMAT; }
  Cons* cells() override { throw keys::BAD_FORMAT; }
  const char* text() override { throw keys::BAD_FORMAT; }
  int integer() override { throw keys::BAD_FORMAT; }
  double real() override { throw keys::BAD_FORMAT; }
};

ts::ComPtr<ItsAllocator> create_allocator() {
  CLSID clsid{};
  void* object = nullptr;
  if (FAILED(ts::clsid_from_progid("Orvantis.GarbageCollector11", &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ItsAllocator::iid, &object)) ||
      object == nullptr)
    throw keys::COULD_NOT_CREATE_ALLOCATOR;
  ts::ComPtr<ItsAllocator> gc;
  gc.Attach(static_cast<ItsAllocator*>(object));
  return gc;
}

// (head goal1 ... goalN) as (head goalN ... goal1).
Anyval* reverse_clause(ItsAllocator* gc, Anyval* clause) {
  const sCons* cells = compound_cells(clause);
  if (cells == nullptr) throw std::logic_error("reverse_clause: bad input");
  Cons* goals = nullptr;
  for (const sCons* g = cells->_tl; g != nullptr; g = g->_tl)
    goals = Cons::mk(gc, static_cast<Anyval*>(g->_hd), goals);
  Cons* whole = Cons::mk(gc, static_cast<Anyval*>(cells->_hd), goals);
  return reinterpret_cast<Anyval*>(aList::mk(gc, whole, as<sList>(clause)->_error));
}

}  // namespace

AnyLog::AnyLog(const char* const* rules, int reverse_bodies, const builtin_list* extra)
    : program_(std::make_unique<AnyLogProgram>()) {
  program_->allocator = create_allocator();
  ItsAllocator* gc = program_->allocator.Get();
  ts::gc_vector<Anyval*> clauses;
  NoArguments none;
  for (const char* const* text = rules; text != nullptr && *text != nullptr; ++text) {
    const char* cursor = *text;
    clauses.push_back(read_template_value_with(gc, &cursor, none));
  }
  build(clauses, reverse_bodies, extra);
}

AnyLog::AnyLog(std::istream& rules, int reverse_bodies, const builtin_list* extra)
    : program_(std::make_unique<AnyLogProgram>()) {
  program_->allocator = create_allocator();
  ts::gc_vector<Anyval*> clauses;
  RuleTextReader reader(program_->allocator.Get(), rules);
  for (;;) {
    Anyval* clause = reader.read_value();
    if (kind_of(clause) != List) break;
    clauses.push_back(clause);
  }
  build(clauses, reverse_bodies, extra);
}

AnyLog::~AnyLog() = default;

void AnyLog::build(const ts::gc_vector<Anyval*>& clauses, int reverse_bodies,
                   const builtin_list* extra) {
  for (builtin_predicate* b : default_builtin_predicates())
    program_->builtins[predicate_key(b->name().c_str(), b->arity())] = b;
  if (extra != nullptr)
    for (builtin_predicate* b : *extra)
      if (b != nullptr) program_->builtins[predicate_key(b->name().c_str(), b->arity())] = b;

  if ((reverse_bodies & 0xFF) != 0) {
    ts::gc_vector<Anyval*> reversed;
    for (Anyval* clause : clauses)
      reversed.push_back(reverse_clause(program_->allocator.Get(), clause));
    compile_program(*program_, reversed);
  } else {
    compile_program(*program_, clauses);
  }
  program_->program_size = static_cast<int32_t>(program_->code.size());
}

QueryResult AnyLog::query(Anyval* goal) {
  const QueryCode code = compile_query(*program_, goal);
  AnyLogMachine machine(program_->allocator.Get(), program_->code, code.start, code.registers,
                        program_->limits);
  QueryResult result;
  if (!machine.run()) return result;
  try {
    for (size_t i = 0; i < code.variables.size(); ++i)
      result.bindings[code.variables[i]] = machine.build_heap_cell(static_cast<int32_t>(i));
  } catch (const char*) {
    result.bindings.clear();
    return result;
  }
  result.success = true;
  return result;
}

void AnyLog::set_limits(const AnyLogLimits& limits) { program_->limits = limits; }
const AnyLogLimits& AnyLog::limits() const { return program_->limits; }
ItsAllocator* AnyLog::allocator() const { return program_->allocator.Get(); }

std::string AnyLog::listing() const {
  return code_listing(*program_, 0, static_cast<int32_t>(program_->code.size()));
}
