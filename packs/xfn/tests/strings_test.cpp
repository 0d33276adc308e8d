// concat, str2vec, vec2str, substr, search, strlen and -string<: texts are 8-bit bytes.
#include "xfn/strings.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "value_fixture.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;

// A string result, or an error key with its argument number.
struct Expected {
  std::string text;
  const char* key = nullptr;
  int argno = 0;
};
Expected gives(std::string text) { return {std::move(text)}; }
Expected fails(const char* key, int argno) { return {"", key, argno}; }

class Strings : public xfn_test::ValueTest {
 protected:
  static void check(const Anyval* r, const Expected& e) {
    ASSERT_NE(r, nullptr);
    if (e.key != nullptr) {
      EXPECT_EQ(key_of(r), e.key);
      if (r->type == Err) {
        EXPECT_EQ(argno_of(r), e.argno);
      }
      return;
    }
    ASSERT_EQ(r->type, Str) << key_of(r);
    EXPECT_EQ(std::string(reinterpret_cast<const sString*>(r)->data.val), e.text);
  }
  static double real_of(const Anyval* r) {
    if (r == nullptr || r->type != Num) return std::numeric_limits<double>::quiet_NaN();
    return reinterpret_cast<const sComplex*>(r)->data.rp;
  }
  Anyval* identifier(const char* name) { return any(aIdentifier::mk(gc(), name)); }
};

TEST_F(Strings, ConcatJoinsTexts) {
  struct Case {
    std::vector<const char*> parts;
    Expected expected;
  };
  const ts::gc_vector<Case> cases = {
      {{"ab", "", "c"}, gives("abc")},
      {{}, gives("")},
      {{"caf\xE9", " \x80"}, gives("caf\xE9 \x80")},
  };
  for (const Case& c : cases) {
    ts::gc_vector<Anyval*> args;
    for (const char* p : c.parts) args.push_back(text(p));
    check(concat(ctx(), static_cast<int32_t>(args.size()), args.data()), c.expected);
  }

  ts::gc_vector<Anyval*> args = {text("ab"), number(1), lambda()};
  check(concat(ctx(), 3, args.data()), fails("must be string", 2));
  args = {text("ab"), text("c"), lambda()};
  check(concat(ctx(), 3, args.data()), fails("illegal context", 3));
}

TEST_F(Strings, Str2VecGivesCharacterCodes) {
  Anyval* r = str2vec(ctx(), text("AB"));
  ASSERT_EQ(r->type, Mat);
  const auto* m = reinterpret_cast<const sMatrix*>(r);
  EXPECT_EQ(m->data.dims[1], 1);
  EXPECT_EQ(m->data.ivp, nullptr);
  EXPECT_EQ(real_column(r), (std::vector<double>{65, 66}));

  EXPECT_EQ(real_column(str2vec(ctx(), text("\xE9\xFF"))), (std::vector<double>{233, 255}));

  Anyval* empty = str2vec(ctx(), text(""));
  ASSERT_EQ(empty->type, Num);
  EXPECT_EQ(real_of(empty), 0);

  check(str2vec(ctx(), number(65)), fails("must be string", 1));
  check(str2vec(ctx(), range(1, 2, 3)), fails("illegal context", 1));
}

TEST_F(Strings, Vec2StrMakesTextFromCodes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<double> re;
    std::vector<double> im;
    Expected expected;
  };
  const ts::gc_vector<Case> cases = {
      {"Hi", {72, 105}, {}, gives("Hi")},
      {"nearly whole rounds up", {65.99999999999, 66}, {}, gives("BB")},
      {"fraction drops", {65.5}, {}, gives("A")},
      {"a code 0 ends the text", {72, 0, 105}, {}, gives("H")},
      {"high bytes", {233, 128, 255}, {}, gives("\xE9\x80\xFF")},
      {"zero imaginary parts", {72, 105}, {0, 0}, gives("Hi")},
      {"empty", {}, {}, gives("")},
      {"negative", {72, -1}, {}, fails("array element out of range", 1)},
      {"tiny negative", {-1e-12}, {}, fails("array element out of range", 1)},
      {"past a byte", {256}, {}, fails("array element out of range", 1)},
      {"rounds past a byte", {255.99999999999}, {}, fails("array element out of range", 1)},
      {"huge", {1e300}, {}, fails("array element out of range", 1)},
      {"NaN", {nan}, {}, fails("array element out of range", 1)},
      {"complex", {65, 66}, {0, 1}, fails("must be real", 1)},
      {"checked after a 0", {72, 0, -5}, {}, fails("array element out of range", 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::vector<double>> re;
    std::vector<std::vector<double>> im;
    for (double x : c.re) re.push_back({x});
    for (double x : c.im) im.push_back({x});
    Anyval* v = c.re.empty() ? any(aMatrix::mk(gc(), 0, 1, nullptr, nullptr)) : any(matrix(re, im));
    check(vec2str(ctx(), v), c.expected);
  }
}

TEST_F(Strings, Vec2StrArgumentKinds) {
  check(vec2str(ctx(), number(0)), gives(""));
  check(vec2str(ctx(), number(0, 1)), fails("must be vector", 1));
  check(vec2str(ctx(), number(65)), fails("must be vector", 1));
  check(vec2str(ctx(), any(matrix({{65, 66}, {67, 68}}))), fails("must be vector", 1));
  check(vec2str(ctx(), any(matrix({{65, 66}}))), fails("must be vector", 1));
  check(vec2str(ctx(), text("A")), fails("must be vector", 1));
  check(vec2str(ctx(), function()), fails("illegal context", 1));

  aMatrix* nested = column({65, 0});
  embed(nested, 1, 0, text("x"));
  check(vec2str(ctx(), any(nested)), fails("may not be nested", 1));
}

TEST_F(Strings, Vec2StrUndoesStr2Vec) {
  std::string every_byte;
  for (int c = 1; c < 256; ++c) every_byte.push_back(static_cast<char>(c));
  Anyval* codes = str2vec(ctx(), text(every_byte.c_str()));
  check(vec2str(ctx(), codes), gives(every_byte));
}

TEST_F(Strings, SubstrCutsAtTheEnd) {
  constexpr double INT_MAX_D = 2147483647;
  struct Case {
    const char* what;
    Anyval* start;
    Anyval* count;
    Expected expected;
  };
  const ts::gc_vector<Case> cases = {
      {"middle", number(1), number(3), gives("ell")},
      {"past the end", number(3), number(10), gives("lo")},
      {"start past the end", number(9), number(2), gives("")},
      {"whole", number(0), number(5), gives("hello")},
      {"nothing", number(2), number(0), gives("")},
      {"nearly whole", number(1.00000000001), number(2.99999999999), gives("ell")},
      {"largest positions", number(INT_MAX_D), number(INT_MAX_D), gives("")},
      {"largest count", number(0), number(INT_MAX_D), gives("hello")},
      {"negative start", number(-1), number(2), fails("must be nonnegative", 2)},
      {"fractional start", number(1.5), number(2), fails("must be integer", 2)},
      {"fraction below 1", number(0.5), number(2), fails("must be integer", 2)},
      {"start too large", number(3e9), number(1), fails("must be integer", 2)},
      {"complex start", number(1, 1), number(1), fails("must be integer", 2)},
      {"NaN start", number(std::nan("")), number(1), fails("must be integer", 2)},
      {"fractional count", number(1), number(2.5), fails("must be integer", 3)},
      {"negative count", number(1), number(-1), fails("must be nonnegative", 3)},
      {"start tested first", number(-1), number(-1), fails("must be nonnegative", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    check(substr(ctx(), text("hello"), c.start, c.count), c.expected);
  }
}

TEST_F(Strings, SubstrArgumentKinds) {
  check(substr(ctx(), number(1), number(0), number(1)), fails("must be string", 1));
  check(substr(ctx(), text("a"), text("b"), number(1)), fails("non-scalar value", 2));
  check(substr(ctx(), text("a"), number(0), any(column({1}))), fails("non-scalar value", 3));
  check(substr(ctx(), text("a"), number(0), lambda()), fails("illegal context", 3));
  check(substr(ctx(), text("\xE9t\xE9"), number(1), number(5)), gives("t\xE9"));
}

TEST_F(Strings, SearchFindsBytes) {
  struct Case {
    const char* what;
    const char* s;
    const char* p;
    Anyval* start;
    double index;  // when key is null
    const char* key;
    int argno;
  };
  const ts::gc_vector<Case> cases = {
      {"first", "banana", "an", number(0), 1, nullptr, 0},
      {"from 2", "banana", "an", number(2), 3, nullptr, 0},
      {"at the start index", "banana", "an", number(3), 3, nullptr, 0},
      {"none", "banana", "x", number(0), -1, nullptr, 0},
      {"none after", "banana", "an", number(4), -1, nullptr, 0},
      {"empty pattern", "banana", "", number(2), 2, nullptr, 0},
      {"empty pattern at the end", "banana", "", number(6), 6, nullptr, 0},
      {"start past the end", "banana", "", number(7), -1, nullptr, 0},
      {"start far past the end", "banana", "a", number(2147483647), -1, nullptr, 0},
      {"nearly whole", "banana", "an", number(1.99999999999), 3, nullptr, 0},
      {"below 1", "banana", "b", number(1e-11), 0, nullptr, 0},
      {"high bytes", "caf\xE9 \xE9t\xE9", "\xE9", number(4), 5, nullptr, 0},
      {"negative", "banana", "a", number(-1), 0, "invalid arguments", 3},
      {"very negative", "banana", "a", number(-3e9), 0, "invalid arguments", 3},
      {"too large", "banana", "a", number(3e9), 0, "integer too large", 3},
      {"fraction", "banana", "a", number(1.5), 0, "must be integer", 3},
      {"enormous", "banana", "a", number(1e307), 0, "must be integer", 3},
      {"infinite", "banana", "a", number(INFINITY), 0, "must be integer", 3},
      {"NaN", "banana", "a", number(std::nan("")), 0, "must be integer", 3},
      {"complex", "banana", "a", number(1, 1), 0, "must be real", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Anyval* r = search(ctx(), text(c.s), text(c.p), c.start);
    if (c.key != nullptr) {
      EXPECT_EQ(key_of(r), c.key);
      EXPECT_EQ(argno_of(r), c.argno);
    } else {
      EXPECT_EQ(real_of(r), c.index) << key_of(r);
    }
  }
}

TEST_F(Strings, SearchArgumentKinds) {
  check(search(ctx(), number(1), text("a"), number(0)), fails("must be string", 1));
  check(search(ctx(), text("a"), number(1), number(0)), fails("must be string", 2));
  check(search(ctx(), text("a"), text("a"), text("0")), fails("non-scalar value", 3));
  check(search(ctx(), text("a"), function(), number(0)), fails("illegal context", 2));
}

TEST_F(Strings, StrlenCountsBytes) {
  EXPECT_EQ(real_of(ts_strlen(ctx(), text(""))), 0);
  EXPECT_EQ(real_of(ts_strlen(ctx(), text("hello"))), 5);
  EXPECT_EQ(real_of(ts_strlen(ctx(), text("\xE9t\xE9"))), 3);
  check(ts_strlen(ctx(), number(1)), fails("must be string", 1));
  check(ts_strlen(ctx(), lambda()), fails("illegal context", 1));
}

TEST_F(Strings, StringLessOrdersUnsignedBytes) {
  struct Case {
    Anyval* a;
    Anyval* b;
    aComplex* expected;
  };
  const ts::gc_vector<Case> cases = {
      {text("abc"), text("abd"), sComplexOne},
      {text("abc"), text("abc"), sComplexZero},
      {text("b"), text("abc"), sComplexZero},
      {text("ab"), text("abc"), sComplexOne},
      {text(""), text("a"), sComplexOne},
      {text("z"), text("\xE9"), sComplexOne},  // 0xE9 sorts after every ASCII byte
      {text("\xE9"), text("z"), sComplexZero},
      {identifier("x"), text("y"), sComplexOne},
      {text("y"), identifier("x"), sComplexZero},
  };
  for (const Case& c : cases) EXPECT_EQ(string_less(ctx(), c.a, c.b), any(c.expected));

  for (Anyval* bad : {number(1), lambda(), any(list({}))}) {
    Anyval* r = string_less(ctx(), text("a"), bad);
    EXPECT_EQ(key_of(r), "bad argument to -string<");
    EXPECT_EQ(argno_of(r), 0);
    EXPECT_EQ(key_of(string_less(ctx(), bad, text("a"))), "bad argument to -string<");
  }
}

}  // namespace
