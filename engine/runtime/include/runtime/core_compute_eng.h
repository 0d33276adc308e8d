// CCoreComputeEng ("Orvantis.CoreComputeEng11"): the engine core of one worksheet. It keeps the
// worksheet's requests in reading order under handles, evaluates them lazily through the
// dependency manager and the evaluator, queues calls that arrive while it computes, keeps the
// built-in variables in a block of requests at the top, and tells its clients through
// ICEngClient when a request starts computing, has its value ready or goes out of date.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "collector/garbage_collector.h"
#include "compiler/action.h"
#include "compiler/dep_manager.h"
#include "compiler/environments.h"
#include "compiler/request_node.h"
#include "platform/com_object.h"
#include "platform/connection_point.h"
#include "core/core_units.h"
#include "values/client_sinks.h"
#include "enginesupport/handle_table.h"
#include "values/engine_server.h"

inline constexpr CLSID CLSID_CoreComputeEng = ts::make_guid("C7FB69CC-C1A8-4298-8F80-C4760FEAA36C");
inline constexpr const char* PROGID_CoreComputeEng = "Orvantis.CoreComputeEng11";

class StoredRequest;

class CCoreComputeEng final
    : public ts::ComObject<CCoreComputeEng, ICEngServer2, IConnectionPointContainer, IBuiltInEx,
                           ITsxComponent>,
      public NodeEngine,
      public ProgramEvaluator,
      public EnvObserver {
 public:
  CCoreComputeEng();
  ~CCoreComputeEng() override;

  // ---- ICEngServer2 ----
  TS_ICENGSERVER2_OVERRIDES

  // ---- IConnectionPointContainer ----
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

  // ---- IBuiltInEx ----
  TS_IBUILTINEX_OVERRIDES

  // ---- ITsxComponent: evaluates a lambda (inputs[0]) in an environment value (inputs[1]) ----
  HRESULT Initialize(IUnknown* site) override;
  HRESULT Eval(XfnCallContext* ctx, int32_t arity, sAnyval** inputs, sAnyval** output) override;

  // ---- NodeEngine ----
  ItsAllocator* allocator() override { return allocator_; }
  DepManager* dep_manager() override { return dep_manager_; }
  ITsxComponent* compiler() override { return compiler_; }
  ITsxComponent* evaluator() override { return this; }
  OrdList* node_list() override { return &nodes_; }
  Environment* global_environment() override;
  Environment* position_environment(Position* position) override;
  void begin_evaluation(CENode* node) override;
  void end_evaluation(CENode* node) override;
  void Fire_NotifyChanged(CENode* node, int32_t status) override;

  // ---- ProgramEvaluator: Eval's evaluation, the parameters bound by names given ----
  Anyval* evaluate_program(Anyval* lambda, Environment* environment,
                           const ParameterNames* names) override;

  // ---- EnvObserver: the observer environment of an evaluation reports here ----
  int32_t name_looked_up(const char* name) override;

  // Notifications to every connected sink; a sink answering exactly S_FALSE stops the walk
  // (1 is answered then, else 0). Nothing is sent for a request marked for removal.
  int32_t Fire_NotifyChanged(int32_t handle, int32_t status);
  int32_t Fire_ContinuingAction(int32_t value, int32_t may_interrupt);
  int32_t Fire_NotifyError(int32_t handle, sAnyval* location, sAnyval* error);

  // Queue operations of the request store.
  void run_pending();
  void enqueue(StoredRequest* request);
  void clear_pending();
  int32_t busy_count() const { return busy_; }
  size_t pending_count() const { return pending_.size(); }
  // The stored requests waiting, as "update h", "remove h" and "get h" (tests).
  std::string pending_text() const;

  // The node a handle names (-1 the last, -2 the last built-in definition or the first), or
  // null; and a node's handle (0 for none).
  CENode* resolve(int32_t handle) const;
  int32_t handle_of(const CENode* node) const;
  CENode* last_builtin() const { return last_builtin_; }

 private:
  HRESULT add(int32_t handle, sceComputeRequest* request, int32_t* new_handle, bool after);
  HRESULT add_node(int32_t handle, sceComputeRequest* request, int32_t* new_handle, bool after);
  void delete_node(CENode* node);
  void drop_waiting(int32_t handle);
  HRESULT define_by_name(const char* name, sceComputeRequest* request);
  HRESULT number_variable(const char* name, double* value);
  HRESULT integer_variable(const char* name, int32_t* value);
  Anyval* number(double value);
  void invalidate_all();
  CENode* defining_builtin(const char* name);
  void release_collaborators();

  ts::ConnectionPoint clients_{*this, ICEngClient::iid};
  ClientSinks sinks_;  // the sinks of clients_ as the notifications call them
  CENode* last_builtin_ = nullptr;
  DepManager* dep_manager_ = nullptr;
  // Uncollectable cells that keep alive the built-in environment and the global environment
  // built over it (made once and shared by every action until the built-ins change).
  Environment** builtin_env_cell_;
  Environment** global_env_cell_;
  OrdList nodes_;
  int32_t exact_equality_ = 0;
  int32_t seed_as_set_ = 1;
  int32_t working_seed_ = 1;
  int32_t unit_system_ = SI_SYSTEM;
  IContinue* interruption_ = nullptr;
  ITsxComponent* symbolic_ = nullptr;
  ITsxComponent* compiler_ = nullptr;
  IFunctionManager* functions_ = nullptr;
  ICoreUnits* units_ = nullptr;
  IGarbageCollector* collector_ = nullptr;
  ItsAllocator* allocator_ = nullptr;
  int32_t busy_ = 0;
  int32_t runs_ = 0;  // evaluator runs in progress (nested through call-backs)
  bool stopped_ = false;  // an evaluator run was stopped by the user since the answer began
  std::deque<StoredRequest*> pending_;
  bool queue_running_ = false;
  bool unloaded_ = false;

  // Request handles: numbers handed out once, never addresses (each node holds its own).
  ts::HandleTable<CENode> nodes_by_handle_;
  int32_t next_handle_ = 1;
};
