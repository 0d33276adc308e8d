// The exponential and the logarithms: accuracy against high-precision reference values, the
// message keys with their argument numbers, and the entries found by name.
#include "valueops/exp_log.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <vector>

#include "gcext/gc_containers.h"
#include "named_entry.h"
#include "ulp_distance.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;
using xfn_test::ref_complex;
using xfn_test::thrown_key;
using xfn_test::ulps;

// Extended-precision exponential, logarithm and circular functions, then one rounding.
constexpr double ULPS = 1;

using Kernel = void (*)(scalar_val&, const scalar_val&);

scalar_val run(Kernel kernel, double re, double im = 0) {
  scalar_val out{NAN, NAN};
  kernel(out, {re, im});
  return out;
}

scalar_val run_base(double re, double im, double base_re, double base_im = 0) {
  scalar_val out{NAN, NAN};
  log_base_kernel(out, {re, im}, {base_re, base_im});
  return out;
}

// Reference values: 25 significant digits, evaluated in arbitrary precision at the exact
// double arguments.
struct ExpCase {
  double re, im;
  ref_complex value;
};

const ExpCase EXP_CASES[] = {
    {1, 0, {2.718281828459045235360287L, 0.0L}},
    {-20, 0.5, {1.808832476429251592956479e-9L, 9.881696855836096613182148e-10L}},
    {10, 1.5707963267948966, {1.348732041606935296205948e-12L, 22026.4657948067165169579L}},
    {709.7, 100, {1.427123960403374692684845e+308L, -8.380270482027278779142701e+307L}},
    {-1, 1000000.0, {0.34461184919305297269484L, -0.1287554139924112360278762L}},
    {0.5, -3, {-1.632221686978678728917457L, -0.2326675590096766121795335L}},
};

TEST(ExpLogKernels, ExponentialWithinAnUlp) {
  for (const ExpCase& c : EXP_CASES) {
    const scalar_val r = run(exp_kernel, c.re, c.im);
    EXPECT_LE(ulps(r.rp, r.ip, c.value), ULPS) << c.re << ", " << c.im;
  }
  EXPECT_EQ(run(exp_kernel, 1).rp, 2.718281828459045);
  EXPECT_EQ(run(exp_kernel, -1000).rp, 0.0);
  const scalar_val tiny = run(exp_kernel, -1000, 1);
  EXPECT_EQ(tiny.rp, 0.0);
  EXPECT_EQ(tiny.ip, 0.0);
}

struct LogCase {
  double re, im;
  ref_complex ln;
  ref_complex log10;
};

const LogCase LOG_CASES[] = {
    {-2,
     -3,
     {1.282474678730768368026744L, -2.158798930342464170476933L},
     {0.5569716761534183846032526L, -0.937554462986374708541508L}},
    {1e+300,
     1e+300,
     {691.1221014884936779126108L, 0.7853981633974483096156608L},
     {300.1505149978319906204094L, 0.3410940884604603368714459L}},
    {-1e+300,
     0,
     {690.7755278982137052579022L, 3.141592653589793238462643L},
     {300.0000000000000000228025L, 1.364376353841841347485784L}},
    {0,
     -3,
     {1.098612288668109691395245L, -1.570796326794896619231322L},
     {0.4771212547196624372950279L, -0.6821881769209206737428918L}},
    {2,
     0.5,
     {0.7234594914681627307075352L, 0.2449786631268641541720825L},
     {0.3141944650251557690563461L, 0.1063928815800327301985388L}},
    {1e-300, 0, {-690.7755278982137051803383L, 0.0L}, {-299.999999999999999989117L, 0.0L}},
    {-1e-300,
     -1e-300,
     {-690.4289543079337325256297L, -2.356194490192344928846983L},
     {-299.8494850021680093915101L, -1.023282265381381010614338L}},
    {0.5, 0, {-0.6931471805599453094172321L, 0.0L}, {-0.3010299956639811952137389L, 0.0L}},
};

TEST(ExpLogKernels, LogarithmsWithinAnUlp) {
  for (const LogCase& c : LOG_CASES) {
    const scalar_val ln = run(log_kernel, c.re, c.im);
    const scalar_val l0 = run(ln0_kernel, c.re, c.im);
    const scalar_val lg = run(log2_kernel, c.re, c.im);
    const scalar_val b10 = run_base(c.re, c.im, 10);
    EXPECT_LE(ulps(ln.rp, ln.ip, c.ln), ULPS) << "ln " << c.re << ", " << c.im;
    EXPECT_LE(ulps(l0.rp, l0.ip, c.ln), ULPS) << "ln0 " << c.re << ", " << c.im;
    EXPECT_LE(ulps(lg.rp, lg.ip, c.log10), ULPS) << "log " << c.re << ", " << c.im;
    EXPECT_LE(ulps(b10.rp, b10.ip, c.log10), ULPS) << "log base 10 " << c.re << ", " << c.im;
  }
}

TEST(ExpLogKernels, ExactPointsOfTheLogarithms) {
  const scalar_val minus_one = run(log_kernel, -1);
  EXPECT_EQ(minus_one.rp, 0.0);
  EXPECT_EQ(minus_one.ip, M_PI);
  EXPECT_EQ(run(log_kernel, 0, 2).ip, M_PI / 2);
  EXPECT_EQ(run(log_kernel, 0, -2).ip, -M_PI / 2);
  EXPECT_EQ(run(log2_kernel, 1000).rp, 3.0);
  EXPECT_EQ(run(log2_kernel, 1e-5).rp, -5.0);
  EXPECT_EQ(run_base(8, 0, 2).rp, 3.0);
  EXPECT_EQ(run_base(1e-3, 0, 0.1).rp, 3.0);
  const scalar_val zero = run(ln0_kernel, 0);
  EXPECT_EQ(zero.rp, -1e307);
  EXPECT_EQ(zero.ip, 0.0);
}

TEST(ExpLogKernels, MessageKeys) {
  struct Case {
    const char* name;
    scalar_val z;
    scalar_val base;  // for the logarithm to a base
    const char* key;
  };
  const Case cases[] = {
      {"exp", {1e13, 0}, {}, "overflow"},
      {"exp", {1e13, 1}, {}, "overflow"},
      {"exp", {2e4, 0}, {}, "overflow"},  // beyond the extended range too
      {"exp", {1, 2e12}, {}, "significance lost"},
      {"exp", {-5, -2e12}, {}, "significance lost"},
      {"ln", {0, 0}, {}, "1.domain error"},
      {"log", {0, 0}, {}, "1.domain error"},
      {"logb", {0, 0}, {2, 0}, "1.domain error"},
      {"logb", {0, 0}, {1, 0}, "1.domain error"},  // the argument is tested first
      {"logb", {8, 0}, {1, 0}, "2.Invalid base"},
      {"logb", {8, 0}, {-2, 0}, "2.Invalid base"},
      {"logb", {8, 0}, {0, 2}, "2.Invalid base"},
      {"logb", {8, 0}, {2, 1e-300}, "2.Invalid base"},
      {"logb", {8, 0}, {9e-16, 0}, "2.Invalid base"},
  };
  for (const Case& c : cases) {
    const std::string name = c.name;
    const std::string key = thrown_key([&] {
      scalar_val out{};
      if (name == "exp") exp_kernel(out, c.z);
      if (name == "ln") log_kernel(out, c.z);
      if (name == "log") log2_kernel(out, c.z);
      if (name == "logb") log_base_kernel(out, c.z, c.base);
    });
    EXPECT_EQ(key, c.key) << name << "(" << c.z.rp << ", " << c.z.ip << ")";
  }
  EXPECT_EQ(run_base(8, 0, 1e-15).rp, static_cast<double>(std::log(8.0L) / std::log(1e-15L)));
}

class ExpLogEntries : public xfn_test::NamedEntryTest {};

TEST_F(ExpLogEntries, Records) {
  using Entry = Anyval* (*)(XfnCallContext*, Anyval*);
  using VarEntry = Anyval* (*)(XfnCallContext*, int32_t, Anyval**);
  expect_record("exp", Any_to_Any, 8, xfn_entry(static_cast<Entry>(&exp)), "-VDimless");
  expect_record("ln", Any_to_Num, 8, xfn_entry(static_cast<Entry>(&log)), "-VDimless");
  expect_record("ln0", Any_to_Num, 8, xfn_entry(static_cast<Entry>(&ln0)), "-VDimless");
  expect_record("log", Variable_to_Num, 8, xfn_entry(static_cast<VarEntry>(&log2)), "-VDimless");
}

TEST_F(ExpLogEntries, FoundByNameAndComputing) {
  EXPECT_EQ(number_of(call("exp", {number(1)})).rp, 2.718281828459045);
  const scalar_val ln = number_of(call("ln", {number(-1)}));
  EXPECT_EQ(ln.rp, 0.0);
  EXPECT_EQ(ln.ip, M_PI);
  EXPECT_EQ(number_of(call("ln0", {number(0)})).rp, -1e307);
  EXPECT_EQ(number_of(call("log", {number(1000)})).rp, 3.0);
  EXPECT_EQ(number_of(call("log", {number(8), number(2)})).rp, 3.0);
}

TEST_F(ExpLogEntries, ErrorsWithTheirArgumentNumbers) {
  struct Case {
    const char* name;
    ts::gc_vector<Anyval*> args;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {"exp", {number(1e13)}, "overflow", 0},
      {"exp", {number(710)}, "overflow", 0},  // e^710 leaves the double range when stored
      {"exp", {number(1, 2e12)}, "significance lost", 0},
      {"exp", {text("e")}, "XfnMustBeScalarOrVector", 1},
      {"exp", {lambda()}, "illegal context", 1},
      {"ln", {number(0)}, "domain error", 1},
      {"ln", {any(matrix({{1, 2}}))}, "XfnMustBeScalarOrVector", 1},
      {"ln", {range(1, 2, 3)}, "illegal context", 1},
      {"ln0", {function()}, "illegal context", 1},
      {"log", {number(0)}, "domain error", 1},
      {"log", {number(8), number(1)}, "Invalid base", 2},
      {"log", {number(8), number(-2)}, "Invalid base", 2},
      {"log", {number(8), number(0, 2)}, "Invalid base", 2},
      {"log", {number(0), number(2)}, "domain error", 1},
      {"log", {number(8), any(column({2, 3}))}, "non-scalar value", 2},
      {"log", {number(8), text("2")}, "non-scalar value", 2},
      {"log", {number(8), lambda()}, "illegal context", 2},
      {"log", {text("8"), number(2)}, "XfnMustBeScalarOrVector", 1},
      {"log", {function(), number(2)}, "illegal context", 1},
      {"log", {text("8"), text("2")}, "non-scalar value", 2},  // the base is tested first
      {"log", {number(8), number(2), number(3)}, "too many arguments", 0},
      {"log", {}, "too many arguments", 0},
  };
  for (const Case& c : cases) {
    Anyval* r = call(c.name, c.args);
    EXPECT_EQ(key_of(r), c.key) << c.name << " of " << c.args.size();
    if (r != nullptr && r->type == Err) {
      EXPECT_EQ(argno_of(r), c.argno) << c.name << " of " << c.args.size();
    }
  }
}

TEST_F(ExpLogEntries, VectorsElementByElement) {
  // A negative element makes the real vector complex.
  Anyval* ln = call("ln", {any(column({1, -1}))});
  ASSERT_EQ(ln->type, Mat);
  EXPECT_EQ(at(ln, 0, 0).rp, 0.0);
  EXPECT_EQ(at(ln, 0, 0).ip, 0.0);
  EXPECT_EQ(at(ln, 1, 0).rp, 0.0);
  EXPECT_EQ(at(ln, 1, 0).ip, M_PI);
  // All positive: no imaginary plane.
  Anyval* lg = call("log", {any(column({10, 100, 0.01}))});
  EXPECT_EQ(reinterpret_cast<const sMatrix*>(lg)->data.ivp, nullptr);
  EXPECT_EQ(real_column(lg), (std::vector<double>{1, 2, -2}));
  // Each element to the base.
  Anyval* lb = call("log", {any(column({8, -8})), number(2)});
  EXPECT_EQ(at(lb, 0, 0).rp, 3.0);
  EXPECT_EQ(at(lb, 1, 0).rp, 3.0);
  EXPECT_EQ(at(lb, 1, 0).ip,
            static_cast<double>(3.141592653589793238462643383279L / std::log(2.0L)));
  Anyval* e = call("exp", {any(column({0, -1000}))});
  EXPECT_EQ(real_column(e), (std::vector<double>{1, 0}));
  // One failing element fails the whole vector.
  EXPECT_EQ(key_of(call("ln", {any(column({1, 0}))})), "domain error");
  EXPECT_EQ(key_of(call("exp", {any(column({1, 800}))})), "overflow");
}

TEST_F(ExpLogEntries, NoFaultLeaksAndHugeMagnitudesAreFine) {
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(key_of(call("exp", {number(800, 1)})), "overflow");
  EXPECT_EQ(key_of(call("ln", {number(0)})), "domain error");
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
  // |1e308 + 1e308 i| is beyond the double range; its logarithm is not.
  const scalar_val big = number_of(call("ln", {number(1e308, 1e308)}));
  EXPECT_LE(
      ulps(big.rp, big.ip, ref_complex(709.542782232446043343229L, 0.7853981633974483096156608L)),
      ULPS);
  const scalar_val small = number_of(call("ln", {number(4.9e-324, -4.9e-324)}));
  EXPECT_TRUE(std::isfinite(small.rp));
  EXPECT_EQ(small.ip, -M_PI / 4);
}

}  // namespace
