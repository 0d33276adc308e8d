// Arity of function records and the call of entry points in both calling forms.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "gcext/gc_containers.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace {

constexpr std::size_t kMaxArity = 25;

// What the last probe entry received.
struct Seen {
  int calls = 0;
  XfnCallContext* ctx = nullptr;
  int32_t count = -1;
  ts::gc_vector<Anyval*> args;
};
Seen g_seen;
Anyval g_result{};

template <std::size_t>
using Arg = Anyval*;

template <std::size_t... I>
Anyval* fixed_probe(XfnCallContext* ctx, Arg<I>... args) {
  ++g_seen.calls;
  g_seen.ctx = ctx;
  g_seen.args = {args...};
  return &g_result;
}

template <std::size_t... I>
XfnEntryPoint fixed_probe_entry(std::index_sequence<I...>) {
  return xfn_entry(&fixed_probe<I...>);
}

template <std::size_t... N>
std::array<XfnEntryPoint, sizeof...(N)> make_fixed_probes(std::index_sequence<N...>) {
  return {fixed_probe_entry(std::make_index_sequence<N>{})...};
}

Anyval* variable_probe(XfnCallContext* ctx, int32_t count, Anyval** args) {
  ++g_seen.calls;
  g_seen.ctx = ctx;
  g_seen.count = count;
  g_seen.args.assign(args, args + count);
  return &g_result;
}

#define TS_GENERIC_INFO(n) &AnyInfo##n,
sFunctionInfo* const kGenericInfo[] = {TS_GENERIC_ARITIES(TS_GENERIC_INFO)};
#undef TS_GENERIC_INFO

// A signature without any explicit argument.
sFunctionInfo g_no_arguments = {nullptr, nullptr, {Any, 0}, 0};

class XfnInvokeTest : public ::testing::Test, public ts::gc_scanned {
 protected:
  void SetUp() override {
    g_seen = {};
    for (std::size_t k = 0; k < values_.size(); ++k) {
      values_[k].type = Num;
      pointers_[k] = &values_[k];
    }
  }

  static sXfnFuncInfo record(sFunctionInfo* signature, XfnEntryPoint entry) {
    return {signature, nullptr, 0, nullptr, nullptr, entry, nullptr};
  }

  XfnCallContext ctx_{};
  std::array<Anyval, kMaxArity + 1> values_{};
  std::array<Anyval*, kMaxArity + 1> pointers_{};
};

TEST_F(XfnInvokeTest, FixedArityPassesEveryArgumentInOrder) {
  const auto probes = make_fixed_probes(std::make_index_sequence<kMaxArity + 1>{});
  for (std::size_t n = 0; n <= kMaxArity; ++n) {
    SCOPED_TRACE(n);
    const sXfnFuncInfo f = record(n == 0 ? &g_no_arguments : kGenericInfo[n - 1], probes[n]);
    ASSERT_FALSE(xfn_is_variable_arity(f));
    ASSERT_EQ(xfn_arity(f), static_cast<int>(n));
    g_seen = {};
    EXPECT_EQ(xfn_invoke(f, &ctx_, static_cast<int32_t>(n), pointers_.data()), &g_result);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.ctx, &ctx_);
    EXPECT_EQ(g_seen.args, ts::gc_vector<Anyval*>(pointers_.begin(), pointers_.begin() + n));
  }
}

// Typed entries: their arguments arrive as the views they take, and a plain integer result
// comes back as the small integer in place of a record.
int typed_probe(XfnCallContext* ctx, aComplex* a, aMatrix* b) {
  ++g_seen.calls;
  g_seen.ctx = ctx;
  g_seen.args = {reinterpret_cast<Anyval*>(a), reinterpret_cast<Anyval*>(b)};
  return -3;
}
aComplex* typed_result_probe(XfnCallContext*, Anyval* a) { return reinterpret_cast<aComplex*>(a); }

TEST_F(XfnInvokeTest, TypedEntriesAreCalledThroughTheirOwnType) {
  const sXfnFuncInfo f = record(Any_Any_to_Any, xfn_typed_entry<&typed_probe>());
  EXPECT_EQ(xfn_invoke(f, &ctx_, 2, pointers_.data()), reinterpret_cast<Anyval*>(intptr_t{-3}));
  EXPECT_EQ(g_seen.calls, 1);
  EXPECT_EQ(g_seen.ctx, &ctx_);
  EXPECT_EQ(g_seen.args, ts::gc_vector<Anyval*>(pointers_.begin(), pointers_.begin() + 2));

  const sXfnFuncInfo g = record(Any_to_Any, xfn_typed_entry<&typed_result_probe>());
  EXPECT_EQ(xfn_invoke(g, &ctx_, 1, pointers_.data()), pointers_[0]);
}

TEST_F(XfnInvokeTest, FixedArityRefusesAnotherCount) {
  const auto probes = make_fixed_probes(std::make_index_sequence<4>{});
  const sXfnFuncInfo f = record(Any_Any_Any_to_Any, probes[3]);
  for (int32_t n : {0, 2, 4, 26, -1}) {
    EXPECT_EQ(xfn_invoke(f, &ctx_, n, pointers_.data()), nullptr) << n;
  }
  EXPECT_EQ(g_seen.calls, 0);
}

TEST_F(XfnInvokeTest, FixedArityAboveTheTableIsRefused) {
  stsType kinds[26] = {};
  sTypelist list = {26, kinds};
  sFunctionInfo signature = {nullptr, &list, {Any, 0}, 0};
  const sXfnFuncInfo f = record(&signature, xfn_entry(&variable_probe));
  EXPECT_EQ(xfn_arity(f), 26);
  std::array<Anyval*, 26> args{};
  EXPECT_EQ(xfn_invoke(f, &ctx_, 26, args.data()), nullptr);
  EXPECT_EQ(g_seen.calls, 0);
}

TEST_F(XfnInvokeTest, VariableArityTakesCountAndArray) {
  for (sFunctionInfo* signature : {Variable_to_Any, Variable_to_List, Variable_to_Mat,
                                   Variable_to_Num, Variable_to_Str, Variable_to_Unit}) {
    const sXfnFuncInfo f = record(signature, xfn_entry(&variable_probe));
    EXPECT_TRUE(xfn_is_variable_arity(f));
    EXPECT_EQ(xfn_arity(f), 0);
  }
  const sXfnFuncInfo f = record(Variable_to_Num, xfn_entry(&variable_probe));
  for (int32_t n : {0, 1, 7, 26, 40}) {
    SCOPED_TRACE(n);
    std::vector<Anyval> many(static_cast<std::size_t>(n));
    ts::gc_vector<Anyval*> args;
    for (Anyval& v : many) args.push_back(&v);
    g_seen = {};
    EXPECT_EQ(xfn_invoke(f, &ctx_, n, args.data()), &g_result);
    EXPECT_EQ(g_seen.ctx, &ctx_);
    EXPECT_EQ(g_seen.count, n);
    EXPECT_EQ(g_seen.args, args);
  }
  EXPECT_EQ(xfn_invoke(f, &ctx_, -1, pointers_.data()), nullptr);
}

TEST_F(XfnInvokeTest, ArityOfRecordsWithoutSignatureOrEntry) {
  const sXfnFuncInfo none = record(nullptr, xfn_entry(&variable_probe));
  EXPECT_FALSE(xfn_is_variable_arity(none));
  EXPECT_EQ(xfn_arity(none), 0);
  EXPECT_EQ(xfn_arity(record(Mat_Num_Num_Num_Lam_Lam_Num_Num_to_Mat, nullptr)), 8);

  const sXfnFuncInfo no_entry = record(Any_to_Any, nullptr);
  EXPECT_EQ(xfn_invoke(no_entry, &ctx_, 1, pointers_.data()), nullptr);
  const sXfnFuncInfo one = record(Any_to_Any, xfn_entry(&variable_probe));
  EXPECT_EQ(xfn_invoke(one, &ctx_, 1, nullptr), nullptr);
  EXPECT_EQ(g_seen.calls, 0);
}

}  // namespace
