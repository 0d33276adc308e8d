// The entries that the outside image pack serves reach it with their arguments: READRAW and
// WRITERAW, and the grey and colour writers for the names the pack writes.
#include <cstdlib>
#include <string>

#include "fileexchange_fixture.h"
#include "platform/module.h"
#include "standin_record.h"

namespace fileexchange_test {
namespace {

using namespace fileexchange;

class OutsideImagePack : public FileExchange {
 protected:
  void SetUp() override {
    FileExchange::SetUp();
    const char* before = std::getenv("TESSARY_MODULE_DIR");
    had_ = before != nullptr;
    if (had_) saved_ = before;
    ::setenv("TESSARY_MODULE_DIR", STANDIN_MODULE_DIR, 1);
    module_ = LoadLibraryA("ventrax.dll");
    ASSERT_NE(module_, nullptr) << "the stand-in is built into " STANDIN_MODULE_DIR;
    last_ = reinterpret_cast<outside_standin::LastCall>(GetProcAddress(module_, "standin_last_call"));
    ASSERT_NE(last_, nullptr);
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
    if (had_) {
      ::setenv("TESSARY_MODULE_DIR", saved_.c_str(), 1);
    } else {
      ::unsetenv("TESSARY_MODULE_DIR");
    }
    FileExchange::TearDown();
  }

  // The entry of the last call and its arguments; the number of calls so far in `calls`.
  std::vector<void*> last_call(std::string* entry, int* calls) const {
    const outside_standin::Call* call = last_(calls);
    *entry = call->entry;
    return {call->args, call->args + call->count};
  }

  HMODULE module_ = nullptr;
  outside_standin::LastCall last_ = nullptr;
  bool had_ = false;
  std::string saved_;
};

TEST_F(OutsideImagePack, ReadAndWriteRawForwardEveryArgument) {
  Anyval* a[6] = {s("img.raw"), number(2), number(3), number(8), number(1), number(0)};
  Anyval* folder = cwd();
  std::string entry;
  int before = 0, calls = 0;
  last_call(&entry, &before);
  EXPECT_EQ(READRAW_entry(&ctx_, a[0], a[1], a[2], a[3], a[4], a[5], folder), a[0]);
  EXPECT_EQ(last_call(&entry, &calls),
            (std::vector<void*>{&ctx_, a[0], a[1], a[2], a[3], a[4], a[5], folder}));
  EXPECT_EQ(entry, "imgread_raw");
  EXPECT_EQ(calls, before + 1);
  // WRITERAW hands the pack its matrix (the fourth argument) first.
  Anyval* m = matrix(1, 2, {1, 2});
  EXPECT_EQ(WRITERAW_entry(&ctx_, a[0], a[1], a[2], m, folder), m);
  EXPECT_EQ(last_call(&entry, &calls), (std::vector<void*>{&ctx_, m, a[0], a[1], a[2], folder}));
  EXPECT_EQ(entry, "imgwrite_raw");
  EXPECT_EQ(calls, before + 2);
}

TEST_F(OutsideImagePack, WritersForwardTheNamesThePackWrites) {
  using Writer = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*, Anyval*);
  struct Case {
    Writer writer;
    const char* file;
    int cols;
    const char* entry;  // null: written here as a bitmap file
  } cases[] = {
      {WRITEBMP_entry, "x.pbm", 1, "imgwrite_gray"}, {WRITEBMP_entry, "x.PGM", 1, "imgwrite_gray"},
      {WRITEBMP_entry, "x.tif", 1, "imgwrite_gray"}, {WRITEBMP_entry, "x.TIF", 1, "imgwrite_gray"},
      {WRITERGB_entry, "x.ppm", 3, "imgwrite_rgb"},  {WRITERGB_entry, "x.tif", 3, "imgwrite_rgb"},
      {WRITERGB_entry, "x.PPM", 3, nullptr},         {WRITEBMP_entry, "x.ppm", 1, nullptr},
      {WRITEBMP_entry, "x.bmp", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Anyval* file = s(c.file);
    Anyval* m = matrix(1, c.cols, std::vector<double>(c.cols, 7));
    Anyval* folder = cwd();
    int before = 0, after = 0;
    std::string entry;
    last_call(&entry, &before);
    Anyval* r = c.writer(&ctx_, file, m, folder);
    const std::vector<void*> args = last_call(&entry, &after);
    if (!c.entry) {
      EXPECT_EQ(real_of(r), 0) << error_of(r);
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_EQ(r, m);
    EXPECT_EQ(after, before + 1);
    EXPECT_EQ(entry, c.entry);
    EXPECT_EQ(args, (std::vector<void*>{&ctx_, m, file, folder}));
  }
}

}  // namespace
}  // namespace fileexchange_test
