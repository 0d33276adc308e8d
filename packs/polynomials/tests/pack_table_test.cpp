// The pack's table and registration, read through the module as the function manager does.
#include <cstring>
#include <string>

#include "platform/module.h"
#include "platform/registry.h"
#include "polynomials_fixture.h"
#include "testsupport/pack_table.h"
#include "testsupport/scoped_home.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace polynomials_test {
namespace {

std::string text(const sString* s) { return s ? std::string(s->data.val) : "(null)"; }

TEST(PolynomialsTable, RecordsInTableOrder) {
  const auto t = ts::testing::pack_tables("polynomials");
  ASSERT_EQ(t.classic.size(), 6u);
  EXPECT_TRUE(t.newer.empty());
  struct Row {
    const char* name;
    sFunctionInfo* signature;
    XfnEntryPoint entry;
    const char* mask;
  };
  using E2 = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
  using E4 = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*, Anyval*, Anyval*);
  const Row rows[] = {
      {"Tcheb", &val_Any_Any_to_Any, xfn_entry(static_cast<E2>(&Tcheb)), "integer, double, double"},
      {"Ucheb", &val_Any_Any_to_Any, xfn_entry(static_cast<E2>(&Ucheb)), "integer, double, double"},
      {"Her", &val_Any_Any_to_Any, xfn_entry(static_cast<E2>(&Her_entry)), "integer, double, double"},
      {"Jac", &val_Any_Any_Any_Any_to_Any, xfn_entry(static_cast<E4>(&Jac)), "anyval, anyval, anyval, anyval, anyval"},
      {"Lag", &val_Any_Any_to_Any, xfn_entry(static_cast<E2>(&Lag)), "anyval, anyval, anyval"},
      {"Leg", &val_Any_Any_to_Any, xfn_entry(static_cast<E2>(&Leg)), "anyval, anyval, anyval"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const sXfnFuncInfo& r = t.classic[i];
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(text(r.english_name), rows[i].name);
    EXPECT_EQ(r.english_name->data.len, static_cast<int32_t>(std::strlen(rows[i].name) + 1));
    EXPECT_EQ(r.fun_info, rows[i].signature);
    EXPECT_EQ(r.Execute, rows[i].entry);
    EXPECT_STREQ(r._ignore_vectorize, rows[i].mask);
    EXPECT_EQ(text(r._Unit), "-VDimless");
    EXPECT_EQ(r._hidden_args, nullptr);
    EXPECT_EQ(r._flags, 0);
    const auto& exported = ts::testing::pack_data<aString>("polynomials", ("string_" + std::string(rows[i].name)).c_str());
    EXPECT_EQ(&exported, reinterpret_cast<const aString*>(r.english_name));
  }
}

TEST(PolynomialsRegistration, EntersAndRemovesThePack) {
  ts::testing::ScopedHome home;
  auto call = [](const char* name) {
    auto* entry = ts::module_symbol<HRESULT (*)()>(LoadLibraryA("polynomials"), name);
    return entry ? entry() : E_FAIL;
  };
  const std::string key = "Tessary\\Functions\\11";
  const std::string name = xfn_pack_value_name(ts::make_guid("68BF1A77-0DFF-11D3-BB2A-00104B38A2B5"));
  ASSERT_EQ(call("DllRegisterServer"), S_OK);
  EXPECT_TRUE(ts::reg_get_string(HKEY_CLASSES_ROOT, key, name).ends_with("/libpolynomials.so"));
  ASSERT_EQ(call("DllUnregisterServer"), S_OK);
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, key, name), "");
}

}  // namespace
}  // namespace polynomials_test
