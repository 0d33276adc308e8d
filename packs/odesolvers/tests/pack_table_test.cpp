// The pack's table, exported objects and registration, read through the module as the
// function manager reads them.
#include <cstring>
#include <string>

#include "ode_fixture.h"
#include "odesolvers/entries.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/pack_table.h"
#include "testsupport/scoped_home.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace ode_test {
namespace {

std::string text_of(const sString* s) { return s ? s->data.val : "(none)"; }

TEST(OdesolversTable, RowsInTableOrder) {
  const auto table = ts::testing::pack_tables("odesolvers").classic;
  ASSERT_EQ(table.size(), 21u);
  struct Row {
    const char* name;
    sFunctionInfo* signature;
    bool tol;
    const char* text;
    XfnEntryPoint entry;
    const char* rule;
  };
  const char* v = "-VDimless";
  const char* final_rule = " (%lambda (v n1 n2 i lbd) (-VDimless v n1 n2 i) )";
  const Row rows[] = {
      {"multigrid", &val_Any_Any_to_Mat, false, "anyval, anyval, matrix", xfn_entry(&multigrid), nullptr},
      {"Bulstoer", &val_Any_Any_Any_Any_Any_Any_to_Any, true,
       "anyval, anyval, anyval, anyval, anyval,anyval, matrix", xfn_entry(&Bulstoer), final_rule},
      {"bvalfit", &val_Any_Any_Any_Any_Any_Any_Any_Any_Any_to_Any, false,
       "anyval, anyval anyval anyval anyval anyval anyval, anyval, anyval, matrix", xfn_entry(&bvalfit), v},
      {"Rkadapt", &val_Any_Any_Any_Any_Any_Any_to_Any, true,
       "matrix, complex, complex, complex, function, complex, matrix", xfn_entry(&Rkadapt), final_rule},
      {"bulstoer", &val_Any_Any_Any_Any_Any_Any_Any_to_Any, false,
       "matrix, complex, complex, complex, function, complex, matrix", xfn_entry(&bulstoer), v},
      {"relax", &val_Any_Any_Any_Any_Any_Any_Any_Any_to_Any, false,
       "anyval, anyval, anyval, anyval, anyval, anyval, anyval, anyval, matrix", xfn_entry(&relax), v},
      {"rkadapt", &val_Any_Any_Any_Any_Any_Any_Any_to_Any, false,
       "anyval, anyval, anyval, anyval, anyval, anyval, anyval", xfn_entry(&rkadapt),
       " (%lambda (v n1 n2 a lbd1 k s) (-VDimless v n1 n2 a k s)) "},
      {"rkfixed", &val_Any_Any_Any_Any_Any_to_Any, false, "anyval, anyval, anyval, anyval, anyval",
       xfn_entry(&rkfixed), v},
      {"sbval", &val_Any_Any_Any_Any_Any_Any_to_Any, false,
       "matrix, complex, complex, function, function, function, matrix", xfn_entry(&sbval), v},
      {"Stiffb", &val_Any_Any_Any_Any_Any_Any_Any_to_Any, true,
       "anyval, anyval, anyval, anyval, anyval, anyval, anyval, anyval", xfn_entry(&Stiffb), v},
      {"Stiffr", &val_Any_Any_Any_Any_Any_Any_Any_to_Any, true,
       "anyval, anyval, anyval, anyval, anyval, anyval, anyval, matrix", xfn_entry(&Stiffr), v},
      {"stiffb", &val_Any_Any_Any_Any_Any_Any_Any_Any_to_Any, false,
       "anyval, anyval, anyval, anyval, anyval, anyval, anyval, anyval, anyval", xfn_entry(&stiffb), v},
      {"stiffr", &val_Any_Any_Any_Any_Any_Any_Any_Any_to_Any, false,
       "anyval, anyval, anyval, anyval, anyval, anyval, anyval, anyval, anyval", xfn_entry(&stiffr), v},
      {"Radau", &val_Any_Any_Any_Any_Any_Any_to_Any, true, nullptr, xfn_entry(&Radau), nullptr},
      {"radau", &val_Any_Any_Any_Any_Any_Any_Any_to_Any, false, nullptr, xfn_entry(&radau), nullptr},
      {"-radau", &val_Any_Any_Any_Any_Any_Any_Any_Any_Any_to_Any, false, nullptr, xfn_entry(&radau_dae), nullptr},
      {"-pdesolve", &AnyInfo22, false, nullptr, xfn_entry(&pdesolve), nullptr},
      {"-pdeinterp", &AnyInfo7, false, nullptr, xfn_entry(&pdeinterp), nullptr},
      {"numol", &AnyInfo9, false, nullptr, xfn_entry(&numol), nullptr},
      {"-numol_help1", &AnyInfo1, false, nullptr, xfn_entry(&numol_help1), nullptr},
      {"-numol_help2", &AnyInfo3, false, nullptr, xfn_entry(&numol_help2), nullptr},
  };
  const auto& tollist = ts::testing::pack_data<sCons>("odesolvers", "TOLLIST");
  for (size_t k = 0; k < 21; ++k) {
    const Row& want = rows[k];
    const sXfnFuncInfo& got = table[k];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(text_of(got.english_name), want.name);
    EXPECT_EQ(got.english_name->data.len, static_cast<int32_t>(std::strlen(want.name) + 1));
    EXPECT_EQ(got.fun_info, want.signature);
    EXPECT_EQ(got._hidden_args, want.tol ? &tollist : nullptr);
    EXPECT_EQ(got._flags, 4);
    if (want.text)
      EXPECT_STREQ(got._ignore_vectorize, want.text);
    else
      EXPECT_EQ(got._ignore_vectorize, nullptr);
    EXPECT_EQ(got.Execute, want.entry);
    if (want.rule) {
      ASSERT_NE(got._Unit, nullptr);
      EXPECT_EQ(text_of(got._Unit), want.rule);
      EXPECT_EQ(got._Unit->data.len, static_cast<int32_t>(std::strlen(want.rule)));
    } else {
      EXPECT_EQ(got._Unit, nullptr);
    }
  }
}

TEST(OdesolversTable, TolIdentifierAndNames) {
  const auto& tollist = ts::testing::pack_data<sCons>("odesolvers", "TOLLIST");
  const auto& tol = ts::testing::pack_data<aIdentifier>("odesolvers", "identifier_TOL");
  EXPECT_EQ(tollist._hd, reinterpret_cast<const sAnyval*>(&tol));
  EXPECT_EQ(tollist._tl, nullptr);
  EXPECT_EQ(tol.type, Id);
  EXPECT_EQ(tol._idtype, IDTYPE_UNBOUND);
  EXPECT_STREQ(tol.name(), "TOL");
  EXPECT_EQ(tol._name->data.len, 4);
  for (const char* name : {"multigrid", "Bulstoer", "bvalfit", "Rkadapt", "bulstoer", "relax",
                           "rkadapt", "rkfixed", "sbval", "Stiffb", "Stiffr", "stiffb", "stiffr",
                           "radau", "Radau", "numol"}) {
    const auto& s = ts::testing::pack_data<aString>("odesolvers", ("string_" + std::string(name)).c_str());
    EXPECT_STREQ(s.data.val, name);
    EXPECT_EQ(s.data.len, static_cast<int32_t>(std::strlen(name) + 1));
  }
}

HRESULT call_pack_entry(const char* name) {
  auto* entry = ts::module_symbol<HRESULT (*)()>(LoadLibraryA("odesolvers"), name);
  return entry ? entry() : E_FAIL;
}

TEST(OdesolversRegistration, EntersAndRemovesThePack) {
  ts::testing::ScopedHome home;
  const std::string key = "Tessary\\Functions\\11";
  const std::string name = xfn_pack_value_name(ts::make_guid("68BF1A5D-0DFF-11D3-BB2A-00104B38A2B5"));
  EXPECT_EQ(call_pack_entry("DllUnregisterServer"), E_FAIL);
  ASSERT_EQ(call_pack_entry("DllRegisterServer"), S_OK);
  EXPECT_TRUE(ts::reg_get_string(HKEY_CLASSES_ROOT, key, name).ends_with("/libodesolvers.so"));
  ASSERT_EQ(call_pack_entry("DllUnregisterServer"), S_OK);
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, key, name), "");
}

}  // namespace
}  // namespace ode_test
