// Interfaces between the engine and what it calls: the call-back that every pack entry
// receives (IXfnToCore) and the plug-in interface of engine-side components (ITsxComponent).
// The engine runtime implements IXfnToCore; packs only call it.
#pragma once

#include "platform/unknown.h"
#include "values/records.h"

struct XfnCallContext;

// Not reference counted (AddRef/Release answer 0); answers no QueryInterface. Lives as long
// as the evaluation that handed it out.
struct IXfnToCore : IUnknown {
  static constexpr IID iid = ts::make_guid("57FD77F6-44C0-11D1-B173-0060971E2EC7");

  // Applies a lambda or built-in function value to a Cons chain of arguments. A failure of
  // the function's body comes back as an Err value in *out with a success result.
  virtual HRESULT EvalLambda(sLambda* function, sCons* args, sAnyval** out) = 0;  // 3
  virtual HRESULT RegisterFunction(sAnyval** slot) = 0;                           // 4
  virtual HRESULT RegisterLocal(sAnyval** slot) = 0;                              // 5
  virtual HRESULT UnregisterLocal(sAnyval** slot) = 0;                            // 6
  virtual HRESULT UnregisterFunction() = 0;                                       // 7
  virtual HRESULT SetSeed(int32_t seed) = 0;                                      // 8
  virtual HRESULT GetSeed(int32_t* seed) = 0;                                     // 9
  // 1 when the user asked to stop (callers pass 1), else 0.
  virtual HRESULT ContinuingAction(int32_t may_interrupt) = 0;                    // 10
  virtual HRESULT DeleteIfNeeded(sAnyval** value) = 0;                            // 11
  virtual HRESULT EvalLambda1(sLambda* function, sAnyval* a, sAnyval** out) = 0;  // 12
  virtual HRESULT EvalLambda2(sLambda* function, sAnyval* a, sAnyval* b,
                              sAnyval** out) = 0;                                 // 13
  // NO_UNITS 0, MKS 1, CGS 2, USCUST 3, SI 4.
  virtual HRESULT GetUnitSystem(int32_t* system) = 0;                             // 14
  virtual HRESULT EvalLambdaByRef(sLambda* function, sCons* args, sAnyval** out) = 0;  // 15
  virtual HRESULT Compile(sAnyval* env, sAnyval* source, sAnyval** out) = 0;      // 16
  virtual HRESULT EvalLambdaInEnv(sLambda* function, sAnyval* env, sAnyval** out) = 0;  // 17
  virtual HRESULT GetExactEquality(int32_t* exact) = 0;                           // 18
};

// Engine-side components (compiler, symbolic bridge, translators, controls).
struct ITsxComponent : IUnknown {
  static constexpr IID iid = ts::make_guid("68BF1A8D-0DFF-11D3-BB2A-00104B38A2B5");
  virtual HRESULT Initialize(IUnknown* site) = 0;                                  // 3
  // Computes the output from n bare inputs; may leave *result null.
  virtual HRESULT Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs,
                       sAnyval** result) = 0;                                      // 4
};

struct ITsxComponent2 : ITsxComponent {
  using Base = ITsxComponent;
  static constexpr IID iid = ts::make_guid("268C8B9C-5957-11D2-97CF-00104B38A38C");
  virtual HRESULT Activate(int32_t active) = 0;                                    // 5
  // Inputs are pairs (value, unit); the result may be a pair or a vector of pairs.
  virtual HRESULT EvalUnwrapped(XfnCallContext* ctx, int32_t n, sAnyval** pairs,
                                sAnyval** result) = 0;                             // 6
};
