// CCoreComputeEng ("Orvantis.CoreComputeEng9L"): the engine of worksheets of engine version 9.
// It keeps the worksheet's requests as entries of a globals list in reading order, compiles an
// entry only when a value is asked for, evaluates it with the legacy interpreter, defers calls
// that arrive while it computes, and tells its clients through ICEngClient.
#pragma once

#include <cstdint>

#include "legacy/stop_watch.h"
#include "collector/garbage_collector.h"
#include "gcext/gc_containers.h"
#include "legacy/interpreter.h"
#include "platform/com_object.h"
#include "platform/connection_point.h"
#include "values/engine_server.h"

struct ICoreUnits;

namespace legacy {

inline constexpr CLSID CLSID_CoreComputeEng = ts::make_guid("FAC3B901-DC28-4DED-B842-58AF499AD2F8");
inline constexpr const char* PROGID_CoreComputeEng = "Orvantis.CoreComputeEng9L";

// Reserved handles.
inline constexpr int32_t HANDLE_LAST = -1;
inline constexpr int32_t HANDLE_FIRST = -2;  // the built-in anchor for addAfter and addBefore
inline constexpr int32_t HANDLE_NONE = -3;

class CCoreComputeEng final
    : public ts::ComObject<CCoreComputeEng, ICEngServer2, IConnectionPointContainer, IBuiltInEx>,
      public ts::gc_scanned {
 public:
  CCoreComputeEng() = default;
  ~CCoreComputeEng() override;

  // ---- ICEngServer2 ----
  TS_ICENGSERVER2_OVERRIDES

  // ---- IConnectionPointContainer ----
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

  // ---- IBuiltInEx ----
  TS_IBUILTINEX_OVERRIDES

  // Events to the connected sinks, in connection order; a sink answering S_FALSE ends the
  // round. NotifyChanged says nothing for an entry whose removal is pending.
  void Fire_NotifyChanged(int32_t handle, int32_t status);
  void Fire_ContinuingAction(int32_t handle, int32_t may_interrupt);
  void Fire_NotifyError(int32_t handle, sAnyval* error);

  // The entry a handle names (HANDLE_LAST, HANDLE_FIRST or an entry's own), or null.
  GlobalList* resolve(int32_t handle) const;
  static int32_t handle_of(const sGlobalList* entry);
  int32_t builtin_anchor() const { return builtin_anchor_; }
  int32_t processed_handle() const { return processed_ != nullptr ? handle_of(processed_) : 0; }
  GlobalList* first() const { return list_.first; }
  GlobalList* last() const { return list_.last; }

 private:
  friend class EntryEvaluation;
  struct List {
    GlobalList* first = nullptr;
    GlobalList* last = nullptr;
  };

  HRESULT insert(int32_t handle, sceComputeRequest* request, int32_t* new_handle, bool after);
  // The request interface's calls, which may throw; the interface answers what they throw
  // (`getValue` a shortage of memory as the error value "out of memory").
  HRESULT remove_entry(int32_t handle, int32_t* removed);
  HRESULT update_entry(int32_t handle, sceComputeRequest* request);
  HRESULT value_of_entry(int32_t handle, sAnyval** out, AnswerState* state);
  void unlink(GlobalList* entry);
  bool is_processed(const GlobalList* entry) const;
  // Moves the processed position to the entry before `entry` when `entry` lies in the
  // processed part.
  void step_back_before(const GlobalList* entry);
  // The changes a definition, evaluation or placeholder request makes to the entry.
  void apply_request(GlobalList* entry, sceComputeRequest* request);
  // What a placeholder request does: the entry defines and computes nothing, and what read it
  // compiles again.
  void make_placeholder(GlobalList* entry);
  // Compiles the entries before `entry` that need it, evaluating definitions on the way, and
  // then compiles and evaluates `entry`.
  void catch_up(GlobalList* entry);
  void compile_entry(GlobalList* entry);
  // The ordinary definition an optimised one compiles as, or null for any other source.
  Anyval* optimized_source(GlobalList* entry);
  // `form` compiled by the compiler component as seen from `context` and run.
  Anyval* run_through_compiler(sAnyval* context, Anyval* form);
  // Compiles and evaluates one entry with the engine busy; a shortage of memory is the
  // entry's error "out of memory".
  void evaluate_entry(GlobalList* entry);
  void compute_entry(GlobalList* entry);
  RunSettings run_settings();
  // A definition of ORIGIN: an error value for anything but a whole number within
  // +-16000000; otherwise every later entry is told to ask again.
  void check_origin(GlobalList* entry);
  HRESULT define_by_name(const char* name, sAnyval* value, bool single);
  GlobalList* defining_entry(const char* name, GlobalList* from) const;
  // Defines a setting's name through SetVariable.
  HRESULT define_setting(const char* name, double value);
  // Marks every entry for compiling and evaluating again and tells the client.
  void refresh_all();
  // Evaluates the display unit of an evaluation into the pair (magnitude . unit), or an error.
  void evaluate_display_unit(sGlobal* g);
  // The entry's value expressed in its display unit.
  Anyval* displayed_value(const sGlobal* g) const;

  ts::ConnectionPoint clients_{*this, ICEngClient::iid};
  List list_;
  GlobalList* processed_ = nullptr;
  // Handles are the entries' global id numbers.
  ts::gc_unordered_map<int32_t, GlobalList*> handles_;
  int32_t builtin_anchor_ = HANDLE_FIRST;
  ts::gc_map<int32_t, Anyval*> inputs_;
  double tol_ = 0.001;
  double ctol_ = 0.001;
  int32_t origin_ = 0;
  int32_t column_width_ = 8;
  int32_t precision_ = 4;
  int32_t exact_equality_ = 0;
  int32_t seed_as_set_ = 1;
  int32_t working_seed_ = 1;
  int32_t unit_system_ = 4;
  std::string cwd_;
  StopWatch interruption_;  // the document's interruption query
  ITsxComponent* symbolic_ = nullptr;
  ITsxComponent* compiler_ = nullptr;
  ICoreUnits* units_ = nullptr;
  IFunctionManager* functions_ = nullptr;
  IGarbageCollector* collector_ = nullptr;
  ItsAllocator* allocator_ = nullptr;
  bool unloaded_ = false;
};

}  // namespace legacy
