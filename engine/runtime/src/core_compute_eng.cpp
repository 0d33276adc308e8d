// The engine object: creation of its collaborators, shutdown, notifications, its environments
// and its evaluator component.
#include "runtime/core_compute_eng.h"

#include <gc/gc.h>

#include <new>

#include "cengxfn/data_files.h"
#include "cengxfn/symbolic.h"
#include "compiler/compile_state.h"
#include "compiler/compiler.h"
#include "enginesupport/debug_sink.h"
#include "evaluation_stack.h"
#include "platform/class_table.h"
#include "runtime/components.h"
#include "runtime/execute.h"
#include "stored_requests.h"
#include "valuehelpers/debug_output.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace {

// The engine's variables as defined at the end of its block of built-in definitions.
class IVarModEnv final : public Environment {
 public:
  explicit IVarModEnv(CCoreComputeEng* engine) : engine_(engine) {}
  Anyval* lookup(const char* name) override {
    CENode* last = engine_->last_builtin();
    if (last == nullptr || engine_->dep_manager() == nullptr) return nullptr;
    return engine_->dep_manager()->get_value(name, last, DEFINITION_AT_OR_BEFORE);
  }

 private:
  CCoreComputeEng* engine_;
};

// The global chain's answers; every name asked for is asked of the evaluation's environment
// too, so that it records the use.
class ObservedGlobalEnv final : public Environment {
 public:
  ObservedGlobalEnv(Environment* global, Environment* observed)
      : global_(global), observed_(observed) {}
  Anyval* lookup(const char* name) override {
    if (observed_ != nullptr) observed_->lookup(name);
    return global_->lookup(name);
  }

 private:
  Environment* global_;
  Environment* observed_;
};

template <class I>
void release(I*& itf) {
  if (itf != nullptr) itf->Release();
  itf = nullptr;
}

}  // namespace

CCoreComputeEng::CCoreComputeEng()
    : builtin_env_cell_(static_cast<Environment**>(GC_MALLOC_UNCOLLECTABLE(2 * sizeof(Environment*)))),
      global_env_cell_(builtin_env_cell_ != nullptr ? builtin_env_cell_ + 1 : nullptr) {
  if (builtin_env_cell_ == nullptr) throw std::bad_alloc();
  *builtin_env_cell_ = nullptr;
  *global_env_cell_ = nullptr;
}

CCoreComputeEng::~CCoreComputeEng() {
  debug_sink_client().NotifyDestruction(reinterpret_cast<intptr_t>("CCoreComputeEng"));
  clear_pending();
  if (!unloaded_) Unload();
  release(units_);
  GC_FREE(builtin_env_cell_);
  clients_.unadvise_all();
}

HRESULT CCoreComputeEng::Initialize(int32_t, int32_t trace_target, IGarbageCollector* collector,
                                    IContinue* interruption, IFunctionManager* functions,
                                    ITsxComponent* symbolic) {
  set_engine_initialised(true);
  interruption_ = interruption;
  functions_ = functions;
  if (functions_ != nullptr) functions_->AddRef();
  set_debug_destination(trace_target);
  collector_ = collector;
  if (collector_ == nullptr) return S_OK;  // nothing can be computed without values
  collector_->AddRef();
  void* allocator = nullptr;
  if (SUCCEEDED(collector_->QueryInterface(ItsAllocator::iid, &allocator)))
    allocator_ = static_cast<ItsAllocator*>(allocator);
  symbolic_ = symbolic;
  if (symbolic_ != nullptr) symbolic_->AddRef();
  compiler_ = create_tsx_component(PROGID_Compiler, allocator_);
  if (allocator_ == nullptr) return S_OK;
  dep_manager_ = new DepManager(allocator_);
  dep_manager_->set_program_evaluator(this);
  void* units = nullptr;
  if (SUCCEEDED(ts::create_object(PROGID_CoreUnits, ICoreUnits::iid, &units)))
    units_ = static_cast<ICoreUnits*>(units);
  *builtin_env_cell_ =
      new_built_in_env(allocator_, functions_, units_, &unit_system_, dep_manager_);
  *global_env_cell_ = nullptr;
  unloaded_ = false;
  return S_OK;
}

HRESULT CCoreComputeEng::Unload() {
  clear_pending();
  while (nodes_.last != nullptr) delete_node(static_cast<CENode*>(nodes_.last));
  last_builtin_ = nullptr;
  release(collector_);
  release(allocator_);
  release(compiler_);
  release(symbolic_);
  if (*builtin_env_cell_ != nullptr) static_cast<BuiltInEnv*>(*builtin_env_cell_)->forget_names();
  delete dep_manager_;
  dep_manager_ = nullptr;
  *builtin_env_cell_ = nullptr;
  *global_env_cell_ = nullptr;
  ICoreUnits* units = units_;
  units_ = nullptr;
  if (units != nullptr) units->Release();
  release(functions_);
  unloaded_ = true;
  return S_OK;
}

HRESULT CCoreComputeEng::cectl(int32_t code) {
  if (dep_manager_ != nullptr) dep_manager_->set_propagation_suspended(code);
  return S_OK;
}

HRESULT CCoreComputeEng::GetGarbageCollector(IGarbageCollector** out) {
  if (out == nullptr) return E_POINTER;
  *out = collector_;
  return collector_ != nullptr ? S_OK : E_FAIL;
}

HRESULT CCoreComputeEng::GetAllocator(ItsAllocator** out) {
  if (out == nullptr) return E_POINTER;
  *out = allocator_;
  return allocator_ != nullptr ? S_OK : E_FAIL;
}

HRESULT CCoreComputeEng::EnumConnectionPoints(IEnumConnectionPoints** points) {
  return ts::enum_connection_points({&clients_}, points);
}

HRESULT CCoreComputeEng::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  return ts::find_connection_point({&clients_}, riid, point);
}

int32_t CCoreComputeEng::Fire_NotifyChanged(int32_t handle, int32_t status) {
  const CENode* node = resolve(handle);
  if (node != nullptr && node->quiet) return 0;
  return sinks_.notify_until_stopped(
             clients_, [&](ICEngClient* sink) { return sink->NotifyChanged(handle, status); })
             ? 0
             : 1;
}

int32_t CCoreComputeEng::Fire_ContinuingAction(int32_t value, int32_t may_interrupt) {
  return sinks_.notify_until_stopped(clients_,
                                     [&](ICEngClient* sink) {
                                       return sink->ContinuingAction(value, may_interrupt);
                                     })
             ? 0
             : 1;
}

int32_t CCoreComputeEng::Fire_NotifyError(int32_t handle, sAnyval* location, sAnyval* error) {
  sinks_.notify_until_stopped(
      clients_, [&](ICEngClient* sink) { return sink->NotifyError(handle, location, error); });
  return 0;
}

void CCoreComputeEng::Fire_NotifyChanged(CENode* node, int32_t status) {
  if (!node->quiet) Fire_NotifyChanged(handle_of(node), status);
}

void CCoreComputeEng::begin_evaluation(CENode* node) {
  ++busy_;
  Fire_NotifyChanged(node, REQUEST_EVALUATING);
}

void CCoreComputeEng::end_evaluation(CENode* node) {
  --busy_;
  Fire_NotifyChanged(node, REQUEST_VALUE_READY);
}

int32_t CCoreComputeEng::name_looked_up(const char*) { return 0; }

// The environments in the chain only refer to the engine and the built-ins, so one chain
// serves every action and run.
Environment* CCoreComputeEng::global_environment() {
  if (*global_env_cell_ != nullptr) return *global_env_cell_;
  ItsAllocator* gc = allocator_;
  Environment* variables = new_environment<IVarModEnv>(gc, this);
  Environment* builtins = *builtin_env_cell_;
  Environment* known = builtins != nullptr ? static_cast<Environment*>(new_env_chain(gc, builtins, variables))
                                           : variables;
  *global_env_cell_ = new_env_chain(gc, new_symbolic_env(gc), new_font_stripping_env(gc, known));
  return *global_env_cell_;
}

Environment* CCoreComputeEng::position_environment(Position* position) {
  if (allocator_ == nullptr || dep_manager_ == nullptr) return nullptr;
  return new_position_env(allocator_, global_environment(), dep_manager_, position,
                          DEFINITION_BEFORE);
}

HRESULT CCoreComputeEng::Initialize(IUnknown*) { return S_OK; }

HRESULT CCoreComputeEng::Eval(XfnCallContext*, int32_t arity, sAnyval** inputs,
                              sAnyval** output) {
  if (arity != 2 || inputs == nullptr || output == nullptr || !is_kind(inputs[1], tEnv))
    return E_FAIL;
  Anyval* result = evaluate_program(static_cast<Anyval*>(inputs[0]), environment_of(inputs[1]),
                                    nullptr);
  if (result == nullptr) return E_FAIL;
  *output = result;
  return S_OK;
}

Anyval* CCoreComputeEng::evaluate_program(Anyval* lambda, Environment* given,
                                          const ParameterNames* names) {
  if (!is_kind(lambda, Lam) || allocator_ == nullptr) return nullptr;
  Fire_ContinuingAction(0, 1);
  // A run starts with "until" not fired and no data file left open or at its end: a
  // condition or a READ of an earlier run (of either engine) reaches nothing here.
  if (runs_ == 0) {
    set_the_stupid_until_global(0);
    reset_read_globals();
  }
  ++runs_;
  struct RunEnd {
    int32_t& runs;
    ~RunEnd() { --runs; }
  } run_end{runs_};
  sAnyval* result = nullptr;
  on_evaluation_stack([&] {
    try {
      Environment* current =
          new_environment<ObservedGlobalEnv>(allocator_, global_environment(), given);
      Execute evaluator(collector_, allocator_, interruption_, symbolic_, compiler_,
                        &working_seed_, exact_equality_, unit_system_, current, given);
      if (FAILED(evaluator.EvalLambdaNamed(as<sLambda>(lambda), given, names, &result)))
        result = nullptr;
      if (evaluator.interrupted != 0) stopped_ = true;
    } catch (const std::bad_alloc&) {
      result = value_of(sError_OutOfMemory);
    } catch (...) {
      result = nullptr;
    }
  });
  if (result == nullptr) result = value_of(mkError(allocator_, keys::UNKNOWN_ERROR, 0, 0));
  Fire_ContinuingAction(0, 0);
  return static_cast<Anyval*>(result);
}
