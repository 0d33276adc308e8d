// The two tables as the function manager reads them: row by row, the registration key, and
// the rows that the current engine's table replaces.
#include <cstring>
#include <set>
#include <string>

#include "cengxfn_fixture.h"
#include "platform/class_table.h"
#include "testsupport/function_manager.h"
#include "testsupport/pack_table.h"
#include "values/function_manager.h"
#include "valuehelpers/value_kinds.h"
#include "values/identifier_tables.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace cengxfn_test {
namespace {

struct Row {
  const char* name;
  const sFunctionInfo* signature;  // null: the pack's own signature (checked apart)
  bool cwd;
  uint8_t flags;
  const char* rule;  // null: none
};

// The first table, row by row.
const Row CLASSIC[] = {
    {"-ValueOf", &val_Any_to_Any, false, 8, nullptr},
    {"-ExtractUnit", &val_Id_to_Unit, false, 0, nullptr},
    {"-ExtractMatrixUnit", &val_Id_to_Unit, false, 0, nullptr},
    {"Evaluate", &val_Any_to_Any, false, 0, "Evaluate"},
    {"until", &val_Any_Any_to_Any, false, 8, "(-lambda (-a -b) -b)"},
    {"READ", &val_Any_Any_to_Any, true, 8, nullptr},
    {"WRITE", &val_Any_Any_Any_to_Any, true, 10, nullptr},
    {"APPEND", &val_Any_Any_Any_to_Any, true, 10, nullptr},
    {"-stupid_idiot_untilcheck", &val_Any_to_Any, false, 8, "-EqDims"},
    {"-Get_the_stupid_until_global", &val_Any_to_Any, false, 8, nullptr},
    {"-IsDimless", &val_Any_to_Any, false, 8, nullptr},
    {"-DimsLikeIf", &val_Any_Any_Any_to_Any, false, 8, nullptr},
    {"SymbolicEval", &val_Any_to_Any, false, 0, nullptr},
    {"TranslateSymbolicExpression", &val_Any_to_Any, false, 0, "-Idd"},
    {"TranslateSymbolicExpressionRec", &val_Any_to_Any, false, 0, "-Idd"},
    {"Sleep", &val_Any_to_Any, false, 8, nullptr},
    {"Compile", nullptr, false, 0, "-DimsLikeCompile"},
    {"CompileSE", nullptr, false, 0, "-DimsLikeCompile"},
    {"NotifyIntermediate", nullptr, false, 0, "(-lambda (-a -b -c) -c)"},
    {"-EvalBoolSequence", &val_Variable_to_Any, false, 8, nullptr},
    {"-ExtendMatrix", &val_Variable_to_Any, false, 0, nullptr},
    {"-Spy", &val_Variable_to_Any, false, 8, nullptr},
    {"NumMatGC", &val_Any_to_Any, false, 8, nullptr},
    {"-set_quill_bit", &val_Any_to_Any, false, 0, "-StripUnit"},
    {"-EnsureNotRange", &val_Any_to_Any, false, 0, "-EqDims"},
    {"-Optimize", &val_GlobList_Any_to_Any, false, 0, "-DimsLikeOptimize"},
    {"-IsOptimized", &val_GlobList_Any_Any_Component_to_Any, false, 0, "-DimsLikeIsOptimized"},
    {"-DimsLikeOptimize", &val_Any_Any_to_Any, false, 0, nullptr},
    {"-DimsLikeIsOptimized", &val_GlobList_Any_Any_Any_to_Any, false, 0, nullptr},
    {"-DimsLikeCompile", nullptr, false, 0, nullptr},
    {"-mkListOptimizeHack", &val_Variable_to_List, false, 0, "(-lambda (-a -b -c) -c)"},
    {"-BogusArraySelect", &val_Variable_to_Any, false, 0, "-EqDims"},
    {"-Idd", &val_Any_to_Any, false, 0, "-Idd"},
    {"UnitsOf", &val_Any_to_Any, false, 0, "-EqDims"},
    {"-de_interp", &val_Mat_Num_to_Lam, false, 0, nullptr},
    {"-de_solve", &val_Any_Any_Num_Lam_Num_to_Mat, false, 0, "-VDimless"},
    {"ReadMML", &val_Str_to_Any, false, 0, nullptr},
    {"apply_to_lambdas", &val_Lam_Lam_Id_to_Any, false, 8, "-VDimless"},
    {"-INDEFINTEG", &val_Lam_to_Any, false, 8, "-VDimless"},
    {"Int", &val_Lam_to_Any, false, 8, "-VDimless"},
    {"-mult", &val_Any_Any_to_Any, false, 8, "-DimsLikeMult"},
    {"-mult-times-in", &val_Any_Any_to_Any, false, 8, "-DimsLikeMult"},
    {"-mult-times-out", &val_Any_Any_to_Any, false, 8, "-DimsLikeMult"},
    {"-opholder_mult", &val_Any_Any_to_Any, false, 8, "-DimsLikeMult"},
    {"-plus", &val_Any_Any_to_Any, false, 8, "-EqDims"},
    {"-sub", &val_Any_Any_to_Any, false, 8, "-EqDims"},
    {"wrapFunction", &val_Any_to_Any, false, 8, nullptr},
    {"wrapAny", &val_Any_Lam_to_Any, false, 8, nullptr},
    {"compose", &val_Any_Any_to_Any, false, 8, nullptr},
    {"-POWER", &val_Any_Any_to_Any, false, 8, "-special_case_POWER"},
    {"-better_POWER", &val_Any_Any_to_Any, false, 8, "-special_case_POWER"},
};

const Row CURRENT[] = {
    {"READ", &val_Any_Any_to_Any, true, 8, nullptr},
    {"WRITE", &val_Any_Any_Any_to_Any, true, 10, nullptr},
    {"APPEND", &val_Any_Any_Any_to_Any, true, 10, nullptr},
    {"-ValueOf", &val_Any_to_Any, false, 8, "valcall"},
    {"-ExtractUnit", &val_Id_to_Unit, false, 0, "valcall"},
    {"-ExtractMatrixUnit", &val_Id_to_Unit, false, 0, "valcall"},
    {"-INDEFINTEG", &val_Lam_to_Any, false, 8, "valcall"},
    {"-POWER", &val_Any_Any_to_Any, false, 8, "-DimsLikePower"},
    {"-better_POWER", &val_Any_Any_to_Any, false, 8, "-DimsLikePower"},
    {"Compile", nullptr, false, 0, "typed_uvcall"},
    {"Evaluate", &val_Any_to_Any, false, 0, "typed_uvcall"},
    {"-range_loop", &val_Any_Any_Any_Any_Any_Any_to_Any, false, 0, "typed_uvcall"},
    {"-available", &val_Any_to_Any, false, 0, "-StripUnit"},
    {"-mkEnv", &val_Any_to_Any, false, 0, "typed_uvcall"},
    {"Compile10", &val_Any_Any_to_Any, false, 0, "typed_uvcall"},
    {"CompileAndEval", &val_Any_Any_to_Any, false, 0, "typed_uvcall"},
    {"-Optimize10", &val_Any_Any_to_Any, false, 0, "typed_uvcall"},
    {"until", &val_Any_Any_to_Any, false, 8, "(-lambda (-a -b) -b)"},
    {"-ts_if", &val_Any_Any_Any_to_Any, false, 0, "typed_uvcall"},
};

void check_rows(std::span<const sXfnFuncInfo> table, std::span<const Row> rows) {
  ASSERT_EQ(table.size(), rows.size());
  std::set<std::string> names;
  for (size_t i = 0; i < rows.size(); ++i) {
    const sXfnFuncInfo& r = table[i];
    const Row& want = rows[i];
    SCOPED_TRACE(want.name);
    ASSERT_NE(r.english_name, nullptr);
    EXPECT_STREQ(r.english_name->data.val, want.name);
    EXPECT_EQ(r.english_name->data.len, static_cast<int32_t>(std::strlen(want.name)) + 1);
    EXPECT_TRUE(names.insert(want.name).second) << "repeated in its table";
    if (want.signature != nullptr) {
      EXPECT_EQ(r.fun_info, want.signature);
    }
    EXPECT_EQ(r._flags, want.flags);
    EXPECT_NE(r.Execute, nullptr);
    if (want.rule == nullptr) {
      EXPECT_EQ(r._Unit, nullptr);
    } else {
      ASSERT_NE(r._Unit, nullptr);
      EXPECT_STREQ(r._Unit->data.val, want.rule);
    }
    if (want.cwd) {
      ASSERT_NE(r._hidden_args, nullptr);
      EXPECT_STREQ(identifier_name(r._hidden_args->_hd), "CWD");
      EXPECT_EQ(r._hidden_args->_tl, nullptr);
    } else {
      EXPECT_EQ(r._hidden_args, nullptr);
    }
  }
}

TEST(PackTable, RowsOfBothTables) {
  const ts::testing::PackTables tables = ts::testing::pack_tables("cengxfn");
  check_rows(tables.classic, CLASSIC);
  check_rows(tables.newer, CURRENT);
  EXPECT_STREQ(tables.classic[37]._ignore_vectorize, "???");
  EXPECT_STREQ(tables.classic[39]._ignore_vectorize, "???");
  for (const sXfnFuncInfo& r : tables.newer) EXPECT_EQ(r._ignore_vectorize, nullptr);
}

TEST(PackTable, OwnSignaturesAndExportedData) {
  const ts::testing::PackTables tables = ts::testing::pack_tables("cengxfn");
  const sFunctionInfo* compile = tables.classic[16].fun_info;
  ASSERT_EQ(compile->explicit_args->arity, 2);
  EXPECT_EQ(compile->explicit_args->thelist[0].myType, GlobList);
  EXPECT_EQ(compile->explicit_args->thelist[1].myType, Any);
  EXPECT_EQ(compile->ResultType.myType, Any);
  EXPECT_EQ(compile->flags, 0u);
  EXPECT_EQ(compile->implicit_args, nullptr);
  EXPECT_EQ(tables.newer[9].fun_info, compile);
  const sFunctionInfo* notify = tables.classic[18].fun_info;
  ASSERT_EQ(notify->explicit_args->arity, 3);
  EXPECT_EQ(notify->explicit_args->thelist[0].myType, Component);
  EXPECT_EQ(notify->explicit_args->thelist[1].myType, Num);
  EXPECT_EQ(notify->explicit_args->thelist[2].myType, Any);

  auto& cwd = ts::testing::pack_data<sCons>("cengxfn", "CWDLIST");
  EXPECT_EQ(cwd._hd, reinterpret_cast<sAnyval*>(CWD_sUnIdent));
  EXPECT_EQ(tables.classic[5]._hidden_args, &cwd);
  auto& valcall = ts::testing::pack_data<sString>("cengxfn", "string_Ivalcall");
  EXPECT_STREQ(valcall.data.val, "valcall");
  EXPECT_EQ(tables.newer[3]._Unit, &valcall);
}

class ThroughFunctionManager : public CengxfnTest {
 protected:
  static constexpr int32_t LEGACY = 9;
  static constexpr int32_t CURRENT_ENGINE = 10;
  void SetUp() override {
    CengxfnTest::SetUp();
    ASSERT_EQ(ts::testing::load_function_manager(&manager_), S_OK);
  }
  void TearDown() override {
    if (manager_ != nullptr) manager_->Release();
    CengxfnTest::TearDown();
  }
  sXfnFuncInfo* record(const char* name, int32_t version) {
    sXfnFuncInfo* r = nullptr;
    manager_->LookupV(name, &r, version);
    return r;
  }
  IFunctionManager* manager_ = nullptr;
};

TEST_F(ThroughFunctionManager, CurrentEngineSeesTheSecondTable) {
  const ts::testing::PackTables tables = ts::testing::pack_tables("cengxfn");
  for (const char* name : {"READ", "WRITE", "APPEND", "until"}) {
    sXfnFuncInfo* legacy = record(name, LEGACY);
    sXfnFuncInfo* current = record(name, CURRENT_ENGINE);
    ASSERT_NE(legacy, nullptr) << name;
    ASSERT_NE(current, nullptr) << name;
    EXPECT_NE(legacy->Execute, current->Execute) << name;
    Anyval* args[3] = {text("f.prn"), number(1), text(".")};
    EXPECT_EQ(key_of(xfn_invoke(*current, ctx(), xfn_arity(*current), args)), "obsolete function")
        << name;
  }
  EXPECT_STREQ(record("Compile", CURRENT_ENGINE)->_Unit->data.val, "typed_uvcall");
  EXPECT_STREQ(record("Compile", LEGACY)->_Unit->data.val, "-DimsLikeCompile");
  EXPECT_EQ(record("-range_loop", LEGACY), nullptr);
  EXPECT_EQ(record("-range_loop", CURRENT_ENGINE), &tables.newer[11]);
}

}  // namespace
}  // namespace cengxfn_test
