// The pack table's limits, a module without ExecuteXFN, and the interface's layout as a C
// compiler sees it.
#include <cstddef>

#include "loader_fixture.h"
#include "xfnabi/tessary_xfn.h"

extern "C" size_t xfnabi_c_offsets[];
extern "C" size_t xfnabi_c_offset_count;

namespace oldxfn_test {
namespace {

TEST_F(LoaderTest, PastTheTablesRoomFurtherFunctionsAreRefused) {
  start({fixture("fx_many"), fixture("fx_initdll_full")}, {});
  EXPECT_EQ(oldxfn::pack_count(), 1000u);
  EXPECT_NE(find("m999"), nullptr);
  EXPECT_EQ(find("m1000"), nullptr);
  EXPECT_EQ(find("fxTol"), nullptr);  // no room left for the next library either
  EXPECT_EQ(oldxfn::pack_table()[999].english_name->data.val, std::string("m999"));
}

TEST_F(LoaderTest, AModuleWithoutExecuteXfnAnswersInvalidDllFunction) {
  start({fixture("fx_no_execute")}, {});
  EXPECT_EQ(error_of(call("noExecute", {num(1)})).key, "invalid dll function");
}

TEST(InterfaceLayout, CAndCppAgree) {
  const size_t cpp[] = {
      sizeof(TsHostCallbackTable),         sizeof(UserHostTable),
      sizeof(HostFunctionDescriptor),      offsetof(HostFunctionDescriptor, checks),
      sizeof(InitDllFunctionRecord),       offsetof(InitDllFunctionRecord, checks),
      sizeof(UserFunctionRecord),          offsetof(UserFunctionRecord, arg_types),
      sizeof(UserComplexArray),            sizeof(UserAnyValue),
      offsetof(TsHostCallbackTable, push_string), offsetof(UserHostTable, slot18)};
  ASSERT_EQ(xfnabi_c_offset_count, std::size(cpp));
  for (size_t i = 0; i < std::size(cpp); ++i) EXPECT_EQ(xfnabi_c_offsets[i], cpp[i]) << i;
  EXPECT_EQ(offsetof(TsHostCallbackTable, push_string), 48 * sizeof(void*));
  EXPECT_EQ(offsetof(UserHostTable, slot18), 18 * sizeof(void*));
}

}  // namespace
}  // namespace oldxfn_test
