// The index builder's outputs byte for byte, its header rules and every exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bookindexer/book_indexer.h"
#include "rescenter/handbook_index.h"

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

TEST_F(BookIndexer, WebPagesOfABookBecomeItsIndexAndTheSearchFindsThem) {
  std::filesystem::create_directories("web");
  write("web.hbk", ".version 3\n.title A web book\nTOC toc.htm : Contents\nintro intro.tsd\nnotes notes.html : Notes\n");
  write("web/toc.htm", "<html><head><title>Contents</title></head><body><p>Units and beams</p>"
                       "<script>var hidden = 1;</script><!-- note --></body></html>");
  write("web/notes.html", "<p>More on UNITS &lt;here&gt;</p>");
  ASSERT_EQ(run({"--pages", "web.hbk", "index.txt"}), 0) << out_.str();
  EXPECT_EQ(read("index.txt"),
            "and|0|toc.htm\nbeams|0|toc.htm\ncontents|0|toc.htm\nhere|0|notes.html\nmore|0|notes.html\nunits|0|toc.htm\n"
            "units|0|notes.html\n");
  ASSERT_EQ(run({"index.txt", "web.hbk"}), 0) << out_.str();
  // The pages are the book's: the contents first (0), the notes third (2).
  rc::HandbookSearch search;
  ASSERT_TRUE(search.LoadWords("out.dct", "out.rfs"));
  const int units = search.FindPrefix("UNI");
  ASSERT_GE(units, 0);
  EXPECT_EQ(search.words()[static_cast<size_t>(units)].display, "units");
  ASSERT_TRUE(search.ShowPages(units));
  ASSERT_EQ(search.runs().size(), 2u);
  EXPECT_EQ(search.runs()[0].page, 0);
  EXPECT_EQ(search.runs()[1].page, 2);
  EXPECT_EQ(search.FindPrefix("hidden"), -1);

  // A page that cannot be read, and a file that is no e-book.
  write("gone.hbk", ".version 3\nTOC toc.htm\n");
  EXPECT_EQ(run({"--pages", "gone.hbk", "index.txt"}), bookindexer::kFatal);
  EXPECT_EQ(out_.str(), "could not read the page toc.htm\n");
  write("old.hbk", ".version 1\nTOC toc.htm\n");
  EXPECT_EQ(run({"--pages", "old.hbk", "index.txt"}), bookindexer::kRefused);
  EXPECT_EQ(run({"--pages", "missing.hbk", "index.txt"}), bookindexer::kFatal);
}
