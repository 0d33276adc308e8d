// The index builder's outputs byte for byte, its header rules and every exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bookindexer/book_indexer.h"

namespace {

class BookIndexer : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("bookindexer_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(saved_);
    std::filesystem::remove_all(dir_);
  }
  static void write(const char* name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), "bookindexer");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    out_.str("");
    return bookindexer::run(static_cast<int>(argv.size()), argv.data(), out_);
  }
  std::ostringstream out_;
  std::filesystem::path saved_, dir_;
};

const char* kHeader = ".version 3.0\ns1\ns2\n";

std::string records(std::initializer_list<std::pair<int, int>> rs) {
  std::string out;
  for (auto [a, b] : rs) {
    out += static_cast<char>(a & 0xFF);
    out += static_cast<char>((a >> 8) & 0xFF);
    out += static_cast<char>(b & 0xFF);
    out += static_cast<char>((b >> 8) & 0xFF);
  }
  return out;
}

}  // namespace

TEST_F(BookIndexer, GroupsKeysIntoDictionaryLinesAndRecords) {
  write("book.hbk", kHeader);
  write("index.txt", "a|1|s1\na|2|s2\nb|3|s1\n");
  EXPECT_EQ(run({"index.txt", "book.hbk"}), 0);
  EXPECT_EQ(read("out.dct"), "a,2,0\r\nb,1,8\r\n");
  EXPECT_EQ(read("out.rfs"), records({{0, 1}, {1, 2}, {0, 3}}));
  EXPECT_EQ(out_.str(), "");
}

TEST_F(BookIndexer, EmptyIndexRepeatedKeysCaseAndLowBits) {
  write("book.hbk", kHeader);
  write("empty.txt", "");
  EXPECT_EQ(run({"empty.txt", "book.hbk"}), 0);
  EXPECT_EQ(read("out.dct"), ",0,0\r\n");
  EXPECT_EQ(read("out.rfs"), "");

  write("index.txt", "a|70000|s2  \t\nA|-1|s1\na|5|s1|ignored\n");
  EXPECT_EQ(run({"index.txt", "book.hbk"}), 0);
  EXPECT_EQ(read("out.dct"), "a,1,0\r\nA,1,4\r\na,1,8\r\n");
  EXPECT_EQ(read("out.rfs"), records({{1, 4464}, {0, 0xFFFF}, {0, 5}}));
}

TEST_F(BookIndexer, HeaderLines) {
  struct Case {
    std::string header;
    std::vector<std::string> sections;
  } cases[] = {
      {".version 3\nintro.htm skip\ntopic intro.htm\ntopic intro.htm autosave\n",
       {"intro.htm", "intro.htm", "intro.htm"}},
      {".version 3\nintro.htm ; comment\n; whole comment\n\n", {"intro.htm", ""}},
      {".version 3\n.title\n.title Book\n.path x\nabc.license_info\n", {".title"}},
      {".version 3\na b c d\nx autosave_skip\nname : a description\n", {"b", "x", "name"}},
      {"; first comment\n  .version 4.5\n a\\;b \n", {"a;b"}},
      {".version 2.9\ns1\n", {}},
      {"s1\n.version 3\n", {}},
      {".version 3\n" + std::string(70, ' ') + "late\n", {}},  // 60 blanks: no content
  };
  for (const Case& c : cases) {
    std::istringstream in(c.header);
    std::vector<std::string> sections;
    std::string error;
    EXPECT_TRUE(bookindexer::read_header(in, sections, error)) << c.header;
    EXPECT_EQ(sections, c.sections) << c.header;
  }
}

TEST_F(BookIndexer, ExitStatusesAndMessages) {
  write("book.hbk", kHeader);
  write("index.txt", "a|1|s1\nb|2|nowhere\n");
  write("bad.txt", "a|1|s1\na||s1\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* output;
  } cases[] = {
      {{}, 1, "Usage: bookindexer index_file_name hbk_file 0\n"},
      {{"index.txt"}, 1, "Usage: bookindexer index_file_name hbk_file 0\n"},
      {{"index.txt", ""}, 1, "must specify hbk file as second arg 0\n"},
      {{"index.txt", "missing.hbk"}, 1, "could not open hbk file 0\n"},
      {{"", "book.hbk"}, 1, "must have a file\n"},
      {{"missing.txt", "book.hbk"}, 2, "could not open missing.txt\n"},
      {{"index.txt", "book.hbk"}, 1, "filename not found 2\n"},
      {{"bad.txt", "book.hbk"}, 1, "syntax error 2\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), c.status) << c.output;
    EXPECT_EQ(out_.str(), c.output);
  }
  // A fatal error keeps what was written before it (the group of "a" ended at "b").
  EXPECT_EQ(run({"index.txt", "book.hbk"}), 1);
  EXPECT_EQ(read("out.rfs"), records({{0, 1}}));
  EXPECT_EQ(read("out.dct"), "a,1,0\r\n");
}

TEST_F(BookIndexer, OversizedInputsAreRefused) {
  struct Case {
    std::string header;
    std::string index;
  } cases[] = {
      {".version 3\nname_longer_than_14\n", ""},
      {".version 3\nx " + std::string(50, 't') + "\n", ""},
      {".version 3\n" + std::string(600, 'h') + "\n", ""},
      {kHeader, "a|" + std::string(12, '1') + "|s1\n"},
      {kHeader, "a|1|" + std::string(100, 'f') + "\n"},
      {kHeader, std::string(500, 'k') + "|1|s1\n"},
  };
  std::string many = ".version 3\n";
  for (int i = 0; i < 1001; ++i) many += "s" + std::to_string(i) + "\n";
  for (const Case& c : cases) {
    write("h.hbk", c.header);
    write("i.txt", c.index);
    EXPECT_EQ(run({"i.txt", "h.hbk"}), bookindexer::kRefused) << c.header << c.index;
  }
  write("h.hbk", many);
  EXPECT_EQ(run({"i.txt", "h.hbk"}), bookindexer::kRefused);
  // The output files cannot be created.
  write("h.hbk", kHeader);
  std::filesystem::remove("out.rfs");
  std::filesystem::create_directory("out.rfs");
  EXPECT_EQ(run({"i.txt", "h.hbk"}), bookindexer::kRefused);
}

TEST_F(BookIndexer, TheProgramExitsWithItsStatus) {
  write("book.hbk", kHeader);
  write("index.txt", "a|1|s1\n");
  EXPECT_EQ(std::system(TS_BOOKINDEXER " index.txt book.hbk > /dev/null"), 0);
  EXPECT_EQ(read("out.dct"), "a,1,0\r\n");
  const int status = std::system(TS_BOOKINDEXER " missing.txt book.hbk > /dev/null");
  EXPECT_EQ(WEXITSTATUS(status), 2);
}
