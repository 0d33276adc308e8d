// The pack's two tables and registration, read through the module as the function manager does.
#include <cstring>
#include <string>

#include "fourier_fixture.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/pack_table.h"
#include "testsupport/scoped_home.h"
#include "values/identifier_tables.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace fourier_test {
namespace {

std::string text(const sString* s) { return s ? std::string(s->data.val) : "(null)"; }
int32_t length_with_nul(const sString* s) { return static_cast<int32_t>(std::strlen(s->data.val) + 1); }

TEST(FourierTable, RecordsInTableOrder) {
  const auto t = ts::testing::pack_tables("fourier");
  ASSERT_EQ(t.classic.size(), 18u);
  ASSERT_EQ(t.newer.size(), 2u);
  struct Row {
    const char* name;
    sFunctionInfo* signature;
    int flags;
    const char* mask;
    const char* rule;
  };
  const char* m = "matrix,matrix";
  const Row rows[] = {
      {"wave", &val_Any_to_Mat, 4, m, "-VDimless"},        {"iwave", &val_Any_to_Mat, 4, m, "-VDimless"},
      {"fft", &val_Any_to_Any, 12, m, "-EqDims"},          {"ifft", &val_Any_to_Any, 12, m, "-EqDims"},
      {"FFT", &val_Any_to_Any, 12, m, "-EqDims"},          {"IFFT", &val_Any_to_Any, 12, m, "-EqDims"},
      {"cfft", &val_Any_to_Any, 12, m, "-EqDims"},         {"icfft", &val_Any_to_Any, 12, m, "-EqDims"},
      {"CFFT", &val_Any_to_Any, 12, m, "-EqDims"},         {"ICFFT", &val_Any_to_Any, 12, m, "-EqDims"},
      {"cpMatrix", &val_Any_to_Any, 0, nullptr, "-VDimless"},
      {"-DERIVATIVE", &val_Lam_Num_to_Num, 0, nullptr, "-DimsLikeDeriv"},
      {"-DimsLikeDeriv", &val_Lam_Num_to_Num, 0, nullptr, "-EqDims"},
      {"NthDerivative", &val_Any_Any_Any_to_Any, 0, nullptr, "-special_case_NTHDERIV"},
      {"-DimsLikeNDeriv", &val_Num_Lam_Num_Num_to_Num, 0, nullptr, "-EqDims"},
      {"-LIMIT", &val_Any_Any_to_Any, 0, nullptr, "-StripUnit"},
      {"-LIMITMIN", &val_Any_Any_to_Any, 0, nullptr, "-StripUnit"},
      {"-LIMITPLUS", &val_Any_Any_to_Any, 0, nullptr, "-StripUnit"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const sXfnFuncInfo& r = t.classic[i];
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(text(r.english_name), rows[i].name);
    EXPECT_EQ(r.english_name->data.len, length_with_nul(r.english_name));
    EXPECT_EQ(r.fun_info, rows[i].signature);
    EXPECT_EQ(r._flags, rows[i].flags);
    if (rows[i].mask) EXPECT_STREQ(r._ignore_vectorize, rows[i].mask); else EXPECT_EQ(r._ignore_vectorize, nullptr);
    EXPECT_EQ(text(r._Unit), rows[i].rule);
    EXPECT_EQ(r._hidden_args, nullptr);
  }
  EXPECT_EQ(t.classic[11].english_name, derivative_op_sString);
  EXPECT_EQ(t.classic[15].english_name, limit_op_sString);
  EXPECT_EQ(t.classic[16].english_name, limitmin_op_sString);
  EXPECT_EQ(t.classic[17].english_name, limitplus_op_sString);
  EXPECT_EQ(t.classic[15].Execute, t.classic[16].Execute);
  EXPECT_EQ(t.classic[13]._Unit->data.len, length_with_nul(t.classic[13]._Unit));
  EXPECT_EQ(t.classic[8].Execute, xfn_typed_entry<static_cast<aMatrix* (*)(XfnCallContext*, Anyval*)>(&CFFT)>());
  EXPECT_EQ(t.classic[11].Execute, xfn_entry(&derivative));

  EXPECT_EQ(text(t.newer[0].english_name), "-DERIVATIVE");
  EXPECT_EQ(text(t.newer[0]._Unit),
            "unit_uv_to_unit(-lambda (f x)      (-DimsLikeDiv (-ExtractUnit (f x)) (-ExtractUnit x)))");
  EXPECT_EQ(text(t.newer[1].english_name), "NthDerivative");
  EXPECT_EQ(text(t.newer[1]._Unit),
            "unit_uv_to_unit(-lambda (f n x)      (-DimsLikeDiv (-ExtractUnit (f x))                    "
            "(-DimsLikePower x n)))");
  EXPECT_EQ(t.newer[1]._Unit->data.len, static_cast<int32_t>(std::strlen(t.newer[1]._Unit->data.val)));
  EXPECT_EQ(t.newer[1].Execute, t.classic[13].Execute);
}

TEST(FourierRegistration, EntersAndRemovesThePack) {
  ts::testing::ScopedHome home;
  auto call = [](const char* name) {
    auto* entry = ts::module_symbol<HRESULT (*)()>(LoadLibraryA("fourier"), name);
    return entry ? entry() : E_FAIL;
  };
  const std::string key = "Tessary\\Functions\\11";
  const std::string name = xfn_pack_value_name(ts::make_guid("68BF1A68-0DFF-11D3-BB2A-00104B38A2B5"));
  ASSERT_EQ(call("DllRegisterServer"), S_OK);
  EXPECT_TRUE(ts::reg_get_string(HKEY_CLASSES_ROOT, key, name).ends_with("/libfourier.so"));
  ASSERT_EQ(call("DllUnregisterServer"), S_OK);
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, key, name), "");
}

}  // namespace
}  // namespace fourier_test
