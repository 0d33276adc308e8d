// Sketch files read by "csketchfile_tss".
#include "fileexchange_fixture.h"

namespace fileexchange_test {
namespace {

using namespace fileexchange;

class Sketch : public FileExchange {
 protected:
  Anyval* read(const std::string& name) { return sketch_file_entry(&ctx_, s(path(name).c_str())); }
};

TEST_F(Sketch, PairsStrokesAndTheDroppedLastEntry) {
  put("s.tss", "0 0\n10 10\n1e10 0\n20 0\n30 10\n");
  const aMatrix* m = as_matrix(read("s.tss"));
  ASSERT_NE(m, nullptr) << error_of(read("s.tss"));
  EXPECT_EQ(rows_of(m), (std::vector<double>{0, 10, 1e10, 20, 30}));
  EXPECT_EQ(rows_of(m, true), (std::vector<double>{0, 10, 0, 0, 10}));
  struct Case {
    const char* text;
    std::vector<double> x;
  } cases[] = {
      {"1,2) (3;4) 5/6\n", {1, 3, 5}},
      {"1 2 3 4 ", {1}},  // a blank before the end of the file loses the last pair
      {"1 2 5e12 4\n", {1, 1e10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    put("c.tss", c.text);
    const aMatrix* r = as_matrix(read("c.tss"));
    ASSERT_NE(r, nullptr) << error_of(read("c.tss"));
    EXPECT_EQ(rows_of(r), c.x);
  }
  put("one.tss", "7");
  EXPECT_EQ(error_of(read("one.tss")), (ErrorInfo{"unrecognized image format", 0, 0}));
  EXPECT_EQ(error_of(read("missing.tss")), (ErrorInfo{"file not found", 0, 0}));
  EXPECT_EQ(error_of(sketch_file_entry(&ctx_, number(1))), (ErrorInfo{"must be string", 0, 0}));
}

}  // namespace
}  // namespace fileexchange_test
