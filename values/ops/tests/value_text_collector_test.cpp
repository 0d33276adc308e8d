// The value-text reader and the matrix literal forms over the real collector: what they
// build stays reachable through collections, including values held only by a plane.
#include <gtest/gtest.h>

#include <string>

#include "gc_testing.h"
#include "gcext/ts_gc.h"
#include "testsupport/gc_stress.h"
#include "testsupport/test_collector.h"
#include "value_text_fixture.h"
#include "values/embedded.h"
#include "valueops/matrix_literals.h"
#include "valueops/parse_anyval.h"
#include "valueops/replacer.h"

namespace {

using value_text_test::show;

// A literal of n strings read, made a matrix, and everything but the matrix dropped.
__attribute__((noinline)) Anyval* matrix_of_strings(ItsAllocator* gc, int n) {
  std::string text = "(-mkMatrix " + std::to_string(n) + " 1";
  for (int k = 0; k < n; ++k) text += " \"s" + std::to_string(k) + "\"";
  text += ")";
  return matrix_from_literal_form(gc, parseAnyval(gc, text.c_str()));
}

TEST(ValueTextWithCollector, StringsHeldOnlyByAPlaneSurvive) {
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(100));  // many values
  ItsAllocator* gc = ts::testing::test_collector();
  ASSERT_NE(gc, nullptr);
  const int n = 9000;  // a plane past 64 KiB: the collector keeps it outside its heap
  Anyval* m = matrix_of_strings(gc, n);
  ASSERT_EQ(show(m), "[9000 x 1]");
  gctest::churn();
  gctest::collect();
  const auto* matrix = as<sMatrix>(m);
  for (int k = 0; k < n; k += 997)
    EXPECT_EQ(show(embedded_value(matrix->data.rvp[k])), "\"s" + std::to_string(k) + "\"");

  Anyval* small = matrix_of_strings(gc, 3);
  gctest::churn();
  gctest::collect();
  EXPECT_EQ(show(matrix_to_literal_form(gc, small, false)), "(-mkMatrix 3 1 \"s0\" \"s1\" \"s2\")");
}

TEST(ValueTextWithCollector, LargeTemplatesSurviveCollections) {
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(10000));  // many values
  ItsAllocator* gc = ts::testing::test_collector();
  ASSERT_NE(gc, nullptr);
  std::string text = "(";
  for (int k = 0; k < 20000; ++k) text += "(%pair %replace0 \"" + std::to_string(k) + "\") ";
  text += ")";
  Anyval* v = tsReplacer(gc, text.c_str(), 1, reinterpret_cast<Anyval*>(aString::mk(gc, "v")));
  gctest::churn();
  gctest::collect();
  const auto heads = value_text_test::items(v);
  ASSERT_EQ(heads.size(), 20000u);
  EXPECT_EQ(show(heads[12345]), "{\"v\" . \"12345\"}");
}

// Each allocation of the reader refused in turn: the text reads whole or answers "out of
// memory", never "parse error" (the engines show that as a fault of the text).
TEST(ValueTextWithCollector, RefusedAllocationsAnswerOutOfMemory) {
  ItsAllocator* gc = ts::testing::test_collector();
  ASSERT_NE(gc, nullptr);
  const aString* text = aString::mk(gc, "(a (%pair b \"c\") 1+2i (d e))");
  const std::string whole = show(parseAnyval(gc, text, 0));
  ASSERT_EQ(whole, "(a {b . \"c\"} 1+2i (d e))");
  int refused = 0;
  for (unsigned long n = 1; n <= 40; ++n) {
    ts_gc_set_fail_at(n);
    const Anyval* v = parseAnyval(gc, text, 0);
    ts_gc_set_fail_at(0);
    const std::string got = show(v);
    if (got == whole) continue;
    EXPECT_EQ(got, "<out of memory>") << "allocation " << n << " refused";
    ++refused;
  }
  EXPECT_GT(refused, 5);
}

}  // namespace
