// Path splitting, the template catalogue and the tips file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/path_split.h"
#include "desktop/template_catalogue.h"
#include "desktop/tip_of_the_day.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tsdesk-dialogs-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string write(const std::string& name, const std::string& text) const {
    const fs::path file = fs::path(path_) / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }

 private:
  std::string path_;
};

TEST(SplitPath, FoldersNamesAndExtensions) {
  struct Case {
    const char* input;
    const char* folder;
    const char* name;
    const char* extension;
  };
  for (const Case& c : std::vector<Case>{
           {"http://host/dir/page.tsd?x=1/y.z", "http://host/dir/", "page", "tsd"},
           {"HTTP://host/a.b/sheet.v2.tsd=q", "HTTP://host/a.b/", "sheet.v2", "tsd"},
           {"http://host", "http://host", "", ""},
           {"ftp://host?dir/x", "ftp://host", "", ""},
           {"C:\\work\\sheets\\plan.tsd", "C:\\work\\sheets\\", "plan", "tsd"},
           {"/home/u/notes", "/home/u/", "notes", ""},
           {"plain.txt", "", "plain", "txt"},
           {"/home/u/a.tsd\n/other/b.hbk", "/home/u/", "a", "tsd"},
           {"/tmp/dir.d/file", "/tmp/dir.d/", "file", ""},
           {"", "", "", ""},
       }) {
    const PathParts parts = split_path(c.input);
    EXPECT_EQ(parts.folder, c.folder) << c.input;
    EXPECT_EQ(parts.name, c.name) << c.input;
    EXPECT_EQ(parts.extension, c.extension) << c.input;
  }
}

TEST(FindInFolders, FirstExistingFileOrAddress) {
  TempFolder temp;
  temp.write("b/x.tsd", "x");
  fs::create_directories(temp.path() + "/a/x.tsd");  // a folder of that name is no file
  EXPECT_EQ(find_in_folders({temp.path() + "/a", temp.path() + "/b/"}, "x.tsd"), temp.path() + "/b/x.tsd");
  EXPECT_EQ(find_in_folders({temp.path() + "/a", "http://host/books"}, "x.tsd"), "http://host/books/x.tsd");
  EXPECT_EQ(find_in_folders({temp.path() + "/a"}, "x.tsd"), "");
  EXPECT_EQ(find_in_folders({}, "x.tsd"), "");
}

TEST(TemplateCatalogue, ProgramTemplatesThenTheUsersOwn) {
  TempFolder program, user;
  for (const char* name : {"Normal.tst", "Report.TST", "Graph.tst", "a.b.tst", "notes.txt", ".tst"})
    program.write(std::string("Templates/") + name, "");
  fs::create_directories(program.path() + "/Templates/Folder.tst");
  for (const char* name : {"Report.tst", "Mine.tst"}) user.write(std::string("Templates/") + name, "");
  const TemplateCatalogue catalogue(program.path(), user.path());
  std::vector<std::string> listed;
  for (const TemplateEntry& entry : catalogue.entries())
    listed.push_back((entry.user ? "user:" : "program:") + entry.name);
  EXPECT_EQ(listed, (std::vector<std::string>{"program:Graph", "program:Normal", "user:Mine", "user:Report"}));
  EXPECT_EQ(catalogue.path_of({"Mine", true}), user.path() + "/Templates/Mine.tst");
  EXPECT_EQ(catalogue.path_of({"Graph", false}), program.path() + "/Templates/Graph.tst");
}

TEST(TemplateCatalogue, UserFolderThatIsTheProgramFolderAddsNothing) {
  TempFolder program;
  program.write("Templates/Normal.tst", "");
  std::string upper = program.path();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const TemplateCatalogue catalogue(program.path(), upper + "/");
  EXPECT_EQ(catalogue.user_template_folder(), "");
  ASSERT_EQ(catalogue.entries().size(), 1u);
  EXPECT_FALSE(catalogue.entries()[0].user);
  EXPECT_TRUE(TemplateCatalogue(program.path() + "/missing", "").entries().empty());
}

class TipsTest : public ::testing::Test {
 protected:
  std::string file(const std::string& text) { return temp.write("Ttips_EN.txt", text); }
  void touch(const std::string& path, time_t when) {
    struct utimbuf times {when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
  }
  TempFolder temp;
  MemoryProfileStore store;
};

TEST_F(TipsTest, TipsFollowOneAnotherAcrossRunsAndWrapAround) {
  const std::string path = file("; comment\nfirst\n\n second is a comment\n\tso is this\nsecond\r\nthird\n");
  std::vector<std::string> seen;
  for (int run = 0; run < 4; ++run) {
    TipOfTheDay tips(store, path);
    ASSERT_TRUE(tips.has_file());
    seen.push_back(tips.tip());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "third", "first"}));
  TipOfTheDay tips(store, path);
  EXPECT_EQ(tips.tip(), "second");
  EXPECT_TRUE(tips.next());
  EXPECT_EQ(tips.tip(), "third");
  EXPECT_TRUE(tips.next());
  EXPECT_EQ(tips.tip(), "first");
}

TEST_F(TipsTest, ANewerFileStartsFromTheTop) {
  const std::string path = file("one\ntwo\nthree\n");
  touch(path, 1000000);
  { TipOfTheDay tips(store, path); }
  {
    TipOfTheDay tips(store, path);
    EXPECT_EQ(tips.tip(), "two") << "unchanged file: continues";
  }
  touch(path, 2000000);
  TipOfTheDay tips(store, path);
  EXPECT_EQ(tips.tip(), "one");
}

TEST_F(TipsTest, FilesWithoutTipsEndTheSearch) {
  for (const char* text : {"", "; only\n  comments\n\n", "\n\n\n"}) {
    TipOfTheDay tips(store, file(text));
    EXPECT_TRUE(tips.has_file());
    EXPECT_FALSE(tips.tip().empty()) << "a message stands in";
    EXPECT_FALSE(tips.next());
  }
}

TEST_F(TipsTest, LongCommentLinesStayComments) {
  TipOfTheDay tips(store, file(";" + std::string(3000, 'x') + "\nreal tip\n"));
  EXPECT_EQ(tips.tip(), "real tip");
}

TEST_F(TipsTest, MissingFileAndBadPosition) {
  {
    TipOfTheDay tips(store, temp.path() + "/none.txt");
    EXPECT_FALSE(tips.has_file());
    EXPECT_FALSE(tips.tip().empty());
    EXPECT_FALSE(tips.next());
  }
  EXPECT_FALSE(store.has("Tip", "FilePosition")) << "nothing to keep without a file";
  const std::string path = file("one\n");
  { TipOfTheDay first(store, path); }
  store.write("Tip", "FilePosition", "-5");
  TipOfTheDay tips(store, path);
  EXPECT_NE(tips.tip(), "one") << "a position that cannot be reached shows the message";
}

TEST_F(TipsTest, OkKeepsTheShowAtStartFlagAndClosingOtherwiseDoesNot) {
  const std::string path = file("one\n");
  {
    TipOfTheDay tips(store, path);
    EXPECT_TRUE(tips.show_at_start());
    tips.set_show_at_start(false);
  }
  EXPECT_FALSE(store.has("Tip", "Startup"));
  {
    TipOfTheDay tips(store, path);
    tips.set_show_at_start(false);
    tips.accept();
  }
  EXPECT_EQ(store.read_int("Tip", "Startup", 1), 0);
  EXPECT_EQ(TipOfTheDay::tips_file("/opt/t", TipOfTheDay::resource_language(store)), "/opt/t/Ttips_EN.txt");
}

}  // namespace
}  // namespace desk
