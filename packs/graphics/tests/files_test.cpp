// Files: folders, patterns, attribute letters and the result's forms.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "graphics/files.h"
#include "graphics_fixture.h"
#include "testsupport/scoped_home.h"

namespace graphics_test {
namespace {

namespace fs = std::filesystem;

class FilesTest : public GraphicsTest {
 protected:
  void SetUp() override {
    dir_ = fs::path(home_.path()) / "listing";
    fs::create_directories(dir_ / "sub");
    for (const char* name : {"a.txt", "b.TXT", "c.dat", ".hidden"}) std::ofstream(dir_ / name) << "x";
  }
  Anyval* files(std::vector<std::string> args) {
    ts::gc_vector<Anyval*> values;
    for (const auto& a : args) values.push_back(ts::testing::str(gc_, a.c_str()));
    return Files_entry(&ctx_, static_cast<int32_t>(values.size()), values.data());
  }
  // The listed names, in any order.
  static std::set<std::string> names(const Anyval* v) {
    std::set<std::string> out;
    if (is_kind(v, Str)) {
      const std::string s = reinterpret_cast<const sString*>(v)->data.val;
      if (!s.empty()) out.insert(s);
    } else if (is_kind(v, Mat)) {
      const auto* m = reinterpret_cast<const sMatrix*>(v);
      for (int k = 0; k < m->data.dims[0]; ++k)
        out.insert(reinterpret_cast<const sString*>(embedded_value(m->data.rvp[k]))->data.val);
    } else {
      ADD_FAILURE() << error_of(v);
    }
    return out;
  }
  ts::testing::ScopedHome home_;
  fs::path dir_;
};

TEST_F(FilesTest, FoldersWithOrWithoutTrailingSeparator) {
  // A hidden regular file is an archive too, so the default mask lists it.
  const std::set<std::string> want{".hidden", "a.txt", "b.TXT", "c.dat"};
  EXPECT_EQ(names(files({dir_.string()})), want);
  EXPECT_EQ(names(files({dir_.string() + "/"})), want);
  EXPECT_EQ(names(files({dir_.string(), "F"})), want);
  EXPECT_EQ(names(files({dir_.string(), "d"})), (std::set<std::string>{"<.>", "<..>", "<sub>"}));
  EXPECT_EQ(names(files({dir_.string(), "h"})), (std::set<std::string>{"<.>", "<..>", ".hidden"}));
}

TEST_F(FilesTest, PatternsAndResultForms) {
  EXPECT_EQ(names(files({(dir_ / "*.txt").string()})), (std::set<std::string>{"a.txt", "b.TXT"}));
  Anyval* one = files({(dir_ / "c.*").string()});
  ASSERT_TRUE(is_kind(one, Str));
  EXPECT_STREQ(reinterpret_cast<const sString*>(one)->data.val, "c.dat");
  Anyval* none = files({(dir_ / "*.none").string()});
  ASSERT_TRUE(is_kind(none, Str));
  EXPECT_STREQ(reinterpret_cast<const sString*>(none)->data.val, "");
  EXPECT_STREQ(reinterpret_cast<const sString*>(files({(dir_ / "missing" / "*.*").string()}))->data.val, "");
  EXPECT_TRUE(wildcard_match("*.*", "noextension"));
  EXPECT_TRUE(wildcard_match("?.TXT", "a.txt"));
  EXPECT_FALSE(wildcard_match("?.txt", "ab.txt"));
}

TEST_F(FilesTest, Errors) {
  EXPECT_EQ(error_of(Files_entry(&ctx_, 0, nullptr)), (ErrorInfo{"too few arguments", 0, 0}));
  EXPECT_EQ(error_of(files({"a", "b", "c"})), (ErrorInfo{"too many arguments", 0, 0}));
  EXPECT_EQ(error_of(files({dir_.string(), "X"})), (ErrorInfo{"Unrecognized file type.", 2, 0}));
  EXPECT_EQ(error_of(files({dir_.string(), ""})), (ErrorInfo{"Unrecognized file type.", 2, 0}));
  Anyval* number_arg[] = {number(1)};
  EXPECT_EQ(error_of(Files_entry(&ctx_, 1, number_arg)), (ErrorInfo{"must be string", 1, 0}));
  EXPECT_EQ(error_of(files({(dir_ / "*" / "x").string()})), (ErrorInfo{"Invalid filename specification.", 1, 0}));
}

}  // namespace
}  // namespace graphics_test
