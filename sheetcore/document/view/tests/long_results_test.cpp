#include "sheetcore/long_results.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "values/embedded.h"
#include "values/records.h"

namespace {

// Records built in place: the walk only reads them.
class Values {
 public:
  sString* text(const std::string& s) {
    auto& chars = texts_.emplace_back(s.begin(), s.end());
    chars.push_back('\0');
    return &strings_.emplace_back(sString{Str, {chars.data(), static_cast<int32_t>(chars.size())}});
  }
  sAnyval* id(const std::string& name) {
    sIdentifier& r = ids_.emplace_back();
    r.type = Id;
    r._name = text(name);
    return reinterpret_cast<sAnyval*>(&r);
  }
  sAnyval* big(const std::string& re, const std::string& im) {
    // ((real text, imaginary text), number), as the value library makes it.
    sAnyval* texts = pair(reinterpret_cast<sAnyval*>(text(re)), reinterpret_cast<sAnyval*>(text(im)));
    return reinterpret_cast<sAnyval*>(&pairs_.emplace_back(sPair{BigComplex, texts, nullptr}));
  }
  sAnyval* pair(sAnyval* a, sAnyval* b) {
    return reinterpret_cast<sAnyval*>(&pairs_.emplace_back(sPair{APair, a, b}));
  }
  sAnyval* list(std::initializer_list<sAnyval*> items) {
    sCons* tail = nullptr;
    for (auto it = std::rbegin(items); it != std::rend(items); ++it) tail = &cells_.emplace_back(sCons{*it, tail});
    return reinterpret_cast<sAnyval*>(&lists_.emplace_back(sList{List, 0, tail}));
  }
  sAnyval* let(sAnyval* expr) {
    return reinterpret_cast<sAnyval*>(&lets_.emplace_back(sLet{Let, nullptr, 0, expr}));
  }
  sAnyval* matrix(std::initializer_list<sAnyval*> items) {
    auto& plane = planes_.emplace_back();
    for (sAnyval* v : items) plane.push_back(v != nullptr ? make_embedded(v) : 1.5);
    sMatrix& m = matrices_.emplace_back();
    m.type = Mat;
    m.data.rvp = plane.data();
    m.data.dims[0] = static_cast<int32_t>(items.size());
    m.data.dims[1] = 1;
    m._anr = static_cast<int32_t>(items.size());
    m._flags = MATRIX_HAS_EMBEDDED;
    return reinterpret_cast<sAnyval*>(&m);
  }
  sAnyval* symbolic() { return &plain_.emplace_back(sAnyval{SymExpr}); }

 private:
  std::deque<std::vector<char>> texts_;
  std::deque<sString> strings_;
  std::deque<sIdentifier> ids_;
  std::deque<sPair> pairs_;
  std::deque<sCons> cells_;
  std::deque<sList> lists_;
  std::deque<sLet> lets_;
  std::deque<std::vector<double>> planes_;
  std::deque<sMatrix> matrices_;
  std::deque<sAnyval> plain_;
};

const std::string kLong(257, 'a');
const std::string kLongest(256, 'a');

TEST(LongResults, FindsTheFirstTooLongPart) {
  Values v;
  sAnyval* long_name = v.id(kLong);
  sAnyval* long_big = v.big("1", kLong);
  EXPECT_EQ(first_too_long_part(v.id(kLongest), false), nullptr);
  EXPECT_EQ(first_too_long_part(long_name, false), long_name);
  EXPECT_EQ(first_too_long_part(v.big(kLongest, kLongest), false), nullptr);
  EXPECT_EQ(first_too_long_part(long_big, false), long_big);
  // Lists, pairs and let chains are walked in order.
  sAnyval* nested = v.list({v.id("x"), v.pair(v.id("y"), v.let(long_big)), long_name});
  EXPECT_EQ(first_too_long_part(nested, false), long_big);
  // Matrices only when asked.
  sAnyval* m = v.matrix({nullptr, long_name});
  EXPECT_EQ(first_too_long_part(m, false), nullptr);
  EXPECT_EQ(first_too_long_part(m, true), long_name);
}

TEST(LongResults, SymbolicExpressionsThroughTheConversion) {
  Values v;
  sAnyval* long_name = v.id(kLong);
  sAnyval* s = v.symbolic();
  EXPECT_EQ(first_too_long_part(s, false), nullptr);  // no conversion: not too long
  struct Context {
    const sAnyval* converted;
  } context{long_name};
  auto convert = [](const sAnyval*, void* c) { return static_cast<Context*>(c)->converted; };
  EXPECT_EQ(first_too_long_part(s, false, convert, &context), long_name);
  context.converted = nullptr;  // a failed conversion
  EXPECT_EQ(first_too_long_part(s, false, convert, &context), nullptr);
}

TEST(LongResults, DeepNestingDoesNotExhaustTheStack) {
  Values v;
  sAnyval* long_name = v.id(kLong);
  sAnyval* value = long_name;
  for (int i = 0; i < 200000; ++i) value = v.let(value);
  EXPECT_EQ(first_too_long_part(value, false), long_name);
}

}  // namespace
