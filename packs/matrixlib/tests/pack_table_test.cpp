// The pack table, its static objects and registration.
#include <cstring>
#include <set>
#include <string>

#include "entries.h"
#include "lu_test_fixture.h"
#include "matrixlib/pack_table.h"
#include "platform/registry.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

#include "testsupport/pack_table.h"

namespace lu_test {
namespace {

// The pack's exported objects, read through the module (they have protected visibility).
sCons& TOLLIST = ts::testing::pack_data<sCons>("matrixlib", "TOLLIST");
sCons& ORIGINLIST = ts::testing::pack_data<sCons>("matrixlib", "ORIGINLIST");
sCons& BOTHLIST = ts::testing::pack_data<sCons>("matrixlib", "BOTHLIST");
aIdentifier& identifier_TOL = ts::testing::pack_data<aIdentifier>("matrixlib", "identifier_TOL");
aString& string_TOL = ts::testing::pack_data<aString>("matrixlib", "string_TOL");
aString& pack_name(const char* symbol) { return ts::testing::pack_data<aString>("matrixlib", symbol); }

std::span<const sXfnFuncInfo> table() { return ts::testing::pack_tables("matrixlib").classic; }

// The pack's own registration entry (every pack exports one under the same name).
HRESULT call_pack_entry(const char* name) {
  auto* entry = ts::module_symbol<HRESULT (*)()>(LoadLibraryA("matrixlib"), name);
  return entry ? entry() : E_FAIL;
}

const sXfnFuncInfo* record_named(const char* name) {
  for (const sXfnFuncInfo& r : table())
    if (std::strcmp(r.english_name->data.val, name) == 0) return &r;
  return nullptr;
}

bool counts_nul(const sString* s) {
  return s->type == Str && s->data.len == static_cast<int32_t>(std::strlen(s->data.val) + 1);
}

TEST(PackTable, EveryRecordIsComplete) {
  ASSERT_GT(table().size(), 0u);
  std::set<std::string> names;
  for (const sXfnFuncInfo& r : table()) {
    ASSERT_NE(r.english_name, nullptr);
    SCOPED_TRACE(r.english_name->data.val);
    EXPECT_TRUE(counts_nul(r.english_name));
    EXPECT_TRUE(names.insert(r.english_name->data.val).second);
    EXPECT_NE(r.fun_info, nullptr);
    EXPECT_NE(r.Execute, nullptr);
    EXPECT_NE(r._Unit, nullptr);
    EXPECT_EQ(r._ignore_vectorize, nullptr);
    EXPECT_TRUE(r._flags == 0 || r._flags == 8 || r._flags == 12);
  }
}

TEST(PackTable, RecordsOfTheDecompositionsAndConstructors) {
  struct Row {
    const char* name;
    sFunctionInfo* signature;
    uint8_t flags;
    XfnEntryPoint entry;
    const char* unit;
    bool unit_counts_nul;
  };
  const Row rows[] = {
      {"identity", &val_Any_to_Any, 8, xfn_entry(&identity_entry), "-VDimless", true},
      {"matrix", &val_Any_Any_Any_to_Mat, 0, xfn_entry(&matrix),
       " (%lambda(a b function ) ( %sequence ( (-VDimless a b ) ( function a b) ) ) )", false},
      {"lsolve", &val_Any_Any_to_Any, 12, xfn_entry(&lsolve),
       " (%lambda(a b)( -DimsLikeDiv b a ) ) ", false},
      {"lu", &val_Any_to_Mat, 12, xfn_entry(&lu), "-VDimless", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const sXfnFuncInfo* r = record_named(row.name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->fun_info, row.signature);
    EXPECT_EQ(r->_hidden_args, nullptr);
    EXPECT_EQ(r->_flags, row.flags);
    EXPECT_EQ(r->Execute, row.entry);
    EXPECT_STREQ(r->_Unit->data.val, row.unit);
    EXPECT_EQ(r->_Unit->data.len,
              static_cast<int32_t>(std::strlen(row.unit) + (row.unit_counts_nul ? 1 : 0)));
  }
}

TEST(PackTable, ImplicitArgumentLists) {
  EXPECT_EQ(TOLLIST._hd, reinterpret_cast<sAnyval*>(&identifier_TOL));
  EXPECT_EQ(TOLLIST._tl, nullptr);
  EXPECT_EQ(ORIGINLIST._hd, reinterpret_cast<sAnyval*>(ORIGIN_sUnIdent));
  EXPECT_EQ(ORIGINLIST._tl, nullptr);
  // TOL before ORIGIN, through the ORIGINLIST cell itself.
  EXPECT_EQ(BOTHLIST._hd, reinterpret_cast<sAnyval*>(&identifier_TOL));
  EXPECT_EQ(BOTHLIST._tl, &ORIGINLIST);

  EXPECT_EQ(identifier_TOL.type, Id);
  EXPECT_EQ(identifier_TOL._error, 0);
  EXPECT_EQ(identifier_TOL._name, &string_TOL);
  EXPECT_EQ(identifier_TOL._idtype, 2);
  EXPECT_EQ(identifier_TOL._global, nullptr);
  EXPECT_EQ(identifier_TOL._defn, nullptr);
  EXPECT_EQ(identifier_TOL._symbolic_defn, nullptr);
  EXPECT_STREQ(string_TOL.data.val, "TOL");
  EXPECT_TRUE(counts_nul(&string_TOL));
}

TEST(PackTable, NameObjects) {
  int count = 0;
#define MATRIXLIB_CHECK_NAME(name)                  \
  EXPECT_STREQ(pack_name("string_" #name).data.val, #name);      \
  EXPECT_TRUE(counts_nul(&pack_name("string_" #name))) << #name; \
  ++count;
  MATRIXLIB_NAMES(MATRIXLIB_CHECK_NAME)
#undef MATRIXLIB_CHECK_NAME
  EXPECT_EQ(count, 39);
  // Records name the pack's own objects.
  EXPECT_EQ(record_named("lu")->english_name, &pack_name("string_lu"));
}

TEST_F(LuTest, EntriesAreCalledThroughTheirRecords) {
  Anyval* args[] = {value(number(2))};
  Anyval* r = xfn_invoke(*record_named("identity"), &ctx_, 1, args);
  ASSERT_EQ(r->type, Mat) << key_of(r);
  EXPECT_EQ(rows_of(as<aMatrix>(r)), (std::vector<double>{1, 0, 0, 1}));

  args[0] = value(matrix(2, 2, {0, 1, 1, 0}));
  r = xfn_invoke(*record_named("lu"), &ctx_, 1, args);
  ASSERT_EQ(r->type, Mat) << key_of(r);
  EXPECT_EQ(as<aMatrix>(r)->cols(), 6);
}

TEST(PackRegistration, EntersAndRemovesThePack) {
  ts::testing::ScopedHome home;
  const std::string key = "Tessary\\Functions\\11";
  const GUID pack = ts::make_guid("68BF1A72-0DFF-11D3-BB2A-00104B38A2B5");
  const std::string name = xfn_pack_value_name(pack);
  ASSERT_EQ(call_pack_entry("DllRegisterServer"), S_OK);
  EXPECT_TRUE(ts::reg_get_string(HKEY_CLASSES_ROOT, key, name).ends_with("/libmatrixlib.so"));
  ASSERT_EQ(call_pack_entry("DllUnregisterServer"), S_OK);
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, key, name), "");
}

}  // namespace
}  // namespace lu_test
