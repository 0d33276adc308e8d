#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/bstr.h"
#include "platform/com_object.h"
#include "platform/dispatch.h"

namespace {

// A calculator with a method, a read/write property and a member that throws.
class Calc : public ts::ComObject<Calc, ts::DispatchImpl<Calc>> {
 public:
  static const ts::DispatchTable<Calc>& dispatch_table() {
    static const ts::DispatchTable<Calc> table{
        {"Subtract", 1, DISPATCH_METHOD, 2, 2,
         [](Calc&, ts::DispatchCall& call) {
           ts::Variant a, b;
           if (HRESULT hr = call.arg_as(0, VT_R8, a); FAILED(hr)) return hr;
           if (HRESULT hr = call.arg_as(1, VT_R8, b); FAILED(hr)) return hr;
           call.set_result(ts::Variant(a.dblVal - b.dblVal));
           return S_OK;
         }},
        {"Memory", 2, DISPATCH_PROPERTYGET, 0, 0,
         [](Calc& self, ts::DispatchCall& call) {
           call.set_result(ts::Variant(self.memory_));
           return S_OK;
         }},
        {"Memory", 2, DISPATCH_PROPERTYPUT, 1, 1,
         [](Calc& self, ts::DispatchCall& call) {
           ts::Variant v;
           if (HRESULT hr = call.arg_as(0, VT_R8, v); FAILED(hr)) return hr;
           self.memory_ = v.dblVal;
           return S_OK;
         }},
        {"Fail", 3, DISPATCH_METHOD, 0, 0,
         [](Calc&, ts::DispatchCall&) -> HRESULT { throw std::runtime_error("no power"); }},
    };
    return table;
  }

 private:
  double memory_ = 0;
};

class DispatchTest : public ::testing::Test {
 protected:
  // Invokes `id` with arguments given in declaration order.
  HRESULT invoke(DISPID id, uint16_t flags, std::vector<ts::Variant> args, ts::Variant* result,
                 bool named_put = false) {
    std::reverse(args.begin(), args.end());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{args.data(), named_put ? &put : nullptr, static_cast<uint32_t>(args.size()),
                      named_put ? 1u : 0u};
    arg_err = 99;
    excep = EXCEPINFO{};
    return calc->Invoke(id, IID_NULL, 0, flags, &params, result, &excep, &arg_err);
  }
  void TearDown() override {
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrSource);
  }

  ts::ComPtr<IDispatch> calc = ts::make_com<Calc>().Get();
  EXCEPINFO excep{};
  uint32_t arg_err = 0;
};

TEST_F(DispatchTest, NamesMapToIdsIgnoringCase) {
  OLECHAR* names[] = {const_cast<OLECHAR*>(u"sUBTRACT")};
  DISPID id = 0;
  EXPECT_EQ(calc->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 1);
  OLECHAR* unknown[] = {const_cast<OLECHAR*>(u"Multiply")};
  EXPECT_EQ(calc->GetIDsOfNames(IID_NULL, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
  OLECHAR* with_param[] = {const_cast<OLECHAR*>(u"Subtract"), const_cast<OLECHAR*>(u"a")};
  DISPID ids[2] = {};
  EXPECT_EQ(calc->GetIDsOfNames(IID_NULL, with_param, 2, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
  EXPECT_EQ(calc->GetIDsOfNames(IID_IUnknown, names, 1, 0, &id), DISP_E_UNKNOWNINTERFACE);
  uint32_t count = 9;
  EXPECT_EQ(calc->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(calc->GetTypeInfo(0, 0, nullptr), E_NOTIMPL);
}

TEST_F(DispatchTest, ArgumentsArriveInDeclarationOrder) {
  ts::Variant result;
  ASSERT_EQ(invoke(1, DISPATCH_METHOD, {ts::Variant(10.0), ts::Variant("4")}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_R8);
  EXPECT_EQ(result.dblVal, 6.0);
  // A caller that asks for method-or-get finds the method.
  ASSERT_EQ(
      invoke(1, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {ts::Variant(1), ts::Variant(2)}, nullptr),
      S_OK);
}

TEST_F(DispatchTest, PropertyGetAndPut) {
  ASSERT_EQ(invoke(2, DISPATCH_PROPERTYPUT, {ts::Variant(2.5)}, nullptr, true), S_OK);
  ts::Variant result;
  ASSERT_EQ(invoke(2, DISPATCH_PROPERTYGET, {}, &result), S_OK);
  EXPECT_EQ(result.dblVal, 2.5);
}

TEST_F(DispatchTest, ErrorsOfCalls) {
  ts::Variant result;
  EXPECT_EQ(invoke(1, DISPATCH_METHOD, {ts::Variant(1)}, &result), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(invoke(9, DISPATCH_METHOD, {}, &result), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(invoke(1, DISPATCH_PROPERTYPUT, {ts::Variant(1), ts::Variant(2)}, &result, true),
            DISP_E_MEMBERNOTFOUND);  // no put for a method
  EXPECT_EQ(invoke(2, DISPATCH_PROPERTYGET, {ts::Variant(1)}, &result, true), DISP_E_NONAMEDARGS);
  EXPECT_EQ(invoke(1, DISPATCH_METHOD, {ts::Variant(1), ts::Variant("x")}, &result),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(arg_err, 0u);  // rgvarg index of the second argument
  EXPECT_EQ(invoke(3, DISPATCH_METHOD, {}, &result), DISP_E_EXCEPTION);
  EXPECT_EQ(ts::utf8_from_bstr(excep.bstrDescription), "no power");
  EXPECT_EQ(excep.scode, DISP_E_EXCEPTION);
}

}  // namespace
