#include "locators/locator.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "locators/file_locator.h"
#include "locators/locator_helpers.h"
#include "locators/web_locator.h"
#include "locators/web_services.h"
#include "platform/windows_path.h"
#include "records/file_messages.h"
#include "records/record_file.h"

namespace {

std::string& messages() {
  static std::string text;
  return text;
}
void record_information(const char* text) { messages() += std::string("info:") + text + ";"; }

class Locators : public ::testing::Test {
 protected:
  void SetUp() override {
    messages().clear();
    set_file_messages({nullptr, nullptr, record_information});
    char folder[] = "/tmp/ts_locators_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    dir_ = folder;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    reset_file_messages();
    reset_web_services();
  }
  std::string windows(const std::string& name) const { return ts::posix_to_windows_path(dir_ + "/" + name); }
  void touch(const std::string& name) const { std::ofstream(dir_ + "/" + name) << "x"; }

  std::string dir_;
};

std::string written(const Locator& l) {
  std::string text;
  l.Write(text);
  return text;
}

const FileLocator* file_place(const Locator& l) { return dynamic_cast<const FileLocator*>(l.place()); }

TEST_F(Locators, ReadsAndWritesLocalPaths) {
  struct Case {
    const char* text;
    char drive;
    const char* folder;
    const char* name;
    const char* extension;
    const char* written;
  } cases[] = {
      {"C:\\work\\a.tsd", 'C', "\\work\\", "a", "tsd", "C:\\work\\a.tsd"},
      {"sub\\a.tsd", 0, "sub\\", "a", "tsd", ".\\sub\\a.tsd"},
      {"a", 0, "", "a", "", "./a"},
      {"file:///C:/x/y.txt", 'C', "/x/", "y", "txt", "C:/x/y.txt"},
      {"FILE://c|/x/y.tar.gz", 'c', "/x/", "y.tar", "gz", "c:/x/y.tar.gz"},
      {"\\\\srv\\shr\\d\\f.tsd", 0, "\\\\srv\\shr\\d\\", "f", "tsd", "\\\\srv\\shr\\d\\f.tsd"},
      {".\\..\\b\\c.tsd", 0, ".\\..\\b\\", "c", "tsd", ".\\..\\b\\c.tsd"},
      {"C:\\dir\\", 'C', "\\dir\\", "", "", "C:\\dir\\"},
      {"/tmp/x.avi", 0, "/tmp/", "x", "avi", "/tmp/x.avi"},
      {"file:///tmp/x.avi", 0, "/tmp/", "x", "avi", "/tmp/x.avi"},
  };
  for (const auto& c : cases) {
    const Locator l(c.text);
    ASSERT_EQ(l.Kind(), LocatorEnum::LocalFile) << c.text;
    const FileLocator* f = file_place(l);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->drive, c.drive) << c.text;
    EXPECT_EQ(f->folder, c.folder) << c.text;
    EXPECT_EQ(f->name, c.name) << c.text;
    EXPECT_EQ(f->extension, c.extension) << c.text;
    EXPECT_EQ(written(l), c.written) << c.text;
  }
}

TEST_F(Locators, ChoosesTheKindOfAText) {
  EXPECT_EQ(Locator::GetObjectType("http://h/a.tsd"), LocatorEnum::WebUrl);
  EXPECT_EQ(Locator::GetObjectType("file:///C:/a"), LocatorEnum::LocalFile);
  EXPECT_EQ(Locator::GetObjectType("C:\\a\nhttp://h/a"), LocatorEnum::UrlBackedFile);
  EXPECT_EQ(Locator::GetObjectType("C:\\a"), LocatorEnum::LocalFile);
  EXPECT_EQ(Locator::GetObjectType("a\\b"), LocatorEnum::LocalFile);
  EXPECT_EQ(Locator::GetObjectType(""), LocatorEnum::NoKind);
  EXPECT_EQ(LocatorEnum::TypeVal("plain"), LocatorEnum::NoKind);
  EXPECT_EQ(Locator::IsProtocolSeparator(':'), 1);
  EXPECT_EQ(Locator::IsProtocolSeparator('/'), 0);
}

TEST_F(Locators, AnEmptyLocatorAnswersEmptyEverywhere) {
  for (const char* text : {"", "file:", "FILE:"}) {
    Locator l;
    EXPECT_EQ(l.Read(text), 0) << text;
    EXPECT_TRUE(l.empty());
  }
  const Locator empty;
  std::string text;
  EXPECT_EQ(empty.Write(text), 0);
  EXPECT_EQ(empty.WritePretty(text), 0);
  EXPECT_EQ(empty.WriteNoProtocol(text, 1), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(empty.GetPath(), "");
  EXPECT_EQ(empty.GetTruePath(), "");
  EXPECT_EQ(empty.GetFile(), "");
  EXPECT_EQ(empty.GetExtension(), "");
  EXPECT_EQ(empty.IsRelative(), 0);
  EXPECT_FALSE(empty.IsRemote());
  EXPECT_EQ(empty.IsSearchableDir(), 0);
  EXPECT_EQ(empty.GetFileType(), FT_UNKNOWN);
  EXPECT_EQ(empty == empty, 0);
  EXPECT_EQ(empty == Locator("C:\\a"), 0);
  EXPECT_EQ(Locator("C:\\a") == empty, 0);
  EXPECT_EQ(empty.Resolve("x"), nullptr);
  EXPECT_TRUE(empty.LResolveDir("x").empty());
  EXPECT_EQ(empty.TsdDir(), nullptr);
  EXPECT_TRUE(empty.TsuLocator().empty());
  Locator out("C:\\keep");
  EXPECT_EQ(empty.CreateRel(out, Locator("C:\\a\\b")), 0);
  EXPECT_EQ(empty.CreateAbs(out, Locator("b")), 0);
  EXPECT_EQ(written(out), "C:\\keep");
  EXPECT_EQ(empty.in_same_or_subdirectory(Locator("C:\\a")), 0);
  EXPECT_EQ(empty.Open(RF_READ, nullptr), nullptr);
  Locator copy(empty);
  EXPECT_EQ(copy.Receive(text), 0);
  EXPECT_EQ(copy.Transmit(nullptr), 0);
  EXPECT_EQ(copy.Delete(), 0);
  std::vector<Locator> list;
  EXPECT_EQ(empty.SearchDir(list, "tsd"), 0);
  EXPECT_EQ(empty.load_library(), nullptr);
  copy = Locator("C:\\a");
  copy = empty;
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(Locator::Create(LocatorEnum::NoKind), nullptr);
}

TEST_F(Locators, ReadsWebPlaces) {
  const Locator web("http://Host:8080/dir/page.html?q=1");
  ASSERT_EQ(web.Kind(), LocatorEnum::WebUrl);
  EXPECT_TRUE(web.IsRemote());
  EXPECT_EQ(web.GetFile(), "page");
  EXPECT_EQ(web.GetExtension(), "html");
  EXPECT_EQ(web.GetPath(), "http://Host:8080/dir/");
  const auto* w = dynamic_cast<const WinInetLocator*>(web.place());
  EXPECT_EQ(w->server(), "Host");
  EXPECT_EQ(w->object_path(), "/dir/page.html?q=1");
  EXPECT_EQ(w->port(), 8080);
  EXPECT_EQ(w->service(), 3);
  EXPECT_EQ(written(web), "http://Host:8080/dir/page.html?q=1");
  EXPECT_EQ(web == Locator("HTTP://host:8080/DIR/page.html?q=1"), 1);
  EXPECT_EQ(web == Locator("http://host:8080/dir/other.html"), 0);
  EXPECT_EQ(Locator("https://h/x").place() ? dynamic_cast<const WinInetLocator*>(Locator("https://h/x").place()) != nullptr : false, true);
  std::unique_ptr<Locator> sibling(web.Resolve("../img/p.png"));
  ASSERT_NE(sibling, nullptr);
  EXPECT_EQ(written(*sibling), "http://Host:8080/img/p.png");
  EXPECT_EQ(web.IsRelative(), 0);
  EXPECT_EQ(web.IsSearchableDir(), 0);
}

TEST_F(Locators, LocalPlacesBackedByAUrlResolveAgainstTheWebFolder) {
  const Locator backed(windows("copy.tsd") + "\nhttp://h/books/ch1/sheet.tsd");
  ASSERT_FALSE(backed.empty());
  EXPECT_EQ(backed.Kind(), LocatorEnum::LocalFile);
  EXPECT_FALSE(backed.IsRemote());
  EXPECT_EQ(written(backed), windows("copy.tsd"));
  EXPECT_EQ(backed.GetTruePath(), "http://h/books/ch1/");
  Locator copy(backed);  // a copy keeps the web folder
  EXPECT_EQ(copy.GetTruePath(), "http://h/books/ch1/");
  Locator absolute;
  ASSERT_EQ(copy.CreateAbs(absolute, Locator("..\\img\\a.png")), 1);
  EXPECT_EQ(written(absolute), "http://h/books/img/a.png");
  EXPECT_EQ(Locator("C:\\a\\b").Read("no line feed"), 1);
  URLBackedFileLocator direct;
  EXPECT_EQ(direct.Read("no line feed"), 0);
}

TEST_F(Locators, MakesPlacesRelativeAndAbsolute) {
  const Locator target("C:\\a\\b\\c.tsd");
  const Locator sibling_base("C:\\a\\d\\w.tsd");
  Locator rel;
  ASSERT_EQ(sibling_base.CreateRel(rel, target), 1);
  EXPECT_EQ(rel.GetPath(), "..\\b\\");
  EXPECT_EQ(rel.GetFile(), "c");
  EXPECT_EQ(rel.GetExtension(), "tsd");
  EXPECT_EQ(written(rel), ".\\..\\b\\c.tsd");
  EXPECT_EQ(rel.IsRelative(), 1);
  EXPECT_EQ(sibling_base.in_same_or_subdirectory(target), 0);

  const Locator parent_base("C:\\a\\w.tsd");
  ASSERT_EQ(parent_base.CreateRel(rel, target), 1);
  EXPECT_EQ(rel.GetPath(), "b\\");
  EXPECT_EQ(parent_base.in_same_or_subdirectory(target), 1);
  EXPECT_EQ(Locator("D:\\x\\w.tsd").CreateRel(rel, target), 0);

  Locator back;
  ASSERT_EQ(sibling_base.CreateAbs(back, Locator(".\\..\\b\\c.tsd")), 1);
  EXPECT_EQ(written(back), "C:\\a\\b\\c.tsd");
  EXPECT_EQ(back == target, 1);
  EXPECT_EQ(Locator("C:\\a\\w.tsd").CreateAbs(back, Locator("..\\..\\x.tsd")), 0);

  ASSERT_EQ(Locator("http://h/a/b/page.tsd").CreateAbs(back, Locator("..\\c\\p.png")), 1);
  EXPECT_EQ(written(back), "http://h/a/c/p.png");
  EXPECT_TRUE(back.IsRemote());
}

TEST_F(Locators, ResolvesNamesBesideAPlace) {
  const Locator sheet("C:\\w\\sheet.tsd");
  EXPECT_EQ(written(sheet.LResolve("pic.bmp")), "C:\\w\\pic.bmp");
  EXPECT_EQ(written(sheet.LResolveDir("sub")), "C:\\w\\sub\\");
  EXPECT_EQ(written(sheet.TsuLocator()), "C:\\w\\sheet.tsu");
  std::unique_ptr<Locator> dir(sheet.TsdDir());
  ASSERT_NE(dir, nullptr);
  EXPECT_EQ(written(*dir), "C:\\w\\sheet\\");
  EXPECT_TRUE(Locator("a.tsd").LResolve("x").empty());  // no folder
  Locator dir_place;
  ASSERT_EQ(dir_place.ReadDir("C:\\w\\sub"), 1);
  EXPECT_EQ(written(dir_place), "C:\\w\\sub\\");
  EXPECT_EQ(written(dir_place.LResolve("f.txt")), "C:\\w\\sub\\f.txt");
  Locator out;
  EXPECT_TRUE(sheet.LResolve(out, "..\\up.txt"));
  EXPECT_EQ(out.GetFile(), "up");
}

TEST_F(Locators, ConstructsByKind) {
  const Locator web("http://h/d/x.tsd");
  const Locator named(LocatorEnum::LocalFile, web, true);
  EXPECT_EQ(named.Kind(), LocatorEnum::LocalFile);
  EXPECT_EQ(named.GetFile(), "x");
  EXPECT_EQ(named.GetExtension(), "tsd");
  EXPECT_EQ(Locator(LocatorEnum::LocalFile, web, false).GetFile(), "");
  EXPECT_EQ(Locator(LocatorEnum::WebUrl, web, false) == web, 1);
  EXPECT_EQ(Locator(LocatorEnum::MemoryPlaceholder).Kind(), LocatorEnum::MemoryPlaceholder);
  EXPECT_EQ(Locator(LocatorEnum::MemoryPlaceholder) == Locator(LocatorEnum::MemoryPlaceholder), 1);
  EXPECT_EQ(Locator(LocatorEnum::LocalFile, Locator(), true).Kind(), LocatorEnum::LocalFile);
}

TEST_F(Locators, ClassifiesFilesByExtensionAndContentType) {
  struct Case {
    const char* name;
    FILETYPE type;
  } cases[] = {{"a.tsd", FT_WORKSHEET}, {"a.TST", FT_WORKSHEET}, {"a.pas", FT_WORKSHEET}, {"a.hbk", FT_WORKSHEET},
               {"a.txt", FT_TEXT},      {"a.htm", FT_HTML},      {"a.HTML", FT_HTML},    {"a.asp", FT_HTML},
               {"a.png", FT_OTHER},     {"noext", FT_OTHER}};
  for (const auto& c : cases) {
    touch(c.name);
    EXPECT_EQ(Locator(windows(c.name)).GetFileType(), c.type) << c.name;
  }
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(Locator(windows("gone.tsd")).GetFileType(), FT_UNKNOWN);
  EXPECT_EQ(messages(), "info:The file " + windows("gone.tsd") + " could not be found.;");

  EXPECT_EQ(Locator("http://h/a.tsd").GetFileType(), FT_OTHER);  // no content type known
  set_web_services({[](const std::string& url, std::string& type) {
    type = url.find("html") != std::string::npos ? "Text/HTML; charset=utf-8"
           : url.find("bin") != std::string::npos ? "application/octet-stream"
                                                  : "application/x-tessary";
    return 1;
  }});
  EXPECT_EQ(Locator("http://h/a.tsd").GetFileType(), FT_WORKSHEET);
  EXPECT_EQ(Locator("http://h/html/a").GetFileType(), FT_HTML);
  EXPECT_EQ(Locator("http://h/bin/a.txt").GetFileType(), FT_TEXT);
}

TEST_F(Locators, ListsTheFilesOfAFolder) {
  for (const char* name : {"a.tsd", "b.TSD", "c.txt", "d.tsd.bak"}) touch(name);
  std::filesystem::create_directory(dir_ + "/e.tsd");
  std::vector<Locator> list{Locator("C:\\stale")};
  ASSERT_EQ(Locator(windows("any.tsd")).SearchDir(list, "tsd"), 1);
  std::set<std::string> names;
  for (const Locator& l : list) names.insert(l.GetFile() + "." + l.GetExtension());
  EXPECT_EQ(names, (std::set<std::string>{"a.tsd", "b.TSD"}));
  EXPECT_EQ(Locator(windows("any.tsd")).SearchDir(list, "xyz"), 0);
  EXPECT_EQ(Locator("http://h/a.tsd").SearchDir(list, "tsd"), 0);
}

TEST_F(Locators, LoadsLibrariesOnlyFromTrustedLocalPlaces) {
  const std::string module = ts::posix_to_windows_path(std::string(TS_MODULE_DIR) + "/libtstext.so");
  Locator trusted(module);
  ts_module* handle = trusted.load_library();
  ASSERT_NE(handle, nullptr);
  EXPECT_NE(Locator::free_library(handle), 0);

  Locator carried(module);
  carried.mark_carried();
  EXPECT_EQ(carried.load_library(), nullptr);
  EXPECT_EQ(Locator(carried).load_library(), nullptr);            // the mark travels with copies
  EXPECT_EQ(carried.LResolve("libtstext.so").load_library(), nullptr);  // and with resolved places
  EXPECT_EQ(Locator("http://h/libx.so").load_library(), nullptr);
  EXPECT_EQ(Locator("libtstext.so").load_library(), nullptr);    // relative
  EXPECT_EQ(Locator(module + "\nhttp://h/x").load_library(), nullptr);
}

TEST_F(Locators, HelpersSplitJoinAndAbbreviate) {
  std::string name, extension;
  split_file_extension("a.b.c", name, extension);
  EXPECT_EQ(name + "|" + extension, "a.b|c");
  split_file_extension("abc", name, extension);
  EXPECT_EQ(name + "|" + extension, "abc|");
  split_file_extension(nullptr, name, extension);
  EXPECT_EQ(name + "|" + extension, "|");
  EXPECT_EQ(join_file_extension("a", "tsd"), "a.tsd");
  EXPECT_EQ(join_file_extension("a", ""), "a");

  struct Abbreviation {
    std::string folder;
    size_t limit;
    std::string shown;
  };
  const Abbreviation abbreviations[] = {
      {"\\short\\", 24, "\\short\\"},
      {std::string(23, 'a'), 24, std::string(23, 'a')},  // shorter than the limit: unchanged
      {"\\" + std::string(23, 'a'), 24, "..."},          // no separator after the first character
      {"averyveryverylongfoldername", 24, "..."},
      // Separators at 0, 5, 10, 15, 20, 25: the walk ends with the cut at 15.
      {"\\aaaa\\bbbb\\cccc\\dddd\\eeee\\", 24, "\\aaaa\\bbbb\\cccc\\...\\"},
      // Separators at 0, 9, 18, 27, 36: the walk stops at 27 with the cut at 18.
      {"\\aaaaaaaa\\bbbbbbbb\\cccccccc\\dddddddd\\", 24, "\\aaaaaaaa\\bbbbbbbb\\...\\"},
      {"C:\\alpha\\beta\\gamma\\delta\\", 24, "C:\\alpha\\beta\\...\\"},
      {"C:\\alpha\\beta\\gamma\\delta\\", 12, "C:\\alpha\\...\\"},
      {"/usr/share/tessary/docs/x", 10, "/usr/.../x"},
  };
  for (const Abbreviation& a : abbreviations)
    EXPECT_EQ(FileLocator::abbreviate_path(a.folder, a.limit), a.shown) << a.folder << " limit " << a.limit;
  EXPECT_EQ(FileLocator::abbreviate_path("\\aaaa\\bbbb\\cccc\\dddd\\eeee\\", 24).size(), 20u);
  std::string pretty;
  Locator("C:\\alpha\\beta\\gamma\\delta\\x.tsd").WritePretty(pretty);
  EXPECT_EQ(pretty, "C:\\alpha\\beta\\...\\x.tsd");
  pretty.clear();
  Locator("sub\\x.tsd").WritePretty(pretty);
  EXPECT_EQ(pretty, "sub\\x.tsd");  // no dot prefix

  EXPECT_EQ(format_resource_string(26, "X.tsd"), "The file X.tsd could not be found.");
  EXPECT_EQ(format_resource_string(12345), "");

  const Locator temp = make_temp_locator_with_extension("tsd");
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.GetExtension(), "tsd");
  EXPECT_EQ(temp.GetFile().substr(0, 3), "tmp");
  const std::string posix = ts::windows_to_posix_path(written(temp));
  EXPECT_TRUE(std::filesystem::is_regular_file(posix));
  EXPECT_EQ(Locator(temp).Delete(), 0);
  EXPECT_FALSE(std::filesystem::exists(posix));
  EXPECT_TRUE(make_temp_locator_with_extension("../x").empty());
}

TEST_F(Locators, ShortFormsNeedAVolume) {
  const Locator l("C:\\dir\\averylongname.text");
  const auto* f = file_place(l);
  int long_names = -1;
  EXPECT_EQ(f->SupportsLongNames(long_names), 1);  // the root of C: answers
  EXPECT_EQ(long_names, 1);
  std::string text;
  EXPECT_EQ(l.WriteNoProtocol(text, 1), 1);
  EXPECT_EQ(text, "C:\\dir\\averylongname.text");
  EXPECT_EQ(file_place(Locator("dir\\x.tsd"))->SupportsLongNames(long_names), 0);  // no root
}

TEST_F(Locators, BaseTextsCompareAndCopy) {
  FileLocator a, b;
  a.Read("C:\\x\\y.tsd");
  b.Read("c:\\X\\Y.TSD");
  EXPECT_TRUE(a.equals(b));
  EXPECT_EQ(a.Equals(b), 1);
  WinInetLocator w;
  w.Read("http://h/");
  EXPECT_FALSE(a.equals(w));
  EXPECT_EQ(a.Equals(w), 0);
  b.assign_path(a);
  EXPECT_TRUE(b.equals(a));
}

}  // namespace
