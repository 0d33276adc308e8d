// The finance tests: the real collector as the allocator and calls of the entries by name
// with any number of values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "finance/finance.h"
#include "gcext/gc_containers.h"
#include "testsupport/entry_fixture.h"
#include "testsupport/value_makers.h"
#include "values/allocator.h"
#include "values/views.h"

namespace finance_test {

using ts::testing::error_of;
using ts::testing::ErrorInfo;
using ts::testing::is_kind;

class FinanceTest : public ts::testing::CollectorEntryTest {
 protected:
  ts::gc_vector<Anyval*> numbers(const std::vector<double>& values) {
    ts::gc_vector<Anyval*> out;
    for (double v : values) out.push_back(number(v));
    return out;
  }

  // The entry `name` on the values; fixed-arity entries need their exact count.
  Anyval* call(const std::string& name, std::initializer_list<Anyval*> values) {
    return call_with(name, ts::gc_vector<Anyval*>(values));
  }
  Anyval* call(const std::string& name, const std::vector<double>& args) { return call_with(name, numbers(args)); }

  Anyval* call_with(const std::string& name, ts::gc_vector<Anyval*> a) {
    using Var = Anyval* (*)(XfnCallContext*, int32_t, Anyval**);
    const std::pair<const char*, Var> variable[] = {
        {"cumint", cumint}, {"cumprn", cumprn}, {"fv", fv},     {"ipmt", ipmt}, {"irr", irr},
        {"nper", nper},     {"pmt", pmt},       {"ppmt", ppmt}, {"pv", pv},     {"rate", rate}};
    for (auto [n, f] : variable)
      if (name == n) return f(&ctx_, static_cast<int32_t>(a.size()), a.data());
    using F2 = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
    const std::pair<const char*, F2> two[] = {{"DOLLARDE", DOLLARDE}, {"DOLLARFR", DOLLARFR}, {"eff", eff},
                                              {"nom", nom},           {"fvadj", fvadj},       {"fvc", fvc},
                                              {"npv", npv}};
    for (auto [n, f] : two)
      if (name == n) return f(&ctx_, a.at(0), a.at(1));
    if (name == "cnper") return cnper(&ctx_, a.at(0), a.at(1), a.at(2));
    if (name == "crate") return crate(&ctx_, a.at(0), a.at(1), a.at(2));
    if (name == "mirr") return mirr(&ctx_, a.at(0), a.at(1), a.at(2));
    ADD_FAILURE() << "no finance function " << name;
    return nullptr;
  }
};

}  // namespace finance_test
