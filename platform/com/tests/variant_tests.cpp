#include <gtest/gtest.h>

#include <cmath>

#include "platform/bstr.h"
#include "platform/com_object.h"
#include "platform/dispatch.h"
#include "platform/safearray.h"
#include "platform/variant.h"

namespace {

struct Tracked : ts::ComObject<Tracked, IUnknown> {
  explicit Tracked(int* alive) : alive_(alive) { ++*alive_; }
  ~Tracked() override { --*alive_; }
  int* alive_;
};

TEST(Variant, CopyAndClearOwnTheirValues) {
  int alive = 0;
  {
    ts::Variant text("abc");
    ts::Variant copy = text;
    EXPECT_NE(copy.bstrVal, text.bstrVal);
    EXPECT_EQ(ts::utf8_from_bstr(copy.bstrVal), "abc");

    ts::ComPtr<Tracked> object = ts::make_com<Tracked>(&alive);
    ts::Variant held(static_cast<IUnknown*>(object.Get()));
    object.Reset();
    EXPECT_EQ(alive, 1);  // the variant holds a reference
    VARIANT raw;
    VariantInit(&raw);
    EXPECT_EQ(VariantCopy(&raw, &held), S_OK);
    held.clear();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(VariantClear(&raw), S_OK);
    EXPECT_EQ(raw.vt, VT_EMPTY);
    EXPECT_EQ(alive, 0);
  }
  VARIANT bad;
  VariantInit(&bad);
  bad.vt = 0x0FFF;
  EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
}

TEST(Variant, CopyIndFollowsReferences) {
  int32_t target = 41;
  VARIANT ref;
  VariantInit(&ref);
  ref.vt = VT_I4 | VT_BYREF;
  ref.plVal = &target;
  ts::Variant shallow;
  EXPECT_EQ(VariantCopy(&shallow, &ref), S_OK);
  EXPECT_EQ(shallow.vt, VT_I4 | VT_BYREF);
  ts::Variant deep;
  EXPECT_EQ(VariantCopyInd(&deep, &ref), S_OK);
  EXPECT_EQ(deep.vt, VT_I4);
  EXPECT_EQ(deep.lVal, 41);

  BSTR text = SysAllocString(u"by reference");
  VARIANT bref;
  VariantInit(&bref);
  bref.vt = VT_BSTR | VT_BYREF;
  bref.pbstrVal = &text;
  EXPECT_EQ(VariantCopyInd(&deep, &bref), S_OK);
  EXPECT_NE(deep.bstrVal, text);
  EXPECT_EQ(ts::utf8_from_bstr(deep.bstrVal), "by reference");
  SysFreeString(text);
}

// Source value, target type, expected text of the result (or an error).
struct Conversion {
  ts::Variant from;
  VARTYPE to;
  HRESULT hr;
  const char* text;  // the result converted to text, when hr is S_OK
};

ts::Variant of(VARTYPE vt, double value) {
  ts::Variant v(value);
  EXPECT_EQ(v.change_type(vt), S_OK);
  return v;
}

ts::Variant currency(int64_t scaled) {
  ts::Variant v;
  v.vt = VT_CY;
  v.cyVal.int64 = scaled;
  return v;
}

TEST(Variant, ChangeTypeTable) {
  ts::Variant empty;
  ts::Variant null;
  null.vt = VT_NULL;
  const Conversion cases[] = {
      // integers from doubles round half to even
      {ts::Variant(2.5), VT_I4, S_OK, "2"},
      {ts::Variant(3.5), VT_I4, S_OK, "4"},
      {ts::Variant(-2.5), VT_I4, S_OK, "-2"},
      {ts::Variant(-2.6), VT_I2, S_OK, "-3"},
      {ts::Variant(255.4), VT_UI1, S_OK, "255"},
      // ranges
      {ts::Variant(256.0), VT_UI1, DISP_E_OVERFLOW, nullptr},
      {ts::Variant(-1.0), VT_UI4, DISP_E_OVERFLOW, nullptr},
      {ts::Variant(32768), VT_I2, DISP_E_OVERFLOW, nullptr},
      {ts::Variant(-32768), VT_I2, S_OK, "-32768"},
      {ts::Variant(2147483648.0), VT_I4, DISP_E_OVERFLOW, nullptr},
      {ts::Variant(NAN), VT_I4, DISP_E_OVERFLOW, nullptr},
      {ts::Variant(1e300), VT_R4, DISP_E_OVERFLOW, nullptr},
      {ts::Variant(int64_t{9007199254740993}), VT_UI8, S_OK, "9007199254740993"},
      // text to numbers in the C locale
      {ts::Variant(" 42 "), VT_I4, S_OK, "42"},
      {ts::Variant("-1.5e2"), VT_R8, S_OK, "-150"},
      {ts::Variant("2.5"), VT_I4, S_OK, "2"},
      {ts::Variant("18446744073709551615"), VT_UI8, S_OK, "18446744073709551615"},
      {ts::Variant("1,5"), VT_R8, DISP_E_TYPEMISMATCH, nullptr},
      {ts::Variant("12abc"), VT_I4, DISP_E_TYPEMISMATCH, nullptr},
      {ts::Variant(""), VT_I4, DISP_E_TYPEMISMATCH, nullptr},
      {ts::Variant("inf"), VT_R8, DISP_E_TYPEMISMATCH, nullptr},
      {ts::Variant("1e999"), VT_R8, DISP_E_OVERFLOW, nullptr},
      // numbers to text
      {ts::Variant(0.1), VT_BSTR, S_OK, "0.1"},
      {ts::Variant(1.0 / 3.0), VT_BSTR, S_OK, "0.333333333333333"},
      {ts::Variant(1e20), VT_BSTR, S_OK, "1E+20"},
      {ts::Variant(1.5e-5), VT_BSTR, S_OK, "1.5E-05"},
      {of(VT_R4, 0.1), VT_BSTR, S_OK, "0.1"},
      {ts::Variant(-7), VT_BSTR, S_OK, "-7"},
      {currency(12345), VT_BSTR, S_OK, "1.2345"},
      {currency(-5000), VT_BSTR, S_OK, "-0.5"},
      // booleans
      {ts::Variant(true), VT_BSTR, S_OK, "-1"},
      {ts::Variant(true), VT_I4, S_OK, "-1"},
      {ts::Variant(true), VT_UI1, S_OK, "255"},
      {ts::Variant(0.0), VT_BOOL, S_OK, "0"},
      {ts::Variant(0.25), VT_BOOL, S_OK, "-1"},
      {ts::Variant(" TRUE"), VT_BOOL, S_OK, "-1"},
      {ts::Variant("false"), VT_BOOL, S_OK, "0"},
      {ts::Variant("2"), VT_BOOL, S_OK, "-1"},
      {ts::Variant("yes"), VT_BOOL, DISP_E_TYPEMISMATCH, nullptr},
      // currency
      {ts::Variant(1.23456), VT_CY, S_OK, "1.2346"},
      {ts::Variant(-2.5), VT_CY, S_OK, "-2.5"},
      {currency(25000), VT_I4, S_OK, "2"},
      {currency(35000), VT_I4, S_OK, "4"},
      {ts::Variant(1e18), VT_CY, DISP_E_OVERFLOW, nullptr},
      // empty and null
      {empty, VT_I4, S_OK, "0"},
      {empty, VT_BSTR, S_OK, ""},
      {null, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
      {null, VT_BSTR, DISP_E_TYPEMISMATCH, nullptr},
      {ts::Variant(1), VT_EMPTY, S_OK, ""},
      // dates are numbers here; date text is not supported
      {ts::Variant(45000.5), VT_DATE, S_OK, nullptr},
      {ts::Variant(1e7), VT_DATE, DISP_E_OVERFLOW, nullptr},
      {of(VT_DATE, 2.0), VT_BSTR, DISP_E_TYPEMISMATCH, nullptr},
      {ts::Variant("1/1/2000"), VT_DATE, DISP_E_TYPEMISMATCH, nullptr},
  };
  for (const Conversion& c : cases) {
    ts::Variant result;
    const HRESULT hr = VariantChangeType(&result, &c.from, 0, c.to);
    const std::string label = ts::Variant(c.from).to_utf8() + " -> " + std::to_string(c.to);
    EXPECT_EQ(hr, c.hr) << label;
    if (hr == S_OK) {
      EXPECT_EQ(result.vt, c.to) << label;
      if (c.text) {
        EXPECT_EQ(result.to_utf8(), c.text) << label;
      }
    } else {
      EXPECT_EQ(result.vt, VT_EMPTY) << label;  // untouched on failure
    }
  }
}

TEST(Variant, ChangeTypeInPlaceAndFlags) {
  ts::Variant v("17");
  EXPECT_EQ(v.change_type(VT_I2), S_OK);
  EXPECT_EQ(v.vt, VT_I2);
  EXPECT_EQ(v.iVal, 17);
  ts::Variant t(true);
  EXPECT_EQ(VariantChangeType(&t, &t, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
  EXPECT_EQ(ts::utf8_from_bstr(t.bstrVal), "True");
  EXPECT_EQ(VariantChangeType(&t, &t, 0, VT_I4 | VT_BYREF), DISP_E_BADVARTYPE);
}

// An object whose default value is 12.
struct Valued : ts::ComObject<Valued, ts::DispatchImpl<Valued>> {
  static const ts::DispatchTable<Valued>& dispatch_table() {
    static const ts::DispatchTable<Valued> table{
        {"Value", DISPID_VALUE, DISPATCH_PROPERTYGET, 0, 0, [](Valued&, ts::DispatchCall& call) {
           call.set_result(ts::Variant(12));
           return S_OK;
         }}};
    return table;
  }
};

TEST(Variant, ObjectsConvertThroughTheirDefaultValue) {
  ts::ComPtr<Valued> object = ts::make_com<Valued>();
  ts::Variant v(static_cast<IDispatch*>(object.Get()));
  ts::Variant text;
  EXPECT_EQ(VariantChangeType(&text, &v, 0, VT_BSTR), S_OK);
  EXPECT_EQ(text.to_utf8(), "12");
  EXPECT_EQ(VariantChangeType(&text, &v, VARIANT_NOVALUEPROP, VT_BSTR), DISP_E_TYPEMISMATCH);
  ts::Variant unknown;
  EXPECT_EQ(VariantChangeType(&unknown, &v, 0, VT_UNKNOWN), S_OK);
  ts::Variant back;
  EXPECT_EQ(VariantChangeType(&back, &unknown, 0, VT_DISPATCH), S_OK);
  EXPECT_EQ(back.pdispVal, static_cast<IDispatch*>(object.Get()));
  EXPECT_EQ(VariantChangeType(&back, &text, 0, VT_DISPATCH), DISP_E_TYPEMISMATCH);
}

TEST(Variant, ArraysOnlyCopyToTheirOwnType) {
  ts::Variant a;
  a.vt = VT_ARRAY | VT_I4;
  a.parray = SafeArrayCreateVector(VT_I4, 0, 3);
  ts::Variant copy;
  EXPECT_EQ(VariantChangeType(&copy, &a, 0, VT_ARRAY | VT_I4), S_OK);
  EXPECT_NE(copy.parray, a.parray);
  EXPECT_EQ(VariantChangeType(&copy, &a, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(&copy, &a, 0, VT_ARRAY | VT_R8), DISP_E_TYPEMISMATCH);
}

TEST(Variant, DirectConversionsToDouble) {
  const struct {
    const char16_t* text;
    HRESULT hr;
    double value;
  } cases[] = {
      {u"2.5", S_OK, 2.5},       {u" -1e3 ", S_OK, -1000}, {u"12345678901234567890", S_OK, 12345678901234567890.0},
      {u"abc", DISP_E_TYPEMISMATCH, 0}, {u"2,5", DISP_E_TYPEMISMATCH, 0}, {u"", DISP_E_TYPEMISMATCH, 0},
      {u"1e999", DISP_E_OVERFLOW, 0},
  };
  for (const auto& c : cases) {
    double d = 0;
    EXPECT_EQ(VarR8FromStr(c.text, LOCALE_USER_DEFAULT, 0, &d), c.hr);
    if (c.hr == S_OK) {
      EXPECT_EQ(d, c.value);
    }
  }
  EXPECT_EQ(VarR8FromStr(nullptr, 0, 0, nullptr), E_INVALIDARG);
  CY cy{};
  cy.int64 = -12345;  // -1.2345
  double d = 0;
  EXPECT_EQ(VarR8FromCy(cy, &d), S_OK);
  EXPECT_DOUBLE_EQ(d, -1.2345);
}

}  // namespace
