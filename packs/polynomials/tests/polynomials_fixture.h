// The polynomials' tests: the real collector as the allocator and a call of a table entry by
// its name with numbers, vectors or other values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "polynomials/polynomials.h"
#include "gcext/gc_containers.h"
#include "testsupport/entry_fixture.h"
#include "testsupport/value_makers.h"
#include "values/allocator.h"
#include "values/views.h"

namespace polynomials_test {

using ts::testing::error_of;
using ts::testing::ErrorInfo;
using ts::testing::is_kind;

class PolynomialsTest : public ts::testing::CollectorEntryTest {
 protected:
  // The entry of `name` on the arguments (Jac takes four, the others two).
  Anyval* call(const std::string& name, ts::gc_vector<Anyval*> a) {
    if (name == "Jac") return Jac(&ctx_, a.at(0), a.at(1), a.at(2), a.at(3));
    if (name == "Tcheb") return Tcheb(&ctx_, a.at(0), a.at(1));
    if (name == "Ucheb") return Ucheb(&ctx_, a.at(0), a.at(1));
    if (name == "Her") return Her_entry(&ctx_, a.at(0), a.at(1));
    if (name == "Lag") return Lag(&ctx_, a.at(0), a.at(1));
    if (name == "Leg") return Leg(&ctx_, a.at(0), a.at(1));
    ADD_FAILURE() << "no polynomial " << name;
    return nullptr;
  }
};

}  // namespace polynomials_test
