// The engine's request interfaces: what the worksheet (through the front end) and the front
// end call on an engine core, the client's outgoing interface, and the interruption query the
// document hands in. Both the engine core (calccore10) and the front end implement
// ICEngServer2 and IBuiltInEx.
#pragma once

#include <cstdint>

#include "platform/unknown.h"
#include "values/answer_state.h"
#include "values/engine_callback.h"
#include "values/function_manager.h"
#include "values/records.h"

struct IGarbageCollector;
struct ItsAllocator;

// The document's interruption query: S_FALSE (1) when the user asked to stop.
struct IContinue : IUnknown {
  static constexpr IID iid = ts::make_guid("0000012A-0000-0000-C000-000000000046");
  virtual HRESULT FContinue() = 0;  // 3
};

// Request handles: -1 the last request in reading order; -2 the last request of the block of
// built-in definitions (the first request when that block is empty).
inline constexpr int32_t REQUEST_LAST = -1;
inline constexpr int32_t REQUEST_BUILTINS = -2;

// Every request method answers S_OK; problems of a request are its value.
struct ICEngServer : IUnknown {
  static constexpr IID iid = ts::make_guid("429FCC32-0538-11D1-B151-0060972C061D");

  virtual HRESULT Initialize(int32_t engine_version, int32_t trace_target,
                             IGarbageCollector* collector, IContinue* interruption,
                             IFunctionManager* functions, ITsxComponent* symbolic) = 0;  // 3
  virtual HRESULT Unload() = 0;                                                          // 4
  // 0 turns change propagation on, any other code off.
  virtual HRESULT cectl(int32_t code) = 0;                                               // 5
  virtual HRESULT addAfter(int32_t handle, sceComputeRequest* request,
                           int32_t* new_handle) = 0;                                     // 6
  virtual HRESULT addBefore(int32_t handle, sceComputeRequest* request,
                            int32_t* new_handle) = 0;                                    // 7
  // *previous (may be null): the handle of the request before it, 0 for the first.
  virtual HRESULT remove(int32_t handle, int32_t* previous) = 0;                         // 8
  virtual HRESULT update(int32_t handle, sceComputeRequest* request) = 0;                // 9
  // The request's value, the pending answer ("pending") or an error value.
  virtual HRESULT getValue(int32_t handle, sAnyval** value) = 0;                         // 10
};

struct ICEngServer2 : ICEngServer {
  using Base = ICEngServer;
  static constexpr IID iid = ts::make_guid("429FCC33-0538-11D1-B151-0060972C061D");

  // Without a reference added; E_POINTER for a null pointer, E_FAIL before Initialize.
  virtual HRESULT GetGarbageCollector(IGarbageCollector** out) = 0;  // 11
  virtual HRESULT GetAllocator(ItsAllocator** out) = 0;              // 12
  // The request's value with its state: queued while the engine computes something else (the
  // value then what getValue answers), error or interrupted for an error value, else done.
  virtual HRESULT getAnswer(int32_t handle, sAnyval** value, AnswerState* state) = 0;  // 13
};

// Declares every ICEngServer2 method in a class that implements it.
#define TS_ICENGSERVER2_OVERRIDES                                                              \
  HRESULT Initialize(int32_t engine_version, int32_t trace_target, IGarbageCollector* collector, \
                     IContinue* interruption, IFunctionManager* functions,                     \
                     ITsxComponent* symbolic) override;                                        \
  HRESULT Unload() override;                                                                   \
  HRESULT cectl(int32_t code) override;                                                        \
  HRESULT addAfter(int32_t handle, sceComputeRequest* request, int32_t* new_handle) override;  \
  HRESULT addBefore(int32_t handle, sceComputeRequest* request, int32_t* new_handle) override; \
  HRESULT remove(int32_t handle, int32_t* previous) override;                                  \
  HRESULT update(int32_t handle, sceComputeRequest* request) override;                         \
  HRESULT getValue(int32_t handle, sAnyval** value) override;                                  \
  HRESULT GetGarbageCollector(IGarbageCollector** out) override;                               \
  HRESULT GetAllocator(ItsAllocator** out) override;                                           \
  HRESULT getAnswer(int32_t handle, sAnyval** value, AnswerState* state) override;

// NotifyChanged statuses.
inline constexpr int32_t REQUEST_OUT_OF_DATE = 0;
inline constexpr int32_t REQUEST_EVALUATING = 1;
inline constexpr int32_t REQUEST_VALUE_READY = 3;

// The client's sink. An answer of exactly S_FALSE stops the engine from telling later sinks.
struct ICEngClient : IUnknown {
  static constexpr IID iid = ts::make_guid("03E46BD2-0539-11D1-B151-0060972C061D");

  virtual HRESULT NotifyChanged(int32_t handle, int32_t status) = 0;                // 3
  virtual HRESULT NotifyError(int32_t handle, sAnyval* location, sAnyval* error) = 0;  // 4
  virtual HRESULT ContinuingAction(int32_t value, int32_t may_interrupt) = 0;       // 5
};

// Engine variables by name.
struct IVariableMod : IUnknown {
  virtual HRESULT SetVariable(const char* name, sAnyval* value) = 0;   // 3
  virtual HRESULT GetVariable(const char* name, sAnyval** value) = 0;  // 4
};

// The built-in variables. Number getters answer S_FALSE with 0 when the variable is missing or
// does not convert.
struct IBuiltIn : IVariableMod {
  using Base = IUnknown;
  static constexpr IID iid = ts::make_guid("1407FB08-6DCA-11D1-B179-0060971E2EC7");

  virtual HRESULT get_TOL(double* value) = 0;                             // 5
  virtual HRESULT get_CTOL(double* value) = 0;                            // 6
  virtual HRESULT get_ORIGIN(int32_t* value) = 0;                         // 7
  virtual HRESULT get_PRNCOLWIDTH(int32_t* value) = 0;                    // 8
  virtual HRESULT get_PRNPRECISION(int32_t* value) = 0;                   // 9
  virtual HRESULT get_Seed(int32_t* value) = 0;                           // 10
  virtual HRESULT get_UnitSystem(int32_t* value) = 0;                     // 11
  virtual HRESULT put_TOL(double value) = 0;                              // 12
  virtual HRESULT put_CTOL(double value) = 0;                             // 13
  virtual HRESULT put_ORIGIN(int32_t value) = 0;                          // 14
  virtual HRESULT put_PRNCOLWIDTH(int32_t value) = 0;                     // 15
  virtual HRESULT put_PRNPRECISION(int32_t value) = 0;                    // 16
  virtual HRESULT put_Seed(int32_t value) = 0;                            // 17
  virtual HRESULT put_UnitSystem(int32_t value) = 0;                      // 18
  virtual HRESULT SetInput(int32_t index, sAnyval* value) = 0;            // 19
  virtual HRESULT SetVariable2(const char* name, sAnyval* value) = 0;     // 20
  virtual HRESULT put_CWD(const char* folder) = 0;                        // 21
  // S_FALSE when out<index> has no value.
  virtual HRESULT GetOutput(int32_t index, sAnyval** value) = 0;          // 22
};

struct IBuiltInEx : IBuiltIn {
  using Base = IBuiltIn;
  static constexpr IID iid = ts::make_guid("1407FB09-6DCA-11D1-B179-0060971E2EC7");

  virtual HRESULT GetVariableAt(int32_t handle, const char* name, sAnyval** value) = 0;  // 23
  virtual HRESULT get_ExactEquality(int32_t* value) = 0;                                // 24
  virtual HRESULT put_ExactEquality(int32_t value) = 0;                                 // 25
  virtual HRESULT RemoveVariable(const char* name) = 0;                                 // 26
  virtual HRESULT DefineSingle(const char* name, sAnyval* value) = 0;                   // 27
};

// Declares every IBuiltInEx method (those of IVariableMod and IBuiltIn included) in a class that
// implements it.
#define TS_IBUILTINEX_OVERRIDES                                                     \
  HRESULT SetVariable(const char* name, sAnyval* value) override;                   \
  HRESULT GetVariable(const char* name, sAnyval** value) override;                  \
  HRESULT get_TOL(double* value) override;                                          \
  HRESULT get_CTOL(double* value) override;                                         \
  HRESULT get_ORIGIN(int32_t* value) override;                                      \
  HRESULT get_PRNCOLWIDTH(int32_t* value) override;                                 \
  HRESULT get_PRNPRECISION(int32_t* value) override;                                \
  HRESULT get_Seed(int32_t* value) override;                                        \
  HRESULT get_UnitSystem(int32_t* value) override;                                  \
  HRESULT put_TOL(double value) override;                                           \
  HRESULT put_CTOL(double value) override;                                          \
  HRESULT put_ORIGIN(int32_t value) override;                                       \
  HRESULT put_PRNCOLWIDTH(int32_t value) override;                                  \
  HRESULT put_PRNPRECISION(int32_t value) override;                                 \
  HRESULT put_Seed(int32_t value) override;                                         \
  HRESULT put_UnitSystem(int32_t value) override;                                   \
  HRESULT SetInput(int32_t index, sAnyval* value) override;                         \
  HRESULT SetVariable2(const char* name, sAnyval* value) override;                  \
  HRESULT put_CWD(const char* folder) override;                                     \
  HRESULT GetOutput(int32_t index, sAnyval** value) override;                       \
  HRESULT GetVariableAt(int32_t handle, const char* name, sAnyval** value) override; \
  HRESULT get_ExactEquality(int32_t* value) override;                               \
  HRESULT put_ExactEquality(int32_t value) override;                                \
  HRESULT RemoveVariable(const char* name) override;                                \
  HRESULT DefineSingle(const char* name, sAnyval* value) override;
