// The pack's tables, exported strings and registration, read through the module as the
// function manager reads them.
#include <cstring>
#include <string>

#include "integration/entries.h"
#include "integration_fixture.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/pack_table.h"
#include "testsupport/scoped_home.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace integration_test {
namespace {

std::string text(const sString* s) { return s ? std::string(s->data.val) : "(null)"; }
bool counts_nul(const sString* s) {
  return s->type == Str && s->data.len == static_cast<int32_t>(std::strlen(s->data.val) + 1);
}
bool excludes_nul(const sString* s) {
  return s->type == Str && s->data.len == static_cast<int32_t>(std::strlen(s->data.val));
}

HRESULT call_pack_entry(const char* name) {
  auto* entry = ts::module_symbol<HRESULT (*)()>(LoadLibraryA("integration"), name);
  return entry ? entry() : E_FAIL;
}

TEST(IntegrationTables, BothTablesNameTheOperatorWithTheirOwnUnitRules) {
  const auto t = ts::testing::pack_tables("integration");
  ASSERT_EQ(t.classic.size(), 1u);
  ASSERT_EQ(t.newer.size(), 3u);
  struct Row {
    const sXfnFuncInfo& record;
    const char* name;
    sFunctionInfo* signature;
    XfnEntryPoint entry;
    const char* rule;
  };
  const Row rows[] = {
      {t.classic[0], "SmartInteg", &val_Lam_Num_Num_Num_Num_Num_Num_to_Mat,
       xfn_entry(&definite_integral),
       " (-lambda (a b c d e f g) (-DimsLikeMult (-EqDims b c) (a (-EqDims b c) ) ) ) "},
      {t.newer[0], "SmartInteg", &val_Lam_Num_Num_Num_Num_Num_Num_to_Mat,
       xfn_entry(&definite_integral),
       "unit_uv_to_unit(-lambda (f a b w x y z)    (-DimsLikeIntegration (-LambdaUnitOf f) a b))"},
      {t.newer[1], "-DimsLikeIntegration", &val_Any_Any_Any_to_Any,
       xfn_entry(&DimsLikeIntegration), "typed_uv_to_unit"},
      {t.newer[2], "-LambdaUnitOf", &val_Any_to_Any, xfn_entry(&LambdaUnitOf), "typed_uvcall"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(text(row.record.english_name), row.name);
    EXPECT_TRUE(counts_nul(row.record.english_name));
    EXPECT_EQ(row.record.fun_info, row.signature);
    EXPECT_EQ(row.record.Execute, row.entry);
    EXPECT_EQ(text(row.record._Unit), row.rule);
    EXPECT_EQ(row.record._hidden_args, nullptr);
    EXPECT_EQ(row.record._flags, 0);
    EXPECT_EQ(row.record._ignore_vectorize, nullptr);
  }
  EXPECT_TRUE(excludes_nul(t.classic[0]._Unit));
  EXPECT_TRUE(excludes_nul(t.newer[0]._Unit));
  EXPECT_TRUE(counts_nul(t.newer[1]._Unit));
}

TEST(IntegrationTables, ExportedNameStringsCountTheirNul) {
  const std::pair<const char*, const char*> names[] = {
      {"string_IINDEFINTEG", "-INDEFINTEG"},
      {"string_IINDEFINTEGUNIT", "(-lambda ( a ) (%define_united_constant 1 0 0 0 0 0 0 0 0) )"},
      {"string_adsimp", "adsimp"},
      {"string_IntegAdapt", "IntegAdapt"},
      {"string_IntegGauss", "IntegGauss"},
      {"string_IntegInfinite", "IntegInfinite"},
      {"string_IntegFourier", "IntegFourier"},
      {"string_IntegBkpts", "IntegBkpts"},
      {"string_IntegOscillate", "IntegOscillate"},
      {"string_IntegParab", "IntegParab"},
      {"string_IntegSpline", "IntegSpline"},
      {"string_Romberg", "Romberg"},
      {"string_IDimsLikeIntegration", "-DimsLikeIntegration"},
      {"string_ILambdaUnitOf", "-LambdaUnitOf"},
  };
  for (const auto& [symbol, want] : names) {
    SCOPED_TRACE(symbol);
    const auto& s = ts::testing::pack_data<aString>("integration", symbol);
    EXPECT_EQ(text(&s), want);
    EXPECT_TRUE(counts_nul(&s));
  }
}

TEST(IntegrationRegistration, EntersAndRemovesThePack) {
  ts::testing::ScopedHome home;
  const std::string key = "Tessary\\Functions\\11";
  const std::string name =
      xfn_pack_value_name(ts::make_guid("68BF1A6F-0DFF-11D3-BB2A-00104B38A2B5"));
  ASSERT_EQ(call_pack_entry("DllRegisterServer"), S_OK);
  EXPECT_TRUE(ts::reg_get_string(HKEY_CLASSES_ROOT, key, name).ends_with("/libintegration.so"));
  ASSERT_EQ(call_pack_entry("DllUnregisterServer"), S_OK);
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, key, name), "");
  EXPECT_EQ(call_pack_entry("DllUnregisterServer"), E_FAIL);
}

}  // namespace
}  // namespace integration_test
