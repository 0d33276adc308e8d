// The records of the shape, stacking, sub-matrix, extreme-element and look-up built-ins, as the
// function manager finds them, and calls through those records with the implicit arguments
// appended as the engine appends them.
#include <cstring>
#include <string>

#include "entries.h"
#include "testsupport/function_manager.h"
#include "testsupport/pack_table.h"
#include "matrixlib/pack_table.h"
#include "values/function_manager.h"
#include "shape_test_fixture.h"
#include "values/identifier_tables.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace shape_test {
namespace {

// The pack's exported objects, read through the module (they have protected visibility).
sCons& TOLLIST = ts::testing::pack_data<sCons>("matrixlib", "TOLLIST");
sCons& ORIGINLIST = ts::testing::pack_data<sCons>("matrixlib", "ORIGINLIST");
sCons& BOTHLIST = ts::testing::pack_data<sCons>("matrixlib", "BOTHLIST");
aString& string_stack = ts::testing::pack_data<aString>("matrixlib", "string_stack");
aString& string_match = ts::testing::pack_data<aString>("matrixlib", "string_match");

class ShapeRows : public ShapeTest {
 protected:
  void SetUp() override {
    ShapeTest::SetUp();
    ASSERT_EQ(ts::testing::load_function_manager(&manager_), S_OK);
  }

  const sXfnFuncInfo* find(const char* name) {
    sXfnFuncInfo* record = nullptr;
    manager_->LookupV(name, &record, 9);
    return record;
  }

  Anyval* call(const char* name, Args args) {
    const sXfnFuncInfo* r = find(name);
    if (r == nullptr) {
      ADD_FAILURE() << name << " not found";
      return nullptr;
    }
    return xfn_invoke(*r, &ctx_, static_cast<int32_t>(args.size()), args.data());
  }

  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  ts::ComPtr<IFunctionManager> manager_;
};

XfnEntryPoint var(Anyval* (*f)(XfnCallContext*, int32_t, Anyval**)) { return xfn_entry(f); }

TEST_F(ShapeRows, RecordsAreFoundWithTheirFields) {
  const struct {
    const char* name;
    sFunctionInfo* signature;
    sCons* hidden;
    uint8_t flags;
    XfnEntryPoint entry;
    const char* rule;
  } rows_expected[] = {
      {"rows", &val_Any_to_Any, nullptr, 8, xfn_entry(&rows), "-StripUnit"},
      {"cols", &val_Any_to_Any, nullptr, 8, xfn_entry(cols_entry), "-StripUnit"},
      {"last", &val_Any_Any_to_Num, &ORIGINLIST, 12, xfn_entry(&last), "-StripUnit"},
      {"length", &val_Any_to_Num, nullptr, 12, xfn_entry(&length), "-StripUnit"},
      {"max", &val_Variable_to_Num, nullptr, 12, var(&max), "-EqDims"},
      {"min", &val_Variable_to_Num, nullptr, 12, var(&min), "-EqDims"},
      {"reverse", &val_Any_to_Any, nullptr, 12, xfn_entry(&reverse),
       " (%lambda (a) (-EqDims a)) "},
      {"submatrix", &val_Any_Any_Any_Any_Any_Any_to_Any, &ORIGINLIST, 12, xfn_entry(&submatrix),
       " (%lambda(a b c d e) ( %sequence ( (-VDimless b c d e) ( -EqDims a ) ) ) )"},
      {"-Transpose", &val_Any_to_Any, nullptr, 12, xfn_entry(transpose_entry), "-EqDims"},
      {"tr", &val_Any_to_Any, nullptr, 12, xfn_entry(&tr), "-EqDims"},
      {"augment", &val_Variable_to_Num, nullptr, 12, var(augment_entry), "-EqDims"},
      {"stack", &val_Variable_to_Num, nullptr, 12, var(stack_entry), "-EqDims"},
      {"diag", &val_Any_to_Any, nullptr, 12, xfn_entry(diag_entry), "-VDimless"},
      {"lookup", &val_Any_Any_Any_Any_to_Any, &TOLLIST, 8, xfn_entry(&lookup),
       "(%lambda(k s t)(%sequence ((-EqDims k s)(-EqDims t))))"},
      {"hlookup", &val_Any_Any_Any_Any_Any_to_Any, &BOTHLIST, 8, xfn_entry(&hlookup),
       "(%lambda(k s r)(%sequence ((-VDimless r)(-EqDims k s))))"},
      {"vlookup", &val_Any_Any_Any_Any_Any_to_Any, &BOTHLIST, 8, xfn_entry(&vlookup),
       "(%lambda(k s r)(%sequence ((-VDimless r)(-EqDims k s))))"},
      {"match", &val_Any_Any_Any_Any_to_Any, &BOTHLIST, 8, xfn_entry(&match), "-EqDimsDimless"},
  };
  for (const auto& e : rows_expected) {
    SCOPED_TRACE(e.name);
    const sXfnFuncInfo* r = find(e.name);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->english_name->data.val, e.name);
    EXPECT_EQ(r->fun_info, e.signature);
    EXPECT_EQ(r->_hidden_args, e.hidden);
    EXPECT_EQ(r->_flags, e.flags);
    EXPECT_EQ(r->_ignore_vectorize, nullptr);
    EXPECT_EQ(r->Execute, e.entry);
    ASSERT_NE(r->_Unit, nullptr);
    EXPECT_STREQ(r->_Unit->data.val, e.rule);
    // Named rules count the NUL in their length, rule texts do not.
    const bool named = e.rule[0] == '-';
    EXPECT_EQ(r->_Unit->data.len, static_cast<int32_t>(std::strlen(e.rule) + (named ? 1 : 0)));
  }
}

TEST_F(ShapeRows, SharedAndOwnNameObjects) {
  EXPECT_EQ(find("-Transpose")->english_name, Transpose_sString);
  EXPECT_EQ(find("diag")->english_name, diag_sString);
  EXPECT_EQ(find("rows")->_Unit, StripUnit_sString);
  EXPECT_EQ(find("stack")->english_name, &string_stack);
  EXPECT_EQ(find("match")->english_name, &string_match);
  EXPECT_EQ(find("transpose"), nullptr);  // the operator's name only
}

TEST_F(ShapeRows, CallsThroughTheRecords) {
  aMatrix* a = matrix(2, 2, {1, 2, 3, 4});
  EXPECT_EQ(number_of(call("rows", {value(a)})).rp, 2);
  EXPECT_EQ(number_of(call("cols", {value(matrix(1, 3, {1, 2, 3}))})).rp, 3);
  EXPECT_EQ(number_of(call("last", {value(matrix(3, 1, {7, 8, 9})), num(1)})).rp, 3);
  EXPECT_EQ(number_of(call("length", {value(matrix(3, 1, {7, 8, 9}))})).rp, 3);
  EXPECT_EQ(number_of(call("max", {num(3), value(a), num(-1)})).rp, 4);
  EXPECT_EQ(number_of(call("min", {num(3), value(a), num(-1)})).rp, -1);
  EXPECT_EQ(rows_of(matrix_of(call("reverse", {value(a)}))), (std::vector<double>{3, 4, 1, 2}));
  EXPECT_EQ(rows_of(matrix_of(call("submatrix", {value(a), num(2), num(2), num(1), num(2), num(1)}))),
            (std::vector<double>{3, 4}));
  EXPECT_EQ(rows_of(matrix_of(call("-Transpose", {value(a)}))), (std::vector<double>{1, 3, 2, 4}));
  EXPECT_EQ(number_of(call("tr", {value(a)})).rp, 5);
  EXPECT_EQ(error_of(call("augment", {value(a), num(0)})),
            (ErrorInfo{"argument dimension mismatch", 2, 0}));
  EXPECT_EQ(rows_of(matrix_of(call("augment", {value(matrix(1, 1, {1})), num(2), num(3)}))),
            (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(rows_of(matrix_of(call("stack", {num(1), num(2), num(3)}))),
            (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(rows_of(matrix_of(call("diag", {value(matrix(2, 1, {1, 2}))}))),
            (std::vector<double>{1, 0, 0, 2}));
  EXPECT_EQ(rows_of(matrix_of(call("lookup", {num(4), value(a), value(a), num(1e-3)}))),
            (std::vector<double>{4}));
  EXPECT_EQ(rows_of(matrix_of(call("hlookup", {num(2), value(a), num(2), num(1e-3), num(1)}))),
            (std::vector<double>{4}));
  EXPECT_EQ(rows_of(matrix_of(call("vlookup", {num(3), value(a), num(2), num(1e-3), num(1)}))),
            (std::vector<double>{4}));
  EXPECT_EQ(rows_of(matrix_of(call("match", {num(3), value(matrix(3, 1, {1, 3, 3})), num(1e-3),
                                             num(1)}))),
            (std::vector<double>{2, 3}));
}

}  // namespace
}  // namespace shape_test
