#include "valuehelpers/exception_names.h"

#include <gtest/gtest.h>

#include <string>

TEST(ExceptionMessageKey, FloatingPointCodesHaveUserKeys) {
  EXPECT_STREQ(exception_message_key(0xC000008E), "singularity");
  EXPECT_STREQ(exception_message_key(0xC0000090), "floating point error");
  EXPECT_STREQ(exception_message_key(0xC0000091), "overflow");
}

TEST(ExceptionMessageKey, OtherCodesKeepSystemNames) {
  EXPECT_STREQ(exception_message_key(0xC0000093), "EXCEPTION_FLT_UNDERFLOW");
  EXPECT_STREQ(exception_message_key(0xC00000FD), "EXCEPTION_STACK_OVERFLOW");
  EXPECT_STREQ(exception_message_key(0x80000001), "EXCEPTION_GUARD_PAGE");
}

TEST(ExceptionMessageKey, UnknownCodes) {
  for (uint32_t code : {0u, 0xC0000135u, 0xFFFFFFFFu})
    EXPECT_STREQ(exception_message_key(code), "EXCEPTION_UNKNOWN_EXCEPTION") << code;
}
