// A small worksheet of entries for the compiler's tests, and value texts in which units show
// as "d" (dimensionless), "z" (the zero unit), "ze" (a zero element of a matrix literal), "kg",
// "m", "s" or their nine exponents "u(...)".
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/core_units.h"
#include "gcext/gc_containers.h"
#include "legacy/compiler.h"
#include "legacy/global_flags.h"
#include "platform/class_table.h"
#include "scope_stack.h"
#include "testsupport/function_manager.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_text.h"
#include "units_analyzer.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/parse_anyval.h"
#include "values/constants.h"

namespace legacy_test {

inline ItsAllocator* gc() { return ts::testing::test_collector(); }
inline Anyval* read(const char* text) { return parseAnyval(gc(), text); }

inline std::string text(const sAnyval* v) {
  if (v == nullptr) return "null";
  if (is_kind(v, Unit)) {
    if (v == legacy::zero_element_unit()) return "ze";
    const sUnit* u = as<sUnit>(v);
    bool zero = true;
    std::string e;
    for (double d : u->_powers.dims) {
      zero = zero && d == 0.0;
      e += (e.empty() ? "" : " ") + ts::testing::number_text(d);
    }
    if (zero) return u->_delayed != nullptr ? "z" : "d";
    const char* const BASE[] = {"kg", "m", "s"};
    for (int i = 0; i < 3; ++i) {
      UnitPowers base{};
      base.dims[i] = 1;
      if (std::equal(base.dims, base.dims + 9, u->_powers.dims)) return BASE[i];
    }
    return "u(" + e + ")";
  }
  if (is_kind(v, APair))
    return "(" + text(as<sPair>(v)->_first) + " . " + text(as<sPair>(v)->_second) + ")";
  if (is_kind(v, List)) {
    std::string t = "(";
    for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) t += text(c->_hd) + (c->_tl ? " " : "");
    return t + ")";
  }
  return ts::testing::show(v);
}

inline IFunctionManager* functions() {
  static IFunctionManager* manager = [] {
    IFunctionManager* made = nullptr;
    ts::testing::load_function_manager(&made);
    return made;
  }();
  return manager;
}

inline ICoreUnits* units() {
  static ICoreUnits* object = [] {
    void* made = nullptr;
    return SUCCEEDED(ts::create_object(PROGID_CoreUnits9, ICoreUnits::iid, &made)) ? static_cast<ICoreUnits*>(made)
                                                                                   : nullptr;
  }();
  return object;
}

// Entries in reading order; the collector sees them through the fixture's vector.
class Worksheet : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(functions(), nullptr);
    ASSERT_NE(units(), nullptr);
    legacy::reset_scope_stack();
    legacy::reset_unit_lambda_depth();
  }
  void TearDown() override { legacy::reset_scope_stack(); }

  GlobalList* add(const char* source, int32_t type) {
    Global* g = Global::mk(gc());
    g->_type = type;
    g->_source_value = read(source);
    GlobalList* e = GlobalList::mk(gc(), nullptr, g, nullptr);
    e->_prev = last_;
    e->_next = nullptr;
    if (last_ != nullptr) last_->_next = e;
    last_ = e;
    entries_.push_back(e);
    return e;
  }
  GlobalList* define(const char* name, const char* value) {
    GlobalList* e = add(("(-DEFINE " + std::string(name) + " " + value + ")").c_str(), GLOBAL_DEFINE);
    if (std::string(value).rfind("(-range", 0) == 0) e->_global->_flags |= legacy::RANGE_VARIABLE;
    return e;
  }

  sGlobalList* last_ = nullptr;
  ts::gc_vector<sGlobalList*> entries_;
};

}  // namespace legacy_test
