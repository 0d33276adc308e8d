// Every function against mpmath's values (data/reference.inc, made by data/make_reference.py)
// over the orders and argument regions where the routines switch methods. The error of a
// value is |got - ref| / max(|ref|, envelope): relative, and absolute against the size of
// the function where it oscillates through zeros.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "kernels.h"

namespace {

struct Row {
  const char* function;
  double order, zr, zi, ref_r, ref_i, envelope;
  const char* region;
};

const Row kRows[] = {
#include "data/reference.inc"
};

struct Named1 {
  const char* name;
  bessel::Kernel1 kernel;
};
struct Named2 {
  const char* name;
  bessel::Kernel2 kernel;
};

using namespace bessel::kernels;
const Named2 kOrderFunctions[] = {{"J", Jn},   {"Y", Yn},   {"I", In},     {"K", Kn},
                                  {"H1", H1},  {"H2", H2},  {"js", js},    {"ys", ys},
                                  {"EJ", EJn}, {"EY", EYn}, {"EI", EIn},   {"EK", EKn},
                                  {"EH1", EH1}, {"EH2", EH2}};
const Named1 kAiryFunctions[] = {{"Ai", Ai},   {"EAi", EAi}, {"dAi", dAi}, {"EdAi", EdAi},
                                 {"Bi", Bi},   {"EBi", EBi}, {"dBi", dBi}, {"EdBi", EdBi}};

// The value of a row, or NaN with the key when the kernel throws.
scalar_val evaluate(const Row& r, std::string& failure) {
  scalar_val out{NAN, NAN};
  const scalar_val z{r.zr, r.zi};
  try {
    for (const Named2& f : kOrderFunctions) {
      if (std::strcmp(f.name, r.function) == 0) f.kernel(out, {r.order, 0.0}, z);
    }
    for (const Named1& f : kAiryFunctions) {
      if (std::strcmp(f.name, r.function) == 0) f.kernel(out, z);
    }
  } catch (const char* key) {
    failure = key;
  }
  return out;
}

double error_of(const Row& r, const scalar_val& got) {
  const double d = std::hypot(got.rp - r.ref_r, got.ip - r.ref_i);
  const double scale = std::max(std::hypot(r.ref_r, r.ref_i), r.envelope);
  return d / scale;
}

// The largest error allowed in a region: digits lost grow with |z| and the order.
double tolerance(const std::string& region) {
  static const std::map<std::string, double> kTolerance = {
      {"small", 5e-13}, {"rl", 2e-13},        {"fnul", 5e-13}, {"arg_below", 1e-12},
      {"arg_above", 1e-12}, {"left", 5e-13},  {"real", 2e-13}, {"imag", 2e-13},
      {"elim", 5e-12},  {"airy", 1e-12}};
  return kTolerance.at(region);
}

struct Worst {
  double error = 0;
  const Row* row = nullptr;
};

TEST(Reference, EveryFunctionAndRegionWithinItsTolerance) {
  std::map<std::string, Worst> worst;  // "function region"
  int failures = 0;
  for (const Row& r : kRows) {
    std::string failure;
    const scalar_val got = evaluate(r, failure);
    if (!failure.empty()) {
      ADD_FAILURE() << r.function << "(" << r.order << ", " << r.zr << " + " << r.zi
                    << "i) answers \"" << failure << "\"";
      ++failures;
      continue;
    }
    const double e = error_of(r, got);
    Worst& w = worst[std::string(r.function) + " " + r.region];
    if (!(e <= w.error)) w = {e, &r};
    if (!(e <= tolerance(r.region))) {
      ADD_FAILURE() << r.function << "(" << r.order << ", " << r.zr << " + " << r.zi
                    << "i) = " << got.rp << " + " << got.ip << "i, reference " << r.ref_r
                    << " + " << r.ref_i << "i, error " << e;
      if (++failures > 40) break;
    }
  }
  // The worst error per function and region, for the record.
  for (const auto& [key, w] : worst) {
    std::printf("%-16s %.2e  at order %g, z = %g%+gi\n", key.c_str(), w.error, w.row->order,
                w.row->zr, w.row->zi);
  }
}

// The routines keep no state: two threads over the whole table give the values one does.
TEST(Reference, TwoThreadsAtOnceGiveTheSameValues) {
  constexpr size_t n = std::size(kRows);
  std::vector<scalar_val> alone(n), first(n), second(n);
  std::string ignored;
  for (size_t i = 0; i < n; ++i) alone[i] = evaluate(kRows[i], ignored);
  auto run = [](std::vector<scalar_val>& out) {
    std::string f;
    for (size_t i = 0; i < std::size(kRows); ++i) out[i] = evaluate(kRows[i], f);
  };
  std::thread a(run, std::ref(first));
  std::thread b(run, std::ref(second));
  a.join();
  b.join();
  int different = 0;
  for (size_t i = 0; i < n; ++i) {
    const auto same = [](const scalar_val& p, const scalar_val& q) {
      return (p.rp == q.rp || (std::isnan(p.rp) && std::isnan(q.rp))) &&
             (p.ip == q.ip || (std::isnan(p.ip) && std::isnan(q.ip)));
    };
    if (!same(alone[i], first[i]) || !same(alone[i], second[i])) ++different;
  }
  EXPECT_EQ(different, 0);
}

}  // namespace
