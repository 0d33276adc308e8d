// Matrix records, allocation, interruption poll and messages.
#include "numlib/utilities.h"
#include "numlib_fixture.h"

namespace {

TEST(Records, MallocSetsCountsAndRefusesCodesWithoutRecords) {
  _univ_mat m{};
  ASSERT_EQ(matuniv_malloc(&m, 2, 3, MUTIL_DOUBLE), 0);
  EXPECT_EQ(m.nelem, 6);
  EXPECT_EQ(m.type, MUTIL_DOUBLE);
  static_cast<double*>(m.data)[5] = 1;  // element (1, 2)
  EXPECT_EQ(matuniv_free(&m), 0);
  EXPECT_EQ(m.data, nullptr);
  EXPECT_EQ(matuniv_free(&m), 0);  // a second free does nothing
  EXPECT_EQ(matuniv_free(nullptr), 0);

  EXPECT_EQ(matuniv_malloc(&m, 2, 2, MUTIL_SINT8), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(matuniv_malloc(&m, 2, 2, 9), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(m.type, 9);  // stored before the check
  EXPECT_EQ(matuniv_malloc(&m, 0, 2, MUTIL_UINT8), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(matuniv_malloc(nullptr, 1, 1, MUTIL_UINT8), MUTIL_ERR_NULL_POINTER);
}

// rows x cols x element size is formed in 64 bits and refused beyond 2^31 - 1 bytes before
// any allocation (a 32-bit product would wrap to a small positive count).
TEST(Records, StorageBeyond2GiBIsRefusedBeforeAllocation) {
  struct Case {
    int32_t rows, cols, type;
  };
  for (const Case& c : {Case{65536, 65537, MUTIL_UINT8}, Case{46341, 46341, MUTIL_UINT8},
                        Case{32768, 32769, MUTIL_UINT16}, Case{65536, 8193, MUTIL_FLOAT},
                        Case{1 << 20, 257, MUTIL_DOUBLE}, Case{1 << 27, 1, MUTIL_DCOMPLEX}}) {
    SCOPED_TRACE(c.rows);
    _univ_mat m{};
    m.data = nullptr;
    EXPECT_EQ(matuniv_malloc(&m, c.rows, c.cols, c.type), MUTIL_ERR_ILLEGAL_SIZE);
    EXPECT_EQ(m.data, nullptr);
  }
  _dbl_mat d{1, 1, 1, nullptr};
  ASSERT_EQ(matdbl_malloc(&d, 1, 1), 0);
  EXPECT_EQ(matdbl_realloc(&d, 1 << 20, 1 << 8), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(d.nrow, 1);  // refused resize keeps the record
  EXPECT_EQ(matdbl_free(&d), 0);
}

TEST(Records, ValidationAndWrapping) {
  uint8_t bytes[6] = {};
  _univ_mat m{};
  EXPECT_EQ(matuniv_wrap_data(&m, bytes, 2, 3, MUTIL_SINT8), 0);
  EXPECT_EQ(matuniv_validate(&m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(matuniv_wrap_data(&m, bytes, 2, 3, 9), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(m.type, 9);
  EXPECT_EQ(matuniv_wrap_data(&m, bytes, 2, 3, -1), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(matuniv_free(&m), MUTIL_ERR_ILLEGAL_TYPE);
  m.type = MUTIL_SINT8;
  EXPECT_EQ(matuniv_free(&m), MUTIL_ERR_ILLEGAL_TYPE);

  _u8_mat t{0, 3, 0, nullptr};
  EXPECT_EQ(matu8_validate(&t), MUTIL_ERR_ILLEGAL_SIZE);  // sizes before storage
  t = {2, 3, 6, nullptr};
  EXPECT_EQ(matu8_validate(&t), MUTIL_ERR_NULL_POINTER);
  t = {2, 3, 5, bytes};
  EXPECT_EQ(matu8_validate(&t), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(matu8_wrap_data(&t, bytes, 2, 3), 0);
  EXPECT_EQ(matuniv_wrap_matrix(&m, &t, MUTIL_UINT8), 0);
  EXPECT_EQ(m.nelem, 6);
  EXPECT_EQ(matuniv_validate(&m), 0);
}

TEST(Allocation, RefusalsComeInTheirOrder) {
  void* p = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(mutil_malloc(0, &p), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(p, reinterpret_cast<void*>(0x1));
  EXPECT_EQ(mutil_malloc(0, nullptr), MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(mutil_calloc(3, 0, &p), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(mutil_realloc(nullptr, 0, 0), MUTIL_ERR_ILLEGAL_VALUE);
  void* q = nullptr;
  ASSERT_EQ(mutil_calloc(4, 2, &q), 0);
  EXPECT_EQ(static_cast<uint8_t*>(q)[7], 0);
  ASSERT_EQ(mutil_realloc(&q, 64, 8), 0);
  EXPECT_EQ(mutil_free(q, 64), 0);
}

TEST(Interrupt, PollMovesTheMarkOncePerCallAndAsksTheEngine) {
  mutil_interrupt_threshold = 0;
  double mark = 0;
  EXPECT_EQ(mutil_interrupt(5, &mark, nullptr), 0);
  EXPECT_EQ(mark, 10000000);
  EXPECT_EQ(mutil_interrupt_threshold, 10000000);
  EXPECT_EQ(mutil_interrupt(7, &mark, nullptr), 0);
  EXPECT_EQ(mark, 10000000);
  EXPECT_EQ(mutil_interrupt(5e7, &mark, nullptr), 0);
  EXPECT_EQ(mark, 20000000);  // one threshold per call

  StopContext stop;
  EXPECT_EQ(mutil_interrupt(0, nullptr, &stop.ctx), 1);
  EXPECT_EQ(stop.engine.polls, 1);
  ts::testing::FakeEngine go;
  XfnCallContext running{nullptr, &go};
  EXPECT_EQ(mutil_interrupt(1, &mark, &running), 0);
}

TEST(Messages, TextsOfTheCodes) {
  const char* text = nullptr;
  EXPECT_EQ(mutil_err_string(11, &text), 0);
  EXPECT_STREQ(text, "User interrupted calculation");
  EXPECT_EQ(mutil_err_string(0, &text), 0);
  EXPECT_STREQ(text, "OK, no error");
  EXPECT_EQ(mutil_err_string(16, &text), 0);
  EXPECT_STREQ(text, "Feature has not been implemented");
  EXPECT_EQ(mutil_err_string(17, &text), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(mutil_err_string(-1, &text), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_STREQ(text, "Feature has not been implemented");  // unchanged
  EXPECT_EQ(mutil_msg_print(3, "x"), 0);
}

}  // namespace
