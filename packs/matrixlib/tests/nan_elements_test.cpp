// A NaN element gives every matrix routine one answer: "floating point error", whichever
// plane and position hold it, whether the routine opens the floating-point guard or not.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "entries.h"
#include "gcext/gc_containers.h"
#include "matrixlib/cholesky.h"
#include "matrixlib/condition.h"
#include "matrixkernels/eigen.h"
#include "matrixlib/eigenvec.h"
#include "matrixlib/extremes.h"
#include "matrixlib/genvals.h"
#include "matrixkernels/inverse.h"
#include "matrixlib/norms.h"
#include "matrixlib/pinv.h"
#include "matrixlib/qr.h"
#include "matrixlib/rref.h"
#include "matrixlib/shape.h"
#include "matrixlib/svd.h"
#include "norms_test_fixture.h"

namespace {

using norms_test::MatrixTest;

constexpr const char* INVALID = "floating point error";

class NanElements : public MatrixTest {
 protected:
  // The routines of one square argument, each as the table calls it. Their other arguments
  // are made at each call, so that no value lives only in the (unscanned) function objects.
  ts::gc_vector<std::pair<std::string, std::function<Anyval*(Anyval*)>>> routines() {
    XfnCallContext* c = &ctx_;
    auto tol = [this] { return number(1e-3); };
    auto identity2 = [this] { return value(matrix(2, 2, {1, 0, 0, 1})); };
    return {
        {"norm1", [c](Anyval* m) { return norm1(c, m); }},
        {"norm2", [c](Anyval* m) { return norm2(c, m); }},
        {"norme", [c](Anyval* m) { return norme(c, m); }},
        {"normi", [c](Anyval* m) { return normi(c, m); }},
        {"cond1", [c](Anyval* m) { return cond1(c, m); }},
        {"cond2", [c](Anyval* m) { return cond2(c, m); }},
        {"conde", [c](Anyval* m) { return conde(c, m); }},
        {"condi", [c](Anyval* m) { return condi(c, m); }},
        {"svd", [c](Anyval* m) { return svd(c, m); }},
        {"svds", [c](Anyval* m) { return svds(c, m); }},
        {"rank", [c](Anyval* m) { return rank(c, m); }},
        {"qr", [c](Anyval* m) { return qr(c, m); }},
        {"rref", [c](Anyval* m) { return rref(c, m); }},
        {"cholesky", [c](Anyval* m) { return cholesky(c, m); }},
        {"lu", [c](Anyval* m) { return lu(c, m); }},
        {"tr", [c](Anyval* m) { return tr(c, m); }},
        {"inverse", [c](Anyval* m) { return inv(c, m); }},
        {"eigenvals", [c, tol](Anyval* m) { return eigenvals(c, m, tol()); }},
        {"eigenvecs", [c](Anyval* m) { return eigenvecs(c, m); }},
        {"eigenvec", [this, c](Anyval* m) { return eigenvec(c, m, number(1)); }},
        {"geninv", [c, tol](Anyval* m) { return geninv(c, m, tol()); }},
        {"genvals M", [c, identity2](Anyval* m) { return genvals(c, m, identity2()); }},
        {"genvals N", [c, identity2](Anyval* m) { return genvals(c, identity2(), m); }},
        {"genvecs", [c, identity2](Anyval* m) { return genvecs(c, m, identity2()); }},
        {"lsolve", [this, c](Anyval* m) { return lsolve(c, m, value(matrix(2, 1, {1, 2}))); }},
        {"max", [c](Anyval* m) { return max(c, 1, &m); }},
        {"min", [c](Anyval* m) { return min(c, 1, &m); }},
    };
  }
};

TEST_F(NanElements, EveryRoutineGivesTheInvalidOperation) {
  for (const auto& [name, routine] : routines()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(key_of(routine(value(matrix(2, 2, {NAN, 1, 1, 1})))), INVALID);
    EXPECT_EQ(key_of(routine(value(matrix(2, 2, {2, 1, 1, -NAN})))), INVALID);
    if (name == "svd" || name == "svds" || name == "rank" || name == "qr" || name == "rref" ||
        name == "cholesky" || name == "geninv" || name.rfind("gen", 0) == 0)
      continue;  // real matrices only
    EXPECT_EQ(key_of(routine(value(matrix(2, 2, {1, 0, 0, 1}, {0, NAN, 0, 0})))), INVALID);
  }
}

TEST_F(NanElements, OtherArgumentsToo) {
  Anyval* regular = value(matrix(2, 2, {2, 1, 1, 3}));
  EXPECT_EQ(key_of(lsolve(&ctx_, regular, value(matrix(2, 1, {1, NAN})))), INVALID);
  EXPECT_EQ(key_of(eigenvec(&ctx_, regular, number(NAN))), INVALID);
  Anyval* args[] = {number(1), number(3, NAN)};
  EXPECT_EQ(key_of(max(&ctx_, 2, args)), INVALID);
  EXPECT_EQ(key_of(min(&ctx_, 2, args)), INVALID);
}

TEST_F(NanElements, InfinitiesAreNotRefused) {
  // Only NaN is refused up front: an infinite element goes on to the routine.
  EXPECT_EQ(real_of(norm1(&ctx_, value(matrix(2, 2, {INFINITY, 1, 1, 1})))), INFINITY);
  Anyval* infinite[] = {value(matrix(1, 2, {1, INFINITY}))};
  EXPECT_EQ(real_of(max(&ctx_, 1, infinite)), INFINITY);
}

}  // namespace
