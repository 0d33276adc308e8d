// The records made from descriptors: excluded names, skipped functions, signatures, hidden
// arguments, ignore-vectorize texts and flags.
#include "loader_fixture.h"
#include "values/identifier_tables.h"
#include "values/signatures.h"

namespace oldxfn_test {
namespace {

TEST_F(LoaderTest, ExcludedAndOverlongFunctionsAreSkippedTheRestKeepTheirPlace) {
  start_all();
  EXPECT_EQ(find("READ_IMAGE"), nullptr);
  EXPECT_EQ(index_of("fxNext"), index_of("fxAdd") + 1);  // took the excluded one's record
  EXPECT_EQ(find("fxMany"), nullptr);                    // eleven arguments with its file
  EXPECT_NE(find("fxAfter"), nullptr);                   // the batch went on
  EXPECT_EQ(find("Psi"), nullptr);  // the sample in the module folder is not named
}

TEST_F(LoaderTest, SignaturesHiddenArgumentsAndFlags) {
  start_all();
  struct Row {
    const char* name;
    int arity;
    const sCons* hidden;
    const char* mask;
    int flags;
  };
  const Row rows[] = {
      {"fxAdd", 2, nullptr, nullptr, 0},
      {"fxFile", 3, oldxfn::hidden_list(0), nullptr, 0},        // (11, 1): the working folder
      {"fxTol", 2, oldxfn::hidden_list(1), nullptr, 0},         // TOL
      {"fxStack", 3, nullptr, "100", 16},         // codes 9, 1, 0
      {"fxCode12", 3, oldxfn::hidden_list(0), nullptr, 2},      // output file first: n = 1 + 1 + 1
      {"fxCode9", 1, nullptr, "1", 16},
      {"ldTolOrigin", 2, oldxfn::hidden_list(1), nullptr, 0},
      {"ldOutFile", 3, oldxfn::hidden_list(0), nullptr, 2},     // registered count 2, seen as 1 plus the file
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const sXfnFuncInfo* f = find(r.name);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(xfn_arity(*f), r.arity);
    EXPECT_EQ(f->_hidden_args, r.hidden);
    if (r.mask) EXPECT_STREQ(f->_ignore_vectorize, r.mask);
    else EXPECT_EQ(f->_ignore_vectorize, nullptr);
    EXPECT_EQ(f->_flags, r.flags);
    EXPECT_EQ(f->_Unit, StripUnit_sString);
  }
  EXPECT_EQ(oldxfn::hidden_list(0)->_hd, reinterpret_cast<sAnyval*>(CWD_sUnIdent));
  EXPECT_EQ(oldxfn::hidden_list(2)->_tl, oldxfn::hidden_list(0));
}

}  // namespace
}  // namespace oldxfn_test
