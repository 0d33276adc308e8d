// Little-endian records: what the writers put the reader takes back, and a count beyond the
// bytes left is refused without reading past them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compbase/byte_record.h"

TEST(ByteRecord, WrittenNumbersAndTextsReadBackInOrder) {
  std::string out;
  compbase::put_u32(out, 0x01020304u);
  compbase::put_u32(out, static_cast<uint32_t>(-7));
  compbase::put_text(out, "cell A1");
  compbase::put_text(out, "");
  ASSERT_EQ(out.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
  compbase::ByteRecordReader in(out);
  uint32_t u = 0;
  int32_t i = 0;
  std::string a = "x", b = "x";
  ASSERT_TRUE(in.u32(u) && in.i32(i) && in.text(a) && in.text(b));
  EXPECT_EQ(u, 0x01020304u);
  EXPECT_EQ(i, -7);
  EXPECT_EQ(a, "cell A1");
  EXPECT_EQ(b, "");
  EXPECT_TRUE(in.done());
  EXPECT_FALSE(in.u32(u));
}

TEST(ByteRecord, ShortOrOverlongRecordsAreRefused) {
  struct Case {
    std::vector<uint8_t> bytes;
    bool number_reads;
    bool text_reads;
  };
  const Case cases[] = {
      {{}, false, false},
      {{1, 0, 0}, false, false},
      {{3, 0, 0, 0, 'a', 'b'}, true, false},          // length 3, two bytes left
      {{0xFF, 0xFF, 0xFF, 0xFF, 'a'}, true, false},   // length 2^32 - 1
      {{2, 0, 0, 0, 'a', 'b'}, true, true},
  };
  for (const Case& c : cases) {
    uint32_t u = 0;
    std::string s;
    EXPECT_EQ(compbase::ByteRecordReader(c.bytes).u32(u), c.number_reads);
    compbase::ByteRecordReader text_reader(c.bytes);
    EXPECT_EQ(text_reader.text(s), c.text_reads);
    if (!c.text_reads) EXPECT_TRUE(s.empty());
  }
}
