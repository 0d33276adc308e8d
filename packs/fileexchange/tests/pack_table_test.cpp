// The pack's table and implicit lists, read through the module as the function manager does.
#include <cstring>
#include <string>

#include "fileexchange_fixture.h"
#include "testsupport/pack_table.h"
#include "values/identifier_tables.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace fileexchange_test {
namespace {

std::string text(const sString* s) { return s ? std::string(s->data.val) : "(null)"; }

TEST(FileExchangeTable, RecordsInTableOrder) {
  const auto t = ts::testing::pack_tables("fileexchange");
  ASSERT_EQ(t.classic.size(), 30u);
  const sCons& cwd = ts::testing::pack_data<sCons>("fileexchange", "CWDLIST");
  const sCons& prn = ts::testing::pack_data<sCons>("fileexchange", "PRNCOLWIDTH_PRNPRECISION_CWD_LIST");
  struct Row {
    const char* name;
    sFunctionInfo* signature;
    const sCons* hidden;
    int flags;
  } rows[] = {
      {"APPENDPRN", &val_Any_Any_Any_Any_Any_to_Mat, &prn, 0}, {"READPRN", &val_Any_Any_to_Mat, &cwd, 0},
      {"READBMP", &val_Any_Any_to_Any, &cwd, 0},        {"READRGB", &val_Any_Any_to_Any, &cwd, 0},
      {"READ_IMAGE", &val_Any_Any_to_Any, &cwd, 0},     {"READ_RED", &val_Any_Any_to_Any, &cwd, 0},
      {"READ_GREEN", &val_Any_Any_to_Any, &cwd, 0},     {"READ_BLUE", &val_Any_Any_to_Any, &cwd, 0},
      {"READ_HLS", &val_Any_Any_to_Any, &cwd, 0},       {"READ_HLS_HUE", &val_Any_Any_to_Any, &cwd, 0},
      {"READ_HLS_LIGHT", &val_Any_Any_to_Any, &cwd, 0}, {"READ_HLS_SAT", &val_Any_Any_to_Any, &cwd, 0},
      {"READ_HSV", &val_Any_Any_to_Any, &cwd, 0},       {"READ_HSV_HUE", &val_Any_Any_to_Any, &cwd, 0},
      {"READ_HSV_VALUE", &val_Any_Any_to_Any, &cwd, 0}, {"READ_HSV_SAT", &val_Any_Any_to_Any, &cwd, 0},
      {"csketchfile_tss", &val_Str_to_Mat, nullptr, 0}, {"-DoSketch", &val_Variable_to_Any, nullptr, 0},
      {"WRITEPRN", &val_Any_Any_Any_Any_Any_to_Any, &prn, 0}, {"WRITEBMP", &val_Any_Any_Any_to_Num, &cwd, 2},
      {"WRITERGB", &val_Any_Any_Any_to_Num, &cwd, 2},   {"WRITE_HLS", &val_Any_Any_Any_to_Num, &cwd, 2},
      {"WRITE_HSV", &val_Any_Any_Any_to_Num, &cwd, 2},  {"READ_RGB", &val_Any_Any_to_Any, &cwd, 0},
      {"WRITE_BMP", &val_Any_Any_Any_to_Num, &cwd, 2},  {"WRITE_RGB", &val_Any_Any_Any_to_Num, &cwd, 2},
      {"READRAW", &val_Any_Any_Any_Any_Any_Any_Any_to_Any, &cwd, 0},
      {"WRITERAW", &val_Any_Any_Any_Any_Any_to_Any, &cwd, 2},
      {"READBIN", &val_Variable_to_Any, &cwd, 0},       {"WRITEBIN", &val_Any_Any_Any_Any_Any_to_Any, &cwd, 2},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const sXfnFuncInfo& r = t.classic[i];
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(text(r.english_name), rows[i].name);
    EXPECT_EQ(r.english_name->data.len, static_cast<int32_t>(std::strlen(rows[i].name) + 1));
    EXPECT_EQ(r.fun_info, rows[i].signature);
    EXPECT_EQ(r._hidden_args, rows[i].hidden);
    EXPECT_EQ(r._flags, rows[i].flags);
    EXPECT_EQ(text(r._Unit), "-VDimless");
    EXPECT_EQ(r._Unit->data.len, 10);
    if (i == 0)
      EXPECT_STREQ(r._ignore_vectorize, "string, anyval, anyval, anyval, matrix");
    else
      EXPECT_EQ(r._ignore_vectorize, nullptr);
  }
  // The three-element list starts with PRNPRECISION: the names do not follow the contents.
  EXPECT_EQ(prn._hd, reinterpret_cast<sAnyval*>(PRNPRECISION_sUnIdent));
  EXPECT_EQ(prn._tl, &ts::testing::pack_data<sCons>("fileexchange", "PRNPRECISION_CWD_LIST"));
  EXPECT_EQ(prn._tl->_hd, reinterpret_cast<sAnyval*>(PRNCOLWIDTH_sUnIdent));
  EXPECT_EQ(prn._tl->_tl, &cwd);
  EXPECT_EQ(cwd._hd, reinterpret_cast<sAnyval*>(CWD_sUnIdent));
  EXPECT_EQ(cwd._tl, nullptr);
}

TEST(FileExchangeTable, SketchPicturesGoThroughTheVariableCountEntry) {
  const auto t = ts::testing::pack_tables("fileexchange");
  ASSERT_EQ(t.classic.size(), 30u);
  XfnCallContext ctx{ts::testing::test_collector(), nullptr};
  auto entry = reinterpret_cast<XfnVarEntry>(t.classic[17].Execute);
  Anyval* grey[] = {reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(ctx.gc, 1, 1, {4}, {})),
                    ts::testing::str(ctx.gc, "")};
  const Anyval* v = entry(&ctx, 2, grey);
  ASSERT_EQ(v->type, tGlobalHandle) << error_of(v);
  EXPECT_EQ(reinterpret_cast<const sGlobalHandle*>(v)->subtype, 1);
  Anyval* missing[] = {ts::testing::str(ctx.gc, "/nonexistent/shape.tss"), ts::testing::str(ctx.gc, "")};
  EXPECT_EQ(error_of(entry(&ctx, 2, missing)).key, "file not found");
}

}  // namespace
}  // namespace fileexchange_test
