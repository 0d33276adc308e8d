#include "valuehelpers/variant_values.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/bstr.h"
#include "platform/safearray.h"
#include "platform/variant.h"
#include "testsupport/template_test_support.h"
#include "testsupport/value_cast.h"
#include "values/embedded.h"

namespace {

using template_test::show;
using ts::testing::value;

// A value as text, matrices with their elements column by column, nested ones inside.
std::string text_of(const sAnyval* v) {
  if (v == nullptr || v->type != Mat) return show(v);
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  std::string out = "[" + std::to_string(m->data.dims[0]) + "x" + std::to_string(m->data.dims[1]) + ":";
  for (int j = 0; j < m->data.dims[1]; ++j)
    for (int i = 0; i < m->data.dims[0]; ++i) {
      const int64_t k = i + int64_t{m->_anr} * j;
      const double re = m->data.rvp != nullptr ? m->data.rvp[k] : 0;
      if (const sAnyval* e = embedded_value(re)) {
        out += " " + text_of(e);
        continue;
      }
      const double im = m->data.ivp != nullptr ? m->data.ivp[k] : 0;
      out += " " + ts::testing::number_text(re);
      if (im != 0) out += (im < 0 ? "" : "+") + ts::testing::number_text(im) + "i";
    }
  return out + "]";
}

// A rows x cols (cols 0: one-dimensional) array of the type with the elements column by
// column, put into a VARIANT.
template <class T>
ts::Variant array_of(VARTYPE vt, int rows, int cols, const std::vector<T>& items, int lower = 0) {
  const SAFEARRAYBOUND bounds[2] = {{static_cast<uint32_t>(rows), lower}, {static_cast<uint32_t>(cols), lower}};
  SAFEARRAY* array = SafeArrayCreate(vt, cols == 0 ? 1 : 2, bounds);
  void* data = nullptr;
  SafeArrayAccessData(array, &data);
  for (size_t k = 0; k < items.size(); ++k) static_cast<T*>(data)[k] = items[k];
  SafeArrayUnaccessData(array);
  ts::Variant v;
  v.vt = VT_ARRAY | vt;
  v.parray = array;
  return v;
}

ts::Variant bstr(const char16_t* text) {
  ts::Variant v;
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(text);
  return v;
}

class VariantValues : public ::testing::Test {
 protected:
  // The pair's value as text, or "error N".
  std::string pair(const VARIANT* re, const VARIANT* im) {
    Anyval* out = nullptr;
    int error = -1;
    if (!variant_pair_to_anyval(&alloc_, &out, re, im, &error)) return "error " + std::to_string(error);
    EXPECT_EQ(error, 0);
    return text_of(out);
  }

  ts::testing::TestAllocator alloc_;
  template_test::Values make_{&alloc_};
};

TEST(VariantToDouble, Table) {
  int32_t referenced = -7;
  ts::Variant inner(2.25);
  const auto make = [](VARTYPE vt, auto setter) {
    ts::Variant v;
    v.vt = vt;
    setter(v);
    return v;
  };
  const struct {
    ts::Variant v;
    double expected;
  } cases[] = {
      {make(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_TRUE; }), -1},
      {make(VT_I2, [](VARIANT& v) { v.iVal = -300; }), -300},
      {make(VT_I4, [](VARIANT& v) { v.lVal = 123456; }), 123456},
      {make(VT_R4, [](VARIANT& v) { v.fltVal = 0.5f; }), 0.5},
      {make(VT_DATE, [](VARIANT& v) { v.date = 45000.5; }), 45000.5},
      {make(VT_CY, [](VARIANT& v) { v.cyVal.int64 = 25000; }), 2.5},
      {make(VT_I1, [](VARIANT& v) { v.cVal = -5; }), -5},
      {make(VT_UI1, [](VARIANT& v) { v.bVal = 200; }), 200},
      {make(VT_UI2, [](VARIANT& v) { v.uiVal = 65535; }), 65535},
      {make(VT_UI4, [](VARIANT& v) { v.ulVal = 4000000000u; }), 4000000000.0},
      {make(VT_I8, [](VARIANT& v) { v.llVal = 1LL << 40; }), 1099511627776.0},  // by change of type
      {make(VT_I4 | VT_BYREF, [&](VARIANT& v) { v.plVal = &referenced; }), -7},
      {make(VT_VARIANT | VT_BYREF, [&](VARIANT& v) { v.pvarVal = &inner; }), 2.25},
      {bstr(u"2.5"), 2.5},
      {bstr(u"abc"), 0},
      {ts::Variant(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(variant_to_double(&c.v), c.expected) << "type " << c.v.vt;
  EXPECT_EQ(variant_to_double(nullptr), 0);
}

TEST(VariantArrayDims, Table) {
  int rows = 0, cols = 0;
  ts::Variant scalar(1.0);
  EXPECT_EQ(variant_array_dims(&scalar, rows, cols), 1);
  EXPECT_EQ(rows * 10 + cols, 11);
  ts::Variant column = array_of<double>(VT_R8, 3, 0, {1, 2, 3}, -1);
  EXPECT_EQ(variant_array_dims(&column, rows, cols), 1);
  EXPECT_EQ(rows * 10 + cols, 31);
  ts::Variant grid = array_of<double>(VT_R8, 2, 4, {});
  EXPECT_EQ(variant_array_dims(&grid, rows, cols), 1);
  EXPECT_EQ(rows * 10 + cols, 24);
  ts::Variant empty = array_of<double>(VT_R8, 0, 2, {});
  EXPECT_EQ(variant_array_dims(&empty, rows, cols), 1);
  EXPECT_EQ(rows * 10 + cols, 12);  // an upper bound below the lower counts 1
  const SAFEARRAYBOUND three[3] = {{1, 0}, {1, 0}, {1, 0}};
  ts::Variant cube;
  cube.vt = VT_ARRAY | VT_R8;
  cube.parray = SafeArrayCreate(VT_R8, 3, three);
  EXPECT_EQ(variant_array_dims(&cube, rows, cols), 0);
  VARIANT missing{};
  missing.vt = VT_ARRAY | VT_R8;
  EXPECT_EQ(variant_array_dims(&missing, rows, cols), 0);
}

TEST_F(VariantValues, PairsToValues) {
  ts::Variant omitted;
  omitted.vt = VT_ERROR;
  omitted.scode = static_cast<SCODE>(DISP_E_PARAMNOTFOUND);
  ts::Variant two(2.0), three(3.0), zero(0.0), none;
  ts::Variant row = array_of<int32_t>(VT_I4, 1, 3, {1, 2, 3});
  ts::Variant zeros = array_of<int32_t>(VT_I4, 1, 3, {0, 0, 0});
  ts::Variant ones = array_of<double>(VT_R8, 1, 3, {1, 0, -1});
  ts::Variant column = array_of<int16_t>(VT_I2, 3, 0, {4, 5, 6}, 1);
  ts::Variant pair22 = array_of<double>(VT_R8, 2, 2, {1, 2, 3, 4});
  ts::Variant one = array_of<double>(VT_R8, 1, 1, {7});
  ts::Variant text = bstr(u"caf\u00e9");
  ts::Variant bools = array_of<int16_t>(VT_BOOL, 1, 2, {-1, 0});

  EXPECT_EQ(pair(&two, &omitted), "2");
  EXPECT_EQ(pair(&two, nullptr), "2");
  EXPECT_EQ(pair(&two, &three), "2+3i");
  EXPECT_EQ(pair(&text, &none), "\"caf\xe9\"");  // Windows-1252 inside the engine
  EXPECT_EQ(pair(&row, &zeros), "[1x3: 1 2 3]");
  EXPECT_EQ(pair(&row, &ones), "[1x3: 1+1i 2 3-1i]");
  EXPECT_EQ(pair(&column, nullptr), "[3x1: 4 5 6]");
  EXPECT_EQ(pair(&none, &three), "[1x1: 0+3i]");  // an imaginary part alone is a matrix
  EXPECT_EQ(pair(&none, &ones), "[1x3: 0+1i 0 0-1i]");
  EXPECT_EQ(pair(&one, &zero), "7");
  EXPECT_EQ(pair(&one, nullptr), "7");
  EXPECT_EQ(pair(&row, &pair22), "error 2");
  EXPECT_EQ(pair(&bools, nullptr), "error 2");
  EXPECT_EQ(pair(nullptr, nullptr), "error 2");
  EXPECT_EQ(pair(&text, &three), "0+3i") << "the text has no number: 0";
}

TEST_F(VariantValues, ArraysOfVariantsNestAndHoldTexts) {
  ts::Variant cells = array_of<VARIANT>(VT_VARIANT, 2, 2, {});
  VARIANT* c = nullptr;
  SafeArrayAccessData(cells.parray, reinterpret_cast<void**>(&c));
  c[0].vt = VT_R8, c[0].dblVal = 1.5;
  c[1].vt = VT_BSTR, c[1].bstrVal = SysAllocString(u"x");
  ts::Variant nested = array_of<double>(VT_R8, 2, 0, {8, 9});
  VariantCopy(&c[2], &nested);
  c[3].vt = VT_I4, c[3].lVal = 4;
  SafeArrayUnaccessData(cells.parray);
  EXPECT_EQ(pair(&cells, nullptr), "[2x2: 1.5 \"x\" [2x1: 8 9] 4]");

  // An array that holds itself ends at the nesting bound instead of the stack's end.
  ts::Variant loop = array_of<VARIANT>(VT_VARIANT, 1, 2, {});
  SafeArrayAccessData(loop.parray, reinterpret_cast<void**>(&c));
  c[0].vt = VT_ARRAY | VT_VARIANT | VT_BYREF;
  c[0].pparray = &loop.parray;
  SafeArrayUnaccessData(loop.parray);
  EXPECT_EQ(pair(&loop, nullptr), "error 2");
  c[0].vt = VT_EMPTY;
}

TEST_F(VariantValues, HugeBoundsAreRefusedBeforeAnyMatrixIsMade) {
  // A descriptor as a peer may hand it over: bounds without data behind them.
  const struct {
    uint32_t rows, cols;
  } cases[] = {{100000, 100000}, {0x7FFFFFFF, 2}, {65536, 65536}};
  for (const auto& c : cases) {
    auto* array = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY) + sizeof(SAFEARRAYBOUND)));
    array->cDims = 2;
    array->cbElements = sizeof(double);
    array->fFeatures = FADF_HAVEVARTYPE;
    array->rgsabound[0] = {c.cols, 0};
    array->rgsabound[1] = {c.rows, 0};
    VARIANT v{};
    v.vt = VT_ARRAY | VT_R8;
    v.parray = array;
    const int before = alloc_.dbl_vec_calls;
    EXPECT_EQ(pair(&v, nullptr), "error 2") << c.rows << " x " << c.cols;
    EXPECT_EQ(alloc_.dbl_vec_calls, before);
    std::free(array);
  }
}

TEST_F(VariantValues, ValuesToPairs) {
  ts::Variant re, im;
  int error = -1;
  ASSERT_EQ(anyval_to_variant_pair(&re, &im, make_.num(1.5, 0), false, &error), 1);
  EXPECT_EQ(re.vt, VT_R8);
  EXPECT_EQ(re.dblVal, 1.5);
  EXPECT_EQ(im.vt, VT_EMPTY);
  ASSERT_EQ(anyval_to_variant_pair(&re, &im, make_.num(0, -2), false, &error), 1);
  EXPECT_EQ(im.vt, VT_R8);
  EXPECT_EQ(im.dblVal, -2);

  ASSERT_EQ(anyval_to_variant_pair(&re, &im, make_.str("caf\xe9"), false, &error), 1);
  EXPECT_EQ(re.vt, VT_BSTR);
  EXPECT_EQ(ts::utf8_from_bstr(re.bstrVal), "caf\xc3\xa9");
  EXPECT_EQ(im.vt, VT_EMPTY);

  EXPECT_EQ(anyval_to_variant_pair(&re, &im, value(aList::mk(&alloc_, nullptr, 0)), false, &error), 0);
  EXPECT_EQ(error, VARIANT_NO_FORM);
  EXPECT_EQ(anyval_to_variant_pair(&re, &im, nullptr, false, &error), 0);
  EXPECT_EQ(error, VARIANT_NO_FORM);

  // A matrix with a column stride larger than its rows: 2 x 2 of a 3-row plane.
  aMatrix* m = make_.matrix(3, 2, {1, 2, 99, 3, 4, 99}, {0, 5, 99, 0, 0, 99});
  m->data.dims[0] = 2;
  ASSERT_EQ(anyval_to_variant_pair(&re, nullptr, value(m), false, &error), 1);
  ASSERT_EQ(anyval_to_variant_pair(&re, &im, value(m), false, &error), 1);
  EXPECT_EQ(re.vt, VT_ARRAY | VT_R8);
  EXPECT_EQ(pair(&re, &im), "[2x2: 1 2+5i 3 4]");
}

TEST_F(VariantValues, EmbeddedValuesRoundTripThroughArraysOfVariants) {
  aMatrix* inner = make_.matrix(2, 1, {8, 9}, {0, 1});
  aMatrix* m = make_.matrix(1, 3, {1, 0, 0}, {2, 0, 0});
  m->data.rvp[1] = make_embedded(make_.str("s"));
  m->data.rvp[2] = make_embedded(value(inner));
  m->_flags |= MATRIX_HAS_EMBEDDED;
  ts::Variant re, im;
  int error = -1;
  ASSERT_EQ(anyval_to_variant_pair(&re, &im, value(m), true, &error), 1);
  EXPECT_EQ(re.vt, VT_ARRAY | VT_VARIANT);
  EXPECT_EQ(im.vt, VT_ARRAY | VT_VARIANT);
  EXPECT_EQ(pair(&re, nullptr), "[1x3: 1 \"s\" [2x1: 8 9]]");
  EXPECT_EQ(pair(&re, &im), "[1x3: 1+2i \"s\" [2x1: 8 9]]");

  // Without arrays of VARIANTs, references never go out as numbers.
  ASSERT_EQ(anyval_to_variant_pair(&re, &im, value(m), false, &error), 1);
  EXPECT_EQ(pair(&re, nullptr), "[1x3: 1 0 0]");

  // A matrix that holds itself has no form.
  m->data.rvp[2] = make_embedded(value(m));
  EXPECT_EQ(anyval_to_variant_pair(&re, &im, value(m), true, &error), 0);
  EXPECT_EQ(error, VARIANT_NO_FORM);
  EXPECT_EQ(re.vt, VT_EMPTY);
}

}  // namespace
