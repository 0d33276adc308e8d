// The host slots on a call frame of their own: type codes, stack operations, the file-name
// slot's sizes, errors of unknown modules, and what slots do outside a call or on an empty
// stack.
#include <gtest/gtest.h>

#include <cstring>

#include "call_frame.h"
#include "host_table.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"

namespace {

using ts::testing::error_of;
using ts::testing::ErrorInfo;

class HostSlotsTest : public ::testing::Test {
 protected:
  Anyval* num(double re, double im = 0) { return ts::testing::num(gc_, re, im); }
  Anyval* matrix(const std::vector<double>& re, const std::vector<double>& im) {
    return reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, 2, 1, re, im));
  }
  ItsAllocator* gc_ = ts::testing::test_collector();
  XfnCallContext ctx_{gc_, nullptr};
  const TsHostCallbackTable& h_ = *oldxfn::host_table();
};

TEST_F(HostSlotsTest, TypeCodes) {
  oldxfn::CallFrame frame(&ctx_);
  struct Row {
    Anyval* value;
    int32_t code;
  };
  const Row rows[] = {{num(0), 1}, {num(0, 2), 2}, {num(3, 2), 3}, {matrix({1, 2}, {}), 5},
                      {matrix({}, {1, 2}), 6}, {matrix({1, 2}, {3, 4}), 7},
                      {ts::testing::str(gc_, "s"), 4096}};
  for (const Row& r : rows) {
    frame.push(r.value);
    EXPECT_EQ(h_.type_of(0), r.code);
    EXPECT_EQ(h_.type_of(1), r.code);
    frame.pop();
  }
}

TEST_F(HostSlotsTest, StackOperations) {
  oldxfn::CallFrame frame(&ctx_);
  h_.push_real(1);
  h_.push_complex(2, 3);
  h_.push_copy(7);  // beyond the stack: the top again
  EXPECT_EQ(frame.size(), 3);
  EXPECT_EQ(h_.imaginary_part(1), 3);
  h_.pop_or_push_zeros(-3);
  EXPECT_EQ(frame.size(), 6);
  EXPECT_EQ(h_.type_of(1), 1);
  h_.pop_or_push_zeros(5);
  EXPECT_EQ(frame.size(), 1);
  EXPECT_EQ(h_.real_part(1), 1);
  h_.replace_top_by_matrix(5, nullptr, nullptr, 0, 0, 0);  // both planes null: the number 1
  EXPECT_EQ(h_.type_of(1), 1);
  EXPECT_EQ(h_.real_part(1), 1);
}

TEST_F(HostSlotsTest, FileNamesAndTextAddresses) {
  oldxfn::CallFrame frame(&ctx_);
  frame.file_argument = true;
  frame.working_folder = "C:\\work\\";
  frame.push(ts::testing::str(gc_, "data.prn"));
  char out[32];
  EXPECT_EQ(h_.file_name(out, 1, sizeof out), 1);
  EXPECT_STREQ(out, "C:\\work\\data.prn");
  EXPECT_EQ(h_.file_name(out, 1, 10), 0);  // does not fit: refused, not written past
  EXPECT_STREQ(out, "");
  const char* text = nullptr;
  EXPECT_EQ(h_.file_name(&text, 1, 0), 1);
  EXPECT_STREQ(text, "data.prn");
}

TEST_F(HostSlotsTest, UnknownModulesAndIndicesGiveUnrecognizedError) {
  oldxfn::CallFrame frame(&ctx_);
  static const char* const texts[] = {"first"};
  int module = 0;
  oldxfn::set_module_errors(&module, texts, 1);
  h_.push_error(0, 0, 0, &module);
  EXPECT_EQ(error_of(frame.pop()).key, "first");
  for (int32_t index : {1, -1, 1000}) {
    h_.push_error(0, 0, index, &module);
    EXPECT_EQ(error_of(frame.pop()).key, "unrecognized error");
  }
  h_.push_error(0, 0, 0, nullptr);
  EXPECT_EQ(error_of(frame.pop()).key, "unrecognized error");
  oldxfn::reset_module_errors();
}

TEST_F(HostSlotsTest, EmptyStacksAndNoCallReadNothing) {
  EXPECT_EQ(h_.type_of(1), 0);  // no call at all
  EXPECT_EQ(h_.allocator(), nullptr);
  double origin = -1;
  EXPECT_EQ(h_.option(0, 0, 3, &origin), 1);
  EXPECT_EQ(origin, 0);
  oldxfn::CallFrame frame(&ctx_);
  EXPECT_EQ(h_.type_of(1), 0);
  EXPECT_EQ(h_.real_part(1), 0.0);
  EXPECT_EQ(h_.rows(1), 0);
  EXPECT_EQ(h_.real_plane(1), nullptr);
  h_.push_copy(1);
  h_.pop_or_push_zeros(3);
  EXPECT_EQ(frame.size(), 0);
  EXPECT_EQ(h_.allocator(), gc_);
  EXPECT_EQ(h_.tolerance(0, 0), 0.0);
}

TEST_F(HostSlotsTest, FramesNestAndRestoreTheEnclosingOne) {
  oldxfn::CallFrame outer(&ctx_);
  h_.push_real(1);
  {
    oldxfn::CallFrame inner(&ctx_);
    EXPECT_EQ(oldxfn::current_frame(), &inner);
    h_.push_real(2);
    h_.push_real(3);
  }
  EXPECT_EQ(oldxfn::current_frame(), &outer);
  EXPECT_EQ(outer.size(), 1);
  EXPECT_EQ(h_.real_part(1), 1);
}

}  // namespace
