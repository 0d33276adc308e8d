// The closure compiler over the test collector: core-language programs translated from request
// texts, a function manager that adds the engine's internal operators to the registered packs,
// the passes run one by one on node trees, and compiled programs run by the evaluator.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "closure/closure_state.h"
#include "closure/compile_entry.h"
#include "closure/dump.h"
#include "closure/form_compiler.h"
#include "closure/nodes.h"
#include "closure/operators.h"
#include "closure/passes.h"
#include "compiler/interning.h"
#include "compiler/compile_arena.h"
#include "compiler/compile_state.h"
#include "compiler/compiler.h"
#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "core/builtin_lookup.h"
#include "core/core_units.h"
#include "runtime/execute.h"
#include "testsupport/core_text.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_cast.h"
#include "valuehelpers/debug_output.h"
#include "valuehelpers/environment.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"
#include "valueops/arithmetic.h"
#include "valueops/parse_anyval.h"
#include "valueops/powers.h"

namespace closure_test {

inline ItsAllocator* gc() { return ts::testing::test_collector(); }

using ts::testing::value;

// The engine's internal operators that no registered pack provides yet.
Anyval* value_part_entry(XfnCallContext*, Anyval* v);
Anyval* unit_part_entry(XfnCallContext*, Anyval* v);
Anyval* available_entry(XfnCallContext*, Anyval* v);

// Answers the records of its own table first, then those of the process-wide function
// manager (the registered packs). Records and names live in static storage.
class TestFunctions final : public ts::ComObject<TestFunctions, IFunctionManager> {
 public:
  TestFunctions();
  HRESULT Lookup(const char* name, sXfnFuncInfo** out) override { return LookupN(name, out); }
  HRESULT Load(const char*, int32_t*) override { return E_NOTIMPL; }
  HRESULT LoadAllFunctions(int32_t*) override { return S_OK; }
  HRESULT Unload() override { return S_OK; }
  HRESULT LookupString(const char*, sString**) override { return E_NOTIMPL; }
  HRESULT LookupsString(sString*, sString**) override { return E_NOTIMPL; }
  HRESULT LookupV(const char* name, sXfnFuncInfo** out, int32_t) override {
    return LookupN(name, out);
  }
  HRESULT LookupN(const char* name, sXfnFuncInfo** out) override;
  // Forgets the stand-ins: every look-up goes to the registered packs.
  void clear() { entries_.clear(); }
  // Adds (or replaces) a record; `unit_rule` may be null.
  void add(const char* name, sFunctionInfo* signature, XfnEntryPoint entry,
           const char* unit_rule = nullptr);
  int lookups = 0;

 private:
  struct Entry {
    std::string name;
    std::string rule;
    sString name_value{};
    sString rule_value{};
    sXfnFuncInfo record{};
  };
  std::deque<Entry> entries_;  // records hold no engine values
};

// Units of a toy system: m, kg, s (dimensions 0, 1, 2) and km (1000 m); nothing else.
class TestUnits final : public ts::ComObject<TestUnits, ICoreUnits> {
 public:
  HRESULT find_built_in_unit(int32_t, const char*, int32_t* index) override {
    *index = -1;
    return S_OK;
  }
  HRESULT getsunit(int32_t, const char* name, sUnit* unit, double* magnitude) override;
  HRESULT find_unit(int32_t, int32_t, const char**) override { return E_FAIL; }
  HRESULT get_default_unit_dim(int32_t, int32_t, int32_t, int32_t*) override { return E_FAIL; }
  HRESULT get_first_unit(int32_t, int32_t, const char**) override { return E_FAIL; }
  HRESULT get_next_unit(int32_t, int32_t, const char**) override { return E_FAIL; }
  HRESULT get_unit_number_of_string(int32_t, const char*, int32_t*) override { return E_FAIL; }
  HRESULT get_unit_string_from_number(int32_t, int32_t, const char**) override { return E_FAIL; }
  HRESULT ScanForUnit(int32_t, const sUnit*, const char**) override { return E_FAIL; }
  HRESULT NameForUnit(int32_t, int32_t, const char**) override { return E_FAIL; }
  HRESULT findWhatDim(int32_t, const double*, int32_t*) override { return E_FAIL; }
  HRESULT get_what_dim(int32_t, int32_t, int32_t*) override { return E_FAIL; }
  HRESULT get_first_dim(const char**) override { return E_FAIL; }
  HRESULT get_next_dim(const char**) override { return E_FAIL; }
};

// The stages of the compiler on one core-language value.
struct Stages {
  std::string form;          // form compiler
  std::string continuation;  // continuation form
  std::string simplified;    // after the simplification rounds
};

class ClosureTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The translated core language of a request text: the top-level lambda (free names as its
  // parameters, newest first).
  Anyval* core(const std::string& request);
  // The same for a request built as a value (a text can read "10 j" as an imaginary number).
  Anyval* core(Anyval* request);
  // The request read as a value.
  static Anyval* request_value(const std::string& text);
  // The closure compiler's stages on a core value (inside an arena of this test).
  Stages stages(Anyval* core_value);
  // The body of the simplified top-level lambda of a request, as text.
  std::string simplified_body(const std::string& request);
  // The compiled program of a request (a lambda, or an error value).
  Anyval* compiled(const std::string& request);
  Anyval* compiled(Anyval* request);
  // A compiled lambda applied to the arguments by the evaluator.
  Anyval* run(Anyval* lambda, std::initializer_list<Anyval*> args = {});
  // compiled(request) run on the arguments (in the top-level lambda's parameter order).
  Anyval* result(const std::string& request, std::initializer_list<Anyval*> args = {});

  ts::ComPtr<TestFunctions> functions_;
  ts::ComPtr<TestUnits> units_;
  ts::ComPtr<Compiler> compiler_;
  std::optional<ArenaScope> arena_;
};

// A number's text (core_text), an error's <key>.
inline std::string text(const sAnyval* v) { return ts::testing::core_text(v); }

inline Anyval* num(double re, double im = 0.0) {
  sComplex* z = nullptr;
  gc()->mkComplex(&z);
  z->type = Num;
  z->data = {re, im};
  return value(z);
}

}  // namespace closure_test
