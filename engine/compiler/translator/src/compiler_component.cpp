// The compiler component: its COM side, and compilation around the translation.
#include <gc/gc.h>

#include <new>

#include "closure/compile_entry.h"
#include "compiler/compile_state.h"
#include "compiler/compiler.h"
#include "compiler/scope_stack.h"
#include "platform/class_table.h"
#include "translator_rules.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace {

// One pointer of uncollectable collector memory, holding null.
template <class T>
T** new_cell() {
  auto** cell = static_cast<T**>(GC_MALLOC_UNCOLLECTABLE(sizeof(T*)));
  if (cell == nullptr) throw_gc_alloc_failure();
  *cell = nullptr;
  return cell;
}

}  // namespace

Compiler::Compiler()
    : environment_cell_(new_cell<Environment>()), free_name_cell_(new_cell<Cons>()) {}

Compiler::~Compiler() {
  if (units_ != nullptr) units_->Release();
  if (allocator_ != nullptr) allocator_->Release();
  GC_FREE(environment_cell_);
  GC_FREE(free_name_cell_);
}

HRESULT Compiler::Initialize(IUnknown* source) {
  if (source == nullptr) return S_FALSE;
  void* allocator = nullptr;
  if (FAILED(source->QueryInterface(ItsAllocator::iid, &allocator)) || allocator == nullptr)
    return S_FALSE;
  if (allocator_ != nullptr) allocator_->Release();
  allocator_ = static_cast<ItsAllocator*>(allocator);

  void* units = nullptr;
  if (FAILED(CoCreateInstance(CLSID_CoreUnits, nullptr, CLSCTX_INPROC_SERVER, ICoreUnits::iid,
                              &units)) ||
      units == nullptr)
    return S_FALSE;
  if (units_ != nullptr) units_->Release();
  units_ = static_cast<ICoreUnits*>(units);
  return S_OK;
}

HRESULT Compiler::Eval(XfnCallContext* ctx, int32_t arity, sAnyval** inputs, sAnyval** output) {
  if (output == nullptr) return S_FALSE;
  *output = nullptr;
  if ((arity != 2 && arity != 3) || inputs == nullptr || inputs[1] == nullptr ||
      ctx == nullptr || ctx->gc == nullptr)
    return S_FALSE;
  const bool names_only = arity == 3 && inputs[2] != nullptr;

  ItsAllocator* saved_allocator = allocator_;
  Environment* saved_environment = *environment_cell_;
  ++active_;
  allocator_ = ctx->gc;
  *environment_cell_ = environment_of(inputs[0]);
  HRESULT hr = S_OK;
  try {
    if (names_only) {
      Cons* names = program_parameters(static_cast<Anyval*>(inputs[1]));
      *output = value_of(aList::mk(allocator_, names, 0));
    } else {
      Anyval* result = compile(static_cast<Anyval*>(inputs[1]), true);
      if (is_kind(result, Lam)) as<sLambda>(result)->_flags |= LAMBDA_TOP_LEVEL_PROGRAM;
      *output = result;
    }
  } catch (...) {
    hr = S_FALSE;
  }
  allocator_ = saved_allocator;
  *environment_cell_ = saved_environment;
  --active_;
  return hr;
}

namespace {

// Starts a compile with no free names and puts the caller's list back however it ends.
struct CompilerFreeNamesScope {
  explicit CompilerFreeNamesScope(Cons** cell) : cell_(cell), saved_(*cell) { *cell = nullptr; }
  ~CompilerFreeNamesScope() { *cell_ = saved_; }
  CompilerFreeNamesScope(const CompilerFreeNamesScope&) = delete;
  CompilerFreeNamesScope& operator=(const CompilerFreeNamesScope&) = delete;

 private:
  Cons** cell_;
  Cons* saved_;
};

}  // namespace

Anyval* Compiler::compile(Anyval* source, bool top_level) {
  ScopeStack stack;
  ScopeStackInstall install(&stack);
  stack.open();
  const CompilerFreeNamesScope free_names_scope{free_name_cell_};

  aError* failure = nullptr;
  try {
    Anyval* v = translate(source);
    const int n = stack.count_open();
    if (n > 0) v = wrap_local_frame(v, n);
    if (!closure_compilation_in_progress()) {
      Cons* free = free_names();
      if (free != nullptr || top_level)
        v = value_of(aLambda::mk(allocator_, free, v, nullptr, nullptr, list_length(free), 0, 0u,
                                 nullptr));
    }
    return compile_to_code(v, nullptr, allocator_, 0, this);
  } catch (const CompileError& e) {
    failure = e.error();
  } catch (const std::bad_alloc&) {
    failure = sError_OutOfMemory;
  } catch (...) {
  }
  return compile_error_program(failure);
}

Cons* Compiler::program_parameters(Anyval* source) {
  // compile() without the closure compiler: its program's parameters are the free names of the
  // translation; a translation that fails compiles into a program with none.
  if (closure_compilation_in_progress()) return nullptr;
  ScopeStack stack;
  ScopeStackInstall install(&stack);
  stack.open();
  const CompilerFreeNamesScope free_names_scope{free_name_cell_};
  try {
    translate(source);
    return free_names();
  } catch (...) {
    return nullptr;
  }
}

// A program that yields the error: a parameterless lambda whose body is the error value
// ("unknown error" when there is none), compiled; the bare "unknown error" when that fails.
Anyval* Compiler::compile_error_program(aError* error) {
  try {
    if (error == nullptr) error = mkError(allocator_, keys::UNKNOWN_ERROR, 0, 0);
    Anyval* body = value_of(error);
    Anyval* program =
        value_of(aLambda::mk(allocator_, nullptr, body, body, nullptr, 0, 0, 0u, nullptr));
    return compile_to_code(program, nullptr, allocator_, 0, this);
  } catch (...) {
  }
  // No program could be made: the error itself, out of memory when none can be made either.
  if (error != nullptr) return value_of(error);
  try {
    return value_of(mkError(allocator_, keys::UNKNOWN_ERROR, 0, 0));
  } catch (...) {
    return value_of(sError_OutOfMemory);
  }
}

Anyval* Compiler::wrap_local_frame(Anyval* body, int n) {
  ScopeStack& scope = ScopeStack::current();
  Cons* locals = nullptr;
  for (int k = 0; k < n; ++k) locals = Cons::mk(allocator_, value_of(scope.pop()), locals);
  Anyval* frame =
      value_of(aLambda::mk(allocator_, nullptr, body, body, nullptr, n, 0, 0u, locals));
  return value_of(aApply::mk(allocator_, frame, nullptr, 0));
}

uint8_t Compiler::translate_for_unit_rule(Compiler* compiler, int32_t, Anyval* source,
                                          Anyval** out) {
  ScopeStack& scope = ScopeStack::current();
  const int entries = scope.size();
  try {
    *out = engine_initialised() ? compiler->compile(source, false) : compiler->translate(source);
    return 1;
  } catch (const CompileError&) {
    // A failed translation leaves none of its scope entries on the stack it shares.
    scope.truncate(entries);
    *out = nullptr;
    return 0;
  }
}
