// The pack's table, exported strings and registration, read through the module.
#include <cstring>
#include <string>

#include "finance_fixture.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/pack_table.h"
#include "testsupport/scoped_home.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace finance_test {
namespace {

std::string text(const sString* s) { return s ? std::string(s->data.val) : "(null)"; }
bool counts_nul(const sString* s) { return s->data.len == static_cast<int32_t>(std::strlen(s->data.val) + 1); }

TEST(FinanceTable, RecordsInTableOrder) {
  const auto t = ts::testing::pack_tables("finance");
  ASSERT_EQ(t.classic.size(), 20u);
  const std::pair<const char*, sFunctionInfo*> rows[] = {
      {"cumint", &val_Variable_to_Num}, {"cumprn", &val_Variable_to_Num}, {"cnper", &val_Any_Any_Any_to_Any},
      {"crate", &val_Any_Any_Any_to_Any}, {"DOLLARDE", &val_Any_Any_to_Any}, {"DOLLARFR", &val_Any_Any_to_Any},
      {"eff", &val_Any_Any_to_Any},      {"fv", &val_Variable_to_Num},       {"fvadj", &val_Any_Any_to_Any},
      {"fvc", &val_Any_Any_to_Any},      {"ipmt", &val_Variable_to_Num},     {"irr", &val_Variable_to_Num},
      {"mirr", &val_Any_Any_Any_to_Any}, {"nom", &val_Any_Any_to_Any},       {"nper", &val_Variable_to_Num},
      {"npv", &val_Any_Any_to_Any},      {"pmt", &val_Variable_to_Num},      {"ppmt", &val_Variable_to_Num},
      {"pv", &val_Variable_to_Num},      {"rate", &val_Variable_to_Num},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const sXfnFuncInfo& r = t.classic[i];
    SCOPED_TRACE(rows[i].first);
    EXPECT_EQ(text(r.english_name), rows[i].first);
    EXPECT_TRUE(counts_nul(r.english_name));
    EXPECT_EQ(r.fun_info, rows[i].second);
    EXPECT_EQ(r._flags, 8);
    EXPECT_EQ(r._hidden_args, nullptr);
    EXPECT_EQ(r._ignore_vectorize, nullptr);
    EXPECT_EQ(text(r._Unit), "-VDimless");
    const auto& exported = ts::testing::pack_data<aString>("finance", ("string_" + std::string(rows[i].first)).c_str());
    EXPECT_EQ(&exported, reinterpret_cast<const aString*>(r.english_name));
  }
}

TEST(FinanceTable, FurtherExportedStrings) {
  const std::pair<const char*, const char*> strings[] = {
      {"string_pvc", "pvc"},
      {"cnper_unit", " (-lambda (a b c) (-sequence ((-CurrencyUnit b) (-CurrencyUnit c) (-Dimless1 a)))) "},
      {"crate_unit", " (-lambda (a b c) (-sequence ((-CurrencyUnit b) (-CurrencyUnit c) (-Dimless1 a)))) "},
      {"fv_unit", " (-lambda (a b c d e) (-sequence ((-Dimless1 a) (-Dimless1 b) (-CurrencyUnit c) (-CurrencyUnit d) (-Dimless1 e)))) "},
      {"fvc_unit", " (-lambda (a b) (-sequence ((-Dimless1 a) (-EqDims b ) (-CurrencyUnit b)))) "},
      {"mirr_unit", " (-lambda (a b c) (-sequence ((-EqDims a) (-CurrencyUnit a) (-Dimless1 b) (-Dimless1 c)))) "},
      {"npv_unit", " (-lambda (a b) (-sequence ((-Dimless1 a) (-EqDims b) (-CurrencyUnit b)))) "},
      {"pvc_unit", " (-lambda (a b) (-sequence ((-Dimless1 a) (-EqDims b) (-CurrencyUnit b)))) "},
  };
  for (const auto& [symbol, want] : strings) {
    const auto& s = ts::testing::pack_data<aString>("finance", symbol);
    EXPECT_EQ(text(&s), want) << symbol;
    EXPECT_TRUE(counts_nul(&s)) << symbol;
  }
}

TEST(FinanceRegistration, EntersAndRemovesThePack) {
  ts::testing::ScopedHome home;
  auto call = [](const char* name) {
    auto* entry = ts::module_symbol<HRESULT (*)()>(LoadLibraryA("finance"), name);
    return entry ? entry() : E_FAIL;
  };
  const std::string key = "Tessary\\Functions\\11";
  const std::string name = xfn_pack_value_name(ts::make_guid("68BF1A61-0DFF-11D3-BB2A-00104B38A2B5"));
  ASSERT_EQ(call("DllRegisterServer"), S_OK);
  EXPECT_TRUE(ts::reg_get_string(HKEY_CLASSES_ROOT, key, name).ends_with("/libfinance.so"));
  ASSERT_EQ(call("DllUnregisterServer"), S_OK);
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, key, name), "");
}

}  // namespace
}  // namespace finance_test
